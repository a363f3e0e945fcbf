#pragma once

// The rich text editor window: a tool bar (font name, size and colour; Normal, Bold, Italic,
// Underline; the four alignments; Copy, Cut, Paste; zoom in and out) over the page, a panel of
// the object's size at the zoom in which the document is edited, laid out as the object lays it
// out (the page's text width, no margins) and shown at the zoom; Ok, Cancel, Help and "?" below.
// The zoom moves in steps of 10 %: in only while below 100 %, out only while above 50 %.

#include <QDialog>
#include <QTextCharFormat>
#include <functional>

#include "platform/RichTextDocument.h"

class QComboBox;
class QFontComboBox;
class QFrame;
class QGraphicsScene;
class QGraphicsTextItem;
class QKeyEvent;
class QGraphicsView;
class QPushButton;
class QScrollArea;
class QTextDocument;
class QToolBar;
class QToolButton;

namespace platform {
class ColorButton;
}

class TRichTextLabelEditor : public QDialog {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 40013;
    static constexpr int ZoomStep = 10;
    static constexpr int ZoomInBelow = 100;
    static constexpr int ZoomOutAbove = 50;

    explicit TRichTextLabelEditor(QWidget* parent = nullptr);

    // What the label hands over before the window opens.
    void SetDocument(const QTextDocument& document);
    const QTextDocument& Document() const;
    void SetPageColor(const QColor& color);
    // The page panel's size (the object's size at the zoom and one pixel).
    void SetPageSize(const QSize& size);
    void SetPage(const platform::PageTwips& page);
    int ZoomPercent() const { return zoomPercent_; }
    void SetZoomPercent(int percent);

    void ZoomIn();
    void ZoomOut();

    // The controls, by the names the window gives them.
    QToolBar* ToolBar() const { return toolBar_; }
    QFrame* PagePanel() const { return pagePanel_; }
    QGraphicsView* TextView() const { return textView_; }
    QGraphicsTextItem* TextItem() const { return textItem_; }
    QFontComboBox* FontNameBox() const { return fontName_; }
    QComboBox* FontSizeBox() const { return fontSize_; }
    platform::ColorButton* FontColorButton() const { return fontColor_; }

protected:
    bool event(QEvent* event) override;

private:
    void BuildToolBar();
    QToolButton* AddToolButton(const QString& name, const QString& hint, std::function<void()> action);
    void BuildPage();
    void BuildButtons();
    void Activate();
    void ShowZoom();
    void ResizePageForZoom();

    void MergeCharFormat(const QTextCharFormat& format);
    void MergeStyle(const QTextCharFormat& format);
    // Ctrl+V, Ctrl+C, Ctrl+X and their like go through the editor's own clipboard commands.
    bool ClipboardKey(const QKeyEvent* key);
    void SetNormal();
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void SetAlignment(Qt::Alignment alignment);
    void CopySelection();
    void CutSelection();
    void PasteClipboard();
    void ShowCursorFormat();

    QToolBar* toolBar_ = nullptr;
    QFontComboBox* fontName_ = nullptr;
    QComboBox* fontSize_ = nullptr;
    QToolButton* boldButton_ = nullptr;
    QToolButton* italicButton_ = nullptr;
    QToolButton* underlineButton_ = nullptr;
    platform::ColorButton* fontColor_ = nullptr;
    QScrollArea* scrollBox_ = nullptr;
    QFrame* pagePanel_ = nullptr;
    QGraphicsScene* scene_ = nullptr;
    QGraphicsView* textView_ = nullptr;
    QGraphicsTextItem* textItem_ = nullptr;
    platform::PageTwips page_;
    int zoomPercent_ = 100;
    // The page panel's size and the zoom when the window was last activated.
    QSize activatedSize_;
    int activatedZoom_ = 100;
    bool showingFormat_ = false;
};

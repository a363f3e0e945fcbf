/*
 * Implements the rich text editor dialog. A tool bar sits over a scrollable sheet that holds the
 * page panel, and the document lives in a QGraphicsTextItem shown in a view on that panel. The
 * text item calls back into the editor after each key or click, and the document signals caret
 * moves that come with edits; both lead to ShowCursorFormat, which sets the font boxes and style
 * buttons. The showingFormat_ flag keeps those settings from being merged back into the text. The
 * caller hands over the document, page geometry, colour, size and zoom. Each window activation
 * records the panel size and zoom that ZoomIn and ZoomOut scale from.
 */
#include "objects/text/Gpriched.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFontComboBox>
#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionGraphicsItem>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "platform/Arith.h"
#include "platform/ColorButton.h"
#include "platform/Cursors.h"
#include "platform/Prompts.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "platform/WhatsThis.h"

using namespace platform;

namespace {

// Word processors and document converters exchange formatted text as RTF; the editor reads and
// writes it through the label's own RTF codec, with plain text beside it.
const QString RtfMimeType = QStringLiteral("text/rtf");
// Paste checks these in this order, so text/rtf wins when the clipboard offers both.
const QStringList RtfMimeTypes = {RtfMimeType, QStringLiteral("application/rtf")};

constexpr int ToolBarHeight = 28;
constexpr int ButtonPanelHeight = 49;
constexpr int ZoomButtonSize = 20;
// Gap in pixels on every side between the sheet's edge and the page panel; SetPageSize grows the
// sheet by twice this.
constexpr int PageOffset = 5;
constexpr int FontNameWidth = 120;
constexpr int FontSizeWidth = 45;

// The sizes offered in the size box; each item also stores its number as data, which the box's
// activated handler reads back.
const int FontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The page the text is typed on: the tab key types a tab rather than leaving the page.
class TPageView : public QGraphicsView {
public:
    using QGraphicsView::QGraphicsView;

protected:
    // Returning false keeps focus where it is, so Tab and Shift+Tab reach the text item as
    // ordinary keys.
    bool focusNextPrevChild(bool) override { return false; }
};

// The text on the page, without the dashed frame a focused text item draws around itself.
class TPageTextItem : public QGraphicsTextItem {
public:
    // Called after a key or a click that may have moved the caret, so the tool bar can show the
    // format there; the document only reports caret moves that come with an edit.
    std::function<void()> OnCaretMoved;
    // The clipboard keys (paste, copy, cut), which the editor answers itself; true when handled.
    std::function<bool(const QKeyEvent*)> OnClipboardKey;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        // Works on a copy so the caller's option is untouched; without these two state bits the
        // base class draws no selection or focus frame.
        QStyleOptionGraphicsItem plain(*option);
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QGraphicsTextItem::paint(painter, &plain, widget);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The editor gets the first look; the default editing runs only when no handler is set or
        // the handler declines the key. The callback fires either way.
        if (!OnClipboardKey || !OnClipboardKey(event))
            QGraphicsTextItem::keyPressEvent(event);
        CaretMoved();
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override
    {
        // The base class places the caret first, so the callback reads the new position.
        QGraphicsTextItem::mouseReleaseEvent(event);
        CaretMoved();
    }

private:
    void CaretMoved()
    {
        if (OnCaretMoved)
            OnCaretMoved();
    }
};

// A tool bar glyph: four lines of text aligned as `alignment` aligns a paragraph.
QIcon AlignmentIcon(Qt::Alignment alignment)
{
    // Draws on a transparent 16 by 16 pixmap, with lines at y = 2, 6, 10 and 14.
    constexpr int Size = 16;
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    const int widths[] = {14, 9, 14, 7};
    for (int line = 0; line < 4; ++line) {
        // Justified lines all use the full width of 14. For example, right alignment on the last
        // line (width 7) gives left = 15 - 7 = 8, so the line is drawn from x 8 to 14.
        const int width = alignment == Qt::AlignJustify ? 14 : widths[line];
        int left = 1;
        if (alignment == Qt::AlignRight)
            left = 15 - width;
        else if (alignment == Qt::AlignHCenter)
            left = 1 + Div(14 - width, 2);
        painter.drawLine(left, 2 + 4 * line, left + width - 1, 2 + 4 * line);
    }
    return QIcon(pixmap);
}

// A one-letter tool bar glyph in the style it stands for.
// What new text is typed in: Arial 10 pt, stored as such rather than left to a default.
QTextCharFormat TypingFormat()
{
    // Family and size are set in the format itself, so ShowCursorFormat reads them from the text
    // and does not fall back to the document default.
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Arial")});
    format.setFontPointSize(10);
    return format;
}

// Styles a copy of the button's own font, so the letter shows as bold, italic or underlined; the
// Normal button passes a lambda that changes nothing.
void ShowLetter(QToolButton* button, const QString& letter, const std::function<void(QFont&)>& style)
{
    QFont font = button->font();
    style(font);
    button->setFont(font);
    button->setText(letter);
}

} // namespace

TRichTextLabelEditor::TRichTextLabelEditor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint)
{
    // The hourglass stays on until Activate restores the default cursor.
    Cursors::SetScreenCursor(crHourGlass);
    setWindowTitle(QStringLiteral("Rich Text Editor"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    resize(601, 343);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The page is built before the tool bar. Any caret signal raised now reaches ShowCursorFormat,
    // which returns at once while underlineButton_ is still null.
    BuildPage();
    BuildToolBar();
    column->addWidget(toolBar_);
    column->addWidget(scrollBox_, 1);
    // Must follow the column's creation because it appends the button panel through layout();
    // coming last puts the panel below the page.
    BuildButtons();
    if (QWidget* main = Prompts::DialogParent(); main && main != this)
        move(main->x() + Div(main->width() - width(), 2), main->y() + Div(main->height() - height(), 2));
    QApplication::processEvents();
}

void TRichTextLabelEditor::BuildPage()
{
    scrollBox_ = new QScrollArea(this);
    scrollBox_->setFrameShape(QFrame::NoFrame);
    auto* sheet = new QWidget;
    scrollBox_->setWidget(sheet);
    // Not resizable: the sheet keeps the size SetPageSize gives it, so the scroll area scrolls
    // when the zoomed page is larger than the window.
    scrollBox_->setWidgetResizable(false);
    pagePanel_ = new QFrame(sheet);
    pagePanel_->setObjectName(QStringLiteral("WPPanel"));
    pagePanel_->setFrameStyle(QFrame::Box | QFrame::Plain);
    pagePanel_->setLineWidth(1);
    pagePanel_->setAutoFillBackground(true);
    pagePanel_->move(PageOffset, PageOffset);
    // Hidden until Activate shows it when the window becomes active.
    pagePanel_->hide();

    scene_ = new QGraphicsScene(this);
    auto* item = new TPageTextItem;
    // Both callbacks capture this; the item belongs to the scene, which this dialog owns.
    item->OnCaretMoved = [this] { ShowCursorFormat(); };
    item->OnClipboardKey = [this](const QKeyEvent* key) { return ClipboardKey(key); };
    textItem_ = item;
    textItem_->setTextInteractionFlags(Qt::TextEditorInteraction);
    // With no margin, the laid-out text starts exactly at the item's position, which SetPage sets
    // from the page's left and top margins.
    textItem_->document()->setDocumentMargin(0);
    textItem_->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    scene_->addItem(textItem_);
    // The view is sized by the page panel's layout and never scrolls itself; only the outer scroll
    // area scrolls.
    textView_ = new TPageView(scene_, pagePanel_);
    textView_->setObjectName(QStringLiteral("WPRichText1"));
    textView_->setFrameShape(QFrame::NoFrame);
    textView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textView_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textView_->setRenderHint(QPainter::TextAntialiasing);
    auto* fill = new QVBoxLayout(pagePanel_);
    // The one-pixel margins keep the view inside the panel's one-pixel box frame.
    fill->setContentsMargins(1, 1, 1, 1);
    fill->addWidget(textView_);
    Describe(textView_, "Enter your rich text here");
    // Needs both the panel and the view, so it comes after they are created.
    SetPageColor(Qt::white);
    // This covers caret moves that come with edits; moves from keys and clicks alone come through
    // OnCaretMoved.
    connect(textItem_->document(), &QTextDocument::cursorPositionChanged, this, [this] { ShowCursorFormat(); });
}

QToolButton* TRichTextLabelEditor::AddToolButton(const QString& name, const QString& hint, std::function<void()> action)
{
    auto* button = new QToolButton(toolBar_);
    button->setObjectName(name);
    // The hint serves as the button's text until ShowLetter, setIcon or setText replaces it.
    button->setText(hint);
    button->setToolTip(hint);
    // The button never takes focus, so clicking it leaves the text item focused and its selection
    // in place.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, std::move(action));
    toolBar_->addWidget(button);
    return button;
}

void TRichTextLabelEditor::BuildToolBar()
{
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("WPToolBar1"));
    toolBar_->setFixedHeight(ToolBarHeight);
    toolBar_->setIconSize(QSize(16, 16));
    Describe(toolBar_,
             "Change fonts and attributes with this toolbar, and also use the plus (+) and minus(-) buttons "
             "to zoom in and out.");

    fontName_ = new QFontComboBox(toolBar_);
    fontName_->setObjectName(QStringLiteral("FontNameBox"));
    fontName_->setFocusPolicy(Qt::NoFocus);
    fontName_->setFixedWidth(FontNameWidth);
    toolBar_->addWidget(fontName_);
    // currentFontChanged also fires when ShowCursorFormat sets the box; MergeCharFormat ignores
    // those calls while showingFormat_ is set.
    connect(fontName_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        QTextCharFormat format;
        format.setFontFamilies({font.family()});
        MergeCharFormat(format);
    });
    fontSize_ = new QComboBox(toolBar_);
    fontSize_->setObjectName(QStringLiteral("FontSizeBox"));
    fontSize_->setFocusPolicy(Qt::NoFocus);
    fontSize_->setFixedWidth(FontSizeWidth);
    for (int size : FontSizes)
        fontSize_->addItem(QString::number(size), size);
    toolBar_->addWidget(fontSize_);
    // activated is emitted only when the user picks an item, not when ShowCursorFormat sets the
    // current text.
    connect(fontSize_, &QComboBox::activated, this, [this](int index) {
        QTextCharFormat format;
        format.setFontPointSize(fontSize_->itemData(index).toInt());
        MergeCharFormat(format);
    });
    fontColor_ = new ColorButton(toolBar_);
    fontColor_->setObjectName(QStringLiteral("FontColorButton"));
    fontColor_->setFocusPolicy(Qt::NoFocus);
    toolBar_->addWidget(fontColor_);
    // The colour applies as the text's foreground brush.
    connect(fontColor_, &ColorButton::ColorPicked, this, [this](TColor color) {
        QTextCharFormat format;
        format.setForeground(ToQColor(color));
        MergeCharFormat(format);
    });

    toolBar_->addSeparator();
    ShowLetter(AddToolButton(QStringLiteral("NormalButton"), QStringLiteral("Normal"), [this] { SetNormal(); }),
               QStringLiteral("N"), [](QFont&) {});
    boldButton_ = AddToolButton(QStringLiteral("BoldButton"), QStringLiteral("Bold"), [this] { ToggleBold(); });
    ShowLetter(boldButton_, QStringLiteral("B"), [](QFont& font) { font.setBold(true); });
    italicButton_ = AddToolButton(QStringLiteral("ItalicButton"), QStringLiteral("Italic"), [this] { ToggleItalic(); });
    ShowLetter(italicButton_, QStringLiteral("I"), [](QFont& font) { font.setItalic(true); });
    underlineButton_ = AddToolButton(QStringLiteral("UnderButton"), QStringLiteral("Under"),
                                     [this] { ToggleUnderline(); });
    ShowLetter(underlineButton_, QStringLiteral("U"), [](QFont& font) { font.setUnderline(true); });
    // Checked while the text at the caret has the style.
    for (QToolButton* style : {boldButton_, italicButton_, underlineButton_})
        style->setCheckable(true);
    toolBar_->addSeparator();
    const struct {
        const char* name;
        const char* hint;
        Qt::Alignment alignment;
    } alignments[] = {{"LeftButton", "Left", Qt::AlignLeft},
                      {"RightButton", "Right", Qt::AlignRight},
                      {"JustifiedButton", "Justified", Qt::AlignJustify},
                      {"CenterButton", "Center", Qt::AlignHCenter}};
    for (const auto& item : alignments) {
        // Copied out of the loop item so the lambda holds its own value.
        const Qt::Alignment alignment = item.alignment;
        QToolButton* button = AddToolButton(QLatin1String(item.name), QLatin1String(item.hint),
                                            [this, alignment] { SetAlignment(alignment); });
        button->setIcon(AlignmentIcon(alignment));
    }
    toolBar_->addSeparator();
    AddToolButton(QStringLiteral("CopyButton"), QStringLiteral("Copy"), [this] { CopySelection(); });
    AddToolButton(QStringLiteral("CutButton"), QStringLiteral("Cut"), [this] { CutSelection(); });
    AddToolButton(QStringLiteral("PasteButton"), QStringLiteral("Paste"), [this] { PasteClipboard(); });
    toolBar_->addSeparator();
    QToolButton* zoomIn = AddToolButton(QStringLiteral("ZoomPlusButton"), QStringLiteral("Zoom In"),
                                        [this] { ZoomIn(); });
    // Replaces the hint text so the small fixed-size button shows just the sign.
    zoomIn->setText(QStringLiteral("+"));
    zoomIn->setFixedSize(ZoomButtonSize, ZoomButtonSize);
    QToolButton* zoomOut = AddToolButton(QStringLiteral("ZoomMinusButton"), QStringLiteral("Zoom Out"),
                                         [this] { ZoomOut(); });
    zoomOut->setText(QStringLiteral("-"));
    zoomOut->setFixedSize(ZoomButtonSize, ZoomButtonSize);
}

void TRichTextLabelEditor::BuildButtons()
{
    auto* panel = new QWidget(this);
    panel->setFixedHeight(ButtonPanelHeight);
    // Only Ok is connected here, to accept().
    const DialogButtons buttons = MakeDialogButtons(this, HelpTopic,
                                                    "Click to accept and return to the previous screen",
                                                    "Click to cancel and return to the previous screen");
    connect(buttons.Ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout(panel);
    row->addStretch(1);
    // Each button moves into the panel and lines up at the right behind the stretch.
    for (QWidget* button : {static_cast<QWidget*>(buttons.Ok), static_cast<QWidget*>(buttons.Cancel),
                            static_cast<QWidget*>(buttons.Help), static_cast<QWidget*>(buttons.MouseHelp)}) {
        button->setParent(panel);
        row->addWidget(button);
    }
    // layout() is the column set up in the constructor, so the panel goes below the page.
    layout()->addWidget(panel);
}

// ---- What the label hands over -------------------------------------------------------------

void TRichTextLabelEditor::SetDocument(const QTextDocument& document)
{
    CopyRichText(document, *textItem_->document());
    // Applied again after the copy so the text still starts at the item's position, as BuildPage
    // set it.
    textItem_->document()->setDocumentMargin(0);
    // An empty document gets the typing format on its first block and on the caret, so the first
    // typed characters carry Arial 10 explicitly.
    if (IsEmptyRichText(*textItem_->document())) {
        QTextCursor start(textItem_->document());
        start.setBlockCharFormat(TypingFormat());
        start.setCharFormat(TypingFormat());
        textItem_->setTextCursor(start);
    }
    // Refreshes the tool bar, since setting the caret through setTextCursor does not pass through
    // either caret callback.
    ShowCursorFormat();
}

// The live document being edited; it reflects every change and lasts as long as this editor.
const QTextDocument& TRichTextLabelEditor::Document() const { return *textItem_->document(); }

void TRichTextLabelEditor::SetPageColor(const QColor& color)
{
    QPalette palette = pagePanel_->palette();
    // The panel's Window colour fills its frame area, and the view's brush fills the scene behind
    // the text.
    palette.setColor(QPalette::Window, color);
    pagePanel_->setPalette(palette);
    textView_->setBackgroundBrush(color);
}

void TRichTextLabelEditor::SetPageSize(const QSize& size)
{
    pagePanel_->resize(size);
    // The sheet gets the page offset on all sides. For example, a 400 by 300 panel makes a 410 by
    // 310 sheet.
    pagePanel_->parentWidget()->resize(size + QSize(2 * PageOffset, 2 * PageOffset));
}

// The text wraps at the page's text width, as the label lays it out.
void TRichTextLabelEditor::SetPage(const PageTwips& page)
{
    page_ = page;
    // The wrap width is the page width less the side margins. The clamp keeps it from going
    // negative, because a negative text width turns wrapping off.
    textItem_->setTextWidth(std::max(0.0, TwipsToPixels(page.Width - page.Left - page.Right)));
    textItem_->setPos(TwipsToPixels(page.Left), TwipsToPixels(page.Top));
    // The scene covers the whole page, margins included, with its origin at the page's top-left
    // corner.
    scene_->setSceneRect(0, 0, TwipsToPixels(page.Width), TwipsToPixels(page.Height));
}

void TRichTextLabelEditor::SetZoomPercent(int percent)
{
    // Changes only the view's scale; the page panel keeps its size until SetPageSize or a zoom
    // button resizes it.
    zoomPercent_ = percent;
    ShowZoom();
}

void TRichTextLabelEditor::ShowZoom()
{
    // For example, 80 % becomes a 0.8 scale on both axes.
    const double scale = zoomPercent_ / 100.0;
    textView_->setTransform(QTransform::fromScale(scale, scale));
}

// ---- Activation and zoom -------------------------------------------------------------------

bool TRichTextLabelEditor::event(QEvent* event)
{
    // The base class handles the event first. Activation runs on every WindowActivate, not just
    // the first, so each one resets the caret and the zoom base.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Show)
        Cursors::SetScreenCursor(crHourGlass);
    else if (event->type() == QEvent::WindowActivate)
        Activate();
    return handled;
}

// Runs without processing other events, so that the page is set up in one step.
void TRichTextLabelEditor::Activate()
{
    pagePanel_->show();
    // Marks every character for layout again now that the panel is visible.
    textItem_->document()->markContentsDirty(0, textItem_->document()->characterCount());
    textView_->setFocus();
    // The view gets focus first, then the item within the scene, so keys go to the text.
    textItem_->setFocus();
    QTextCursor start(textItem_->document());
    textItem_->setTextCursor(start);
    Cursors::SetScreenCursor(crDefault);
    // The base that ResizePageForZoom scales from, taken together with the zoom in force at the
    // time.
    activatedSize_ = pagePanel_->size();
    activatedZoom_ = zoomPercent_;
}

void TRichTextLabelEditor::ZoomIn()
{
    // The check comes before the step, so 90 goes to 100 and stops; a zoom of 95 could still step
    // to 105.
    if (zoomPercent_ >= ZoomInBelow)
        return;
    zoomPercent_ += ZoomStep;
    ResizePageForZoom();
}

void TRichTextLabelEditor::ZoomOut()
{
    // Likewise, 60 goes to 50, and zooming out stops there.
    if (zoomPercent_ <= ZoomOutAbove)
        return;
    zoomPercent_ -= ZoomStep;
    ResizePageForZoom();
}

void TRichTextLabelEditor::ResizePageForZoom()
{
    ShowZoom();
    // No rescale happens before the first activation (empty size), and a zoom of zero or less
    // would make the division below meaningless.
    if (activatedZoom_ <= 0 || activatedSize_.isEmpty())
        return;
    // The panel scales in proportion to the recorded base. For example, a 400 by 300 panel
    // recorded at 100 %, zoomed to 90 %, becomes 360 by 270.
    SetPageSize(QSize(Round(double(zoomPercent_) * activatedSize_.width() / activatedZoom_),
                      Round(double(zoomPercent_) * activatedSize_.height() / activatedZoom_)));
}

// ---- Formatting ----------------------------------------------------------------------------

void TRichTextLabelEditor::MergeCharFormat(const QTextCharFormat& format)
{
    // Skips the changes ShowCursorFormat causes by setting the font box.
    if (showingFormat_)
        return;
    QTextCursor cursor = textItem_->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    QTextCursor typing = textItem_->textCursor();
    // A second cursor without the word selection carries the format for the next typed characters.
    typing.mergeCharFormat(format);
    textItem_->setTextCursor(typing);
    textItem_->setFocus();
}

// With a selection the style buttons change the selected text; without one, only what is typed
// next (the word at the caret keeps its style).
void TRichTextLabelEditor::MergeStyle(const QTextCharFormat& format)
{
    QTextCursor cursor = textItem_->textCursor();
    // Changes the selection if there is one; otherwise it changes only the caret's format for
    // typing.
    cursor.mergeCharFormat(format);
    textItem_->setTextCursor(cursor);
    textItem_->setFocus();
    // The caret format may change without any document edit, so the buttons are updated here.
    ShowCursorFormat();
}

void TRichTextLabelEditor::SetNormal()
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    MergeStyle(format);
}

void TRichTextLabelEditor::ToggleBold()
{
    QTextCharFormat format;
    // Decides from the format at the caret, the character just before it; with a selection, that
    // is the character at the caret's end of it. Any weight above Normal counts as bold and
    // toggles to Normal.
    const bool bold = textItem_->textCursor().charFormat().fontWeight() > QFont::Normal;
    format.setFontWeight(bold ? QFont::Normal : QFont::Bold);
    MergeStyle(format);
}

void TRichTextLabelEditor::ToggleItalic()
{
    QTextCharFormat format;
    format.setFontItalic(!textItem_->textCursor().charFormat().fontItalic());
    MergeStyle(format);
}

void TRichTextLabelEditor::ToggleUnderline()
{
    QTextCharFormat format;
    format.setFontUnderline(!textItem_->textCursor().charFormat().fontUnderline());
    MergeStyle(format);
}

void TRichTextLabelEditor::SetAlignment(Qt::Alignment alignment)
{
    QTextCursor cursor = textItem_->textCursor();
    QTextBlockFormat format;
    format.setAlignment(alignment);
    // Applies to every paragraph the selection touches, or to the caret's paragraph.
    cursor.mergeBlockFormat(format);
    textItem_->setTextCursor(cursor);
    textItem_->setFocus();
}

bool TRichTextLabelEditor::ClipboardKey(const QKeyEvent* key)
{
    // Matches the platform's key bindings for each command, so any key that means paste goes
    // through PasteClipboard's format choice. Returning true keeps the text item from handling the
    // key as well.
    if (key->matches(QKeySequence::Paste))
        PasteClipboard();
    else if (key->matches(QKeySequence::Copy))
        CopySelection();
    else if (key->matches(QKeySequence::Cut))
        CutSelection();
    else
        return false;
    return true;
}

void TRichTextLabelEditor::CopySelection()
{
    const QTextCursor cursor = textItem_->textCursor();
    // With no selection, the clipboard is left untouched.
    if (!cursor.hasSelection())
        return;
    const QTextDocumentFragment fragment = cursor.selection();
    QTextDocument copied;
    // The fragment goes into a scratch document because WriteRtf writes a whole document.
    QTextCursor(&copied).insertFragment(fragment);
    auto* data = new QMimeData;
    data->setData(RtfMimeType, WriteRtf(copied));
    data->setText(fragment.toPlainText());
    // The clipboard takes ownership of the mime data.
    QApplication::clipboard()->setMimeData(data);
}

void TRichTextLabelEditor::CutSelection()
{
    // Copies first, so the text is on the clipboard before it leaves the page; with no selection,
    // nothing is removed.
    CopySelection();
    QTextCursor cursor = textItem_->textCursor();
    cursor.removeSelectedText();
    textItem_->setTextCursor(cursor);
}

void TRichTextLabelEditor::PasteClipboard()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // An empty clipboard leaves the text unchanged.
    if (!data)
        return;
    QTextCursor cursor = textItem_->textCursor();
    const auto rtf = std::find_if(RtfMimeTypes.cbegin(), RtfMimeTypes.cend(),
                                  [data](const QString& type) { return data->hasFormat(type); });
    if (rtf != RtfMimeTypes.cend()) {
        QTextDocument pasted;
        // RTF is read into a scratch document, whose whole contents are inserted at the caret;
        // HTML comes next in preference, then plain text.
        ReadRtf(data->data(*rtf), pasted);
        cursor.insertFragment(QTextDocumentFragment(&pasted));
    } else if (data->hasHtml()) {
        cursor.insertFragment(QTextDocumentFragment::fromHtml(data->html()));
    } else if (data->hasText()) {
        cursor.insertText(data->text());
    }
    // Puts the caret after the inserted text.
    textItem_->setTextCursor(cursor);
}

// The font boxes and the style buttons follow the text at the insertion point; what the text
// leaves to the document's default shows as that default.
void TRichTextLabelEditor::ShowCursorFormat()
{
    if (!underlineButton_)
        return; // the tool bar is not built yet
    // The format of the character before the caret; properties it leaves unset read as empty
    // family lists, zero sizes and normal weight.
    const QTextCharFormat format = textItem_->textCursor().charFormat();
    const QFont fallback = textItem_->document()->defaultFont();
    // Held for the whole update so the font box's change signal does not merge anything back into
    // the text.
    showingFormat_ = true;
    const QStringList families = format.fontFamilies().toStringList();
    fontName_->setCurrentFont(
        QFont(families.isEmpty() || families.first().isEmpty() ? fallback.family() : families.first()));
    // A size of zero means the text sets none, so the default font's size shows; for example, text
    // with no size under the Arial 10 default shows 10.
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : fallback.pointSizeF();
    // On this non-editable box, the text selects a matching item; a rounded size not in FontSizes,
    // such as 13, leaves the previous entry showing.
    fontSize_->setCurrentText(QString::number(Round(points)));
    boldButton_->setChecked(format.fontWeight() > QFont::Normal);
    italicButton_->setChecked(format.fontItalic());
    underlineButton_->setChecked(format.fontUnderline());
    showingFormat_ = false;
}

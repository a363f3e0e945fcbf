#pragma once

// The rich text label: a formatted document (mixed fonts, sizes, colours, styles, paragraph
// alignment) wrapped at the object's width, on a transparent or coloured background with an
// optional black border. The object keeps the document but neither lays it out nor draws it
// itself: every form that holds rich text labels owns one rich text engine named
// "MASTERWPRICHTEXT", and each label draws through its form's engine, loading its own document,
// zoom and page into it before every drawing. The document is edited in the rich text editor
// window (TRichTextLabelEditor).

#include <QObject>
#include <QTextDocument>

#include "merge/MergeFields.h"
#include "platform/Colors.h"
#include "platform/RichTextDocument.h"
#include "platform/UserError.h"
#include "surface/BackgroundBorder.h"
#include "surface/GGraphc.h"
#include "surface/StreamedData.h"

namespace platform {
class Canvas;
class RichTextEngine;
} // namespace platform

// The name under which a form owns the engine its rich text labels draw through.
inline constexpr char MasterRichTextName[] = "MASTERWPRICHTEXT";

// Raised by a rich text label that is loaded where no form offers it an engine.
class ENoMasterWPRich : public platform::EUserError {
public:
    ENoMasterWPRich()
        : EUserError(QStringLiteral("No master rich text object found"))
    {
    }
};

// The engine `object` draws through: among the components of the first owner up its chain that
// is a window (a form) or owns nothing above it (a design held outside any window, as the batch
// tool holds one), the first rich text engine named MASTERWPRICHTEXT in any case. None when
// that owner has none.
platform::RichTextEngine* FindMaster(const QObject& object);
// Gives `form` the engine its rich text labels draw through.
platform::RichTextEngine* AddMasterRichText(QObject* form);

// The document a rich text label keeps. Its content goes into label files as "RTFText.Data":
// the document's RTF text followed by four zero bytes, nothing for an empty document.
class TRichTextStorage : public QObject, public TStreamedData {
    Q_OBJECT

public:
    explicit TRichTextStorage(QObject* parent = nullptr);

    const QTextDocument& Document() const { return document_; }
    // Replaces the content by a copy of `source`.
    void Assign(const QTextDocument& source);

    QByteArray StreamData() const override;
    void SetStreamData(QByteArray data) override;

private:
    QTextDocument document_;
};

class TGPRichBaseLabel : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(TRichTextStorage* RTFText READ RTFText WRITE SetRTFText)
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(platform::TColor BGColor READ BGColor WRITE SetBGColor)

public:
    enum TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)

    Q_INVOKABLE explicit TGPRichBaseLabel(QObject* owner);

    TRichTextStorage* RTFText() const { return storage_; }
    // Copies the document of `text` in, always, and tells the panel.
    void SetRTFText(TRichTextStorage* text);
    void SetDocument(const QTextDocument& document);
    const QTextDocument& Document() const { return storage_->Document(); }
    TBorderStyle BorderStyle() const { return background_.Border ? bsSingle : bsNone; }
    void SetBorderStyle(TBorderStyle style);
    bool Transparent() const { return background_.Transparent; }
    void SetTransparent(bool transparent);
    platform::TColor BGColor() const { return background_.Color; }
    void SetBGColor(platform::TColor color);

    // The engine found when the object was loaded; none before.
    platform::RichTextEngine* MasterRichText() const { return master_; }

    // The zoom percentage and page the object draws with: the engine's zoom is the zoom
    // truncated, the page the object's size at 100 % with no margins.
    int DrawingZoomPercent() const;
    platform::PageTwips DrawingPage() const;
    // The editor's: the zoom rounded, the page of the object's size at 100 % rounded.
    int EditingZoomPercent() const;
    platform::PageTwips EditingPage() const;

    // Draws the object with its top-left at the canvas origin, on screen and into the printed
    // picture alike: nothing without an engine.
    void DrawRich(platform::Canvas& canvas);
    // DrawRich for `document` in place of the label's own; false when it does not fit the page.
    bool DrawRichDocument(platform::Canvas& canvas, const QTextDocument& document);
    // The editor window; on "Ok" the object takes its document.
    void EditRichText();

    void Loaded() override;
    void BuildMenu() override;
    void UpdateMenuChecks() override;
    void PrintObject(platform::Report& report, double x, double y, const merge::TLabelContext& label) override;
    QStringList MergeTexts() const override;

protected:
    void Paint() override;

private:
    TRichTextStorage* storage_;
    TBackgroundBorder background_;
    platform::RichTextEngine* master_ = nullptr;
    merge::TParsedText textFields_;
    TBackgroundMenuItems backgroundItems_;
};

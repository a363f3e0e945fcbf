/*
 * Keeps a rich text label's document and draws it through an engine its form owns. Loaded finds
 * that engine by name up the owner chain, and each drawing loads the background colour, document,
 * zoom and page into it before rendering. Printing draws the same picture; when the text holds
 * merge fields, it draws a filled copy and reports text that overflows the page. The storage
 * copies documents in and serializes them as rich text data.
 */
#include "objects/text/Gprich.h"

#include <QPainter>
#include <QTextDocument>
#include <QWidget>
#include <memory>

#include "merge/DocumentFields.h"
#include "objects/text/Gpriched.h"
#include "objects/text/ScreenDrawingPrint.h"
#include "platform/Arith.h"
#include "platform/Canvas.h"
#include "platform/Cursors.h"
#include "platform/Prompts.h"
#include "platform/RichTextData.h"
#include "platform/RichTextEngine.h"
#include "platform/Screen.h"

using namespace platform;

namespace {

// A form is a widget that is its own window; a QObject that is not a widget never counts.
bool IsForm(const QObject* component)
{
    return component->isWidgetType() && static_cast<const QWidget*>(component)->isWindow();
}

// The page of a `width` x `height` pixel object at 100 %, with no margins.
PageTwips PageOfSize(double width, double height)
{
    // Pixels become inches, then twips, truncated: a 190-pixel width at 96 pixels per inch and
    // 1440 twips per inch gives 190 / 96 × 1440 = 2850 twips.
    const double pixelsPerInch = Screen::PixelsPerInch();
    PageTwips page;
    page.Width = Trunc(width / pixelsPerInch * TwipsPerInch);
    page.Height = Trunc(height / pixelsPerInch * TwipsPerInch);
    page.Left = page.Top = page.Right = page.Bottom = 0;
    return page;
}

} // namespace

RichTextEngine* FindMaster(const QObject& object)
{
    // Climbs the owners and stops at the first form or at the topmost owner; the result is null
    // only when `object` has no owner at all.
    QObject* form = object.parent();
    while (form && !IsForm(form) && form->parent())
        form = form->parent();
    if (!form)
        return nullptr;
    for (QObject* component : form->children()) {
        auto* engine = qobject_cast<RichTextEngine*>(component);
        // Names are compared upper-cased, so a lower- or mixed-case name matches too; the first
        // match among the children wins.
        if (engine && engine->objectName().toUpper() == QLatin1String(MasterRichTextName))
            return engine;
    }
    return nullptr;
}

RichTextEngine* AddMasterRichText(QObject* form)
{
    auto* engine = new RichTextEngine(form);
    engine->setObjectName(QLatin1String(MasterRichTextName));
    return engine;
}

// ---- TRichTextStorage ------------------------------------------------------------------------

TRichTextStorage::TRichTextStorage(QObject* parent)
    : QObject(parent)
{
    // Undo is off; the content changes only by being replaced whole through Assign or
    // SetStreamData.
    document_.setUndoRedoEnabled(false);
}

void TRichTextStorage::Assign(const QTextDocument& source) { CopyRichText(source, document_); }

QByteArray TRichTextStorage::StreamData() const { return RichTextData(document_); }

void TRichTextStorage::SetStreamData(QByteArray data) { ReadRichTextData(data, document_); }

// ---- TGPRichBaseLabel ------------------------------------------------------------------------

TGPRichBaseLabel::TGPRichBaseLabel(QObject* owner)
    : TGGraphicControl(owner)
    , storage_(new TRichTextStorage(this))
{
    SetBounds(Left(), Top(), 190, 33);
    background_.Border = true;
}

void TGPRichBaseLabel::SetRTFText(TRichTextStorage* text)
{
    if (text)
        SetDocument(text->Document());
}

void TGPRichBaseLabel::SetDocument(const QTextDocument& document)
{
    storage_->Assign(document);
    Invalidate();
    NotifyChanged();
}

void TGPRichBaseLabel::SetBorderStyle(TBorderStyle style)
{
    StoreChanged(background_.Border, style == bsSingle, Repaint(), Notify());
}

void TGPRichBaseLabel::SetTransparent(bool transparent)
{
    StoreChanged(background_.Transparent, transparent, Repaint());
}

void TGPRichBaseLabel::SetBGColor(TColor color) { StoreChanged(background_.Color, color, Repaint(), Notify()); }

// The 32-bit zoom widened before it is scaled: a zoom stored just below 0.9 draws at 89 %.
int TGPRichBaseLabel::DrawingZoomPercent() const { return Trunc(double(ZoomFactor()) * 100); }

PageTwips TGPRichBaseLabel::DrawingPage() const
{
    // Dividing the shown size by the zoom gives the size at 100 %: 380 × 66 pixels at zoom 2 gives
    // a 190 × 33 pixel page.
    return PageOfSize(Width() / double(ZoomFactor()), Height() / double(ZoomFactor()));
}

int TGPRichBaseLabel::EditingZoomPercent() const { return Round(double(ZoomFactor()) * 100); }

PageTwips TGPRichBaseLabel::EditingPage() const
{
    // Unlike DrawingPage, the pixel size is rounded before conversion: 569 pixels at zoom 3 is
    // 189.67, which becomes 190 before it is turned into twips.
    return PageOfSize(Round(Width() / double(ZoomFactor())), Round(Height() / double(ZoomFactor())));
}

void TGPRichBaseLabel::DrawRich(Canvas& canvas) { DrawRichDocument(canvas, storage_->Document()); }

bool TGPRichBaseLabel::DrawRichDocument(Canvas& canvas, const QTextDocument& document)
{
    // Without an engine nothing is drawn and the text counts as fitting, so printing flags no
    // overflow.
    if (!master_)
        return true;
    const QColor page = ToQColor(background_.Transparent ? clWhite : background_.Color);
    master_->SetBackgroundColor(page);
    DrawBackground(canvas, background_, Width(), Height());
    // Every setting is loaded again before each drawing, because the engine is shared by the
    // form's labels and still holds whatever the last drawing left in it.
    master_->SetDocument(document);
    master_->SetZoomPercent(DrawingZoomPercent());
    master_->SetPage(DrawingPage());
    master_->SetWordWrap(true);
    QPainter& painter = canvas.Painter();
    // The painter's state is saved around the render so that the composition mode does not carry
    // over into the border or later painting.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    master_->Render(painter, QRect(0, 0, Width(), Height()));
    painter.restore();
    DrawBorder(canvas, background_, Width(), Height());
    return master_->ContentFitsPage();
}

void TGPRichBaseLabel::Paint()
{
    if (Canvas* canvas = ControlCanvas())
        DrawRich(*canvas);
    TGGraphicControl::Paint();
}

void TGPRichBaseLabel::PrintObject(Report& report, double x, double y, const merge::TLabelContext& label)
{
    // Without merge fields the printed picture is exactly the screen drawing, and overflow is not
    // checked.
    if (!textFields_.Of(storage_->Document().toPlainText()).HasFields()) {
        PrintScreenDrawing(report, x, y, BoundsRect(), [this](Canvas& canvas) { DrawRich(canvas); });
        return;
    }
    // A copy is filled so the stored document keeps its placeholders; the unique_ptr frees it
    // after printing.
    const std::unique_ptr<QTextDocument> merged(storage_->Document().clone());
    merge::FillDocumentFields(*merged, label);
    bool fits = true;
    PrintScreenDrawing(report, x, y, BoundsRect(),
                       [this, &merged, &fits](Canvas& canvas) { fits = DrawRichDocument(canvas, *merged); });
    // `fits` stays true if the drawing callback never runs.
    if (!fits)
        label.NoteTextDoesNotFit();
}

QStringList TGPRichBaseLabel::MergeTexts() const { return {storage_->Document().toPlainText()}; }

void TGPRichBaseLabel::EditRichText()
{
    // The hourglass shows while the editor loads and stays until the dialog closes, whether it was
    // accepted or cancelled.
    Cursors::SetScreenCursor(crHourGlass);
    TRichTextLabelEditor editor(Prompts::DialogParent());
    editor.SetDocument(storage_->Document());
    if (!background_.Transparent)
        editor.SetPageColor(ToQColor(background_.Color));
    editor.SetPageSize(QSize(Width() + 1, Height() + 1));
    editor.SetPage(EditingPage());
    editor.SetZoomPercent(EditingZoomPercent());
    if (editor.exec() == QDialog::Accepted)
        SetDocument(editor.Document());
    Cursors::SetScreenCursor(crDefault);
}

// ---- Menus -----------------------------------------------------------------------------------

// Without a master the object is refused before it becomes a loaded object with a menu.
void TGPRichBaseLabel::Loaded()
{
    master_ = FindMaster(*this);
    if (!master_)
        throw ENoMasterWPRich();
    TGGraphicControl::Loaded();
    // Set last, after the engine was found, so editing through OnEdit starts only on a label that
    // has one.
    OnEdit = [this](QObject*) { EditRichText(); };
}

void TGPRichBaseLabel::BuildMenu()
{
    TGGraphicControl::BuildMenu();
    AddMenuSeparator();
    backgroundItems_ = AddBackgroundMenuItems(*this, background_);
    AddMenuItem(QStringLiteral("Edit"), [this] { EditRichText(); });
}

void TGPRichBaseLabel::UpdateMenuChecks()
{
    TGGraphicControl::UpdateMenuChecks();
    backgroundItems_.UpdateChecks(background_);
}

#include "surface/ObjectRegistry.h"

#include "objects/barcode/Gbarcode.h"
#include "objects/graphic/Gimage.h"
#include "objects/graphic/Glines.h"
#include "objects/graphic/Glshapes.h"
#include "objects/graphic/Gsshape.h"
#include "objects/text/Gpcirct.h"
#include "objects/text/Gpclabel.h"
#include "objects/text/Gplabel.h"
#include "objects/text/Gpmlabel.h"
#include "objects/text/Gprich.h"
#include "objects/text/Gpslabel.h"
#include "objects/text/gsstext.h"
#include "surface/Gqzpanel32.h"

namespace {

template<typename T>
void RegisterClass()
{
    TObjectRegistry::Register(QString::fromLatin1(T::staticMetaObject.className()),
                              [](QObject* owner) -> TGGraphicControl* { return new T(owner); });
}

void RegisterShapeTool(TGTessalyPanel32::TLPanelState state, TGLabelShapes::TShapeType shape)
{
    TGTessalyPanel32::RegisterTool(state,
                                   {QStringLiteral("TGLabelShapes"),
                                    [shape](TGGraphicControl* object, TGBasePanel*) {
                                        static_cast<TGLabelShapes*>(object)->SetShape(shape);
                                        object->Loaded();
                                    },
                                    {}});
}

void RegisterGraphicObjects()
{
    RegisterClass<TGLabelShapes>();
    RegisterClass<TGLineShape>();
    RegisterClass<TSuperShape>();
    // A new super shape opens its properties dialog as soon as it is placed; cancelled, it keeps
    // its constructor's look: a red-to-blue star with ten vertices.
    TGTessalyPanel32::RegisterTool(TGTessalyPanel32::psSuperShape,
                                   {QStringLiteral("TSuperShape"), {}, [](TGGraphicControl* object) {
                                        static_cast<TSuperShape*>(object)->ShowProperties();
                                    }});
    RegisterShapeTool(TGTessalyPanel32::psRectangle, TGLabelShapes::stRectangle);
    RegisterShapeTool(TGTessalyPanel32::psEllipse, TGLabelShapes::stEllipse);
    RegisterShapeTool(TGTessalyPanel32::psRoundRectangle, TGLabelShapes::stRoundRect);
    // A new line is vertical, although a stored line without a style is horizontal.
    TGTessalyPanel32::RegisterTool(TGTessalyPanel32::psLine,
                                   {QStringLiteral("TGLineShape"),
                                    [](TGGraphicControl* object, TGBasePanel*) {
                                        static_cast<TGLineShape*>(object)->SetLineStyle(TGLineShape::stVertical);
                                        object->Loaded();
                                    },
                                    {}});
}

// A new clip-art object opens the image browser as soon as it is placed; cancelled, it stays
// without a picture (a white box with a black frame).
void RegisterClipArt()
{
    RegisterClass<TGImage>();
    TGTessalyPanel32::RegisterTool(
        TGTessalyPanel32::psImage,
        {QStringLiteral("TGImage"), [](TGGraphicControl* object, TGBasePanel*) { object->Loaded(); },
         [](TGGraphicControl* object) { static_cast<TGImage*>(object)->LoadImageFromDisk(); }});
}

// A new multi-line object takes the panel's default font (its own copy from now on); once placed
// its lines are edited and it is sized to them.
void RegisterMultiLineText()
{
    RegisterClass<TGMultiLineLabel>();
    TGTessalyPanel32::RegisterTool(TGTessalyPanel32::psMultiLineLabel,
                                   {QStringLiteral("TGMultiLineLabel"),
                                    [](TGGraphicControl* object, TGBasePanel* panel) {
                                        object->Loaded();
                                        object->SetObjectFont(panel->ContainerFont());
                                    },
                                    [](TGGraphicControl* object) {
                                        auto* text = static_cast<TGMultiLineLabel*>(object);
                                        text->EditLines();
                                        text->FitToLines();
                                    }});
}

// A new text label shows "<text>" in the panel's default font (its own copy from now on) until
// its text dialog, which opens once it is placed, gives it a caption.
void RegisterTextObjects()
{
    RegisterClass<TGPLabel>();
    TGTessalyPanel32::RegisterTool(TGTessalyPanel32::psLabel,
                                   {QStringLiteral("TGPLabel"),
                                    [](TGGraphicControl* object, TGBasePanel* panel) {
                                        auto* label = static_cast<TGPLabel*>(object);
                                        label->Loaded();
                                        label->SetCaption(QStringLiteral("<text>"));
                                        label->SetObjectFont(panel->ContainerFont());
                                    },
                                    [](TGGraphicControl* object) { static_cast<TGPLabel*>(object)->StartEdit(); }});
}

// A new counter starts at 1000 with no texts, in the panel's default font (its own copy from now
// on); its settings dialog opens once it is placed.
void RegisterCounterObjects()
{
    RegisterClass<TGCounterLabel>();
    TGTessalyPanel32::RegisterTool(
        TGTessalyPanel32::psCounterLabel,
        {QStringLiteral("TGCounterLabel"),
         [](TGGraphicControl* object, TGBasePanel* panel) {
             auto* counter = static_cast<TGCounterLabel*>(object);
             counter->Loaded();
             counter->SetStartingnumber(TGCounterLabel::ToolStartingNumber);
             counter->SetTextBefore(QString());
             counter->SetTextAfter(QString());
             counter->SetObjectFont(panel->ContainerFont());
         },
         [](TGGraphicControl* object) { static_cast<TGCounterLabel*>(object)->EditCounter(); }});
}

// A new symbol label keeps its own symbol font rather than the panel's; the symbol selector
// opens once it is placed.
void RegisterSymbolObjects()
{
    RegisterClass<TGSymbolLabel>();
    TGTessalyPanel32::RegisterTool(
        TGTessalyPanel32::psSymbolLabel,
        {QStringLiteral("TGSymbolLabel"), [](TGGraphicControl* object, TGBasePanel*) { object->Loaded(); },
         [](TGGraphicControl* object) { static_cast<TGSymbolLabel*>(object)->EditSymbol(); }});
}

// A new circle text keeps its own default font; its properties dialog opens once it is placed.
void RegisterCircleText()
{
    RegisterClass<TGPCircleText>();
    TGTessalyPanel32::RegisterTool(TGTessalyPanel32::psCircleText,
                                   {QStringLiteral("TGPCircleText"), {}, [](TGGraphicControl* object) {
                                        static_cast<TGPCircleText*>(object)->ShowProperties();
                                    }});
}

// A new super text keeps its own font (Arial 48 points, bold) rather than the panel's, and
// opens its properties once placed.
void RegisterSuperText()
{
    RegisterClass<TGSuperText>();
    TGTessalyPanel32::RegisterTool(
        TGTessalyPanel32::psSuperText,
        {QStringLiteral("TGSuperText"), [](TGGraphicControl* object, TGBasePanel*) { object->Loaded(); },
         [](TGGraphicControl* object) { static_cast<TGSuperText*>(object)->ShowProperties(); }});
}

// A new rich text label is empty, transparent and bordered; its editor opens once it is placed.
void RegisterRichText()
{
    RegisterClass<TGPRichBaseLabel>();
    TGTessalyPanel32::RegisterTool(TGTessalyPanel32::psRichLabel,
                                   {QStringLiteral("TGPRichBaseLabel"), {}, [](TGGraphicControl* object) {
                                        static_cast<TGPRichBaseLabel*>(object)->EditRichText();
                                    }});
}

// A new barcode keeps its own font (Arial 8 points) and opens its properties once placed.
void RegisterBarcode()
{
    RegisterClass<TGBarcode>();
    TGTessalyPanel32::RegisterTool(
        TGTessalyPanel32::psBarcode,
        {QStringLiteral("TGBarcode"), [](TGGraphicControl* object, TGBasePanel*) { object->Loaded(); },
         [](TGGraphicControl* object) { static_cast<TGBarcode*>(object)->ShowProperties(); }});
}

} // namespace

// Each label object kind registers its class (and the drawing tool that creates it) here.
void RegisterObjectClasses()
{
    static const bool registered = [] {
        RegisterTextObjects();
        RegisterCounterObjects();
        RegisterSymbolObjects();
        RegisterMultiLineText();
        RegisterCircleText();
        RegisterSuperText();
        RegisterRichText();
        RegisterGraphicObjects();
        RegisterClipArt();
        RegisterBarcode();
        return true;
    }();
    (void)registered;
}

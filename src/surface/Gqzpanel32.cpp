/*
 * Holds the program-wide table of drawing tools and the label panel that uses it. RegisterTool
 * fills the table, keyed by panel state. When a drag ends, CreateToolObject looks up the tool for
 * the current state, creates its class through the object registry, prepares it and places it. It
 * may then switch back to pointing before the tool's first dialog opens. SetPanelState keeps the
 * pointing mode and the screen cursor in step with the state.
 */
#include "surface/Gqzpanel32.h"

#include "platform/Cursors.h"
#include "surface/GGraphc.h"
#include "surface/LabelObjectFiler.h"
#include "surface/ObjectRegistry.h"

using namespace platform;

QHash<int, TGTessalyPanel32::ToolDefinition>& TGTessalyPanel32::Tools()
{
    // Built on first use, so tools registered from other static initialisers find it ready.
    static QHash<int, ToolDefinition> tools;
    return tools;
}

void TGTessalyPanel32::RegisterTool(TLPanelState state, ToolDefinition definition)
{
    Tools().insert(state, std::move(definition));
}

const TGTessalyPanel32::ToolDefinition* TGTessalyPanel32::FindTool(TLPanelState state)
{
    const auto it = Tools().constFind(state);
    // The pointer points into the hash and holds only while no further tool is registered.
    return it == Tools().constEnd() ? nullptr : &*it;
}

TGTessalyPanel32::TGTessalyPanel32(QObject* owner, QWidget* parent)
    : TGBasePanel(owner, parent)
{
    RegisterObjectClasses();
    SetObjectStreams(&LabelObjectStreams());
}

void TGTessalyPanel32::SetPanelState(TLPanelState state)
{
    if (state == panelState_)
        return;
    panelState_ = state;
    SetPointing(state == psPointing);
    Cursors::SetScreenCursor(state == psPointing ? crDefault : crDrag);
}

void TGTessalyPanel32::CreateToolObject(const TRect& dragged)
{
    TRect rect = dragged;
    // A drag narrower than 25 becomes 50 wide (a width of 10 gives 50); a drag lower than 15
    // becomes exactly 15 high.
    if (rect.Right - rect.Left < 25)
        rect.Right = rect.Left + 50;
    if (rect.Bottom - rect.Top < 15)
        rect.Bottom = rect.Top + 15;
    const ToolDefinition* tool = FindTool(panelState_);
    if (!tool)
        return;
    // The new object and its first dialog are one change.
    const TDesignChange change(this, QStringLiteral("Create"));
    TGGraphicControl* object = TObjectRegistry::Create(tool->ClassName, Owner());
    if (!object)
        return;
    if (tool->Prepare)
        tool->Prepare(object, this);
    else
        object->Loaded();
    AddObject(object, rect);
    if (tool->AfterAdd) {
        // The tool has done its work before its first dialog opens.
        Cursors::SetScreenCursor(crDefault);
        SetPanelState(psPointing);
        tool->AfterAdd(object);
    }
}

bool TGTessalyPanel32::HasComplexObjects() const
{
    for (const TGGraphicControl* object : LabelObjects()) {
        const QString className = QString::fromLatin1(object->metaObject()->className());
        if (className == QLatin1String("TSuperShape") || className == QLatin1String("TGSuperText"))
            return true;
    }
    return false;
}

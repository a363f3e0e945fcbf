#pragma once

// The program's label panel: the base panel plus the current drawing tool and the creation of
// the object of that tool when a drag on the panel ends.

#include <QHash>
#include <functional>

#include "surface/Gbasepnl.h"

class TGTessalyPanel32 : public TGBasePanel {
    Q_OBJECT
    Q_PROPERTY(TLPanelState PanelState READ PanelState WRITE SetPanelState)

public:
    enum TLPanelState {
        psPointing,
        psLabel,
        psSymbolLabel,
        psCounterLabel,
        psMultiLineLabel,
        psRectangle,
        psEllipse,
        psRoundRectangle,
        psLine,
        psImage,
        psSuperShape,
        psRichLabel,
        psSuperText,
        psCircleText,
        psBarcode
    };
    Q_ENUM(TLPanelState)

    // What a drawing tool creates: the class, its preparation before it is placed (class
    // settings, Loaded, the panel's font), and an optional first dialog after it was placed.
    struct ToolDefinition {
        QString ClassName;
        std::function<void(TGGraphicControl* object, TGBasePanel* panel)> Prepare;
        std::function<void(TGGraphicControl* object)> AfterAdd;
    };
    static void RegisterTool(TLPanelState state, ToolDefinition definition);
    static const ToolDefinition* FindTool(TLPanelState state);

    TGTessalyPanel32(QObject* owner, QWidget* parent);

    TLPanelState PanelState() const { return panelState_; }
    void SetPanelState(TLPanelState state);

    void CreateToolObject(const platform::TRect& rect) override;
    // Whether the design holds objects whose printing takes long (super shapes, super text).
    bool HasComplexObjects() const;

private:
    static QHash<int, ToolDefinition>& Tools();

    TLPanelState panelState_ = psPointing;
};

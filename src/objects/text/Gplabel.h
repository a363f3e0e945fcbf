#pragma once

// The text label the text tool creates: a single-line text object whose caption is edited in the
// text dialog, with a "Rotation" submenu, and which grows to fit its caption after a text or
// font change.

#include "objects/text/Gpbasel.h"

class TGPLabel : public TGBaseLabel {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TGPLabel(QObject* owner);

    void BuildMenu() override;
    // The font dialog, then growth to the caption whether or not a font was chosen.
    void ChooseFont() override;
    // The text dialog for the caption; on "Ok" the new caption and growth to fit it.
    virtual void EditText();
    // The first edit right after the text tool has created the label.
    virtual void StartEdit();
};

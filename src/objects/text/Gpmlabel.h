#pragma once

// The multi-line text object the multi-line tool creates: the lines are edited in the multi-line
// text editor ("Text") and word wrap is switched from the object menu ("Word Wrap").

#include "objects/text/Gpmbasel.h"

class TGMultiLineLabel : public TGMultiLineBaseLabel {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TGMultiLineLabel(QObject* owner);

    void BuildMenu() override;
    // The editor for the lines; on "Ok" the object takes the edited lines at its present size.
    void EditLines();

private:
    QAction* wordWrapItem_ = nullptr;
};

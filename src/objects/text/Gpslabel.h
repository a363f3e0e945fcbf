#pragma once

// The symbol label: one character of a symbol font (arrows, telephones, ticks and the like),
// picked from a grid of all the font's characters in the symbol selector. It draws, prints and
// takes 3D effects, background and border like a text label, but it has no rotation, alignment
// or font commands: its font is chosen only in the selector, and a font applied to several
// objects from outside leaves it alone. Its size always follows the symbol.

#include "objects/text/Gpbasel.h"

class TGSymbolLabel : public TGBaseLabel {
    Q_OBJECT

public:
    static constexpr int MenuTagText = 1000;

    // A "[" in WingDings 24 points.
    Q_INVOKABLE explicit TGSymbolLabel(QObject* owner);

    // The text label's menu without "Font" and "Alignment", then "Symbol Selector"; and a fit.
    void BuildMenu() override;
    // Symbol labels keep their symbol fonts.
    void SetObjectFont(const platform::CanvasFont&) override { }
    // The symbol selector; on "Ok" the chosen font and character, and a fit to them.
    virtual void EditSymbol();

protected:
    // After the text label's sizing rules, the size snaps back to the symbol: 1.1 times the
    // character's extent plus room for the farthest of the text, shadow and highlight origins.
    void FitToContent() override;

private:
    void FitSymbol();
};

#pragma once

// The state of the modifier keys "now", for rules that look at the keyboard rather than at the
// event that started them. Tests hold keys down through the override.

#include <Qt>

namespace platform {

class Keyboard {
public:
    static Qt::KeyboardModifiers Modifiers();
    static bool ShiftDown() { return Modifiers() & Qt::ShiftModifier; }
    static void setModifiersOverride(Qt::KeyboardModifiers modifiers);
    static void clearModifiersOverride();
};

} // namespace platform

/*
 * Returns the pinned modifiers while an override is set, otherwise the live state queried from the
 * windowing system.
 */
#include "platform/Keyboard.h"

#include <QGuiApplication>
#include <optional>

namespace platform {

namespace {
std::optional<Qt::KeyboardModifiers> pinned;
}

Qt::KeyboardModifiers Keyboard::Modifiers() { return pinned ? *pinned : QGuiApplication::queryKeyboardModifiers(); }

void Keyboard::setModifiersOverride(Qt::KeyboardModifiers modifiers) { pinned = modifiers; }

void Keyboard::clearModifiersOverride() { pinned.reset(); }

} // namespace platform

#pragma once

// The body every property setter shares: a value equal to the stored one changes nothing;
// a new one is stored and then what the change needs (a repaint, telling the panel that the
// design changed, a new layout) runs in the order the setter lists it, so that each setter is
// one line that shows its notifications.

#include <functional>
#include <utility>

// Stores `value` in `member` unless they are equal, then runs each of `then` in order. True
// when the value changed.
template<typename T, typename V, typename... Then>
bool StoreChanged(T& member, V&& value, Then&&... then)
{
    if (member == value)
        return false;
    member = std::forward<V>(value);
    (std::invoke(std::forward<Then>(then)), ...);
    return true;
}

#pragma once

// The system tick count in milliseconds. Timing rules (paste debounce, drag start delays) read
// time only through here, so tests can drive the clock.

#include <cstdint>
#include <functional>

namespace platform {

class Clock {
public:
    static std::uint32_t TickCount();
    // Replaces the time source; an empty function restores the real clock.
    static void setSourceForTesting(std::function<std::uint32_t()> source);
};

} // namespace platform

/*
 * Returns a millisecond tick count from a replaceable source when one is set, and otherwise from a
 * process-wide QElapsedTimer started on the first real read.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>

namespace platform {

namespace {

std::function<std::uint32_t()>& Source()
{
    static std::function<std::uint32_t()> source;
    return source;
}

std::uint32_t RealTickCount()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    // Start above zero: 0 means "never" to the callers.
    return static_cast<std::uint32_t>(timer.elapsed()) + 1;
}

} // namespace

// An empty std::function tests false, so passing an empty source to setSourceForTesting falls back
// to the real timer.
std::uint32_t Clock::TickCount() { return Source() ? Source()() : RealTickCount(); }

void Clock::setSourceForTesting(std::function<std::uint32_t()> source) { Source() = std::move(source); }

} // namespace platform

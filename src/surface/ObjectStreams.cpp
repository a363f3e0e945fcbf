/*
 * Catches `platform::EUserError` from a streams command and shows its message; any other exception
 * propagates.
 */
#include "surface/ObjectStreams.h"

#include "platform/Prompts.h"
#include "platform/UserError.h"

bool RunShowingFailure(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const platform::EUserError& error) {
        platform::Prompts::Current().Error(error.Message());
        return false;
    }
}

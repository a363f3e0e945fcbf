/*
 * Picks the sentence to show for an exception, checking first for a user error and then for a
 * failed allocation.
 */
#include "platform/UserError.h"

#include <new>

namespace platform {

QString ReasonOf(const std::exception& error)
{
    if (const auto* userError = dynamic_cast<const EUserError*>(&error))
        return userError->Message();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("There is not enough memory for this work.");
    return QString::fromLocal8Bit(error.what());
}

} // namespace platform

#pragma once

// The one kind of failure that carries a reason for the user. Readers, writers, the picture
// decoders and the print run throw it (or a kind of it) with a sentence in the user's words; the
// window that started the work shows that sentence under its own message.

#include <QString>
#include <exception>
#include <stdexcept>

namespace platform {

class EUserError : public std::runtime_error {
public:
    explicit EUserError(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// The reason to show the user for `error`: a user error's own sentence, a plain sentence for
// want of memory, else what the error says of itself.
QString ReasonOf(const std::exception& error);

} // namespace platform

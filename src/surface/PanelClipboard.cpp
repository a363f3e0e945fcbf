/*
 * Puts both clipboard files in the writable folder. Copying and pasting need a streams object, and
 * pastes are throttled by the clock's tick count.
 */
#include "surface/PanelClipboard.h"

#include <QFile>

#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "surface/ObjectStreams.h"

using namespace platform;

TPanelClipboard::TPanelClipboard()
    : file_(WritableFolder() + QStringLiteral("Clipbrd.tmp"))
    , tempFile_(WritableFolder() + QStringLiteral("TempFile.tmp"))
{
}

TPanelClipboard::~TPanelClipboard()
{
    if (!ownsFiles_)
        return;
    QFile::remove(file_);
    QFile::remove(tempFile_);
}

bool TPanelClipboard::CanPaste() const { return streams_ && QFile::exists(file_); }

bool TPanelClipboard::Write(const QList<TGGraphicControl*>& objects)
{
    return streams_ && RunShowingFailure([&] { streams_->WriteObjects(objects, file_); });
}

void TPanelClipboard::Paste(TGBasePanel& panel, const std::function<void()>& adopt)
{
    // The first paste only records the tick and goes on. A later paste within 1000 ticks of the
    // last one returns: with the last at 5000, a paste at 5600 is dropped.
    const std::uint32_t now = Clock::TickCount();
    if (lastPasteTick_ == 0)
        lastPasteTick_ = now;
    else if (now < lastPasteTick_ + 1000)
        return;
    if (CanPaste())
        RunShowingFailure([&] { streams_->ReadObjects(panel, file_, PasteOffset); });
    // `adopt` runs even when nothing could be read.
    adopt();
    // The tick is taken again after reading, so the wait counts from the end of this paste.
    lastPasteTick_ = Clock::TickCount();
}

#pragma once

// The label panel's clipboard: the two clipboard files of the writable folder, the streams that
// write objects there and read them back, and the rule that a paste within a second of the last
// one is ignored (a key held down would otherwise pile copies up).

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class TGBasePanel;
class TGGraphicControl;
class TObjectStreams;

class TPanelClipboard {
public:
    // How far right and down a pasted object lands from where it was copied, in pixels.
    static constexpr int PasteOffset = 15;

    TPanelClipboard();
    // Deletes the clipboard files when this clipboard owns them.
    ~TPanelClipboard();
    TPanelClipboard(const TPanelClipboard&) = delete;
    TPanelClipboard& operator=(const TPanelClipboard&) = delete;

    QString File() const { return file_; }
    QString TempFile() const { return tempFile_; }
    // Every panel of the program shares the two files; only the one that owns them (the main
    // window's) deletes them when it goes.
    bool OwnsFiles() const { return ownsFiles_; }
    void SetOwnsFiles(bool owns) { ownsFiles_ = owns; }
    // The streams objects go through; null (the default) leaves the clipboard off. Not owned.
    TObjectStreams* Streams() const { return streams_; }
    void SetStreams(TObjectStreams* streams) { streams_ = streams; }

    bool CanCopy() const { return streams_ != nullptr; }
    bool CanPaste() const;
    // Writes `objects` to the clipboard file. False when there is no clipboard or the file could
    // not be written (the user has been told why).
    bool Write(const QList<TGGraphicControl*>& objects);
    // Pastes onto `panel` unless the last paste was less than a second ago: reads the clipboard
    // file (a file that cannot be read is reported), then runs `adopt` on the panel's objects.
    void Paste(TGBasePanel& panel, const std::function<void()>& adopt);

private:
    QString file_;
    QString tempFile_;
    bool ownsFiles_ = false;
    TObjectStreams* streams_ = nullptr;
    std::uint32_t lastPasteTick_ = 0;
};

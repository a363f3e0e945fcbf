/*
 * Keeps a list of up to MaxDesigns designs, each with a data file and separator, most recent
 * first, in memory and in one settings section. Load reads the numbered entries and leaves out
 * those that fail the path rule or repeat a design. Store writes the list back numbered from 1, so
 * gaps and dropped entries vanish. Designs are matched by their cleaned absolute path, letter case
 * included. RememberedColumns chains Load, For and ReadMergeFile to get a file's header.
 */
#include "merge/RememberedData.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>

#include "platform/IniFile.h"

namespace merge {

namespace {

// In the order of TSeparator.
const std::array<QString, 4> SeparatorNames{QStringLiteral("Detect"), QStringLiteral("Comma"),
                                            QStringLiteral("Semicolon"), QStringLiteral("Tab")};

// Indexes the names by the enum's value, so the array order must match TSeparator.
QString SeparatorName(TSeparator separator) { return SeparatorNames[size_t(separator)]; }

// An unknown name reads as detection: the data file itself is still worth offering.
TSeparator SeparatorNamed(const QString& name)
{
    // Matched without regard to case, so "semicolon" reads as Semicolon.
    const auto found = std::find_if(SeparatorNames.cbegin(), SeparatorNames.cend(), [&](const QString& known) {
        return known.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == SeparatorNames.cend() ? TSeparator::Detect : TSeparator(found - SeparatorNames.cbegin());
}

QString DesignKey(int number) { return QStringLiteral("Design%1").arg(number); }
QString DataFileKey(int number) { return QStringLiteral("DataFile%1").arg(number); }
QString SeparatorKey(int number) { return QStringLiteral("Separator%1").arg(number); }

// Whether a settings file line keeps `path` as it is: the reader trims values and ends them at a
// line break, and a line break written into the file would start a line of its own.
bool KeepablePath(const QString& path)
{
    // A relative path is refused, because QFileInfo would resolve it against whatever folder is
    // current when it is read back.
    if (path.isEmpty() || path.size() > TRememberedDataFiles::MaxPathLength || QDir::isRelativePath(path))
        return false;
    // Blanks at the ends would be lost, since the reader trims values.
    if (path.front().isSpace() || path.back().isSpace())
        return false;
    return std::none_of(path.cbegin(), path.cend(), [](QChar c) {
        // Control characters include tab, CR and LF. Line and paragraph separators are refused as
        // well.
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph;
    });
}

// Designs are told apart by their full path, letter case included, as the file system does.
QString FullPath(const QString& design)
{
    // cleanPath drops "." and ".." parts and doubled separators. An empty name stays empty, so an
    // unnamed design never matches.
    return design.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(design).absoluteFilePath());
}

} // namespace

void TRememberedDataFiles::Load(const platform::IniFile& ini)
{
    entries_.clear();
    // Only numbers 1 to MaxDesigns are read, and a missing or damaged number skips only itself.
    for (int number = 1; number <= MaxDesigns; ++number) {
        const QString design = ini.ReadString(Section, DesignKey(number), QString());
        const QString dataFile = ini.ReadString(Section, DataFileKey(number), QString());
        // For looks among the entries loaded so far, so of two entries for one design the lower
        // number wins.
        if (!KeepablePath(design) || !KeepablePath(dataFile) || For(design).has_value())
            continue;
        // A missing or unknown separator name reads as Detect.
        const TSeparator separator = SeparatorNamed(ini.ReadString(Section, SeparatorKey(number), QString()));
        entries_.push_back({FullPath(design), {FullPath(dataFile), separator}});
    }
}

void TRememberedDataFiles::Store(platform::IniFile& ini) const
{
    // Erasing first leaves no stale entries with higher numbers when the list has shrunk.
    ini.EraseSection(Section);
    for (int index = 0; index < int(entries_.size()); ++index) {
        const TEntry& entry = entries_[size_t(index)];
        ini.WriteString(Section, DesignKey(index + 1), entry.Design);
        ini.WriteString(Section, DataFileKey(index + 1), entry.Data.DataFile);
        ini.WriteString(Section, SeparatorKey(index + 1), SeparatorName(entry.Data.Separator));
    }
}

std::optional<TRememberedData> TRememberedDataFiles::For(const QString& design) const
{
    const QString path = FullPath(design);
    const auto found = std::find_if(entries_.cbegin(), entries_.cend(),
                                    [&](const TEntry& entry) { return entry.Design == path; });
    // Entries never hold an empty path (KeepablePath refuses it), so an unnamed design finds
    // nothing.
    if (path.isEmpty() || found == entries_.cend())
        return std::nullopt;
    return found->Data;
}

void TRememberedDataFiles::Remember(const QString& design, const TRememberedData& data)
{
    const QString path = FullPath(design);
    const QString dataFile = FullPath(data.DataFile);
    if (!KeepablePath(path) || !KeepablePath(dataFile))
        return;
    // Forgetting first keeps each design once, so choosing it again moves it to the front.
    Forget(path);
    entries_.insert(entries_.begin(), TEntry{path, {dataFile, data.Separator}});
    // Cutting at the end drops the design chosen longest ago.
    if (entries_.size() > size_t(MaxDesigns))
        entries_.resize(MaxDesigns);
}

void TRememberedDataFiles::Forget(const QString& design)
{
    const QString path = FullPath(design);
    std::erase_if(entries_, [&](const TEntry& entry) { return entry.Design == path; });
}

QStringList TRememberedDataFiles::Designs() const
{
    QStringList designs;
    for (const TEntry& entry : entries_)
        designs.append(entry.Design);
    return designs;
}

QStringList RememberedColumns(const platform::IniFile& ini, const QString& design)
{
    TRememberedDataFiles remembered;
    remembered.Load(ini);
    const std::optional<TRememberedData> data = remembered.For(design);
    if (!data)
        return {};
    // The whole file is read for its header; any read error gives no columns.
    const TMergeDataResult read = ReadMergeFile(data->DataFile, data->Separator);
    return read.Ok() ? read.Data.Columns : QStringList();
}

} // namespace merge

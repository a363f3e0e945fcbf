#pragma once

// The data file each design was last printed with: the print dialog offers it again the next time
// it opens for that design, and the object dialogs offer its columns as fields to insert.
//
// The settings file keeps the designs of the last MaxDesigns choices in the section
// "[MergeData]", most recent first, as numbered entries:
//
//   Design1=/home/ada/labels/addresses.QZ
//   DataFile1=/home/ada/data/addresses.csv
//   Separator1=Semicolon
//
// The design's full path is a value rather than a key, because a key is matched without regard
// to case and ends at the first "=", while a path may hold both. Only paths that go into one line
// of the file and come back unchanged are kept (absolute, no control characters, no blanks at the
// ends, at most MaxPathLength characters); the same rule throws out what a damaged file holds.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "merge/MergeData.h"

namespace platform {
class IniFile;
}

namespace merge {

// A data file and the separator it was read with.
struct TRememberedData {
    QString DataFile;
    TSeparator Separator = TSeparator::Detect;
    bool operator==(const TRememberedData&) const = default;
};

class TRememberedDataFiles {
public:
    static constexpr int MaxDesigns = 20;
    static constexpr qsizetype MaxPathLength = 4096;
    static inline const QString Section = QStringLiteral("MergeData");

    // Reads the section; entries that are damaged, repeat a design or come after the first
    // MaxDesigns are left out.
    void Load(const platform::IniFile& ini);
    // Replaces the whole section.
    void Store(platform::IniFile& ini) const;

    // What was last chosen for `design`; nothing for an unnamed design.
    std::optional<TRememberedData> For(const QString& design) const;
    // Puts `design` first with `data`; the design chosen longest ago falls out beyond MaxDesigns.
    // An unnamed design, or a path the file cannot keep, is not remembered.
    void Remember(const QString& design, const TRememberedData& data);
    void Forget(const QString& design);
    // The designs remembered, most recent first.
    QStringList Designs() const;

private:
    struct TEntry {
        QString Design;
        TRememberedData Data;
    };
    std::vector<TEntry> entries_;
};

// The column names of the data file remembered for `design` in `ini`, read from the file as it is
// now; empty when none is remembered or it cannot be read.
QStringList RememberedColumns(const platform::IniFile& ini, const QString& design);

} // namespace merge

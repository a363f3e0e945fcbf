#pragma once

// A profile file in the classic INI syntax: "[Section]" lines and "Key=Value" lines. Section
// and key names are matched without regard to case and written exactly as given (blanks
// included, as in "Default Font" and "Show Hints"). Lines the reader does not understand, and
// sections and keys the program does not know, are kept when the file is written again.
// The file is written in UTF-8; a file that is no valid UTF-8 is read as Windows-1252, the
// code page older settings files were written in.

#include <QString>
#include <QStringList>

namespace platform {

class IniFile {
public:
    // Reads `fileName`; a missing or unreadable file reads as empty.
    explicit IniFile(QString fileName);

    QString FileName() const { return fileName_; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // A missing key or a value that is not a decimal integer gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // True for any integer other than 0.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void EraseSection(const QString& section);

    // Writes the file (all or nothing); returns false when it could not be written.
    bool Save() const;

private:
    // The index of the line "[section]", or -1.
    qsizetype SectionLine(const QString& section) const;
    // The index of the key's line within the section, or -1.
    qsizetype KeyLine(const QString& section, const QString& key) const;
    qsizetype SectionEnd(qsizetype sectionLine) const;

    QString fileName_;
    QStringList lines_;
};

} // namespace platform

/*
 * Loads the file once, at construction, into a list of lines that every read and write searches
 * afresh. SectionLine finds a header, SectionEnd bounds its section, and KeyLine looks for a key
 * inside those bounds. Writes change only the list in memory; nothing reaches the disk until Save
 * writes every line back in UTF-8.
 */
#include "platform/IniFile.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QTextStream>

#include "platform/FileRead.h"
#include "platform/FileWrite.h"
#include "platform/Windows1252.h"

namespace platform {

namespace {

bool IsSectionLine(const QString& line)
{
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'));
}

QString SectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    // Strips the brackets, then the blanks inside them: "[ Fonts ]" gives "Fonts".
    return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

QString KeyOf(const QString& line)
{
    // The key is everything before the first '=', so "A=b=c" has the key "A" and the value "b=c".
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.left(equals).trimmed();
}

// Files are written in UTF-8; older ones are in the Western Windows code page, whose text with
// any character above 0x7F is (all but always) no valid UTF-8.
QString DecodeSettingsText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // The error state covers the whole array, so one bad byte anywhere sends the whole text to the
    // code-page decoder.
    return utf8.hasError() ? DecodeWindows1252(bytes) : text;
}

} // namespace

IniFile::IniFile(QString fileName)
    : fileName_(std::move(fileName))
{
    // A settings file is a few kilobytes; anything that is not a regular file of sensible size
    // is no settings file and reads as empty.
    constexpr qint64 MaxSettingsBytes = 16 * 1024 * 1024;
    const WholeFile file = ReadWholeFile(fileName_, MaxSettingsBytes);
    if (!file.Ok())
        return;
    QString text = DecodeSettingsText(file.Bytes);
    QTextStream in(&text, QIODevice::ReadOnly);
    // readLine drops the line endings, so CRLF and LF files both load; Save writes LF only.
    while (!in.atEnd())
        lines_.append(in.readLine());
}

qsizetype IniFile::SectionLine(const QString& section) const
{
    // The first matching header wins; a later section of the same name is neither read nor
    // written.
    for (qsizetype i = 0; i < lines_.size(); ++i)
        if (IsSectionLine(lines_[i]) && SectionName(lines_[i]).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qsizetype IniFile::SectionEnd(qsizetype sectionLine) const
{
    qsizetype end = sectionLine + 1;
    // Exclusive end: the next header's index, or lines_.size() for the last section.
    while (end < lines_.size() && !IsSectionLine(lines_[end]))
        ++end;
    return end;
}

qsizetype IniFile::KeyLine(const QString& section, const QString& key) const
{
    const qsizetype start = SectionLine(section);
    if (start < 0)
        return -1;
    const qsizetype end = SectionEnd(start);
    // Lines starting with ';' are comments, so ";Key=1" never matches "Key".
    for (qsizetype i = start + 1; i < end; ++i)
        if (!lines_[i].trimmed().startsWith(QLatin1Char(';'))
            && KeyOf(lines_[i]).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const qsizetype line = KeyLine(section, key);
    if (line < 0)
        return defaultValue;
    // "Size = 12 " gives "12".
    return lines_[line].mid(lines_[line].indexOf(QLatin1Char('=')) + 1).trimmed();
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    // A missing key gives an empty string, which fails toInt and yields the default.
    const int value = ReadString(section, key, QString()).toInt(&ok);
    return ok ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    // The default passes through as 1 or 0, so a missing key or a value such as "yes" gives
    // defaultValue.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const qsizetype line = KeyLine(section, key);
    if (line >= 0) {
        lines_[line] = KeyOf(lines_[line]) + QLatin1Char('=') + value; // the key keeps its spelling
        return;
    }
    const QString entry = key + QLatin1Char('=') + value;
    qsizetype start = SectionLine(section);
    if (start < 0) {
        lines_.append(QLatin1Char('[') + section + QLatin1Char(']'));
        start = lines_.size() - 1;
    }
    // After the section's last key, before any blank lines that separate it from the next.
    qsizetype end = SectionEnd(start);
    // Header at 0, keys at 1 and 2, a blank at 3, the next header at 4: the end is 4, steps back
    // to 3, and the entry goes in at 3.
    while (end > start + 1 && lines_[end - 1].trimmed().isEmpty())
        --end;
    lines_.insert(end, entry);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::EraseSection(const QString& section)
{
    const qsizetype start = SectionLine(section);
    // Removes the header and every line up to the next header, trailing blank lines included.
    if (start >= 0)
        lines_.remove(start, SectionEnd(start) - start);
}

bool IniFile::Save() const
{
    QByteArray bytes;
    // Everything is encoded first, so WriteWholeFile gets the complete content in one call.
    QTextStream out(&bytes, QIODevice::WriteOnly);
    out.setEncoding(QStringConverter::Utf8);
    for (const QString& line : lines_)
        out << line << '\n';
    out.flush();
    return WriteWholeFile(fileName_, bytes).Ok;
}

} // namespace platform

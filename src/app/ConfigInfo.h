#pragma once

// The configuration report: the program's settings and the computer's configuration as plain
// text, which the user copies to the clipboard and pastes into a support request. The text is
// built without any window: the facts are gathered into plain records (from the running system,
// or made up by tests) and plain functions format them. The dialog only shows the lines and
// copies them.

#include <QByteArray>
#include <QDate>
#include <QDialog>
#include <QList>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QStringList>

#include "app/Preferences.h"

class QPlainTextEdit;
class QPushButton;
class QShowEvent;

// Memory figures in bytes, and the share of physical memory in use.
struct TMemoryStatus {
    int Load = 0;
    qint64 TotalPhysical = 0;
    qint64 AvailablePhysical = 0;
    qint64 TotalSwap = 0;
    qint64 AvailableSwap = 0;
    // What the kernel lets programs commit, and how much of that is not committed yet.
    qint64 TotalVirtual = 0;
    qint64 AvailableVirtual = 0;

    bool operator==(const TMemoryStatus&) const = default;
};

struct TPrinterFacts {
    QString Name;
    QString MakeAndModel;
    QString Location;
    bool IsDefault = false;
};

struct TEnvironmentFacts {
    QString SystemVersion;
    QString Architecture;
    QString ProcessorType;
    QSize ScreenSize;
    int BitsPerPixel = 0;
    int PixelsPerInch = 96;
    // The windowing system's display driver, keyboard and pointing device. The report lists
    // them in this order up to the first one that is unknown (empty).
    QString VideoDriver;
    QString Keyboard;
    QString Mouse;
    TMemoryStatus Memory;
    QLocale UserLocale;
    QLocale SystemLocale;
    QList<TPrinterFacts> Printers;
};

struct TProgramFacts {
    QDate Today;
    QString Version;
    QString ProgramFolder;
    QString SettingsFile;
    TPreferences Preferences;
};

// The whole report, one entry per line, labels and values separated by a TAB. The values taken
// from the facts keep only their printable text (spacing controls become spaces).
QStringList ConfigurationReport(const TProgramFacts& program, const TEnvironmentFacts& environment);
// The lines of the "[Environment]" part.
QStringList EnvironmentLines(const TEnvironmentFacts& environment);
// The colour count of a screen of `bitsPerPixel`, with the locale's thousands separators.
QString ColorCount(int bitsPerPixel, const QLocale& locale);

// Facts from the text of /proc/meminfo, /proc/cpuinfo and the system's locale setting
// (/etc/default/locale or /etc/locale.conf). Missing entries read as zero, empty or "C".
TMemoryStatus MemoryStatusFromMeminfo(const QByteArray& meminfo);
QString ProcessorTypeFromCpuinfo(const QByteArray& cpuinfo);
QLocale SystemLocaleFromSetting(const QByteArray& localeSetting);

// The facts of the running system.
TEnvironmentFacts GatherEnvironment();
// The program's facts with the given (current) preferences.
TProgramFacts GatherProgramFacts(const TPreferences& preferences);

class TConfigurationInfo : public QDialog {
    Q_OBJECT
public:
    explicit TConfigurationInfo(QWidget* parent = nullptr);

    // Appends `lines` to the report shown.
    void AddLines(const QStringList& lines);

    QPlainTextEdit* Memo1() const { return memo_; }
    QPushButton* Button1() const { return copyButton_; }
    QPushButton* Button2() const { return okButton_; }

    // "Copy to Clipboard": the report's text onto the clipboard, then the confirmation.
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* memo_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

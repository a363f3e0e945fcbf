#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

#include "app/Main.h"
#include "platform/Cursors.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/SingleInstance.h"
#include "platform/UserError.h"
#include "print/Prelpr.h"
#include "print/Prevue.h"

namespace {

// An old preferences file name is taken over once; an existing new one is never replaced.
void RenameOldPreferences()
{
    const QString folder = platform::WritableFolder();
    const QString old = folder + QStringLiteral("qz2.ini");
    if (QFile::exists(old))
        QFile::rename(old, folder + QStringLiteral("qz.ini"));
}

// Without a display the platform plugin cannot start, and Qt would abort with its own text: the
// user is told in one line what to use instead.
constexpr char NoDisplayText[] = "Tessaly needs a graphical display; for printing without one use tessaly-batch\n";

[[noreturn]] void ExitForWantOfADisplay()
{
    std::fputs(NoDisplayText, stderr);
    _exit(1);
}

bool DisplayNamed()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// While the application starts, the platform plugin's complaints are dropped and its fatal
// failure ends the program with the one line above.
void StartUpMessages(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtFatalMsg)
        ExitForWantOfADisplay();
}

// The files named on the command line, as absolute paths (a running instance has its own working
// folder).
QStringList GivenFiles()
{
    QStringList files;
    for (const QString& argument : QApplication::arguments().mid(1))
        files.append(QFileInfo(argument).absoluteFilePath());
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    if (!DisplayNamed())
        ExitForWantOfADisplay();
    const QtMessageHandler usual = qInstallMessageHandler(StartUpMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(usual);
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationVersion(QString::fromLatin1(TQZMainScreen::VersionText));
    QApplication::setDesktopFileName(QStringLiteral("tessaly"));

    RenameOldPreferences();
    platform::SingleInstance instance(QStringLiteral("tessaly"));
    const QStringList files = GivenFiles();
    if (!instance.TryBecomePrimary(files))
        return 0;

    platform::Cursors::SetScreenCursor(platform::crHourGlass);
    TQZMainScreen window;
    QObject::connect(&instance, &platform::SingleInstance::ActivationRequested, &window, &TQZMainScreen::BringToFront);
    QObject::connect(&instance, &platform::SingleInstance::OpenRequested, &window, &TQZMainScreen::OpenGivenFiles);
    window.SetStartFiles(files);
    platform::Cursors::SetScreenCursor(platform::crDefault);
    // The print dialog's preview opens the preview window over whatever dialog runs it.
    window.SetPreviewShower([](const QByteArray& recordedPages) {
        try {
            ShowPreviewWindow(recordedPages, QApplication::activeModalWidget());
        } catch (const std::exception& error) {
            platform::Prompts::Current().Information(PrintRunErrorText(platform::ReasonOf(error)));
        }
    });
    window.show();
    return app.exec();
}

#include <QApplication>
#include <QFile>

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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationVersion(QString::fromLatin1(TQZMainScreen::VersionText));
    QApplication::setDesktopFileName(QStringLiteral("tessaly"));

    RenameOldPreferences();
    platform::SingleInstance instance(QStringLiteral("tessaly"));
    if (!instance.TryBecomePrimary())
        return 0;

    platform::Cursors::SetScreenCursor(platform::crHourGlass);
    TQZMainScreen window;
    QObject::connect(&instance, &platform::SingleInstance::ActivationRequested, &window, &TQZMainScreen::BringToFront);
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

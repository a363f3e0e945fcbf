#include <QApplication>
#include <QTextStream>

#include "app/BatchTool.h"
#include "platform/Screen.h"

int main(int argc, char** argv)
{
    // No screen is needed: label objects are widgets, so they get the off-screen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunBatchTool(QApplication::arguments().mid(1), out, err);
}

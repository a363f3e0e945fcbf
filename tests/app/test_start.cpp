#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct TProgramRun {
    int Status = -1;
    QString Err;
};

// The program started as a user would start it, with `environment` changed as given.
TProgramRun StartProgram(const QStringList& unset, const QList<std::pair<QString, QString>>& set)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset)
        environment.remove(name);
    for (const auto& [name, value] : set)
        environment.insert(name, value);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tessaly"), {});
    TProgramRun run;
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.Status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.Err = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

} // namespace

// Started without a display — none named, or one that cannot be reached — the program says in one
// line what to use instead and exits with 1, rather than abort with the platform plugin's text.
TEST(StartTest, WithoutADisplayTheProgramSaysSoInOneLine)
{
    const QString line = QStringLiteral(
        "Tessaly needs a graphical display; for printing without one use tessaly-batch\n");
    const QStringList displays{QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                               QStringLiteral("QT_QPA_PLATFORM")};
    const TProgramRun none = StartProgram(displays, {});
    EXPECT_EQ(none.Status, 1);
    EXPECT_EQ(none.Err, line);
    const TProgramRun unreachable = StartProgram(displays, {{QStringLiteral("DISPLAY"), QStringLiteral(":7391")}});
    EXPECT_EQ(unreachable.Status, 1);
    EXPECT_EQ(unreachable.Err, line);
}

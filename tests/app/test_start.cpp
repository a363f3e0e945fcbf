#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "app/Main.h"
#include "platform/ProgramFolder.h"
#include "support/BoxDesign.h"
#include "support/RecordingPrompts.h"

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

namespace {

// The main window before its first activation, writing its files into a temporary folder.
class StartFilesTest : public ::testing::Test {
protected:
    StartFilesTest()
    {
        platform::setWritableFolderOverride(folder.path() + QLatin1Char('/'));
        window = std::make_unique<TQZMainScreen>();
    }
    ~StartFilesTest() override
    {
        window.reset();
        platform::setWritableFolderOverride(QString());
    }

    QTemporaryDir folder;
    RecordingPrompts prompts;
    std::unique_ptr<TQZMainScreen> window;
};

} // namespace

// A file named on the command line is opened in place of the most recent one; of several, the
// first is opened and the others are named.
TEST_F(StartFilesTest, TheFirstGivenFileIsOpenedAndTheOthersNamed)
{
    const QString design = WriteBoxDesign(folder, QRect(10, 10, 40, 20));
    const QString other = folder.filePath(QStringLiteral("other.QZ"));
    window->SetStartFiles({design, other});
    window->FirstActivation();
    EXPECT_EQ(window->FileName(), design);
    EXPECT_EQ(window->LabelPanel()->LabelObjects().size(), 1);
    EXPECT_EQ(prompts.informations,
              QStringList{QStringLiteral("Tessaly opens one label file at a time. Not opened:\r") + other});
}

// A handed-over file goes through Open's checks and, with unsaved changes, the save question.
TEST_F(StartFilesTest, AHandedOverFileIsOpenedAsOpenOpensOne)
{
    window->FirstActivation();
    window->OpenGivenFiles({folder.filePath(QStringLiteral("notes.txt"))});
    EXPECT_EQ(prompts.informations, QStringList{QStringLiteral("Must be a QZ (Tessaly) file")});
    EXPECT_TRUE(window->FileName().isEmpty());

    const QString design = WriteBoxDesign(folder, QRect(10, 10, 40, 20));
    window->LabelPanel()->AddObject(new TGLabelShapes(window.get()), platform::TRect::Bounds(5, 5, 30, 20));
    ASSERT_TRUE(window->ChangesMade()) << "a change the user made";
    prompts.answerYes = false; // do not save the changes
    window->OpenGivenFiles({design});
    EXPECT_EQ(prompts.questions, QStringList{QStringLiteral("Save|Save changes?")});
    EXPECT_EQ(window->FileName(), design);
}

// A second start with a label file, as a file manager starts it, hands the file to the running
// program, which opens it (and so lists it first among the recent files); the second process
// exits with 0.
TEST(StartTest, ASecondStartHandsItsFileToTheRunningProgram)
{
    QTemporaryDir folder;
    for (const QString& name : {QStringLiteral("tessaly"), QStringLiteral("QZTPL.dat")})
        ASSERT_TRUE(
            QFile::copy(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name, folder.filePath(name)));
    const QString design = WriteBoxDesign(folder, QRect(10, 10, 40, 20));
    const QString user = QStringLiteral("tessaly-test-%1").arg(QCoreApplication::applicationPid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("USER"), user); // a socket of its own, apart from a user's program
    const QString program = folder.filePath(QStringLiteral("tessaly"));

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(program, {});
    const auto listening = [&] {
        QLocalSocket probe;
        probe.connectToServer(QStringLiteral("tessaly-") + user);
        return probe.waitForConnected(100);
    };
    ASSERT_TRUE(QTest::qWaitFor(listening, 20000)) << "the first program runs";

    QProcess second;
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(folder.path());
    second.start(program, {QStringLiteral("design.QZ")});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    const auto opened = [&] {
        QFile settings(folder.filePath(QStringLiteral("QZ.INI")));
        return settings.open(QIODevice::ReadOnly) && settings.readAll().contains(("F0=" + design).toUtf8());
    };
    EXPECT_TRUE(QTest::qWaitFor(opened, 20000)) << "the running program opened the file";
    first.kill();
    first.waitForFinished();
}

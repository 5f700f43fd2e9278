// The program and its help generator run as whole processes under a file-size
// limit smaller than what they write, as a shell's ulimit -f or a job system
// sets it: the write fails with the system's reason, the process lives on,
// and the earlier file stays whole with nothing beside it. The help generator
// also once with a FIFO as its output, which it leaves as it is.
#include "support/filesizelimit.h"
#include "support/processes.h"
#include "support/testsupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

// Smaller than the drawing's JPEG and than the help document.
constexpr rlim_t kLimit = 4096;

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// An earlier file far larger than the limit, so that a cut write would show.
const QByteArray kEarlier = QByteArray("earlier file, kept byte for byte\n").repeated(1000);

// A process's environment with its caches and settings in a folder of the test.
QProcessEnvironment environment(const QTemporaryDir& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    return env;
}

// The names of the top-level windows on a display, as xwininfo lists them.
QStringList windowNames(const QString& xwininfo, const QString& display)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(xwininfo, {QStringLiteral("-root"), QStringLiteral("-children")});
    if (!p.waitForFinished(5000))
        return {};
    QStringList names;
    static const QRegularExpression line(QStringLiteral("^\\s*0x[0-9a-f]+ \"(.*)\": \\("),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

}

// The start-up check writes the drawing before the window shows. The copy of
// the program in its own folder writes "rysunek.jpg" there.
TEST(UnderFileSizeLimit, program_reports_the_picture_file_error_at_start_up_and_lives_on)
{
    const QString xwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
    if (testsupport::XServer::executable().isEmpty() || xwininfo.isEmpty())
        GTEST_SKIP() << "Xvfb or xwininfo is not installed: the program is not run under a limit "
                        "(./run test installs both)";

    QTemporaryDir folder;
    QTemporaryDir home;
    ASSERT_TRUE(folder.isValid() && home.isValid());
    const QString program = folder.filePath(QStringLiteral("vovivuz"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VV_BINARY_DIR "/vovivuz"), program));
    const QString picture = folder.filePath(QStringLiteral("rysunek.jpg"));
    ASSERT_TRUE(writeFile(picture, kEarlier));
    const QStringList before = testsupport::entries(folder.path());

    testsupport::XServer server;
    QString error;
    const QString display = server.start(error);
    ASSERT_FALSE(display.isEmpty()) << error.toStdString();

    QProcess run;
    QProcessEnvironment env = environment(home);
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.setProcessEnvironment(env);
    testsupport::limitFileSize(run, kLimit);
    run.start(program, {});
    ASSERT_TRUE(run.waitForStarted(5000));

    // The standard error dialog is titled with the executable's name.
    const bool dialog = testsupport::waitFor([&] {
        return run.state() == QProcess::NotRunning
            || windowNames(xwininfo, display).contains(QStringLiteral("vovivuz"));
    }, 60000);
    const bool living = run.state() == QProcess::Running;
    testsupport::endProcess(run);
    const std::string output = run.readAllStandardError().toStdString();

    ASSERT_TRUE(living) << "the program ended: status " << run.exitStatus() << ", code " << run.exitCode() << '\n'
                        << output;
    EXPECT_TRUE(dialog) << "no error dialog in time\n" << output;
    EXPECT_EQ(testsupport::readFile(picture), kEarlier);
    EXPECT_EQ(testsupport::entries(folder.path()), before);
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
}

TEST(UnderFileSizeLimit, help_generator_fails_with_the_system_reason_and_keeps_the_earlier_document)
{
    QTemporaryDir folder;
    QTemporaryDir home;
    ASSERT_TRUE(folder.isValid() && home.isValid());
    const QString pdf = folder.filePath(QStringLiteral("Pomoc_Vovivuz.pdf"));
    ASSERT_TRUE(writeFile(pdf, kEarlier));

    QProcess run;
    QProcessEnvironment env = environment(home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    testsupport::limitFileSize(run, kLimit);
    run.start(QStringLiteral(VV_HELPGEN), {QStringLiteral(VV_SOURCE_DIR "/resources/help/pomoc.html"), pdf});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(run.readAllStandardError());

    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << "killed by signal " << run.exitCode();
    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_TRUE(output.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << output.toStdString();
    EXPECT_EQ(testsupport::readFile(pdf), kEarlier);
    EXPECT_EQ(testsupport::entries(folder.path()), QStringList{QStringLiteral("Pomoc_Vovivuz.pdf")});
}

TEST(HelpGenerator, fails_on_a_fifo_as_its_output_and_leaves_it_as_it_is)
{
    QTemporaryDir folder;
    QTemporaryDir home;
    ASSERT_TRUE(folder.isValid() && home.isValid());
    const QString pdf = folder.filePath(QStringLiteral("Pomoc_Vovivuz.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pdf).constData(), 0644), 0);

    QProcess run;
    QProcessEnvironment env = environment(home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(VV_HELPGEN), {QStringLiteral(VV_SOURCE_DIR "/resources/help/pomoc.html"), pdf});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(run.readAllStandardError());

    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << "killed by signal " << run.exitCode();
    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_TRUE(output.contains(QStringLiteral("not a regular file"))) << output.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(pdf).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(testsupport::entries(folder.path()), QStringList{QStringLiteral("Pomoc_Vovivuz.pdf")});
}

// The program and its help generator run as whole processes where their
// writes fail: under a file-size limit smaller than what they write, as a
// shell's ulimit -f or a job system sets it, and as a user who is not root
// over a read-only file. The write fails with the system's reason, the
// process lives on, and the earlier file stays whole with nothing beside it.
// The help generator also once with a FIFO as its output, which it leaves as
// it is.
#include "support/filesizelimit.h"
#include "support/processes.h"
#include "support/testsupport.h"
#include "support/users.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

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

// The program's processes that a test starts and sees to the end: whether
// it lived, whether its error dialog showed, and what it wrote to stderr.
struct ProgramRun
{
    bool living = false;
    bool dialog = false;
    std::string output;
};

// Runs the program on a private X server, set up by prepare, until its
// error dialog (titled with the executable's name) shows or it ends.
ProgramRun runUntilErrorDialog(const QString& program, const QTemporaryDir& home,
                               const std::function<void(QProcess&)>& prepare)
{
    ProgramRun result;
    const QString xwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
    testsupport::XServer server;
    QString error;
    const QString display = server.start(error);
    if (display.isEmpty()) {
        ADD_FAILURE() << error.toStdString();
        return result;
    }

    QProcess run;
    QProcessEnvironment env = environment(home);
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.setProcessEnvironment(env);
    prepare(run);
    run.start(program, {});
    if (!run.waitForStarted(5000)) {
        ADD_FAILURE() << "the program did not start";
        return result;
    }
    result.dialog = testsupport::waitFor([&] {
        return run.state() == QProcess::NotRunning
            || windowNames(xwininfo, display).contains(QStringLiteral("vovivuz"));
    }, 60000);
    result.living = run.state() == QProcess::Running;
    testsupport::endProcess(run);
    result.output = run.readAllStandardError().toStdString();
    if (!result.living) {
        result.output += "\nthe program ended: status " + std::to_string(run.exitStatus()) + ", code "
            + std::to_string(run.exitCode());
    }
    return result;
}

bool canRunTheProgram()
{
    return !testsupport::XServer::executable().isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty();
}

// A copy of the program in a folder of its own: it writes "rysunek.jpg" there.
QString copyOfTheProgram(const QTemporaryDir& folder)
{
    const QString program = folder.filePath(QStringLiteral("vovivuz"));
    return QFile::copy(QStringLiteral(VV_BINARY_DIR "/vovivuz"), program) ? program : QString();
}

}

// The start-up check writes the drawing before the window shows: under a
// limit, and as a user who is not root keeping it read-only beside the program.
TEST(Program, reports_the_picture_file_error_at_start_up_and_lives_on)
{
    if (!canRunTheProgram())
        GTEST_SKIP() << "Xvfb or xwininfo is not installed: the program is not run as a whole process "
                        "(./run test installs both)";
    const testsupport::User user = testsupport::unprivilegedUser();
    struct Case
    {
        const char* name;
        std::function<std::string(const QString& picture, const QString& home)> makeReadOnly;
        std::function<void(QProcess&)> prepare;
    };
    const Case cases[] = {
        {"under a file-size limit", nullptr, [](QProcess& p) { testsupport::limitFileSize(p, kLimit); }},
        {"as a user who is not root, the file read-only",
         [user](const QString& picture, const QString& home) {
             if (::chown(QFile::encodeName(home).constData(), user.uid, user.gid) != 0)
                 return std::string("chown of the home folder: ") + std::strerror(errno);
             return testsupport::makeReadOnlyFor(picture, user, true);
         },
         [user](QProcess& p) { testsupport::runAs(p, user); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        QTemporaryDir home;
        ASSERT_TRUE(folder.isValid() && home.isValid());
        const QString program = copyOfTheProgram(folder);
        ASSERT_FALSE(program.isEmpty());
        const QString picture = folder.filePath(QStringLiteral("rysunek.jpg"));
        ASSERT_TRUE(writeFile(picture, kEarlier));
        if (c.makeReadOnly) {
            ASSERT_EQ(c.makeReadOnly(picture, home.path()), "");
        }
        const QStringList before = testsupport::entries(folder.path());
        struct stat was {};
        ASSERT_EQ(::stat(QFile::encodeName(picture).constData(), &was), 0);

        const ProgramRun run = runUntilErrorDialog(program, home, c.prepare);

        ASSERT_TRUE(run.living) << run.output;
        EXPECT_TRUE(run.dialog) << "no error dialog in time\n" << run.output;
        EXPECT_EQ(testsupport::readFile(picture), kEarlier);
        struct stat is {};
        ASSERT_EQ(::stat(QFile::encodeName(picture).constData(), &is), 0);
        EXPECT_EQ(is.st_mode, was.st_mode);
        EXPECT_EQ(is.st_uid, was.st_uid);
        EXPECT_EQ(testsupport::entries(folder.path()), before);
        EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
    }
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
    EXPECT_TRUE(output.contains(QStringLiteral("to nie jest zwykły plik"))) << output.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(pdf).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(testsupport::entries(folder.path()), QStringList{QStringLiteral("Pomoc_Vovivuz.pdf")});
}

TEST(HelpGenerator, fails_on_a_read_only_output_of_a_user_who_is_not_root_and_keeps_it)
{
    const testsupport::User user = testsupport::unprivilegedUser();
    const testsupport::ReadOnlyFile file(QStringLiteral("Pomoc_Vovivuz.pdf"), kEarlier, user, true);
    ASSERT_EQ(file.error(), "");
    const QString& pdf = file.path();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_EQ(::chown(QFile::encodeName(home.path()).constData(), user.uid, user.gid), 0);

    QProcess run;
    QProcessEnvironment env = environment(home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    testsupport::runAs(run, user);
    run.start(QStringLiteral(VV_HELPGEN), {QStringLiteral(VV_SOURCE_DIR "/resources/help/pomoc.html"), pdf});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(run.readAllStandardError());

    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << "killed by signal " << run.exitCode();
    EXPECT_EQ(run.exitCode(), 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QString::fromLocal8Bit(std::strerror(EACCES)))) << output.toStdString();
    EXPECT_EQ(testsupport::readFile(pdf), kEarlier);
    EXPECT_EQ(testsupport::entries(file.folder()), QStringList{QStringLiteral("Pomoc_Vovivuz.pdf")});
}

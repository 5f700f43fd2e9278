// Replacing a file whole or not at all: the new contents under any name the
// system allows, a write cut short at any point, what stands in the way (a
// folder, FIFO, device or socket stays as it is, and so does a file its user
// may not write), permissions and links; with and without the sync to disk
// where the two could differ.
#include "platform/file/replacefile.h"

#include "support/childrun.h"
#include "support/filesizelimit.h"
#include "support/testsupport.h"
#include "support/users.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <tuple>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(data), data.size());
}

// Bytes that differ along the whole file, so that a piece missing or out of
// place shows.
QByteArray pattern(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char(i * 7 % 251);
    return data;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

class ReplaceFile : public ::testing::TestWithParam<SyncToDisk>
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plik.bin"));
};

TEST_P(ReplaceFile, replaces_a_longer_earlier_file_whole_and_leaves_nothing_beside_it)
{
    writeFile(path, QByteArray("earlier, longer than the new contents\n").repeated(3000));
    const QByteArray data = pattern(70000);
    EXPECT_EQ(replaceFile(path, data, GetParam()), QString());
    EXPECT_EQ(testsupport::readFile(path), data);

    EXPECT_EQ(replaceFile(path, QByteArray(), GetParam()), QString());
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(testsupport::entries(dir.path()), QStringList{QStringLiteral("plik.bin")});
}

TEST_P(ReplaceFile, write_cut_short_anywhere_returns_the_reason_and_keeps_the_earlier_file)
{
    const QByteArray earlier = QByteArray("earlier file\n").repeated(10000);
    writeFile(path, earlier);
    const QByteArray data = pattern(100000);

    // Room for nothing, one byte, one page, half of the file and all but its
    // last byte: every one a file-size limit, as a full disk cuts writes short.
    for (const qsizetype room : {qsizetype(0), qsizetype(1), qsizetype(4096), data.size() / 2, data.size() - 1}) {
        SCOPED_TRACE(room);
        const testsupport::ChildRun run = testsupport::runWithFileSizeLimit(
            static_cast<rlim_t>(room), [&] { return replaceFile(path, data, GetParam()); });
        ASSERT_TRUE(run.finished);
        EXPECT_TRUE(run.failed) << "no reason for a write cut short";
        EXPECT_EQ(run.message, systemReason(EFBIG));
        EXPECT_EQ(testsupport::readFile(path), earlier);
        EXPECT_EQ(testsupport::entries(dir.path()), QStringList{QStringLiteral("plik.bin")});
    }

    // Room for exactly the file: nothing is cut short.
    const testsupport::ChildRun run = testsupport::runWithFileSizeLimit(
        static_cast<rlim_t>(data.size()), [&] { return replaceFile(path, data, GetParam()); });
    ASSERT_TRUE(run.finished);
    EXPECT_FALSE(run.failed) << run.message.toStdString();
    EXPECT_EQ(testsupport::readFile(path), data);
}

TEST_P(ReplaceFile, directory_in_the_way_or_missing_folder_fails_with_the_reason)
{
    ASSERT_TRUE(QDir().mkpath(path));
    writeFile(path + QStringLiteral("/keep.txt"), "keep");

    EXPECT_EQ(replaceFile(path, pattern(1000), GetParam()), QStringLiteral("to nie jest zwykły plik"));
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(testsupport::entries(path), QStringList{QStringLiteral("keep.txt")});
    EXPECT_EQ(testsupport::readFile(path + QStringLiteral("/keep.txt")), "keep");
    EXPECT_EQ(testsupport::entries(dir.path()), QStringList{QStringLiteral("plik.bin")});

    EXPECT_EQ(replaceFile(dir.filePath(QStringLiteral("brak/plik.bin")), pattern(1000), GetParam()),
              systemReason(ENOENT));
    EXPECT_EQ(testsupport::entries(dir.path()), QStringList{QStringLiteral("plik.bin")});
}

// The system takes a name of up to 255 bytes; "ą" is two of them.
TEST_P(ReplaceFile, writes_and_replaces_a_file_under_any_name_the_system_allows)
{
    const QString names[] = {
        QString(246, u'n') + QStringLiteral(".pdf"),                    // 250 bytes
        QString(251, u'n') + QStringLiteral(".pdf"),                    // 255
        QString(125, QChar(0x0105)) + QStringLiteral("x.pdf"),          // 255 in 130 characters
    };
    for (const QString& name : names) {
        SCOPED_TRACE(QFile::encodeName(name).size());
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString at = folder.filePath(name);
        for (const QByteArray& data : {pattern(5000), pattern(3000)}) {   // made, then replaced
            EXPECT_EQ(replaceFile(at, data, GetParam()), QString());
            EXPECT_EQ(testsupport::readFile(at), data);
            EXPECT_EQ(testsupport::entries(folder.path()), QStringList{name});
        }
    }

    // One byte more is the system's own refusal.
    const QString tooLong = QString(252, u'n') + QStringLiteral(".pdf");
    EXPECT_EQ(replaceFile(dir.filePath(tooLong), pattern(1000), GetParam()), systemReason(ENAMETOOLONG));
    EXPECT_TRUE(testsupport::entries(dir.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sync, ReplaceFile, ::testing::Values(SyncToDisk::No, SyncToDisk::Yes),
                         [](const auto& info) { return info.param == SyncToDisk::Yes ? "synced" : "not_synced"; });

mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// An umask unlike the usual 022, so that the default permissions of a new
// file cannot pass for fixed ones.
class ReplaceFilePermissions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_earlierMask = umask(027);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { umask(m_earlierMask); }

    QTemporaryDir dir;

private:
    mode_t m_earlierMask = 0;
};

TEST_F(ReplaceFilePermissions, new_file_gets_the_default_less_the_umask)
{
    const QString path = dir.filePath(QStringLiteral("nowy.bin"));
    ASSERT_EQ(replaceFile(path, "data", SyncToDisk::No), QString());
    EXPECT_EQ(modeOf(path), mode_t(0640));
}

TEST_F(ReplaceFilePermissions, replaced_file_keeps_the_earlier_permissions_whatever_the_umask)
{
    for (const mode_t earlier : {mode_t(0604), mode_t(0666), mode_t(0620)}) {
        SCOPED_TRACE(earlier);
        const QString path = dir.filePath(QStringLiteral("plik%1.bin").arg(earlier, 0, 8));
        writeFile(path, "earlier");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), earlier), 0);
        ASSERT_EQ(replaceFile(path, "data", SyncToDisk::No), QString());
        EXPECT_EQ(testsupport::readFile(path), "data");
        EXPECT_EQ(modeOf(path), earlier);
    }
}

TEST(ReplaceFileLink, link_at_the_path_stays_and_the_file_it_names_is_replaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("plik.bin"));
    const QString link = dir.filePath(QStringLiteral("dowiazanie.bin"));
    writeFile(target, "earlier");
    ASSERT_TRUE(QFile::link(target, link));

    ASSERT_EQ(replaceFile(link, "data", SyncToDisk::No), QString());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testsupport::readFile(target), "data");
    EXPECT_EQ(testsupport::entries(dir.path()),
              (QStringList{QStringLiteral("dowiazanie.bin"), QStringLiteral("plik.bin")}));
}

struct stat lstatOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        st.st_mode = 0;
    return st;
}

// A read-only file: not replaced for a user who is not root, whether the file
// is the user's own or another user's in a folder everyone may write (where a
// rename alone would put it aside); root may, as in its shell.
struct ReadOnly
{
    const char* name;
    bool asRoot;       // else as a user who is not root
    bool ownFile;      // else another user's, in a folder everyone may write
};

void PrintTo(const ReadOnly& row, std::ostream* os)
{
    *os << row.name;
}

const ReadOnly kReadOnly[] = {
    {"own_file", false, true},
    {"another_users_file_in_a_folder_everyone_may_write", false, false},
    {"as_root", true, true},
};

class ReplaceFileReadOnly : public ::testing::TestWithParam<std::tuple<ReadOnly, SyncToDisk>>
{
};

TEST_P(ReplaceFileReadOnly, is_replaced_only_where_its_user_may_write_it)
{
    const auto& [row, sync] = GetParam();
    if (row.asRoot && !testsupport::runsAsRoot())
        GTEST_SKIP() << "the suite does not run as root";
    if (!row.ownFile && !testsupport::runsAsRoot())
        GTEST_SKIP() << "a file of another user takes root to make";
    const testsupport::User user = row.asRoot ? testsupport::User{0, 0} : testsupport::unprivilegedUser();

    const QByteArray earlier = pattern(4000);
    const testsupport::ReadOnlyFile file(QStringLiteral("raport.pdf"), earlier, user, row.ownFile);
    ASSERT_EQ(file.error(), "");
    const QString& path = file.path();
    const struct stat before = lstatOf(path);

    // What a caller that must not open the file first is told, then the write.
    const testsupport::ChildRun run = testsupport::runInChild([&] { return testsupport::becomeUser(user); }, [&] {
        return refusedTarget(path) + u'|' + replaceFile(path, pattern(1000), sync);
    });
    ASSERT_TRUE(run.finished) << "the child could not become uid " << user.uid << " or did not end";

    const struct stat after = lstatOf(path);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (row.asRoot) {
        EXPECT_EQ(run.message, QStringLiteral("|"));
        EXPECT_EQ(testsupport::readFile(path), pattern(1000));
    } else {
        EXPECT_EQ(run.message, systemReason(EACCES) + u'|' + systemReason(EACCES));
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(testsupport::readFile(path), earlier);
    }
    EXPECT_EQ(testsupport::entries(file.folder()), QStringList{QStringLiteral("raport.pdf")});
}

INSTANTIATE_TEST_SUITE_P(Users, ReplaceFileReadOnly,
                         ::testing::Combine(::testing::ValuesIn(kReadOnly),
                                            ::testing::Values(SyncToDisk::No, SyncToDisk::Yes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) == SyncToDisk::Yes ? "_synced" : "_not_synced");
                         });

// What stands at the path instead of a regular file, there itself or named by
// a link there.
struct Node
{
    const char* name;
    mode_t type;
    bool linked;
};

void PrintTo(const Node& node, std::ostream* os)
{
    *os << node.name;
}

const Node kNodes[] = {
    {"fifo", S_IFIFO, false},
    {"link_to_a_fifo", S_IFIFO, true},
    {"link_to_a_device", S_IFCHR, true},
    {"socket", S_IFSOCK, false},
    {"link_to_a_directory", S_IFDIR, true},
};

// The numbers of the null device: harmless should anything write to the node.
const dev_t kDevice = makedev(1, 3);

QByteArray linkText(const QString& path)
{
    char text[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), text, sizeof text);
    return n < 0 ? QByteArray() : QByteArray(text, n);
}

class ReplaceFileNode : public ::testing::TestWithParam<std::tuple<Node, SyncToDisk>>
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Makes the node of the given type at at; skips where the system forbids
    // making a device.
    void make(const QString& at, mode_t type)
    {
        const QByteArray name = QFile::encodeName(at);
        switch (type) {
        case S_IFIFO:
            ASSERT_EQ(::mkfifo(name.constData(), 0644), 0) << std::strerror(errno);
            break;
        case S_IFCHR:
            if (::mknod(name.constData(), S_IFCHR | 0644, kDevice) != 0)
                GTEST_SKIP() << "no device can be made here (it takes root or CAP_MKNOD): " << std::strerror(errno);
            break;
        case S_IFSOCK: {
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            ASSERT_LT(name.size(), qsizetype(sizeof address.sun_path));
            std::memcpy(address.sun_path, name.constData(), name.size());
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            ASSERT_GE(fd, 0) << std::strerror(errno);
            const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
            const int error = errno;
            ::close(fd);
            ASSERT_EQ(bound, 0) << std::strerror(error);
            break;
        }
        case S_IFDIR:
            ASSERT_TRUE(QDir().mkdir(at));
            writeFile(at + QStringLiteral("/keep.txt"), "keep");
            break;
        }
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plik.bin"));
};

TEST_P(ReplaceFileNode, leaves_what_is_no_regular_file_untouched_and_nothing_beside_it)
{
    const auto& [node, sync] = GetParam();
    const QString at = node.linked ? dir.filePath(QStringLiteral("wezel")) : path;
    make(at, node.type);
    if (IsSkipped() || HasFatalFailure())
        return;
    if (node.linked) {
        ASSERT_TRUE(QFile::link(at, path));
    }
    const QByteArray link = linkText(path);
    const QStringList before = testsupport::entries(dir.path());

    EXPECT_EQ(replaceFile(path, pattern(1000), sync), QStringLiteral("to nie jest zwykły plik"));

    const struct stat st = lstatOf(at);
    EXPECT_EQ(st.st_mode & S_IFMT, node.type);
    if (node.type == S_IFCHR) {
        EXPECT_EQ(st.st_rdev, kDevice);
    }
    if (node.type == S_IFDIR) {
        EXPECT_EQ(testsupport::entries(at), QStringList{QStringLiteral("keep.txt")});
        EXPECT_EQ(testsupport::readFile(at + QStringLiteral("/keep.txt")), "keep");
    }
    EXPECT_EQ(linkText(path), link);
    EXPECT_EQ(testsupport::entries(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Nodes, ReplaceFileNode,
                         ::testing::Combine(::testing::ValuesIn(kNodes),
                                            ::testing::Values(SyncToDisk::No, SyncToDisk::Yes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) == SyncToDisk::Yes ? "_synced" : "_not_synced");
                         });

}

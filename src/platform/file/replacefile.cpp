#include "replacefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// What a program's new file gets: 0666 less the umask.
constexpr QFileDevice::Permissions kNewFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
// Until it has the permissions of the file it replaces, nobody else reads it.
constexpr QFileDevice::Permissions kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// The current user's view, not bits of the file's mode.
constexpr QFileDevice::Permissions kUserView = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

// The file that a symbolic link at path names, through a chain of links, so
// that the link stays a link; path itself when it is no link or the chain loops.
QString linkedFile(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 64 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// A file of a short name nobody has, in target's folder: a name made from
// the target's would pass the system's limit on a name for a long one. A
// name taken meanwhile is drawn again. Fails with QFile's reason when the
// folder refuses.
bool openBeside(QFile& file, const QString& target, QFileDevice::Permissions permissions)
{
    const QDir folder = QFileInfo(target).dir();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = folder.filePath(
            u'.' + QString::number(QRandomGenerator::global()->generate64(), 36) + QStringLiteral(".tmp"));
        file.setFileName(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, permissions))
            return true;
        const QFileInfo taken(name);
        if (!taken.exists() && !taken.isSymLink())
            return false;
    }
    return false;
}

// Data and size on disk; Qt has no public call for it.
bool syncToDisk(QFile& file)
{
#if defined(Q_OS_WIN)
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())));
#elif defined(Q_OS_LINUX)
    return fdatasync(file.handle()) == 0;
#else
    return fsync(file.handle()) == 0;
#endif
}

// Empty when the current user may write the existing file, as the system
// judges it for that user (root may write a read-only file, as in its
// shell); otherwise the system's reason.
QString writeRefused(const QString& file)
{
#ifdef Q_OS_WIN
    return QFileInfo(file).isWritable() ? QString() : QString::fromLocal8Bit(std::strerror(EACCES));
#else
    return ::faccessat(AT_FDCWD, QFile::encodeName(file).constData(), W_OK, AT_EACCESS) == 0 ? QString()
                                                                                            : qt_error_string(errno);
#endif
}

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

}

QString replaceFile(const QString& path, const QByteArray& data, SyncToDisk sync)
{
    if (const QString refused = refusedTarget(path); !refused.isEmpty())
        return refused;
    const QString target = linkedFile(path);
    const QFileInfo earlier(target);
    const bool replacing = earlier.isFile();

    QFile file;
    if (!openBeside(file, target, replacing ? kPrivate : kNewFile))
        return file.errorString();
    const auto fail = [&file](const QString& reason) {
        file.close();
        QFile::remove(file.fileName());
        return reason;
    };
    if (replacing && !file.setPermissions(earlier.permissions() & ~kUserView))
        return fail(file.errorString());
    // Unbuffered: a write cut short (full disk, file-size limit) shows here,
    // with the system's reason, and not in a last flush on closing.
    for (qint64 done = 0; done < data.size();) {
        const qint64 n = file.write(data.constData() + done, data.size() - done);
        if (n <= 0)
            return fail(file.errorString());
        done += n;
    }
    if (sync == SyncToDisk::Yes && !syncToDisk(file))
        return fail(qt_error_string());
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    // Replaces an existing target in one step, which QFile::rename refuses to do.
    std::error_code error;
    std::filesystem::rename(fsPath(file.fileName()), fsPath(target), error);
    if (error)
        return fail(QString::fromLocal8Bit(error.message()));
    return {};
}

QString refusedTarget(const QString& path)
{
    // Never opened: a FIFO would block, and a device, a socket or a folder is
    // no file of ours to put a file in the place of. A file its user may not
    // write is not put aside by a rename that the folder would allow.
    const QFileInfo earlier(linkedFile(path));
    if (!earlier.exists())
        return {};
    if (!earlier.isFile())
        return QStringLiteral("to nie jest zwykły plik");
    return writeRefused(earlier.filePath());
}

void keepRunningPastFileSizeLimit()
{
#ifdef SIGXFSZ
    // By default the signal kills the process in the middle of the write,
    // before replaceFile can remove its temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

BladPliku::BladPliku(const QString& path)
    : std::runtime_error(QStringLiteral("Unable to create file \"%1\"").arg(path).toStdString())
    , m_path(path)
{
}

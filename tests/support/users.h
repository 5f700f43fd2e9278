// What a user who is not root may do: who that user is, how a child process
// becomes it, and a read-only file as such a user meets it. Where the suite
// runs as root it tries the write as "nobody"; otherwise as its own user.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

struct User
{
    uid_t uid;
    gid_t gid;
};

inline bool runsAsRoot()
{
    return geteuid() == 0;
}

inline User unprivilegedUser()
{
    if (!runsAsRoot())
        return {geteuid(), getegid()};
    if (const passwd* nobody = getpwnam("nobody"); nobody && nobody->pw_uid != 0)
        return {nobody->pw_uid, nobody->pw_gid};
    return {65534, 65534};
}

// In a child process: true once it is the user. Only root can change; its
// groups go first, root's among them.
inline bool becomeUser(const User& user)
{
    if (geteuid() == user.uid)
        return true;
    return setgroups(0, nullptr) == 0 && setgid(user.gid) == 0 && setuid(user.uid) == 0 && geteuid() == user.uid;
}

// Makes file read-only (0444) as user meets it: with ownFile, the user's own
// file in the user's own folder; otherwise a file of the suite's user (root)
// in a folder everyone may write, where a rename alone would put it aside.
// The folder's parents must let the user through. Returns what failed, or
// nothing.
inline std::string makeReadOnlyFor(const QString& file, const User& user, bool ownFile)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(file).path());
    const QByteArray name = QFile::encodeName(file);
    const auto failed = [](const char* step) { return std::string(step) + ": " + std::strerror(errno); };
    if (::chmod(folder.constData(), ownFile ? 0755 : 0777) != 0)
        return failed("chmod of the folder");
    if (::chmod(name.constData(), 0444) != 0)
        return failed("chmod of the file");
    if (ownFile && (::chown(folder.constData(), user.uid, user.gid) != 0 || ::chown(name.constData(), user.uid, user.gid) != 0))
        return failed("chown");
    return {};
}

// A process that p starts from now on runs as user, never as anyone else.
inline void runAs(QProcess& p, const User& user)
{
    p.setChildProcessModifier([user] {
        if (!becomeUser(user))
            _exit(126);
    });
}

// A file alone in a folder of its own, read-only as user meets it
// (makeReadOnlyFor); the folder's parents let the user through. Gone with
// the object.
class ReadOnlyFile
{
public:
    ReadOnlyFile(const QString& name, const QByteArray& contents, const User& user, bool ownFile)
    {
        const QString folder = m_dir.filePath(QStringLiteral("folder"));
        if (!m_dir.isValid() || ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755) != 0
            || !QDir().mkdir(folder)) {
            m_error = "the folder could not be made";
            return;
        }
        m_path = folder + u'/' + name;
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
            m_error = "the file could not be written";
            return;
        }
        file.close();
        m_error = makeReadOnlyFor(m_path, user, ownFile);
    }

    // What failed in making it, empty once it is made.
    const std::string& error() const { return m_error; }
    const QString& path() const { return m_path; }
    QString folder() const { return QFileInfo(m_path).path(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::string m_error;
};

}

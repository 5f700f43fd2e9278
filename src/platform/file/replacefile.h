// Replacing a regular file whole or not at all, and the platform's file error.
// Owns the temporary file beside the target, its permissions, the optional
// sync to disk and the rename, and what a write past a file-size limit does to
// the process; knows nothing of what the bytes are. A device, FIFO, socket or
// folder at the target is never touched, nor a file its user may not write.
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

enum class SyncToDisk { No, Yes };

// Writes data to a new file beside path and renames it over path once every
// byte is written (and, with SyncToDisk::Yes, on disk). Returns the system's
// reason of a failure, empty on success. A failure at any point leaves an
// earlier file at path as it was and no temporary file behind. The new file
// keeps the permissions of the one it replaces, or gets the default ones of a
// new file; a symbolic link at path stays, the file it names is replaced.
// Replaces nothing but a regular file that the current user may write: when
// path, or what a link at it names, exists and is anything else, it fails
// with "to nie jest zwykły plik" (not a regular file); when the user may not
// write it, with the system's reason ("Permission denied"); either way it
// leaves that as it was and nothing beside it. Any name the system allows
// can be written: the temporary file has a short name of its own.
QString replaceFile(const QString& path, const QByteArray& data, SyncToDisk sync);
// The reason replaceFile would give for path before writing anything, or
// empty when it would write. For a caller that must not open what stands
// there first (a FIFO would block).
QString refusedTarget(const QString& path);

// A write past the process's file-size limit (ulimit -f) fails with the
// system's reason, "File too large", instead of ending the process. Each
// program calls it first, before anything is written.
void keepRunningPastFileSizeLimit();

// The platform's file error: a file could not be written.
class BladPliku : public std::runtime_error
{
public:
    explicit BladPliku(const QString& path);
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

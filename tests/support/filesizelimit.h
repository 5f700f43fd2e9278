// A full disk without root: files may not grow past a limit. SIGXFSZ is
// ignored meanwhile, so a write past the limit comes back short and then fails
// with EFBIG, as on a full disk. Either for a scope of this process, or for a
// piece of code in a forked child that the parent never waits for longer than
// its timeout. A program started under a limit gets the signal's default
// instead: what it does then is the program's own.
#pragma once

#include "childrun.h"

#include <QProcess>
#include <QString>

#include <functional>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace testsupport {

// The limit for this process while the object lives. Only for a scope that
// writes no file it must not lose: every write of the process is limited.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limitBytes)
    {
        if (getrlimit(RLIMIT_FSIZE, &m_earlier) != 0)
            return;
        rlimit limit = m_earlier;
        limit.rlim_cur = limitBytes;
        m_earlierHandler = signal(SIGXFSZ, SIG_IGN);
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_active)
            setrlimit(RLIMIT_FSIZE, &m_earlier);
        if (m_earlierHandler != SIG_ERR)
            signal(SIGXFSZ, m_earlierHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return m_active; }

private:
    rlimit m_earlier{};
    sighandler_t m_earlierHandler = SIG_ERR;
    bool m_active = false;
};

// The limit for a program that p starts from now on, as a shell's ulimit -f
// sets it. An ignored signal stays ignored across exec, so the default is set
// again: only the program itself may ignore it.
inline void limitFileSize(QProcess& p, rlim_t limitBytes)
{
    p.setChildProcessModifier([limitBytes] {
        signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = limitBytes;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(126);   // never run unlimited: the test would see the wrong thing
    });
}

// work returns the error text it met, or an empty text when it succeeded.
inline ChildRun runWithFileSizeLimit(rlim_t limitBytes, const std::function<QString()>& work, int timeoutMs = 60000)
{
    // Never restored: the child ends with the work.
    return runInChild([limitBytes] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
            return false;
        limit.rlim_cur = limitBytes;
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }, work, timeoutMs);
}

}

// A full disk without root: files may not grow past a limit. SIGXFSZ is
// ignored meanwhile, so a write past the limit comes back short and then fails
// with EFBIG, as on a full disk. Either for a scope of this process, or for a
// piece of code in a forked child that the parent never waits for longer than
// its timeout. A program started under a limit gets the signal's default
// instead: what it does then is the program's own.
#pragma once

#include <QProcess>
#include <QString>

#include <functional>
#include <string>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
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

struct LimitedRun
{
    bool finished = false;   // the child ended by itself in time
    bool failed = false;     // work reported an error
    QString message;         // its text
};

// work returns the error text it met, or an empty text when it succeeded.
inline LimitedRun runWithFileSizeLimit(rlim_t limitBytes, const std::function<QString()>& work,
                                       int timeoutMs = 60000)
{
    LimitedRun run;
    int fds[2];
    if (pipe(fds) != 0)
        return run;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return run;
    }
    if (pid == 0) {
        close(fds[0]);
        const FileSizeLimit limit(limitBytes);
        int code = 3;
        if (limit.active()) {
            QString message;
            try {
                message = work();
            } catch (...) {
                message = QStringLiteral("(an exception escaped)");
            }
            const std::string bytes = message.toStdString();
            code = bytes.empty() ? 0 : 1;
            for (std::size_t done = 0; done < bytes.size();) {
                const ssize_t n = write(fds[1], bytes.data() + done, bytes.size() - done);
                if (n <= 0)
                    break;
                done += static_cast<std::size_t>(n);
            }
        }
        close(fds[1]);
        _exit(code);   // no exit handlers of the test program in the child
    }
    close(fds[1]);
    std::string bytes;
    int elapsed = 0;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, 50);
        if (ready > 0) {
            char chunk[4096];
            const ssize_t n = read(fds[0], chunk, sizeof chunk);
            if (n > 0) {
                bytes.append(chunk, static_cast<std::size_t>(n));
                continue;
            }
            break;   // end of the pipe: the child is done writing
        }
        elapsed += 50;
        if (elapsed >= timeoutMs)
            break;
    }
    close(fds[0]);
    int status = 0;
    pid_t done = 0;
    for (; (done = waitpid(pid, &status, WNOHANG)) == 0 && elapsed < timeoutMs; elapsed += 20)
        usleep(20 * 1000);
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return run;
    }
    run.finished = WIFEXITED(status) && WEXITSTATUS(status) <= 1;
    run.failed = WIFEXITED(status) && WEXITSTATUS(status) == 1;
    run.message = QString::fromStdString(bytes);
    return run;
}

}

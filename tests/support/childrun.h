// A piece of the test run in a forked child that the parent never waits for
// longer than its timeout: under a file-size limit, or as another user. The
// child reports the error text the piece met through a pipe.
#pragma once

#include <QString>

#include <functional>
#include <string>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

struct ChildRun
{
    bool finished = false;   // the child was set up and ended by itself in time
    bool failed = false;     // work reported an error
    QString message;         // its text
};

// prepare runs first in the child and says whether the child could be set up
// as asked; work then returns the error text it met, or an empty text when it
// succeeded.
inline ChildRun runInChild(const std::function<bool()>& prepare, const std::function<QString()>& work,
                           int timeoutMs = 60000)
{
    ChildRun run;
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
        int code = 3;
        if (prepare()) {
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

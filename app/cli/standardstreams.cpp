/*
 * Fills closed descriptors 0 to 2 with /dev/null and ignores SIGPIPE, then turns a failed final
 * flush into a failing exit status.
 */
#include "app/cli/standardstreams.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace StandardStreams {

void guard()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = ::open("/dev/null", O_RDONLY);
        // open takes the lowest free number, so it is often fd itself and already in place,
        // needing no dup2.
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
}

int finish(std::ostream &out, int status)
{
    out.flush();
    if (out)
        return status;
    std::fputs("orbel-composer: 標準出力に書けません。出力は欠けています\n", stderr);
    // A failure status is kept as it is; success 0 becomes 1.
    return status != 0 ? status : 1;
}

} // namespace StandardStreams

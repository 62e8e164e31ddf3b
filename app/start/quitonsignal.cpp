#include "app/start/quitonsignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace QuitOnSignal {
namespace {

int g_wakeFd = -1;

// Async-signal-safe: one write, errno kept for the interrupted code.
void requestQuit(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wakeFd, &byte, 1);
    errno = saved;
}

} // namespace

void install(QObject *context)
{
    if (g_wakeFd != -1)
        return;
    std::array<int, 2> fds{};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds.data()) != 0)
        return;
    g_wakeFd = fds[0];
    auto *notifier = new QSocketNotifier(fds[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [fd = fds[1]] {
        char drained[16];
        while (::read(fd, drained, sizeof drained) > 0) {
        }
        // exit(), not quit(): a quit asks the windows first, and a window
        // whose saves fail would keep the application open.
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = requestQuit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace QuitOnSignal

/*
 * Carries a signal from its handler to the event loop through a pipe: onSignal writes the signal
 * number, the notifier wakes drain, and drain emits quitRequested.
 */
#include "app/quitSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
// Shared by the whole process, since a handler receives no object; it stays open for a later
// install().
int selfPipe[2] = {-1, -1};

extern "C" void onSignal(int sig)
{
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(sig);
    // nothing else is safe here; a full pipe already holds a request
    [[maybe_unused]] const ssize_t n = ::write(selfPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(QObject *parent) : QObject(parent) {}

QuitSignals::~QuitSignals()
{
    if (!notifier_)
        return;
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    for (int sig : kSignals)
        ::sigaction(sig, &dfl, nullptr);
}

bool QuitSignals::install()
{
    if (notifier_)
        return true;
    if (selfPipe[0] < 0 && ::pipe2(selfPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    notifier_ = new QSocketNotifier(selfPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::drain);
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    bool all = true;
    // The call stands before && so that one failure does not skip the remaining signals.
    for (int sig : kSignals)
        all = ::sigaction(sig, &sa, nullptr) == 0 && all;
    return all;
}

void QuitSignals::drain()
{
    unsigned char byte = 0;
    int last = 0;
    // Ends when the non-blocking pipe is empty. SIGTERM then SIGINT (15, 2) emits once, with 2.
    while (::read(selfPipe[0], &byte, 1) == 1)
        last = byte;
    if (last != 0)
        emit quitRequested(last);
}

// Preloaded into a Qt Widgets program (LD_PRELOAD) by scripts/bench-startup.sh: at the
// first paint of a top-level window, once that paint has been handed to the window
// system, it writes the monotonic clock (ns), the peak resident memory so far (VmHWM,
// KiB) and the CPU time of the process so far (ns, all its threads) to the file that
// TOMERIL_FIRST_PAINT names, and ends the event loop (or, with TOMERIL_FIRST_PAINT_EXIT
// set, the process at once, for a profiler). The same
// hook goes into every program compared, so that each is ended alike.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long peakResidentKiB()
{
    std::FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kib = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return kib;
}

class FirstPaint final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            seen_ = true;
            // after the paint and its flush, which this same round of the loop does
            QMetaObject::invokeMethod(this, &FirstPaint::finish, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void finish()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        const long kib = peakResidentKiB();
        if (const char *out = std::getenv("TOMERIL_FIRST_PAINT")) {
            if (std::FILE *f = std::fopen(out, "w")) {
                std::fprintf(f, "%lld %ld %lld\n",
                             static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, kib,
                             static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
                std::fclose(f);
            }
        }
        // for a profiler, which counts until the process ends: nothing after this moment
        if (std::getenv("TOMERIL_FIRST_PAINT_EXIT"))
            std::_Exit(0);
        QCoreApplication::exit(0);
    }

    bool seen_ = false;
};

void installFirstPaintHook()
{
    qApp->installEventFilter(new FirstPaint(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaintHook)

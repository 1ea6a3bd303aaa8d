// The Windows form of firstPaintHook.cpp, for scripts/bench-startup-wine.sh: a Qt generic
// plugin (QT_QPA_GENERIC_PLUGINS=tomeril_first_paint, which Wine takes as
// WINEQT_QPA_GENERIC_PLUGINS) that any Qt Widgets program loads while its application is
// made. At the first paint of a top-level window, once that paint has been handed to the
// window system, it writes to the file that TOMERIL_FIRST_PAINT names: the system time
// now and the process's creation time (both in 100 ns since 1601), the peak working set
// (bytes) and the CPU time of the process so far (100 ns, kernel and user, all threads) and the
// class of the window painted; then it ends the event loop. The same plugin goes into every program
// compared.
#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QWidget>

#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <cstdlib>

namespace {

unsigned long long ticks(const FILETIME &t)
{
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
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
            window_ = watched->metaObject()->className();
            // after the paint and its flush, which this same round of the loop does
            QMetaObject::invokeMethod(this, &FirstPaint::finish, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void finish()
    {
        FILETIME now{};
        GetSystemTimePreciseAsFileTime(&now);
        FILETIME created{}, exited{}, kernel{}, user{};
        GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
        PROCESS_MEMORY_COUNTERS mem{};
        mem.cb = sizeof mem;
        GetProcessMemoryInfo(GetCurrentProcess(), &mem, sizeof mem);
        if (const char *out = std::getenv("TOMERIL_FIRST_PAINT")) {
            if (std::FILE *f = std::fopen(out, "w")) {
                std::fprintf(f, "%llu %llu %llu %llu %s\n", ticks(now), ticks(created),
                             static_cast<unsigned long long>(mem.PeakWorkingSetSize),
                             ticks(kernel) + ticks(user), window_);
                std::fclose(f);
            }
        }
        QCoreApplication::exit(0);
    }

    bool seen_ = false;
    const char *window_ = "";
};

} // namespace

class FirstPaintPlugin final : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "wine/firstPaintPlugin.json")

public:
    QObject *create(const QString &key, const QString &) override
    {
        if (key.compare(QLatin1String("tomeril_first_paint"), Qt::CaseInsensitive) != 0)
            return nullptr;
        auto *hook = new FirstPaint;
        QCoreApplication::instance()->installEventFilter(hook);
        return hook;
    }
};

#include "firstPaintPlugin.moc"

/*
 * Runs a private X display and drives programs on it by calling command line tools and parsing
 * what they print. start() must succeed first, since it sets display_, which env() hands to every
 * later process. launch() starts the programs under test, while the queries and input methods all
 * go through run(), one short-lived tool per call. A failed tool shows up as empty output, which
 * the parsers turn into 0 or an empty result. The destructor ends whatever still runs.
 */
#include "xSession.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace {

// every tool this needs and the Debian package that has it
const QList<std::pair<QString, QString>> kTools = {
    {"Xvfb", "xvfb"},       {"openbox", "openbox"},    {"xdotool", "xdotool"},
    {"xprop", "x11-utils"}, {"xwininfo", "x11-utils"}, {"dbus-run-session", "dbus-daemon"},
};

// Reads the integer after "label:" in a tool's output, so "Width: 640" with the label "Width"
// gives 640. The match is case-sensitive, and the sign is allowed because a window can lie partly
// off the left or top edge. A missing label gives 0, as toInt() does for an empty capture.
int number(const QString &text, const QString &label)
{
    const QRegularExpression re(QRegularExpression::escape(label) +
                                QStringLiteral(":\\s*(-?\\d+)"));
    return re.match(text).captured(1).toInt();
}

} // namespace

XSession::~XSession()
{
    // The display goes first: a program on it ends when its connection breaks, and its
    // session bus with it (killing dbus-run-session would leave the program running).
    for (QProcess *p : {&wm_, &xvfb_}) {
        if (p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    // Programs get 10 seconds to end by themselves now that their display is gone, and are killed
    // only after that.
    for (QProcess *p : programs_) {
        if (p->state() != QProcess::NotRunning && !p->waitForFinished(10000)) {
            p->kill();
            p->waitForFinished(5000);
        }
        // The session owns these objects, so a pointer from launch() must not be deleted by the
        // caller or used after the session.
        delete p;
    }
}

QString XSession::start()
{
    // Checked before anything is started, so a missing tool is reported by name instead of as a
    // timeout later.
    for (const auto &[tool, package] : kTools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return QStringLiteral(
                       "%1 is missing: apt-get install %2 (scripts/setup.sh installs it)")
                .arg(tool, package);
    }
    // Xvfb picks a free display itself and writes its number once it listens
    xvfb_.setProcessChannelMode(QProcess::SeparateChannels);
    // Descriptor 1 is standard output, so the display number arrives there; the separate channels
    // keep error messages out of it and ready for the failure text.
    xvfb_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp")});
    // One clock covers both waits: the 20 seconds are shared by Xvfb and openbox.
    QElapsedTimer t;
    t.start();
    QByteArray out;
    // The number may come in pieces, and only the newline shows that it is complete. The state
    // check ends the wait early when Xvfb has exited.
    while (!out.contains('\n') && t.elapsed() < 20000 && xvfb_.state() != QProcess::NotRunning) {
        xvfb_.waitForReadyRead(200);
        out += xvfb_.readAllStandardOutput();
    }
    if (!out.contains('\n'))
        return QStringLiteral("Xvfb did not start: ") +
               QString::fromLocal8Bit(xvfb_.readAllStandardError());
    // Output of "99" and a newline becomes ":99". This has to be set before env() is used for
    // openbox below.
    display_ = QLatin1Char(':') + QString::fromLatin1(out.trimmed());

    wm_.setProcessEnvironment(env());
    wm_.start(QStringLiteral("openbox"), {});
    // openbox is ready once it names itself on the root window
    while (t.elapsed() < 20000) {
        if (run(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QLatin1String("window id")))
            return {};
        QThread::msleep(50);
    }
    return QStringLiteral("openbox did not start");
}

// The inherited Wayland and session bus variables are removed so that programs do not reach the
// desktop the tests were started from; forcing xcb makes Qt programs use the private display.
QProcessEnvironment XSession::env() const
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("DISPLAY"), display_);
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    e.remove(QStringLiteral("WAYLAND_DISPLAY"));
    e.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return e;
}

QProcess *XSession::launch(const QString &program, const QString &workDir, const QStringList &args)
{
    auto *p = new QProcess;
    p->setProcessEnvironment(env());
    p->setWorkingDirectory(workDir);
    p->start(QStringLiteral("dbus-run-session"), QStringList{QStringLiteral("--"), program} + args);
    programs_ << p;
    return p;
}

// The exit code is not looked at. After a timeout the tool is killed and whatever it had printed
// is returned, and a tool that cannot start gives an empty string, so callers must cope with
// partial or empty text.
QString XSession::run(const QString &tool, const QStringList &args, int timeoutMs) const
{
    QProcess p;
    p.setProcessEnvironment(env());
    p.start(tool, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The body runs before the time is checked, so a timeout of 0 still looks once, which isShown()
// relies on.
qulonglong XSession::waitForWindow(const QString &title, int timeoutMs) const
{
    QElapsedTimer t;
    t.start();
    do {
        // The title is escaped and anchored at both ends, so "Save" does not find "Save as".
        const QString ids = run(
            QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
             QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')});
        // xdotool prints one id per line; with several matches the first is taken, and with none
        // the empty text converts to 0.
        const qulonglong id = ids.section(QLatin1Char('\n'), 0, 0).trimmed().toULongLong();
        if (id)
            return id;
        QThread::msleep(50);
    } while (t.elapsed() < timeoutMs);
    return 0;
}

bool XSession::isShown(const QString &title) const
{
    return waitForWindow(title, 0) != 0;
}

qulonglong XSession::activeWindow() const
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")})
        .trimmed()
        .toULongLong();
}

QString XSession::activate(qulonglong window) const
{
    // A window just mapped may not be active yet, and openbox can pass over an activation
    // it is asked for while it is still settling the focus after another window went away;
    // every other try gives the focus directly, which openbox then takes as the activation.
    const QString id = QString::number(window);
    QElapsedTimer t;
    t.start();
    // Even attempts ask the window manager, odd ones set the focus directly. A window that is
    // already active skips the loop.
    for (int attempt = 0; activeWindow() != window && t.elapsed() < 10000; ++attempt) {
        run(QStringLiteral("xdotool"),
            {attempt % 2 ? QStringLiteral("windowfocus") : QStringLiteral("windowactivate"), id},
            2000);
        QThread::msleep(200);
    }
    // Asked afresh, because the loop may have ended on time just as the last attempt took effect.
    const qulonglong active = activeWindow();
    if (active == window)
        return {};
    return QStringLiteral("window %1 never became active (the active one: %2)").arg(id).arg(active);
}

QRect XSession::clientRect(qulonglong window) const
{
    const QString info =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    return QRect(number(info, QStringLiteral("Absolute upper-left X")),
                 number(info, QStringLiteral("Absolute upper-left Y")),
                 number(info, QStringLiteral("Width")), number(info, QStringLiteral("Height")));
}

QMargins XSession::frameExtents(qulonglong window) const
{
    const QString prop =
        run(QStringLiteral("xprop"),
            {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_FRAME_EXTENTS")});
    // A value of "= 1, 2, 20, 5" gives left 1, right 2, top 20 and bottom 5, reordered below
    // because QMargins takes left, top, right, bottom. Without the property there is no "=", the
    // split yields a single empty piece, and the margins stay 0.
    const QStringList v = prop.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (v.size() != 4)
        return {};
    // left, right, top, bottom
    return QMargins(v[0].trimmed().toInt(), v[2].trimmed().toInt(), v[1].trimmed().toInt(),
                    v[3].trimmed().toInt());
}

QList<QRect> XSession::overrideRedirectWindows() const
{
    QList<QRect> found;
    const QString tree =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    // Child windows are listed on indented lines that begin with their hexadecimal id; the line
    // about the root window has words before its id and does not match.
    static const QRegularExpression idRe(QStringLiteral("^\\s+(0x[0-9a-f]+) "),
                                         QRegularExpression::MultilineOption);
    for (auto it = idRe.globalMatch(tree); it.hasNext();) {
        const QString id = it.next().captured(1);
        // The list of children does not tell map state or override redirect, so each window is
        // queried by itself. One that vanished in between fails both tests and is left out.
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        if (info.contains(QLatin1String("Map State: IsViewable")) &&
            info.contains(QLatin1String("Override Redirect State: yes")))
            found << QRect(number(info, QStringLiteral("Absolute upper-left X")),
                           number(info, QStringLiteral("Absolute upper-left Y")),
                           number(info, QStringLiteral("Width")),
                           number(info, QStringLiteral("Height")));
    }
    return found;
}

void XSession::click(QPoint global, int holdMs) const
{
    QStringList args = {QStringLiteral("mousemove"), QString::number(global.x()),
                        QString::number(global.y())};
    // Press, pause and release go into one xdotool call, with the pause in seconds: 250 ms becomes
    // 0.25. The hold must stay well below the 10 second limit of run(), or the tool is killed
    // before the release.
    if (holdMs > 0)
        args << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("sleep")
             << QString::number(holdMs / 1000.0) << QStringLiteral("mouseup")
             << QStringLiteral("1");
    else
        args << QStringLiteral("click") << QStringLiteral("1");
    run(QStringLiteral("xdotool"), args);
}

// The keys go to whichever window has the focus, so activate() comes first. The delay between keys
// counts towards the time limit of run(), which bounds the length of the text.
void XSession::type(const QString &text) const
{
    run(QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

void XSession::key(const QString &keys) const
{
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

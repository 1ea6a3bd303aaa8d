#pragma once

#include <QList>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

// A private X server (Xvfb) with a window manager (openbox), for tests that drive the real
// program as a user meets it: real clicks and keys through xdotool, what the window manager
// was asked for through xprop. Everything it starts ends with it.
class XSession
{
public:
    XSession() = default;
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;
    ~XSession();

    // Empty when the session runs; otherwise why not (a missing tool names its package).
    QString start();

    // The program with its own session bus, started in workDir on this display.
    QProcess *launch(const QString &program, const QString &workDir, const QStringList &args = {});

    // A tool run to its end on this display: its standard output.
    QString run(const QString &tool, const QStringList &args, int timeoutMs = 10000) const;

    // The visible window of this title, 0 when none shows within the time.
    qulonglong waitForWindow(const QString &title, int timeoutMs = 10000) const;
    // Whether a window of this title is shown now.
    bool isShown(const QString &title) const;
    // The window the window manager has made active (_NET_ACTIVE_WINDOW), 0 for none.
    qulonglong activeWindow() const;
    // Makes the window the active one, as a user's click on it would, for keys meant for it.
    // Empty once it is active, otherwise why not.
    QString activate(qulonglong window) const;
    // The client area in screen coordinates.
    QRect clientRect(qulonglong window) const;
    // What the window manager put around it (_NET_FRAME_EXTENTS), 0 while unframed.
    QMargins frameExtents(qulonglong window) const;
    // The shown windows that bypass the window manager (popups, tooltips), by geometry.
    QList<QRect> overrideRedirectWindows() const;
    QRect screen() const { return QRect(0, 0, 1280, 1024); }
    // the display's name (":5"), for a connection of the test's own
    QString display() const { return display_; }

    // a click of the left button, held down for holdMs
    void click(QPoint global, int holdMs = 0) const;
    void type(const QString &text) const;
    // key names as xdotool knows them: "Tab", "ctrl+Tab", "Return"
    void key(const QString &keys) const;

private:
    QProcessEnvironment env() const;

    QProcess xvfb_;
    QProcess wm_;
    QList<QProcess *> programs_;
    QString display_;
};

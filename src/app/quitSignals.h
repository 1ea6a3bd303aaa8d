#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the requests to end the process (SIGTERM from a shutdown or kill, SIGHUP from a
// closed terminal or session, SIGINT from Ctrl+C) into a signal in the event loop, so
// that the program can make its closing write first. The handler itself only writes one
// byte to a pipe. One implementation per platform; where there is no such request the
// watcher does nothing.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    // Installs the handlers; false when they could not be installed.
    bool install();

signals:
    void quitRequested(int signalNumber);

private:
    void drain();
    QSocketNotifier *notifier_ = nullptr;
};

// The program's own start-up, up to the first paint of the menu: what the user waits for
// between starting Tomeril and seeing it. The program folder is the one given, or a
// temporary one holding a copy of the ten-player fixture.
#include "app/frmMenu.h"
#include "app/qtPrompt.h"
#include "app/startup.h"
#include "common/services.h"
#include "common/today.h"
#include "firstPaint.h"
#include "quest/randomSource.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

int main(int argc, char **argv)
{
    // as tomerilMain: seeded once, before anything else runs
    Mt19937Random rnd(std::uint64_t(QDateTime::currentMSecsSinceEpoch()) ^
                      std::uint64_t(QCoreApplication::applicationPid()) << 32);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    std::optional<QTemporaryDir> temp;
    QString appDir;
    if (argc > 1) {
        appDir = QString::fromLocal8Bit(argv[1]);
    } else {
        temp.emplace();
        appDir = temp->path();
        if (!temp->isValid() || !QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/ten.yen"),
                                             QDir(appDir).filePath(QStringLiteral("pdata.yen")))) {
            std::fputs("bench_startup: no temporary program folder\n", stderr);
            return 2;
        }
    }

    QtPrompt prompt;
    Services services{&rnd, &prompt, systemToday};
    Tomeril program(services);
    if (!program.load(appDir)) {
        std::fputs("bench_startup: another copy holds the program folder\n", stderr);
        return 3;
    }
    QuitAtFirstPaint quit;
    program.menu->installEventFilter(&quit);
    const int rc = app.exec();
    // the ten players were read, or this is not the start-up being measured
    if (program.m.PCount != 10) {
        std::fputs("bench_startup: the player file was not read\n", stderr);
        return 4;
    }
    return rc;
}

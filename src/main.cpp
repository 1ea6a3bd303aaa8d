/*
 * Builds the generator, prompt, services and model before the window that is given them, so they
 * outlive it, and runs Syutudai_Q once before the window shows.
 */
#include "app/fonts.h"
#include "app/mdlMain.h"
#include "app/qtPrompt.h"
#include "app/services.h"
#include "app/today.h"
#include "drill/frmMain.h"
#include "quest/randomSource.h"

#include <QApplication>
#include <QDateTime>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutions();

    Mt19937Random rnd(std::uint64_t(QDateTime::currentMSecsSinceEpoch()));
    QtPrompt prompt;
    Services services{&rnd, &prompt, systemToday};
    mdlMain m;

    frmMain drill(m, services);
    Syutudai_Q(m, rnd, drill);
    drill.show();
    return app.exec();
}

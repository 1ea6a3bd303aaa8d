#include "app/startup.h"

#include "app/editionOption.h"
#include "app/frmMenu.h"
#include "app/qtPrompt.h"
#include "app/qtTranslation.h"
#include "app/quitSignals.h"
#include "common/fonts.h"
#include "common/services.h"
#include "common/today.h"
#include "common/window.h"
#include "drill/frmMain.h"
#include "drill/frmResalt.h"
#include "grades/frmSeiseki.h"
#include "help/frmHelp.h"
#include "players/frmPselect.h"
#include "players/playerFile.h"
#include "players/playerTable.h"
#include "players/saveLoad.h"
#include "quest/randomSource.h"

#include <QApplication>
#include <QDateTime>
#include <QSessionManager>

#include <cstdio>

Tomeril::Tomeril(Services &s) : s_(s) {}

Tomeril::~Tomeril() = default;

bool Tomeril::load(const QString &appDir, Edition edition)
{
    if (!guard_.tryAcquire(appDir, edition))
        return false;
    m.AppDir = appDir;
    // before the screens are made: the drill's completers and every title depend on it
    m.CurEdition = edition;
    m.FileBusy = 0;
    installFontSubstitutions();
    // the screens' own font for everything they do not set themselves (dialogs, tooltips):
    // the system's default has no Japanese letters and would only be loaded to fall back
    QApplication::setFont(appFont(kGothic, 9));

    // the menu draws its own icon, which every other screen shares
    menu = std::make_unique<frmMenu>(m, s_);
    menu->centre();

    drill = std::make_unique<frmMain>(m, s_);
    help = std::make_unique<frmHelp>(m, s_);
    pselect = std::make_unique<frmPselect>(m, s_);
    seiseki = std::make_unique<frmSeiseki>(m);
    resalt = std::make_unique<frmResalt>();
    for (QWidget *w : {static_cast<QWidget *>(drill.get()), static_cast<QWidget *>(help.get()),
                       static_cast<QWidget *>(pselect.get()), static_cast<QWidget *>(seiseki.get()),
                       static_cast<QWidget *>(resalt.get())}) {
        w->setWindowIcon(menu->windowIcon());
        w->hide();
    }
    // the drill names the edition in its own titles, which change as it runs
    for (QWidget *w : {static_cast<QWidget *>(menu.get()), static_cast<QWidget *>(pselect.get()),
                       static_cast<QWidget *>(seiseki.get()), static_cast<QWidget *>(resalt.get())})
        w->setWindowTitle(editionTitle(w->windowTitle(), m.CurEdition));

    connect(menu.get(), &frmMenu::startPractice, this, &Tomeril::startPractice);
    connect(menu.get(), &frmMenu::openHelp, this, [this] {
        help->Page_Num = 1;
        help->Page_R(1);
        help->show();
        centreOnScreen(help.get());
        menu->hide();
    });
    connect(menu.get(), &frmMenu::openGrades, this, [this] {
        menu->hide();
        seiseki->show();
        centreOnScreen(seiseki.get());
        seiseki->openingSteps();
    });
    menu->onExit = [this] { return exitWrite(); };

    connect(pselect.get(), &frmPselect::decided, drill.get(), &frmMain::beginDrill);
    connect(pselect.get(), &frmPselect::backToMenu, this, &Tomeril::showMenu);
    connect(drill.get(), &frmMain::backToMenu, this, &Tomeril::showMenu);
    connect(help.get(), &frmHelp::backToMenu, this, &Tomeril::showMenu);
    connect(seiseki.get(), &frmSeiseki::backToMenu, this, &Tomeril::showMenu);
    connect(resalt.get(), &frmResalt::backToMenu, this, &Tomeril::showMenu);
    drill->setResultDialog(resalt.get());

    Save_Load(m, *s_.prompt, *pselect, [this](const LoadOutcome &found) {
        fileAtStart_ = found;
        loaded_ = true;
    });
    // asked to end while start-up told of a file problem: no menu any more
    if (!quitting_)
        menu->show();
    return true;
}

void Tomeril::startPractice()
{
    drill->startPractice();
    centreOnScreen(drill.get());
    pselect->show();
    centreOnScreen(pselect.get());
    menu->hide();
}

void Tomeril::commitData()
{
    if (m.FileBusy == 0 && !quitting_)
        closingWrite(m, fileAtStart_, *s_.prompt, menu.get());
}

void Tomeril::quitOnRequest()
{
    if (quitting_)
        return;
    quitting_ = true;
    // before the file was read there is nothing of this run to keep
    if (loaded_) {
        const UnattendedWrite w = closingWriteUnattended(m, fileAtStart_);
        if (!w.saved) {
            std::fputs(qPrintable(w.note + QLatin1Char('\n')), stderr);
            std::fflush(stderr);
        }
    }
}

void Tomeril::showMenu()
{
    menu->show();
    // the keys go to the menu again, as they went to the screen that was left
    menu->activateWindow();
}

bool Tomeril::exitWrite()
{
    if (quitting_)
        return true;
    switch (closingWrite(m, fileAtStart_, *s_.prompt, menu.get())) {
    case ExitWrite::Saved:
    case ExitWrite::QuitWithoutSaving:
        return true;
    case ExitWrite::StayInProgram:
        break;
    }
    return false;
}

int tomerilMain(int argc, char **argv)
{
    // seeded once, before anything else runs
    Mt19937Random rnd(std::uint64_t(QDateTime::currentMSecsSinceEpoch()) ^
                      std::uint64_t(QCoreApplication::applicationPid()) << 32);
    QApplication app(argc, argv);
    const EditionChoice choice = editionFromArguments(QCoreApplication::arguments());
    if (!choice.edition) {
        std::fprintf(stderr, "tomeril: %s\n", qPrintable(choice.error));
        return 2;
    }
    app.setQuitOnLastWindowClosed(false);
    installQtTranslation(QCoreApplication::applicationDirPath());
    QtPrompt prompt;
    Services services{&rnd, &prompt, systemToday};
    Tomeril program(services);
    // watched from the start, so that no request is lost; handled once the loop runs
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &program, [&program] {
        program.quitOnRequest();
        // every event loop ends, also that of a dialog waiting for an answer
        QCoreApplication::exit(0);
    });
    if (!quitSignals.install())
        std::fputs("tomeril: the handlers for SIGTERM, SIGHUP and SIGINT could not be "
                   "installed\n",
                   stderr);
    if (!program.load(QCoreApplication::applicationDirPath(), *choice.edition) ||
        program.quitting())
        return 0;

    // logging out must not lose the records
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &program,
                     [&program](QSessionManager &) { program.commitData(); });
    return app.exec();
}

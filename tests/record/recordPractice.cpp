// A practice that never ends, for the test that kills it: the real program's screens in
// a data folder, the first player chosen, each question answered and judged (which the
// study record commits), its number printed once the judging has returned, then the next.
#include "app/startup.h"
#include "common/services.h"
#include "drill/frmMain.h"
#include "quest/randomSource.h"
#include "scriptedPrompt.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    Mt19937Random rnd(std::uint64_t(QCoreApplication::applicationPid()));
    ScriptedPrompt prompt;
    Services services{&rnd, &prompt, [] { return QDate::currentDate(); }};
    Tomeril program(services);
    program.keepHistory = true;
    if (!program.load(QString::fromLocal8Bit(argv[1])))
        return 1;
    program.startPractice();
    program.drill->beginDrill(1);
    for (long n = 1;; ++n) {
        // every other answer right
        if (n % 2 == 0)
            program.drill->txtKstr[0]->setText(program.m.AnsKstr[0]);
        else
            program.drill->txtKstr[0]->setText(QStringLiteral("現金"));
        program.drill->cmdMain_Click();
        std::printf("judged %ld\n", n);
        std::fflush(stdout);
        program.drill->timSlag_Tick();
        program.drill->cmdMain_Click();
        QCoreApplication::processEvents();
    }
}

// The real program's screens in a data folder, for the tests that kill it (or stop it
// inside a write) and look at what the record kept:
//   recordPractice DIR [--edition current] [--answers N]
//     the first player chosen, each question answered and judged (which the study record
//     commits), its number printed once the judging has returned, then the next; with
//     --answers, N of them, then the practice ended and the program ended through the
//     menu's exit (the player file's closing write, then the record's)
//   recordPractice DIR --sets
//     exam sets of 15 answers finished one after another, "set N" printed after each
//   recordPractice DIR --delete
//     the first player deleted with their history on the selection screen, "deleted"
//     printed, then the program waits (to be killed before its closing write)
//   recordPractice DIR --count
//     prints what the record reaches of the first player: "answers N sets M"
// The process id is printed first ("pid N").
#include "app/frmMenu.h"
#include "app/startup.h"
#include "common/services.h"
#include "drill/frmMain.h"
#include "players/frmPselect.h"
#include "quest/randomSource.h"
#include "record/studyRecord.h"
#include "scriptedPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2)
        return 2;
    std::printf("pid %lld\n", QCoreApplication::applicationPid());
    std::fflush(stdout);
    Mt19937Random rnd{std::uint64_t(QCoreApplication::applicationPid())};
    ScriptedPrompt prompt;
    Services services{&rnd, &prompt, [] { return QDate::currentDate(); }};
    Tomeril program(services);
    program.keepHistory = true;
    const Edition edition =
        args.contains(QStringLiteral("current")) ? Edition::Current : Edition::Y2000;
    if (!program.load(args[1], edition))
        return 1;
    if (args.contains(QStringLiteral("--count"))) {
        StudyRecord *r = program.history();
        std::printf("answers %zu sets %zu\n", r->answers(1).size(), r->sets(1).size());
        return 0;
    }
    if (args.contains(QStringLiteral("--delete"))) {
        program.startPractice();
        program.pselect->combPlist->setCurrentIndex(1);
        prompt.answer(true); // 削除してよろしいですか
        prompt.answer(true); // the history too
        program.pselect->cmdCom_Click(1);
        std::printf("deleted %d\n", int(program.m.PCount));
        std::fflush(stdout);
        return QApplication::exec();
    }
    if (args.contains(QStringLiteral("--sets"))) {
        for (long n = 1;; ++n) {
            FinishedSet s;
            s.started = QDateTime::currentDateTime();
            s.edition = edition;
            s.playerRow = 1;
            for (qint16 k = 0; k < 15; ++k) {
                JudgedAnswer a;
                a.at = s.started;
                a.edition = edition;
                a.playerRow = 1;
                a.kind = k;
                a.correct = k % 2 == 0;
                a.mode = StudyMode::ExamSet;
                program.history()->answerJudged(a);
                s.items.push_back({k, a.correct});
            }
            s.score = 24;
            program.history()->setFinished(s);
            std::printf("set %ld\n", n);
            std::fflush(stdout);
        }
    }
    const qsizetype at = args.indexOf(QStringLiteral("--answers"));
    const long last = at > 0 && at + 1 < args.size() ? args[at + 1].toLong() : 0;
    program.startPractice();
    program.drill->beginDrill(1);
    for (long n = 1; last == 0 || n <= last; ++n) {
        // every other answer right
        if (n % 2 == 0)
            program.drill->txtKstr[0]->setText(program.m.AnsKstr[0]);
        else
            program.drill->txtKstr[0]->setText(QStringLiteral("現金"));
        program.drill->cmdMain_Click();
        std::printf("judged %ld\n", n);
        std::fflush(stdout);
        program.drill->timSlag_Tick();
        if (n != last)
            program.drill->cmdMain_Click();
        QCoreApplication::processEvents();
    }
    // the practice ended without its review, then the program through the menu's exit
    prompt.answer(false);
    program.drill->cmdEndOfQ_Click();
    QCoreApplication::processEvents();
    const bool ended = program.menu->onExit();
    std::printf("exited %d\n", ended ? 1 : 0);
    std::fflush(stdout);
    return 0;
}

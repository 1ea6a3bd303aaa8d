// The study record at its sizes, one measurement a process, for scripts/bench-record.sh:
//   bench_record weak FOLDER     the weak-points read, first and later (each after the
//                                same pause), in ms; the answers read and the peak memory
//                                in KiB; a read made at once after the later one, in ms
//   bench_record screen FOLDER   the weak-points screen (offscreen): click to filled, and
//                                the longest time the UI thread did not turn, in ms
//   bench_record answer FOLDER   the first judged answer of a run and a later one, each
//                                after the same pause (the question read), the open at
//                                the player's choice, the check's time, and an answer
//                                given at once after the later one, in ms
//   bench_record set FOLDER      an exam set's score kept (its 15 answers with it): the
//                                first of a run and a later one, each after the same
//                                pause, and one at once after the later one, in ms
//   bench_record export FOLDER OUT   the export: ms, and the peak memory in KiB
// FOLDER holds a history made by fill_history.
#include "benchHistory.h"
#include "benchPrompt.h"
#include "common/fonts.h"
#include "record/frmJakuten.h"
#include "record/studyRecord.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

long peakKib()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

QDate lastDay(const QStringList &args)
{
    return args.size() > 4 ? QDate::fromString(args[4], Qt::ISODate) : QDate::currentDate();
}

} // namespace

int main(int argc, char **argv)
{
    // widgets only for the screen
    const bool screen = argc > 1 && qstrcmp(argv[1], "screen") == 0;
    if (screen)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        screen ? std::make_unique<QApplication>(argc, argv)
               : std::make_unique<QCoreApplication>(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 2;
    const QString what = args[1];
    const QString folder = args[2];
    const PlayerTable t = benchPlayers();
    const QDate today = args.size() > 3 && what != u"export"
                            ? QDate::fromString(args[3], Qt::ISODate)
                            : lastDay(args);
    StudyRecord record(t, Edition::Y2000, folder, [today] { return today; });
    QElapsedTimer clock;
    // Between two uses of the record a student does something else (reads a question,
    // looks at a screen): a later use comes after a pause, with the event loop turning.
    // A use made at once after another finds the caches as that one left them, which no
    // student's does; it is measured too.
    auto pause = [] {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    };
    if (what == u"weak") {
        // the grades screen opened: the record opens while it is looked at
        record.prepareToRead();
        pause();
        clock.start();
        const WeakPoints first = record.weakPoints(1);
        const double a = ms(clock);
        pause();
        clock.restart();
        const WeakPoints later = record.weakPoints(1);
        const double b = ms(clock);
        clock.restart();
        const WeakPoints atOnce = record.weakPoints(1);
        const double c = ms(clock);
        std::printf("%.3f %.3f %lld %ld %.3f\n", a, b, static_cast<long long>(later.answers),
                    peakKib(), c);
        return first.read && later.read && atOnce.read ? 0 : 1;
    }
    if (what == u"answer") {
        JudgedAnswer a;
        a.at = QDateTime(today, QTime(12, 0));
        a.playerRow = 1;
        a.kind = 3;
        a.questionText = QStringLiteral("現金 1,000 円を預け入れた。");
        a.correct = true;
        // 決定: the record opens; the check of the whole file, when due, runs on the
        // record's thread while the player reads the question
        clock.start();
        // (TOMERIL_BENCH_NO_WARMING: the record opened without reading in the player's pages)
        record.prepare(qEnvironmentVariableIsSet("TOMERIL_BENCH_NO_WARMING") ? 0 : 1);
        const double opened = ms(clock);
        clock.restart();
        while (record.checking())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double checked = ms(clock);
        // each answer but the last after the question is read (what the record does
        // meanwhile on its own thread is done in that pause)
        auto questionRead = pause;
        questionRead();
        clock.restart();
        record.answerJudged(a);
        const double first = ms(clock);
        questionRead();
        clock.restart();
        record.answerJudged(a);
        const double later = ms(clock);
        clock.restart();
        record.answerJudged(a);
        const double atOnce = ms(clock);
        std::printf("%.3f %.3f %.3f %.3f %.3f\n", first, later, opened, checked, atOnce);
        return 0;
    }
    if (what == u"set") {
        // 模擬試験 of the player: chosen (the record opens), 15 answers, the score kept; the
        // first set of a run and a later one, each after the same pause, and one at once
        record.prepare(1);
        while (record.checking())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        int n = 0;
        auto finishSet = [&] {
            FinishedSet set;
            set.started = QDateTime(today, QTime(9, 0));
            set.edition = Edition::Y2000;
            set.playerRow = 1;
            set.limitSeconds = 900;
            set.usedSeconds = 800;
            for (int k = 0; k < 15; ++k) {
                JudgedAnswer a;
                a.at = set.started.addSecs(50 * k);
                a.playerRow = 1;
                a.kind = qint16((n * 15 + k * 7) % 46);
                a.questionText = QStringLiteral("現金 %1 円を預け入れた。").arg(1000 * (k + 1));
                a.correct = k % 3 != 0;
                a.mode = StudyMode::ExamSet;
                record.answerJudged(a);
                set.items.push_back({a.kind, a.correct});
                set.score += a.correct ? 3 : 0;
            }
            ++n;
            clock.restart();
            record.setFinished(set);
            return ms(clock);
        };
        pause();
        const double first = finishSet();
        pause();
        const double later = finishSet();
        const double atOnce = finishSet();
        std::printf("%.3f %.3f %.3f\n", first, later, atOnce);
        return 0;
    }
    if (what == u"export") {
        if (args.size() < 4)
            return 2;
        bool finished = false;
        bool written = false;
        clock.start();
        record.exportCsv(
            1, args[3], [](qint64, qint64) {},
            [&](const CsvWriteOutcome &o) {
                finished = true;
                written = o.result == CsvWriteOutcome::Result::Written;
            });
        while (!finished)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::printf("%.3f %ld\n", ms(clock), peakKib());
        return written ? 0 : 1;
    }
    if (what == u"screen") {
        installFontSubstitutions();
        BenchPrompt prompt;
        frmJakuten w(t, record, prompt);
        w.show();
        (void)QTest::qWaitForWindowExposed(&w);
        // the UI thread's turns: the longest gap between two ticks of a 1 ms timer
        double longest = 0;
        QElapsedTimer gap;
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, ms(gap));
            gap.restart();
        });
        bool filled = false;
        QObject::connect(&w, &frmJakuten::filled, [&] { filled = true; });
        tick.start();
        gap.start();
        clock.start();
        w.showPlayer(1);
        w.repaint();
        const double framed = ms(clock);
        while (!filled)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        w.repaint();
        const double all = ms(clock);
        longest = std::max(longest, ms(gap));
        std::printf("%.3f %.3f %.3f\n", framed, all, longest);
        return 0;
    }
    return 2;
}

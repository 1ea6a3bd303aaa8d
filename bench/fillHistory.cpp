// Fills a study record through the program's own store, so that the benchmarks of the
// record's sizes need no large fixture: fill_history FOLDER ANSWERS [LAST DAY]
// writes FOLDER/tomeril-history.sqlite3 with one player's ANSWERS answers spread over the
// two years to LAST DAY (today by default), an exam set every 500 answers.
#include "benchHistory.h"
#include "quest/question.h"
#include "record/historyStore.h"
#include "record/studyRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

#include <cstdio>

// Builds the store in one pass: a fresh database is opened, the player from benchPlayers is added,
// and the id that returns is used for each answer and set after it. The answers come from a
// generator with a fixed seed, so the same arguments give the same history. A store call that
// fails ends the run with exit code 1, a missing argument with 2.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: fill_history FOLDER ANSWERS [yyyy-MM-dd]\n");
        return 2;
    }
    const QString folder = args[1];
    // Text that is not a number gives 0, which leaves a history with the player but no answers.
    const qint64 count = args[2].toLongLong();
    const QDate last =
        args.size() > 3 ? QDate::fromString(args[3], Qt::ISODate) : QDate::currentDate();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(HistoryStore::fileName());
    QFile::remove(path);
    HistoryStore store;
    if (!store.open(path, last).ready) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 1;
    }
    const PlayerTable t = benchPlayers();
    const std::optional<qint64> id =
        store.addPlayer(Edition::Y2000, t.PInfo[1].Name, 1, QDateTime(last, QTime(8, 0)));
    if (!id)
        return 1;
    HistoryStore::Player p;
    p.id = *id;
    p.name = t.PInfo[1].Name;
    p.row = 1;
    p.lastDay = t.PInfo[1].LastDay;
    for (size_t c = 0; c < 12; ++c)
        p.counters[c] = t.PData[1][c];
    if (!store.savePlayers(Edition::Y2000, {p}))
        return 1;

    // The order of the draws below is part of the result: adding or moving one changes all later
    // answers.
    QRandomGenerator rnd(40);
    const int kinds = questionCount(Edition::Y2000);
    const qint64 seconds = 730LL * 86400;
    const QDateTime from(last.addDays(-729), QTime(0, 0));
    FinishedSet set;
    for (qint64 i = 0; i < count; ++i) {
        JudgedAnswer a;
        // Multiplying before dividing keeps the spacing even in whole seconds: with 1000 answers,
        // one falls every 63,072 s, the first at 08:00 on the first day.
        a.at = from.addSecs(seconds * i / count + 8 * 3600);
        a.edition = Edition::Y2000;
        a.playerRow = 1;
        a.kind = qint16(rnd.bounded(kinds));
        const qint32 amount = 1000 * (1 + qint32(rnd.bounded(500)));
        a.questionText = QStringLiteral("取引先に商品 %1 円を売り渡し、代金のうち半分は現金で"
                                        "受け取り、残りは掛けとした。")
                             .arg(amount);
        a.expectedKstr = {QStringLiteral("現金"),
                          QStringLiteral("売掛金"),
                          {},
                          {},
                          QStringLiteral("売上"),
                          {},
                          {},
                          {}};
        // The amount is a multiple of 1000, so both halves are exact and the two sides balance:
        // 3000 gives 1500 + 1500 against 3000.
        a.expectedKint = {amount / 2, amount / 2, 0, 0, amount, 0, 0, 0};
        a.correct = rnd.bounded(10) < 7;
        a.typedKstr = a.expectedKstr;
        a.typedKint = a.expectedKint;
        // The whole amount in place of its half can't match the expected entry, as the amount is
        // never zero.
        if (!a.correct)
            a.typedKint[0] = amount;
        a.verdict = a.correct ? QStringLiteral("正解") : QStringLiteral("不正解");
        a.seconds = 5 + int(rnd.bounded(60));
        a.mode = StudyMode(rnd.bounded(5));
        if (!store.addAnswer(*id, a))
            return 1;
        set.items.push_back({a.kind, a.correct});
        // The list also serves as the counter: at 500 it is cut to its first 15 items, stored and
        // emptied. A remainder makes no set, so 1200 answers give two.
        if (set.items.size() == 500) {
            set.started = a.at;
            set.edition = Edition::Y2000;
            set.playerRow = 1;
            set.limitSeconds = 3600;
            set.usedSeconds = 3000;
            // Drawn from 20 to 45, independently of the items' marks.
            set.score = 20 + int(rnd.bounded(26));
            set.items.resize(15);
            if (!store.addSet(*id, set))
                return 1;
            set.items.clear();
        }
    }
    store.close();
    std::printf("%s: %lld answers\n", qPrintable(path), static_cast<long long>(count));
    return 0;
}

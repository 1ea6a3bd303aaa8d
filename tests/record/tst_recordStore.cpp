#include "quest/kinds.h"
#include "record/csvExport.h"
#include "record/historyStore.h"
#include "record/playerMatch.h"
#include "record/reviewSchedule.h"
#include "record/studyRecord.h"
#include "recordTesting.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

const QDate kMonday(2026, 12, 14);

QDateTime on(const QDate &d, int hour = 10)
{
    return QDateTime(d, QTime(hour, 0));
}

// What a test's record tells the user.
struct Told
{
    QStringList texts;
    void attach(StudyRecord &r)
    {
        r.setTell([this](const QString &, const QString &t) { texts << t; });
    }
};

// A query's first column, read with a connection of the test's own.
QString queryOne(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("cannot open");
    }
    sqlite3_stmt *s = nullptr;
    QString out;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_recordStore : public QObject
{
    Q_OBJECT

private slots:
    // A new file and an empty one both get the whole schema; a file of a newer program is
    // left as it is and not used.
    void schemaFromEmpty_data()
    {
        QTest::addColumn<QByteArray>("before"); // "none": no file
        QTest::newRow("no file") << QByteArray("none");
        QTest::newRow("empty file") << QByteArray();
    }
    void schemaFromEmpty()
    {
        QFETCH(QByteArray, before);
        QTemporaryDir dir;
        const QString path = dir.filePath(HistoryStore::fileName());
        if (before != "none") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        {
            HistoryStore s;
            const HistoryStore::OpenOutcome o = s.open(path);
            QVERIFY(o.ready);
            QVERIFY(o.movedAside.isEmpty());
            QCOMPARE(s.userVersion(), HistoryStore::kSchemaVersion);
            QVERIFY(s.addPlayer(Edition::Y2000, QStringLiteral("山田"), 1, on(kMonday)));
        }
        QCOMPARE(queryOne(path, "SELECT group_concat(name, ' ') FROM (SELECT name FROM "
                                "sqlite_schema WHERE type = 'table' ORDER BY name)"),
                 QStringLiteral("answers players schedule sets"));
        QCOMPARE(queryOne(path, "PRAGMA user_version"),
                 QString::number(HistoryStore::kSchemaVersion));
        // opened again, nothing is migrated twice
        HistoryStore again;
        QVERIFY(again.open(path).ready);
        QCOMPARE(again.players(Edition::Y2000).size(), size_t(1));
    }

    void newerSchemaLeftAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(HistoryStore::fileName());
        {
            HistoryStore s;
            QVERIFY(s.open(path).ready);
        }
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const QByteArray bytes = readAll(path);
        HistoryStore s;
        const HistoryStore::OpenOutcome o = s.open(path);
        QVERIFY(!o.ready);
        QCOMPARE(int(o.fault), int(HistoryStore::Fault::Newer));
        s.close();
        QCOMPARE(readAll(path), bytes);
        QVERIFY(!QFile::exists(path + QStringLiteral(".1.bak")));
    }

    // Every field of an answer, both editions and an exam set survive the program's end.
    void keptAcrossRestart()
    {
        QTemporaryDir dir;
        PlayerTable t = tableOf({QStringLiteral("山田")});
        JudgedAnswer a = answerOf(1, 12, false, on(kMonday, 9), StudyMode::TopicPractice);
        a.questionText = QStringLiteral("改行と\"引用符\"、コンマ,を含む問題\r\n二行目");
        a.seconds = 42;
        {
            StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
            r.answerJudged(a);
            r.answerJudged(answerOf(1, 3, true, on(kMonday, 11)));
            FinishedSet s;
            s.started = on(kMonday, 13);
            s.playerRow = 1;
            s.score = 38;
            s.items = {{12, true}, {3, false}};
            r.setFinished(s);
            r.playersSaved();
        }
        StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
        const std::vector<HistoryStore::Answer> got = r.answers(1);
        QCOMPARE(got.size(), size_t(2));
        QCOMPARE(got[0].at, a.at);
        QCOMPARE(got[0].kind, qint16(12));
        QCOMPARE(got[0].question, a.questionText);
        QCOMPARE(got[0].expected, QStringLiteral("借方：現金 1,012／貸方：売上 1,012"));
        QCOMPARE(got[0].typed, QStringLiteral("借方：現金 1／貸方：売上 1,012"));
        QCOMPARE(got[0].correct, false);
        QCOMPARE(got[0].verdict, QStringLiteral("不正解"));
        QCOMPARE(got[0].seconds, 42);
        QCOMPARE(int(got[0].mode), int(StudyMode::TopicPractice));
        QCOMPARE(got[1].correct, true);
        QCOMPARE(r.sets(1).size(), size_t(1));
        QCOMPARE(r.sets(1)[0].score, 38);
        // the other edition's player of the same row is somebody else
        StudyRecord current(t, Edition::Current, dir.path(), [] { return kMonday; });
        QVERIFY(current.answers(1).empty());
    }

    // The due-date rule: wrong → the next day; right when due → the next interval; right
    // before the day → unchanged; wrong → back to the first; after the last, out.
    void dueDateRule_data()
    {
        QTest::addColumn<int>("stageBefore"); // -1: not scheduled
        QTest::addColumn<int>("dueInDays");   // of the entry before, from the answer's day
        QTest::addColumn<bool>("correct");
        QTest::addColumn<int>("stageAfter"); // -1: not scheduled
        QTest::addColumn<int>("dueAfter");   // days from the answer's day
        QTest::newRow("wrong, new") << -1 << 0 << false << 0 << 1;
        QTest::newRow("right, new: nothing to review") << -1 << 0 << true << -1 << 0;
        QTest::newRow("right on the day") << 0 << 0 << true << 1 << 3;
        QTest::newRow("right a week late") << 1 << -7 << true << 2 << 7;
        QTest::newRow("right, not yet due") << 2 << 3 << true << 2 << 3;
        QTest::newRow("wrong at 14 days") << 3 << 0 << false << 0 << 1;
        QTest::newRow("right at 14 days") << 3 << 0 << true << 4 << 30;
        QTest::newRow("right at 30 days: learnt") << 4 << 0 << true << -1 << 0;
    }
    void dueDateRule()
    {
        QFETCH(int, stageBefore);
        QFETCH(int, dueInDays);
        QFETCH(bool, correct);
        QFETCH(int, stageAfter);
        QFETCH(int, dueAfter);
        std::optional<reviewSchedule::Entry> before;
        if (stageBefore >= 0)
            before = reviewSchedule::Entry{stageBefore, kMonday.addDays(dueInDays)};
        const auto after = reviewSchedule::afterAnswer(before, correct, kMonday);
        QCOMPARE(after.has_value(), stageAfter >= 0);
        if (after) {
            QCOMPARE(after->stage, stageAfter);
            QCOMPARE(after->due, kMonday.addDays(dueAfter));
        }
    }

    // Monday's wrong kinds are due on Tuesday, not on Monday; answered right on Tuesday
    // they come back on Friday, through the record and its clock.
    void dueAcrossDays()
    {
        QTemporaryDir dir;
        PlayerTable t = tableOf({QStringLiteral("山田")});
        QDate today = kMonday;
        StudyRecord r(t, Edition::Y2000, dir.path(), [&today] { return today; });
        r.answerJudged(answerOf(1, 5, false, on(today)));
        r.answerJudged(answerOf(1, 9, false, on(today, 11)));
        r.answerJudged(answerOf(1, 2, true, on(today)));
        QVERIFY(r.dueKinds(1).empty());
        today = kMonday.addDays(1);
        QCOMPARE(r.dueKinds(1), (std::vector<qint16>{5, 9}));
        r.answerJudged(answerOf(1, 5, true, on(today), StudyMode::SpacedReview));
        QCOMPARE(r.dueKinds(1), (std::vector<qint16>{9}));
        today = kMonday.addDays(4);
        // the one due longest first
        QCOMPARE(r.dueKinds(1), (std::vector<qint16>{9, 5}));
    }

    // Rows found again across deletions, duplicate names and a file changed outside the
    // program; no history goes to another player.
    void playerIdentity()
    {
        QTemporaryDir dir;
        const auto today = [] { return kMonday; };
        PlayerTable t = tableOf({QStringLiteral("太郎"), QStringLiteral("花子"),
                                 QStringLiteral("太郎"), QStringLiteral("次郎")});
        // two players alike in everything but their history
        t.PInfo[3] = t.PInfo[1];
        for (int c = 0; c < 12; ++c)
            t.PData[3][c] = t.PData[1][c];
        {
            StudyRecord r(t, Edition::Y2000, dir.path(), today);
            for (int row = 1; row <= 4; ++row)
                r.answerJudged(answerOf(row, qint16(row), true, on(kMonday)));
            // the second 太郎 answers twice
            r.answerJudged(answerOf(3, 30, false, on(kMonday)));
            r.playersSaved();
        }
        // the first 太郎 is deleted with their history kept, 花子 then moves up to row 1
        {
            StudyRecord r(t, Edition::Y2000, dir.path(), today);
            QCOMPARE(r.answers(3).size(), size_t(2));
            r.playerDeleted(1, false);
            for (int row = 1; row < 4; ++row) {
                t.PInfo[size_t(row)] = t.PInfo[size_t(row) + 1];
                for (int c = 0; c < 12; ++c)
                    t.PData[row][c] = t.PData[row + 1][c];
            }
            t.PCount = 3;
            QCOMPARE(r.answers(1)[0].kind, qint16(2));
            QCOMPARE(r.answers(2).size(), size_t(2));
            // a new player of a name already known gets nothing of theirs
            t.PCount = 4;
            t.PInfo[4] = {QStringLiteral("太郎"), QString()};
            for (int c = 0; c < 12; ++c)
                t.PData[4][c] = 0;
            QVERIFY(r.answers(4).empty());
            r.answerJudged(answerOf(4, 44, true, on(kMonday)));
            r.playersSaved();
        }
        {
            StudyRecord r(t, Edition::Y2000, dir.path(), today);
            QCOMPARE(r.answers(1)[0].kind, qint16(2));  // 花子
            QCOMPARE(r.answers(2).size(), size_t(2));   // the second 太郎
            QCOMPARE(r.answers(2)[1].kind, qint16(30)); //
            QCOMPARE(r.answers(3)[0].kind, qint16(4));  // 次郎
            QCOMPARE(r.answers(4).size(), size_t(1));   // the new 太郎
            QCOMPARE(r.answers(4)[0].kind, qint16(44));
        }
        // the file replaced outside the program: the same names, other records
        PlayerTable other = t;
        for (int row = 1; row <= 4; ++row)
            other.PData[row][2] += 5;
        other.PData[3][2] -= 5; // 次郎 as he was
        StudyRecord r(other, Edition::Y2000, dir.path(), today);
        QVERIFY(r.answers(1).empty());
        QVERIFY(r.answers(2).empty());
        QCOMPARE(r.answers(3).size(), size_t(1));
        QVERIFY(r.answers(4).empty());
    }

    // Deleting with the history takes every answer of that player and nobody else's.
    void deleteWithHistory()
    {
        QTemporaryDir dir;
        PlayerTable t = tableOf({QStringLiteral("太郎"), QStringLiteral("花子")});
        const QString path = dir.filePath(HistoryStore::fileName());
        {
            StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
            r.answerJudged(answerOf(1, 1, false, on(kMonday)));
            r.answerJudged(answerOf(2, 2, false, on(kMonday)));
            QVERIFY(r.hasHistory(1));
            r.playerDeleted(1, true);
            // the record keeps its file to itself while it runs
            QCOMPARE(queryOne(path, "SELECT count(*) FROM answers"), QString());
        }
        QCOMPARE(queryOne(path, "SELECT count(*) FROM answers"), QStringLiteral("1"));
        QCOMPARE(queryOne(path, "SELECT count(*) FROM schedule"), QStringLiteral("1"));
        QCOMPARE(queryOne(path, "SELECT group_concat(name) FROM players"), QStringLiteral("花子"));
    }

    // A file that is not SQLite, or a damaged one, is moved aside with the next free
    // number, the user told once, and a new record started.
    void brokenMovedAside_data()
    {
        QTest::addColumn<QByteArray>("damage");
        QTest::newRow("not SQLite") << QByteArray("pdata?");
        QTest::newRow("cut short") << QByteArray("cut");
    }
    void brokenMovedAside()
    {
        QFETCH(QByteArray, damage);
        QTemporaryDir dir;
        PlayerTable t = tableOf({QStringLiteral("太郎")});
        const QString path = dir.filePath(HistoryStore::fileName());
        QFile(path + QStringLiteral(".1.bak")).open(QIODevice::WriteOnly); // taken already
        QByteArray bytes;
        if (damage == "cut") {
            {
                StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
                for (qint16 k = 0; k < 200; ++k)
                    r.answerJudged(answerOf(1, k, false, on(kMonday)));
            }
            bytes = readAll(path);
            QVERIFY(bytes.size() > 8192);
            // a disk that lost the end of the file
            bytes.truncate(bytes.size() / 2);
        } else {
            bytes = QByteArray("これはデータベースではありません").repeated(200);
        }
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        Told told;
        {
            StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
            told.attach(r);
            r.answerJudged(answerOf(1, 7, false, on(kMonday)));
            r.answerJudged(answerOf(1, 8, false, on(kMonday)));
            QCOMPARE(told.texts.size(), 1);
            QVERIFY2(told.texts[0].contains(QStringLiteral(".2.bak")), qPrintable(told.texts[0]));
            QCOMPARE(readAll(path + QStringLiteral(".2.bak")), bytes);
            QCOMPARE(r.answers(1).size(), size_t(2));
        }
        QCOMPARE(queryOne(path, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // Another program holds the database: told once, nothing recorded, nothing moved.
    void lockedTellsOnce()
    {
        QTemporaryDir dir;
        PlayerTable t = tableOf({QStringLiteral("太郎")});
        const QString path = dir.filePath(HistoryStore::fileName());
        {
            HistoryStore s;
            QVERIFY(s.open(path).ready);
        }
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        Told told;
        StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
        told.attach(r);
        r.answerJudged(answerOf(1, 1, false, on(kMonday)));
        r.answerJudged(answerOf(1, 2, false, on(kMonday)));
        QCOMPARE(told.texts.size(), 1);
        QVERIFY(told.texts[0].contains(QStringLiteral("他のプログラムが使用中")));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QVERIFY(!QFile::exists(path + QStringLiteral(".1.bak")));
    }

    // A second record on the same folder, as a second copy of the program would open it,
    // cannot reach the file while the first one has it.
    void secondCopyKeptOut()
    {
        QTemporaryDir dir;
        PlayerTable t = tableOf({QStringLiteral("太郎")});
        StudyRecord first(t, Edition::Y2000, dir.path(), [] { return kMonday; });
        first.answerJudged(answerOf(1, 1, false, on(kMonday)));
        Told told;
        StudyRecord second(t, Edition::Y2000, dir.path(), [] { return kMonday; });
        told.attach(second);
        second.answerJudged(answerOf(1, 2, false, on(kMonday)));
        QCOMPARE(told.texts.size(), 1);
        QVERIFY(told.texts[0].contains(QStringLiteral("他のプログラムが使用中")));
        QVERIFY(second.answers(1).empty());
        first.answerJudged(answerOf(1, 3, true, on(kMonday)));
        QCOMPARE(first.answers(1).size(), size_t(2));
    }

    // The export's bytes: the mark, the header, quoting, CR LF.
    void csvBytes()
    {
        HistoryStore::Answer a;
        a.at = QDateTime(kMonday, QTime(9, 5, 7));
        a.kind = 0;
        a.question = QStringLiteral("現金\"50,000\"を\n預けた");
        a.expected = QStringLiteral("借方：当座預金 50,000／貸方：現金 50,000");
        a.typed = QStringLiteral("借方：当座預金 5,000／貸方：現金 50,000");
        a.correct = false;
        a.verdict = QStringLiteral("不正解");
        a.seconds = 12;
        a.mode = StudyMode::SpacedReview;
        const QByteArray expected =
            QByteArray("\xEF\xBB\xBF") +
            QStringLiteral(
                "日時,版,プレイヤー,問題番号,分野,出題,正誤,判定,秒数,問題文,正解,解答\r\n"
                "2026-12-14 09:05:07,2000年基準,\"山田,一\",1,%1,今日の復習,不正解,"
                "不正解,12,\"現金\"\"50,000\"\"を\n預けた\",\"借方：当座預金 "
                "50,000／貸方：現金 50,000\",\"借方：当座預金 5,000／貸方：現金 "
                "50,000\"\r\n")
                .arg(topicName(kindInfo(Edition::Y2000, 0).topic))
                .toUtf8();
        QCOMPARE(historyCsv(QStringLiteral("山田,一"), {a}), expected);
        QCOMPARE(historyCsv(QStringLiteral("空"), {}),
                 QByteArray("\xEF\xBB\xBF") +
                     QStringLiteral("日時,版,プレイヤー,問題番号,分野,出題,正誤,判定,秒数,"
                                    "問題文,正解,解答\r\n")
                         .toUtf8());
    }
};

QTEST_GUILESS_MAIN(tst_recordStore)
#include "tst_recordStore.moc"

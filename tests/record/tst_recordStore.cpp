#include "quest/kinds.h"
#include "record/csvExport.h"
#include "record/historyStore.h"
#include "record/playerMatch.h"
#include "record/ranking.h"
#include "record/recordCarry.h"
#include "record/reviewSchedule.h"
#include "record/studyRecord.h"
#include "recordTesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

#include <sqlite3.h>

#include <algorithm>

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
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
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
                 QStringLiteral("answers checks players problem_cells problems schedule sets "
                                "whole_exams"));
        QCOMPARE(queryOne(path, "PRAGMA user_version"),
                 QString::number(HistoryStore::kSchemaVersion));
        // opened again, nothing is migrated twice
        HistoryStore again;
        QVERIFY(again.open(path).ready);
        QCOMPARE(again.players(Edition::Y2000).size(), size_t(1));
    }

    // Folders named in Japanese, with a blank (a student's 「簿記 練習」, a profile named in
    // Japanese) and with a letter outside the code page of Japanese Windows: the record
    // is made under exactly that name and read back.
    void namedInJapanese_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("簿記 練習") << QStringLiteral("簿記 練習");
        QTest::newRow("a profile") << QStringLiteral("山田 太郎/AppData/Roaming/Tomeril");
        QTest::newRow("outside code page 932") << QStringLiteral("𠮷野 練習");
    }
    void namedInJapanese()
    {
        QFETCH(QString, folder);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(folder));
        const QString path = QDir(dir.filePath(folder)).filePath(HistoryStore::fileName());
        {
            HistoryStore s;
            const HistoryStore::OpenOutcome o = s.open(path);
            QVERIFY(o.ready);
            QCOMPARE(int(o.fault), int(HistoryStore::Fault::None));
            QVERIFY(s.addPlayer(Edition::Y2000, QStringLiteral("佐藤"), 1, on(kMonday)));
        }
        QCOMPARE(QDir(dir.filePath(folder)).entryList(QDir::Files),
                 QStringList{HistoryStore::fileName()});
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{folder.section(QLatin1Char('/'), 0, 0)});
        HistoryStore again;
        QVERIFY(again.open(path).ready);
        QCOMPARE(again.players(Edition::Y2000).size(), size_t(1));
    }

    // The record beside a program whose folder can no longer be written, carried to the
    // user's folder: copied whole (its players and answers read back there), never over a
    // record already there, and not at all when it is no database or another program is
    // writing it, which leaves nothing behind. The record itself is only read.
    void carriedToTheUsersFolder_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("reason");
        QTest::newRow("nothing there") << "none" << int(RecordCarry::Result::Nothing) << "";
        QTest::newRow("a record") << "record" << int(RecordCarry::Result::Carried) << "";
        QTest::newRow("one already in the user's folder")
            << "both" << int(RecordCarry::Result::Apart) << "";
        QTest::newRow("not a database")
            << "garbage" << int(RecordCarry::Result::Failed) << "ファイルが壊れています";
        QTest::newRow("another program writing")
            << "busy" << int(RecordCarry::Result::Failed) << "他のプログラムが使用中です";
    }
    void carriedToTheUsersFolder()
    {
        QFETCH(QString, setup);
        QFETCH(int, result);
        QFETCH(QString, reason);
        QTemporaryDir program, user;
        const QString from = program.filePath(HistoryStore::fileName());
        const QString to =
            QDir(user.filePath(QStringLiteral("Tomeril"))).filePath(HistoryStore::fileName());
        if (setup == "garbage") {
            QFile f(from);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, 'x'));
        } else if (setup != "none") {
            HistoryStore s;
            QVERIFY(s.open(from).ready);
            const std::optional<qint64> id =
                s.addPlayer(Edition::Y2000, QStringLiteral("佐藤"), 1, on(kMonday));
            QVERIFY(id);
            QVERIFY(s.addAnswer(*id, answerOf(1, 7, false, on(kMonday))));
        }
        QByteArray already;
        if (setup == "both") {
            QVERIFY(QDir().mkpath(QFileInfo(to).path()));
            HistoryStore s;
            QVERIFY(s.open(to).ready);
            s.close();
            already = readAll(to);
        }
        sqlite3 *writer = nullptr;
        if (setup == "busy") {
            QCOMPARE(sqlite3_open(from.toUtf8().constData(), &writer), SQLITE_OK);
            QCOMPARE(sqlite3_exec(writer,
                                  "BEGIN EXCLUSIVE; INSERT INTO players (edition, name, "
                                  "created) VALUES (0, 'x', 'y');",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
        }
        const QByteArray before = readAll(from);
        const RecordCarry c = carryRecord(from, to);
        sqlite3_close(writer);
        QCOMPARE(int(c.result), result);
        QCOMPARE(c.reason, reason);
        QCOMPARE(readAll(from), before);
        const QString told = recordCarryText(c, from, to);
        QCOMPARE(told.isEmpty(), setup == "none");
        if (!told.isEmpty())
            QVERIFY2(told.contains(QDir::toNativeSeparators(from)) &&
                         told.contains(QDir::toNativeSeparators(to)),
                     qPrintable(told));
        if (setup == "both") {
            QCOMPARE(readAll(to), already);
        } else if (setup == "record") {
            HistoryStore s;
            QVERIFY(s.open(to).ready);
            const std::vector<HistoryStore::Player> players = s.players(Edition::Y2000);
            QCOMPARE(players.size(), size_t(1));
            QCOMPARE(players[0].name, QStringLiteral("佐藤"));
            QCOMPARE(s.answers(players[0].id).size(), size_t(1));
            QCOMPARE(s.answers(players[0].id)[0].kind, qint16(7));
        } else {
            QVERIFY(!QFileInfo::exists(to));
        }
        QCOMPARE(QDir(QFileInfo(to).path()).entryList(QDir::Files),
                 setup == "both" || setup == "record" ? QStringList{HistoryStore::fileName()}
                                                      : QStringList());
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
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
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
        // the file replaced outside the program: the same names, other records (fewer
        // answers than stored: no run of these players can have led to them)
        PlayerTable other = t;
        for (int row = 1; row <= 4; ++row)
            other.PData[row][2] -= 5;
        other.PData[3][2] += 5; // 次郎 as he was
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
            // nothing goes before the player file without them is saved
            QCOMPARE(queryOne(path, "SELECT count(*) FROM answers"), QStringLiteral("2"));
            t.PInfo[1] = t.PInfo[2];
            for (int c = 0; c < 12; ++c)
                t.PData[1][c] = t.PData[2][c];
            t.PCount = 1;
            r.playersSaved();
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
        QTest::addColumn<QString>("said");
        const QString broken = QStringLiteral("壊れていた");
        QTest::newRow("not SQLite") << QByteArray("pdata?") << broken;
        QTest::newRow("cut short") << QByteArray("cut") << broken;
        QTest::newRow("another program's database")
            << QByteArray("foreign") << QStringLiteral("別のデータベース");
        QTest::newRow("a file of ours without its tables")
            << QByteArray("tables gone") << QStringLiteral("別のデータベース");
    }
    void brokenMovedAside()
    {
        QFETCH(QByteArray, damage);
        QFETCH(QString, said);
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
        } else if (damage == "foreign" || damage == "tables gone") {
            const QString other = dir.filePath(QStringLiteral("other.sqlite3"));
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(other).constData(), &db), SQLITE_OK);
            const char *sql = damage == "foreign"
                                  ? "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
                                    "INSERT INTO notes (body) VALUES ('買い物');"
                                  : "CREATE TABLE players (id INTEGER PRIMARY KEY);"
                                    "PRAGMA user_version=1";
            QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
            bytes = readAll(other);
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
            QVERIFY2(told.texts[0].contains(QStringLiteral(".2.bak")) &&
                         told.texts[0].contains(said),
                     qPrintable(told.texts[0]));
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
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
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

    // Both editions at once on one folder (each copy holding its own player file): each
    // keeps its answers, in turn, and neither is told anything.
    void bothEditionsSideBySide()
    {
        QTemporaryDir dir;
        PlayerTable seed = tableOf({QStringLiteral("太郎")});
        PlayerTable current = tableOf({QStringLiteral("太郎")}, 500);
        Told told;
        StudyRecord first(seed, Edition::Y2000, dir.path(), [] { return kMonday; });
        StudyRecord second(current, Edition::Current, dir.path(), [] { return kMonday; });
        told.attach(first);
        told.attach(second);
        for (qint16 k = 0; k < 5; ++k) {
            first.answerJudged(answerOf(1, k, false, on(kMonday)));
            second.answerJudged(answerOf(1, qint16(k + 20), true, on(kMonday)));
        }
        first.playersSaved();
        second.playersSaved();
        QCOMPARE(told.texts, QStringList());
        QCOMPARE(first.answers(1).size(), size_t(5));
        QCOMPARE(second.answers(1).size(), size_t(5));
        QCOMPARE(second.answers(1)[0].kind, qint16(20));
    }

    // The rule that finds the stored players among the rows read at start-up. A player is
    // written "name/right/wrong" (the totals of columns 2 and 3; the other running totals
    // follow them) with "@row" for the row it was stored at; `found` gives, per row, the
    // stored player it is (1-based, 0: nobody), `apart` the stored players kept apart.
    void identityRule_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<int>>("found");
        QTest::addColumn<QList<int>>("apart");
        const QStringList two = {"佐藤/5/2@1", "鈴木/3/1@2"};
        QTest::newRow("as stored")
            << two << QStringList{"佐藤/5/2", "鈴木/3/1"} << QList<int>{1, 2} << QList<int>{};
        QTest::newRow("a run the record missed: grown")
            << two << QStringList{"佐藤/9/4", "鈴木/3/1"} << QList<int>{1, 2} << QList<int>{};
        QTest::newRow("rows swapped outside")
            << two << QStringList{"鈴木/3/1", "佐藤/5/2"} << QList<int>{2, 1} << QList<int>{};
        QTest::newRow("a row deleted outside")
            << two << QStringList{"鈴木/3/1"} << QList<int>{2} << QList<int>{};
        QTest::newRow("renamed outside: a player of its own")
            << two << QStringList{"佐藤/5/2", "Suzuki/3/1"} << QList<int>{1, 0} << QList<int>{};
        QTest::newRow("fewer answers than stored: somebody else")
            << two << QStringList{"佐藤/4/2", "鈴木/3/1"} << QList<int>{0, 2} << QList<int>{};
        QTest::newRow("a new player of a known name, nothing counted")
            << QStringList{"佐藤/5/2@1"} << QStringList{"佐藤/5/2", "佐藤/0/0"} << QList<int>{1, 0}
            << QList<int>{};
        QTest::newRow("grown, and a second row of the name that could be it too")
            << QStringList{"佐藤/5/2@1"} << QStringList{"佐藤/6/2", "佐藤/7/3"} << QList<int>{0, 0}
            << QList<int>{1};
        QTest::newRow("two alike, both at their rows")
            << QStringList{"佐藤/5/2@1", "佐藤/5/2@3"}
            << QStringList{"佐藤/5/2", "鈴木/0/0", "佐藤/5/2"} << QList<int>{1, 0, 2}
            << QList<int>{};
        QTest::newRow("two alike, the first deleted outside")
            << QStringList{"佐藤/5/2@1", "佐藤/5/2@2"} << QStringList{"佐藤/5/2"} << QList<int>{0}
            << QList<int>{1, 2};
        QTest::newRow("a row doubled outside: the copy is new")
            << QStringList{"佐藤/5/2@1"} << QStringList{"佐藤/5/2", "佐藤/5/2"} << QList<int>{1, 0}
            << QList<int>{};
        QTest::newRow("a row doubled outside, the first deleted: its copy elsewhere")
            << QStringList{"佐藤/5/2@2"} << QStringList{"佐藤/5/2", "鈴木/1/1", "佐藤/5/2"}
            << QList<int>{0, 0, 0} << QList<int>{1};
        QTest::newRow("alike and grown: the one alike, the other grown")
            << QStringList{"佐藤/5/2@1", "佐藤/3/1@2"} << QStringList{"佐藤/5/2", "佐藤/4/1"}
            << QList<int>{1, 2} << QList<int>{};
        QTest::newRow("a player no longer in the file is nobody's")
            << QStringList{"佐藤/5/2@0"} << QStringList{"佐藤/9/9"} << QList<int>{0}
            << QList<int>{};
    }
    void identityRule()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, found);
        QFETCH(QList<int>, apart);
        const auto fill = [](const QString &row, QString *name, std::array<qint32, 12> &c) {
            const QStringList f = row.split(u'@')[0].split(u'/');
            *name = f[0];
            c = {};
            c[0] = f[1].toInt();
            c[1] = f[2].toInt();
            for (size_t i = 2; i < 12; ++i)
                c[i] = (i % 2 == 0 ? f[1] : f[2]).toInt() * qint32(i);
        };
        std::vector<HistoryStore::Player> players;
        for (qsizetype i = 0; i < stored.size(); ++i) {
            HistoryStore::Player p;
            p.id = 100 + i + 1;
            fill(stored[i], &p.name, p.counters);
            p.lastDay = QStringLiteral("2026/12/14");
            p.row = stored[i].split(u'@')[1].toInt();
            p.saved = p.row > 0;
            players.push_back(p);
        }
        PlayerTable t;
        t.PCount = quint8(rows.size());
        for (int r = 1; r <= rows.size(); ++r) {
            std::array<qint32, 12> c{};
            fill(rows[r - 1], &t.PInfo[size_t(r)].Name, c);
            // the date is not asked to grow: the clock may have come back since
            t.PInfo[size_t(r)].LastDay = QStringLiteral("2026/12/01");
            for (size_t i = 0; i < 12; ++i)
                t.PData[r][i] = c[i];
        }
        // an exact match needs the date as stored
        for (int r = 1; r <= rows.size(); ++r) {
            for (const HistoryStore::Player &p : players) {
                if (p.name == t.PInfo[size_t(r)].Name &&
                    std::equal(p.counters.begin(), p.counters.end(), t.PData[r]))
                    t.PInfo[size_t(r)].LastDay = p.lastDay;
            }
        }
        const PlayerMatch m = matchPlayers(t, players);
        QList<int> gotFound;
        for (int r = 1; r <= rows.size(); ++r)
            gotFound << (m.ids[size_t(r)] == 0 ? 0 : int(m.ids[size_t(r)] - 100));
        QCOMPARE(gotFound, found);
        QList<int> gotApart;
        for (qint64 id : m.ambiguous)
            gotApart << int(id - 100);
        std::sort(gotApart.begin(), gotApart.end());
        QCOMPARE(gotApart, apart);
    }

    // A history kept apart is offered, and attached to the chosen player on request.
    void attachKeptApart()
    {
        QTemporaryDir dir;
        PlayerTable t = tableOf({QStringLiteral("太郎"), QStringLiteral("花子")});
        {
            StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
            r.answerJudged(answerOf(1, 1, false, on(kMonday)));
            r.answerJudged(answerOf(1, 2, false, on(kMonday)));
            r.playersSaved();
        }
        // a run the record missed, and a second 太郎 who has counted more: which one is he?
        t.PCount = 3;
        t.PInfo[3] = t.PInfo[1];
        for (int c = 0; c < 12; ++c)
            t.PData[3][c] = t.PData[1][c] + 2;
        t.PData[1][2] += 1;
        StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
        QVERIFY(r.answers(1).empty());
        QVERIFY(r.answers(3).empty());
        const std::vector<StudyRecord::Apart> offered = r.apart();
        QCOMPARE(offered.size(), size_t(1));
        QCOMPARE(offered[0].name, QStringLiteral("太郎"));
        QCOMPARE(offered[0].answers, 2);
        r.answerJudged(answerOf(3, 9, true, on(kMonday)));
        QVERIFY(r.attach(offered[0].id, 3));
        QCOMPARE(r.answers(3).size(), size_t(3));
        QCOMPARE(r.dueKinds(3), std::vector<qint16>{});
        QVERIFY(r.apart().empty());
        QVERIFY(r.answers(1).empty());
    }

    // A deletion takes effect with the saved player file: ended before the file was saved,
    // the player comes back with their history; saved, and the record not told before the
    // end, the deletion is made at the next start.
    void deletionWithTheSavedFile_data()
    {
        QTest::addColumn<bool>("withHistory");
        QTest::addColumn<bool>("fileSaved");
        QTest::newRow("history deleted, file not saved") << true << false;
        QTest::newRow("history kept, file not saved") << false << false;
        QTest::newRow("history deleted, file saved") << true << true;
        QTest::newRow("history kept, file saved") << false << true;
    }
    void deletionWithTheSavedFile()
    {
        QFETCH(bool, withHistory);
        QFETCH(bool, fileSaved);
        QTemporaryDir dir;
        const QString path = dir.filePath(HistoryStore::fileName());
        PlayerTable t = tableOf({QStringLiteral("太郎"), QStringLiteral("花子")});
        {
            StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
            r.answerJudged(answerOf(1, 1, false, on(kMonday)));
            r.answerJudged(answerOf(2, 2, false, on(kMonday)));
            r.playersSaved();
        }
        PlayerTable after = t;
        {
            StudyRecord r(after, Edition::Y2000, dir.path(), [] { return kMonday; });
            QVERIFY(r.hasHistory(1));
            r.playerDeleted(1, withHistory);
            after.PInfo[1] = after.PInfo[2];
            for (int c = 0; c < 12; ++c)
                after.PData[1][c] = after.PData[2][c];
            after.PCount = 1;
            QCOMPARE(r.answers(1)[0].kind, qint16(2));
            // the run ends here (killed), the player file saved or not
        }
        StudyRecord r(fileSaved ? after : t, Edition::Y2000, dir.path(), [] { return kMonday; });
        if (fileSaved) {
            QCOMPARE(r.answers(1)[0].kind, qint16(2));
            QCOMPARE(int(r.apart().size()), withHistory ? 0 : 1);
            QCOMPARE(queryOne(path, "SELECT count(*) FROM answers"),
                     QString::number(withHistory ? 1 : 2));
        } else {
            QCOMPARE(r.answers(1).size(), size_t(1));
            QCOMPARE(r.answers(1)[0].kind, qint16(1));
            QCOMPARE(r.answers(2)[0].kind, qint16(2));
            r.playersSaved();
            QCOMPARE(queryOne(path, "SELECT count(*) FROM players WHERE leaving <> 0"),
                     QStringLiteral("0"));
        }
    }

    // A finished set is kept whole or not at all: its answers wait for it, and a set that
    // cannot be written takes them with it.
    void examSetOneTransaction_data()
    {
        QTest::addColumn<bool>("setFails");
        QTest::addColumn<bool>("wholeExam"); // the set is 第1問 of a whole exam
        QTest::newRow("kept whole") << false << false;
        QTest::newRow("the set's write fails: nothing of it") << true << false;
        QTest::newRow("第1問 of a whole exam, kept at its end") << false << true;
    }
    void examSetOneTransaction()
    {
        QFETCH(bool, setFails);
        QFETCH(bool, wholeExam);
        QTemporaryDir dir;
        const QString path = dir.filePath(HistoryStore::fileName());
        PlayerTable t = tableOf({QStringLiteral("太郎")});
        StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
        r.answerJudged(answerOf(1, 40, false, on(kMonday, 9)));
        if (setFails) {
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
            QCOMPARE(sqlite3_exec(db,
                                  "CREATE TRIGGER no_sets BEFORE INSERT ON sets BEGIN "
                                  "SELECT RAISE(ABORT, 'disk'); END",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(db);
        }
        FinishedSet s;
        s.started = on(kMonday, 10);
        s.playerRow = 1;
        for (qint16 k = 0; k < 15; ++k) {
            r.answerJudged(answerOf(1, k, k % 3 == 0, on(kMonday, 10), StudyMode::ExamSet));
            s.items.push_back({k, k % 3 == 0});
        }
        s.score = 15;
        // nothing of the set before it is finished
        QCOMPARE(queryOne(path, "SELECT count(*) FROM answers"), QStringLiteral("1"));
        if (wholeExam) {
            FinishedWholeExam e;
            e.playerRow = 1;
            r.wholeExamFinished(e);
        } else {
            r.setFinished(s);
        }
        QCOMPARE(queryOne(path, "SELECT count(*) FROM answers"),
                 QString::number(setFails ? 1 : 16));
        QCOMPARE(queryOne(path, "SELECT count(*) FROM sets"),
                 QString::number(setFails || wholeExam ? 0 : 1));
        QCOMPARE(queryOne(path, "SELECT count(*) FROM schedule"),
                 QString::number(setFails ? 1 : 11));
    }

    // A finished problem of 第2問 or 第3問 is kept with its cells, read back whole, and goes
    // with the player's history.
    void problemKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(HistoryStore::fileName());
        PlayerTable t = tableOf({QStringLiteral("太郎")});
        FinishedProblem p;
        p.started = on(kMonday, 14);
        p.edition = Edition::Current;
        p.playerRow = 1;
        p.part = 3;
        p.form = QStringLiteral("精算表");
        p.items = QStringList{QStringLiteral("貸倒引当金の設定"), QStringLiteral("減価償却")};
        p.limitSeconds = 1800;
        p.usedSeconds = 1234;
        p.score = 31;
        p.maxScore = 35;
        p.cells = {{QStringLiteral("売掛金 貸借対照表 借方"), 3, true, 12},
                   {QStringLiteral("減価償却費 損益計算書 借方"), 4, false, 0}};
        {
            StudyRecord r(t, Edition::Current, dir.path(), [] { return kMonday; });
            r.problemFinished(p);
            r.playersSaved();
        }
        StudyRecord r(t, Edition::Current, dir.path(), [] { return kMonday; });
        const std::vector<FinishedProblem> got = r.problems(1);
        QCOMPARE(got.size(), size_t(1));
        QCOMPARE(got[0].started, p.started);
        QCOMPARE(int(got[0].edition), int(Edition::Current));
        QCOMPARE(got[0].part, 3);
        QCOMPARE(got[0].form, p.form);
        QCOMPARE(got[0].items, p.items);
        QCOMPARE(got[0].limitSeconds, 1800);
        QCOMPARE(got[0].usedSeconds, 1234);
        QCOMPARE(got[0].score, 31);
        QCOMPARE(got[0].maxScore, 35);
        QCOMPARE(got[0].cells.size(), size_t(2));
        QCOMPARE(got[0].cells[1].name, p.cells[1].name);
        QCOMPARE(got[0].cells[1].points, 4);
        QCOMPARE(got[0].cells[1].correct, false);
        QCOMPARE(got[0].cells[0].kind, qint16(12));
        QVERIFY(r.hasHistory(1));
        r.playerDeleted(1, true);
        t.PCount = 0;
        r.playersSaved();
        QCOMPARE(queryOne(path, "SELECT count(*) FROM problem_cells"), QStringLiteral("0"));
    }

    // A whole exam is kept with each question's score and its forms, read back in the order
    // taken, and goes with the player's history.
    void wholeExamKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(HistoryStore::fileName());
        PlayerTable t = tableOf({QStringLiteral("太郎")});
        FinishedWholeExam later;
        later.started = on(kMonday, 16);
        later.playerRow = 1;
        later.limitSeconds = 3600;
        later.usedSeconds = 3412;
        later.scores = {42, 14, 29};
        later.total = 85;
        later.booksForms = {QStringLiteral("商品有高帳"), QStringLiteral("伝票")};
        later.closingForm = QStringLiteral("財務諸表");
        FinishedWholeExam earlier = later;
        earlier.started = on(kMonday, 9);
        earlier.scores = {30, 10, 20};
        earlier.total = 60;
        {
            StudyRecord r(t, Edition::Current, dir.path(), [] { return kMonday; });
            r.wholeExamFinished(later);
            r.wholeExamFinished(earlier);
            r.playersSaved();
        }
        StudyRecord r(t, Edition::Current, dir.path(), [] { return kMonday; });
        const std::vector<FinishedWholeExam> got = r.wholeExams(1);
        QCOMPARE(got.size(), size_t(2));
        QCOMPARE(got[0].total, 60);
        QCOMPARE(got[1].started, later.started);
        QCOMPARE(got[1].scores, later.scores);
        QCOMPARE(got[1].total, 85);
        QCOMPARE(got[1].limitSeconds, 3600);
        QCOMPARE(got[1].usedSeconds, 3412);
        QCOMPARE(got[1].booksForms, later.booksForms);
        QCOMPARE(got[1].closingForm, later.closingForm);
        QVERIFY(r.hasHistory(1));
        r.playerDeleted(1, true);
        t.PCount = 0;
        r.playersSaved();
        QCOMPARE(queryOne(path, "SELECT count(*) FROM whole_exams"), QStringLiteral("0"));
    }

    // A file of the first schema is led to the current one, what it kept still reached.
    void migratedFromFirstSchema()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(HistoryStore::fileName());
        PlayerTable t = tableOf({QStringLiteral("太郎")});
        {
            StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
            r.answerJudged(answerOf(1, 1, false, on(kMonday)));
            r.playersSaved();
        }
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db,
                              "DROP INDEX answers_by_kind; DROP INDEX answers_by_day; "
                              "DROP INDEX sets_by_player; DROP TABLE checks; "
                              "DROP TABLE whole_exams; DROP TABLE problem_cells; "
                              "DROP TABLE problems; ALTER TABLE players DROP COLUMN leaving; "
                              "PRAGMA user_version=1",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
        StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
        QCOMPARE(r.answers(1).size(), size_t(1));
        QCOMPARE(queryOne(path, "PRAGMA user_version"),
                 QString::number(HistoryStore::kSchemaVersion));
    }

    // A file of the version before the weak-points indexes: choosing a player opens it at
    // once and its indexes are built on the record's thread, before the reads that need
    // them. Another connection's read lock keeps the migration from committing meanwhile:
    // an open that built them itself would wait on it and fail.
    void olderIndexesBuiltOnTheRecordsThread()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(HistoryStore::fileName());
        PlayerTable t = tableOf({QStringLiteral("太郎")});
        {
            StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
            for (qint16 k = 0; k < 30; ++k)
                r.answerJudged(answerOf(1, k % 6, k % 3 == 0, on(kMonday)));
            r.playersSaved();
        }
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db,
                              "DROP INDEX answers_by_kind; DROP INDEX answers_by_day; "
                              "DROP INDEX sets_by_player; DROP TABLE checks; "
                              "PRAGMA user_version=3; BEGIN; SELECT count(*) FROM answers",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);

        Told told;
        StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday.addDays(1); });
        told.attach(r);
        r.prepare();
        QVERIFY(r.available());
        QVERIFY(r.checking());
        bool done = false;
        WeakPoints w;
        r.readWeakPoints(1, [&](const WeakPoints &read) {
            w = read;
            done = true;
        });
        QCOMPARE(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        QTRY_VERIFY(done);
        QVERIFY(w.read);
        QCOMPARE(w.answers, qint64(30));
        QVERIFY(!r.checking());
        QVERIFY2(told.texts.isEmpty(), qPrintable(told.texts.join(u'\n')));
        QCOMPARE(queryOne(path, "PRAGMA user_version"),
                 QString::number(HistoryStore::kSchemaVersion));
        QCOMPARE(queryOne(path, "SELECT count(*) FROM sqlite_schema WHERE name IN "
                                "('answers_by_kind', 'answers_by_day', 'sets_by_player')"),
                 QStringLiteral("3"));
        QCOMPARE(queryOne(path, "SELECT max(day) FROM checks"),
                 kMonday.addDays(1).toString(Qt::ISODate));
        // and the answers go on
        r.answerJudged(answerOf(1, 9, false, on(kMonday.addDays(1))));
        QCOMPARE(r.answers(1).size(), size_t(31));
    }

    // The clock run ahead and come back: a wrong answer given while it was 100 days ahead
    // is due the day after the day it came back to, not 100 days later.
    void clockComeBack()
    {
        QTemporaryDir dir;
        PlayerTable t = tableOf({QStringLiteral("山田")});
        QDate today = kMonday.addDays(100);
        StudyRecord r(t, Edition::Y2000, dir.path(), [&today] { return today; });
        r.answerJudged(answerOf(1, 5, false, on(today)));
        r.answerJudged(answerOf(1, 6, false, on(today)));
        today = kMonday;
        QVERIFY(r.dueKinds(1).empty());
        today = kMonday.addDays(1);
        QCOMPARE(r.dueKinds(1), (std::vector<qint16>{5, 6}));
        // answered right that day, it moves on from that day
        r.answerJudged(answerOf(1, 5, true, on(today), StudyMode::SpacedReview));
        QCOMPARE(queryOne(dir.filePath(HistoryStore::fileName()),
                          "SELECT due FROM schedule WHERE kind = 5"),
                 today.addDays(3).toString(Qt::ISODate));
    }

    // The weak-points screen's figures, summed by the database, are those of the answers
    // themselves: a history of both editions over 60 days, a few from a clock set ahead,
    // summed again here from every stored answer.
    void weakPointsFromSums()
    {
        QTemporaryDir dir;
        PlayerTable t = tableOf({QStringLiteral("太郎"), QStringLiteral("花子")});
        const QDate today = kMonday;
        QRandomGenerator rnd(40);
        struct Given
        {
            qint16 kind;
            bool correct;
            QDateTime at;
        };
        std::vector<Given> given;
        for (const Edition e : {Edition::Y2000, Edition::Current}) {
            StudyRecord r(t, e, dir.path(), [today] { return today; });
            for (int i = 0; i < 400; ++i) {
                // oldest first, some days skipped, the last three a day ahead of today
                const QDate d = today.addDays(i < 397 ? -59 + i / 7 : 1);
                const QDateTime at(d, QTime(8 + i % 10, i % 60));
                const auto kind = qint16(rnd.bounded(12) * 3);
                const bool correct = rnd.bounded(3) != 0;
                if (e == Edition::Current) {
                    // the same player's row in the other edition
                    r.answerJudged(answerOf(1, qint16(kind + 1), false, at));
                    continue;
                }
                r.answerJudged(answerOf(1, kind, correct, at));
                given.push_back({kind, correct, at});
                // another player
                if (i % 4 == 0)
                    r.answerJudged(answerOf(2, kind, !correct, at));
            }
            r.playersSaved();
        }
        StudyRecord r(t, Edition::Y2000, dir.path(), [today] { return today; });
        const WeakPoints w = r.weakPoints(1);
        QVERIFY(w.read);
        QCOMPARE(w.answers, qint64(given.size()));

        std::map<Topic, ranking::TopicStat> topics;
        std::map<qint16, const Given *> latest;
        std::map<QDate, std::pair<int, int>> days;
        for (const Given &g : given) {
            ranking::TopicStat &s = topics[kindInfo(Edition::Y2000, g.kind).topic];
            const QDate d = g.at.date();
            const bool recent = d >= today.addDays(-29) && d <= today;
            s.total += 1;
            s.right += g.correct;
            s.recentTotal += recent;
            s.recentRight += recent && g.correct;
            s.lastSeen = std::max(s.lastSeen, d);
            latest[g.kind] = &g;
            if (recent)
                (g.correct ? days[d].first : days[d].second) += 1;
        }
        QCOMPARE(w.topics.size(), topics.size());
        for (size_t i = 0; i < w.topics.size(); ++i) {
            const ranking::TopicStat &got = w.topics[i];
            const ranking::TopicStat &want = topics[got.topic];
            QCOMPARE(got.total, want.total);
            QCOMPARE(got.right, want.right);
            QCOMPARE(got.recentTotal, want.recentTotal);
            QCOMPARE(got.recentRight, want.recentRight);
            QCOMPARE(got.lastSeen, want.lastSeen);
            if (i > 0) {
                const ranking::TopicStat &before = w.topics[i - 1];
                QVERIFY(ranking::rate(before.recentRight, before.recentTotal) <=
                        ranking::rate(got.recentRight, got.recentTotal));
            }
        }
        std::vector<std::pair<QDateTime, qint16>> wrong;
        for (const auto &[k, g] : latest) {
            if (!g->correct)
                wrong.emplace_back(g->at, k);
        }
        std::stable_sort(wrong.begin(), wrong.end(),
                         [](const auto &a, const auto &b) { return a.first > b.first; });
        QCOMPARE(w.wrong.size(), wrong.size());
        for (size_t i = 0; i < wrong.size(); ++i) {
            QCOMPARE(w.wrong[i].kind, wrong[i].second);
            QCOMPARE(w.wrong[i].lastSeen, wrong[i].first.date());
            QCOMPARE(w.wrong[i].question, answerOf(1, wrong[i].second, false, {}).questionText);
        }
        QCOMPARE(w.days.size(), size_t(ranking::kRecentDays));
        QCOMPARE(w.days.back().day, today);
        for (const ranking::Day &d : w.days) {
            QCOMPARE(d.right, days[d.day].first);
            QCOMPARE(d.wrong, days[d.day].second);
        }
    }

    // At equal rates the topic answered more often ranks first; a kind whose latest answer
    // is right is not still wrong, however often it was missed before.
    void rankingOrder()
    {
        const auto tally = [](qint16 kind, int right, int total, bool lastCorrect, const char *at) {
            HistoryStore::KindTally k;
            k.kind = kind;
            k.right = right;
            k.total = total;
            k.lastCorrect = lastCorrect;
            k.lastAt = QString::fromLatin1(at);
            k.lastSeen = QDate::fromString(k.lastAt.left(10), Qt::ISODate);
            return k;
        };
        // kinds 0 and 1 are topics A and B, kind 2 topic C; no recent answers
        const std::vector<HistoryStore::KindTally> kinds = {
            tally(0, 1, 2, false, "2026-12-01T10:00:00"),
            tally(1, 3, 6, false, "2026-12-03T09:00:00"),
            tally(2, 0, 9, true, "2026-12-02T10:00:00"),
        };
        const auto topicOf = [](Edition, qint16 k) { return Topic(k); };
        const std::vector<ranking::TopicStat> r =
            ranking::rankTopics(kinds, Edition::Y2000, topicOf);
        QCOMPARE(r.size(), size_t(3));
        QCOMPARE(r[0].topic, Topic(2)); // 0 %
        QCOMPARE(r[1].topic, Topic(1)); // 50 % of 6
        QCOMPARE(r[2].topic, Topic(0)); // 50 % of 2
        const std::vector<ranking::WrongKind> w = ranking::stillWrong(kinds);
        QCOMPARE(w.size(), size_t(2));
        QCOMPARE(w[0].kind, qint16(1));
        QCOMPARE(w[1].kind, qint16(0));
    }

    // The whole file is checked once a day, fully after a run that did not close it, and a
    // new file not at all; the checks at every open are the header, the version, the tables.
    void checkedOnceADay()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(HistoryStore::fileName());
        using C = HistoryStore::Check;
        const auto dueOn = [&](const QDate &d) {
            HistoryStore s;
            const HistoryStore::OpenOutcome o = s.open(path, d, true);
            if (!o.ready)
                return -1;
            if (o.checkDue != C::None && s.checkWhole(o.checkDue, d) != HistoryStore::Fault::None)
                return -2;
            return int(o.checkDue);
        };
        QCOMPARE(dueOn(kMonday), int(C::None)); // new
        QCOMPARE(dueOn(kMonday), int(C::Quick));
        QCOMPARE(dueOn(kMonday), int(C::None));
        QCOMPARE(dueOn(kMonday.addDays(1)), int(C::Quick));
        // the journal a run leaves when it ends without closing the file
        QFile(path + QStringLiteral("-journal")).open(QIODevice::WriteOnly);
        QCOMPARE(dueOn(kMonday.addDays(1)), int(C::Full));
        QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
        QCOMPARE(dueOn(kMonday.addDays(1)), int(C::None));
        // opened without deferring, the check is made there and then
        HistoryStore s;
        const HistoryStore::OpenOutcome o = s.open(path, kMonday.addDays(2));
        QVERIFY(o.ready);
        QCOMPARE(int(o.checkDue), int(C::None));
        s.close();
        QCOMPARE(dueOn(kMonday.addDays(2)), int(C::None));
    }

    // The grades screen opens the record before any read: on a day whose check is due, the
    // check waits for the first read and goes after it (the read's answer comes while it
    // is still due); a run that reads nothing and ends leaves it to the next open, without
    // running it at the exit.
    void openedForReadingHoldsTheCheck()
    {
        QTemporaryDir dir;
        PlayerTable t = tableOf({QStringLiteral("太郎")});
        const QString path = dir.filePath(HistoryStore::fileName());
        {
            StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
            for (qint16 k = 0; k < 40; ++k)
                r.answerJudged(answerOf(1, k % 8, k % 3 == 0, on(kMonday)));
            r.playersSaved();
        }
        {
            // opened again that day: the file is checked and noted so
            StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
            r.prepare();
            QTRY_VERIFY(!r.checking());
        }
        const QString monday = kMonday.toString(Qt::ISODate);
        QCOMPARE(queryOne(path, "SELECT max(day) FROM checks"), monday);
        const QDate tuesday = kMonday.addDays(1);
        {
            StudyRecord r(t, Edition::Y2000, dir.path(), [tuesday] { return tuesday; });
            r.prepareToRead();
            QVERIFY(r.checking());
            QTest::qWait(50);
            QVERIFY(r.checking());
            r.playersSaved();
            QVERIFY(!r.checking());
        }
        QCOMPARE(queryOne(path, "SELECT max(day) FROM checks"), monday);

        StudyRecord r(t, Edition::Y2000, dir.path(), [tuesday] { return tuesday; });
        r.prepareToRead();
        bool read = false, stillDue = false;
        r.readWeakPoints(1, [&](const WeakPoints &w) {
            read = w.read && w.answers == 40;
            stillDue = r.checking();
        });
        QTRY_VERIFY(read);
        QVERIFY(stillDue);
        QTRY_VERIFY(!r.checking());
        QCOMPARE(queryOne(path, "SELECT max(day) FROM checks"), tuesday.toString(Qt::ISODate));
    }

    // Choosing a recorded player reads in the pages their answers write to, on a day
    // checked already and on one whose check is due: the file is not written (on a checked
    // day not a byte changes), nothing is told, no journal is left, and the answers then
    // go in as ever.
    void preparedForAnswers_data()
    {
        QTest::addColumn<int>("daysLater");
        QTest::newRow("checked today") << 0;
        QTest::newRow("check due") << 1;
    }
    void preparedForAnswers()
    {
        QFETCH(int, daysLater);
        QTemporaryDir dir;
        PlayerTable t = tableOf({QStringLiteral("太郎"), QStringLiteral("花子")});
        const QString path = dir.filePath(HistoryStore::fileName());
        {
            StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
            for (qint16 k = 0; k < 120; ++k)
                r.answerJudged(answerOf(1 + k % 2, k % 40, k % 3 == 0, on(kMonday)));
            r.playersSaved();
        }
        {
            // opened again that day: the file is checked and noted so
            StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
            r.prepare();
            QTRY_VERIFY(!r.checking());
        }
        const QByteArray before = readAll(path);
        const QDate day = kMonday.addDays(daysLater);
        Told told;
        StudyRecord r(t, Edition::Y2000, dir.path(), [day] { return day; });
        told.attach(r);
        r.prepare(2);
        QTRY_VERIFY(!r.checking());
        // a read queued now runs after the pages were read in (one thread, in order)
        bool read = false;
        r.readWeakPoints(2, [&](const WeakPoints &w) { read = w.read; });
        QTRY_VERIFY(read);
        QVERIFY(told.texts.isEmpty());
        if (daysLater == 0)
            QVERIFY(readAll(path) == before);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
        QCOMPARE(r.answers(1).size(), size_t(60));
        r.answerJudged(answerOf(2, 5, false, on(day)));
        const std::vector<HistoryStore::Answer> kept = r.answers(2);
        QCOMPARE(kept.size(), size_t(61));
        QCOMPARE(kept.back().kind, qint16(5));
        QVERIFY(told.texts.isEmpty());
    }

    // A file damaged inside, which only the check of the whole file finds: the open passes,
    // the check (on the record's thread) finds it, the file is moved aside, the user told
    // once, and the answers, which waited for the check, are written to the new one.
    void damagedInsideFoundLater_data()
    {
        QTest::addColumn<bool>("waitForCheck");
        QTest::newRow("answered after the check") << true;
        QTest::newRow("answered while it is due") << false;
    }
    void damagedInsideFoundLater()
    {
        QFETCH(bool, waitForCheck);
        QTemporaryDir dir;
        PlayerTable t = tableOf({QStringLiteral("太郎")});
        const QString path = dir.filePath(HistoryStore::fileName());
        {
            StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
            for (qint16 k = 0; k < 300; ++k)
                r.answerJudged(answerOf(1, k % 40, false, on(kMonday)));
            r.playersSaved();
        }
        QByteArray bytes = readAll(path);
        const qsizetype pages = bytes.size() / 4096;
        QVERIFY(pages > 8);
        // a page of the answers' table, in the middle, overwritten
        for (qsizetype i = 0; i < 4096; ++i)
            bytes[(pages / 2) * 4096 + i] = char(0x5a);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        Told told;
        StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday.addDays(1); });
        told.attach(r);
        r.prepare();
        // the open passed; the check is due, and runs once the event loop turns
        QVERIFY(told.texts.isEmpty());
        QVERIFY(r.checking());
        if (waitForCheck) {
            QTRY_COMPARE(told.texts.size(), 1);
            QVERIFY(!r.checking());
        }
        r.answerJudged(answerOf(1, 7, false, on(kMonday.addDays(1))));
        r.answerJudged(answerOf(1, 8, true, on(kMonday.addDays(1))));
        QVERIFY2(told.texts[0].contains(QStringLiteral(".1.bak")), qPrintable(told.texts[0]));
        QCOMPARE(readAll(path + QStringLiteral(".1.bak")), bytes);
        const std::vector<HistoryStore::Answer> kept = r.answers(1);
        QCOMPARE(kept.size(), size_t(2));
        QCOMPARE(kept[1].kind, qint16(8));
        QCOMPARE(told.texts.size(), 1);
    }

    // The export written as it is read has the bytes of the whole export at once, for
    // texts that need quoting and entries stored with escapes; stopped, it leaves no file.
    void csvStreamed()
    {
        QTemporaryDir dir;
        const QString name = QStringLiteral("山田,\"一\"");
        PlayerTable t = tableOf({name});
        const QString target = dir.filePath(QStringLiteral("out.csv"));
        auto r =
            std::make_unique<StudyRecord>(t, Edition::Y2000, dir.path(), [] { return kMonday; });
        // typed accounts that need quoting, and ones stored with escapes
        const QStringList accounts = {QStringLiteral("現金"), QStringLiteral("現\"金,"),
                                      QStringLiteral("当座\\預金\t"), QStringLiteral("売\n上")};
        const int n = 2100; // more than one progress step
        for (int i = 0; i < n; ++i) {
            JudgedAnswer a =
                answerOf(1, qint16(i % 46), i % 3 == 0, on(kMonday.addDays(i / 500), 8 + i % 12));
            a.typedKstr[1] = accounts[i % accounts.size()];
            a.typedKint[1] = -i;
            r->answerJudged(a);
        }
        const QByteArray whole = historyCsv(name, r->answers(1));
        std::vector<qint64> heard;
        bool finished = false;
        CsvWriteOutcome outcome;
        r->exportCsv(
            1, target, [&](qint64 done, qint64 total) { heard.push_back(done * 10000 + total); },
            [&](const CsvWriteOutcome &o) {
                outcome = o;
                finished = true;
            });
        QTRY_VERIFY(finished);
        QCOMPARE(int(outcome.result), int(CsvWriteOutcome::Result::Written));
        QCOMPARE(readAll(target), whole);
        QVERIFY(!heard.empty());
        QCOMPARE(heard.back(), qint64(n * 10000 + n));

        // stopped at its first progress: nothing at the target, nothing left beside it
        QFile::remove(target);
        r.reset();
        HistoryStore s;
        QVERIFY(s.open(dir.filePath(HistoryStore::fileName())).ready);
        const std::vector<HistoryStore::Player> stored = s.players(Edition::Y2000);
        QCOMPARE(stored.size(), size_t(1));
        qint64 heardAt = 0;
        outcome = writeHistoryCsv(s, stored[0].id, name, target, [&](qint64 done, qint64) {
            heardAt = done;
            return false;
        });
        QCOMPARE(heardAt, qint64(2048));
        QCOMPARE(int(outcome.result), int(CsvWriteOutcome::Result::Stopped));
        QVERIFY(!QFile::exists(target));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("out")),
                 QStringList());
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

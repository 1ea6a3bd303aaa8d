#pragma once

#include "common/edition.h"
#include "common/studyEvents.h"
#include "record/reviewSchedule.h"

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>
#include <vector>

struct sqlite3;

// The study record's file: every judged answer, each player's identity and the review
// schedule, in one SQLite database for both editions. Each answer (and each finished exam
// set or problem, with everything it holds) is committed in a transaction of its own with
// a synchronous rollback journal, so that a crash loses at most what was being written.
// Both editions may run at once: each transaction takes SQLite's ordinary lock, and a
// copy that finds it taken waits a moment (the other's transactions are short).
class HistoryStore
{
public:
    // The schema's version, in PRAGMA user_version; migrations() leads an older file to it.
    static constexpr int kSchemaVersion = 4;
    // The steps up to this version add tables and columns; the later ones build indexes
    // over every answer kept, long for a large history.
    static constexpr int kIndexesFromVersion = 3;
    static QString fileName() { return QStringLiteral("tomeril-history.sqlite3"); }

    HistoryStore() = default;
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;
    ~HistoryStore();

    // What went wrong, as the user is told it.
    enum class Fault {
        None,
        Unreadable, // no permission to read or write the file or its folder
        ReadOnly,   // the file or the disk is read-only
        Locked,     // another program holds the database
        Full,       // the disk is full, or writing failed
        Newer,      // made by a newer version of the program
        Broken,     // not a database, or damaged
        NotOurs,    // a link, or a file of another user: never opened
    };

    // The check of the whole file an open calls for.
    enum class Check {
        None,
        Quick, // the pages and rows (once a day)
        Full,  // also the indexes against their tables (after a run that did not close it)
    };

    struct OpenOutcome
    {
        bool ready = false;
        Fault fault = Fault::None;
        // a broken file was moved here and a new one started
        QString movedAside;
        // what was moved aside was a database, but another program's (another schema)
        bool foreign = false;
        // the whole file still to be checked (only with deferCheck)
        Check checkDue = Check::None;
        // a file of an older version whose indexes are still to be built, by checkWhole
        // (only with deferCheck)
        bool migrationDue = false;
    };
    // Opens (or creates) the database at path; a file that is not SQLite, fails its
    // checks or holds another program's tables is moved aside (path.N.bak) and a new one
    // made in its place. A link or another user's file (or journal) is left alone. The
    // header, the schema's version and its tables are checked at every open, the whole
    // file once a day (the first open on `today`) and after a run that did not close it;
    // with deferCheck that check is left to checkWhole(), which may run on another thread.
    OpenOutcome open(const QString &path, const QDate &today = QDate::currentDate(),
                     bool deferCheck = false);
    // The check an open left due, then the migration it left due; a file that passes is
    // not checked again on `today`.
    Fault checkWhole(Check c, const QDate &today);
    // The open file failed a check: it is closed, moved aside and a new one opened.
    OpenOutcome replaceBroken(const QString &path, const QDate &today);
    void close();
    // Stops a statement running on another thread (a read the user no longer waits for).
    void interrupt();
    // Takes the write lock and makes the journal that the first write of a run otherwise
    // makes (with a sync of the folder), by writing the schema's version again.
    bool prepareWrites();
    // Reads into the page cache what an answer of `player` in edition `e` on `day` writes
    // to (the table's last page, the places of that day and of each kind in the indexes,
    // the player's schedule), and makes once what the first answer of a run would make
    // first (its statements, its entries' text, SQLite's random seed), so that it costs
    // what a later one does. Reads and seeks only: the history's size does not make it
    // longer, and nothing is written.
    void warmFor(qint64 player, Edition e, const QDate &day);
    // Gives back the page cache's memory after a large read.
    void releaseMemory();
    bool isOpen() const { return db_ != nullptr; }
    // The fault of the last failed call.
    Fault lastFault() const { return fault_; }
    int userVersion();

    // One player as the database knows them: the identity and the row of the player file
    // with its contents as they were last saved (to find the row again at the next start).
    struct Player
    {
        qint64 id = 0;
        Edition edition = Edition::Y2000;
        QString name;
        int row = 0; // 0 = no longer in the player file
        QString lastDay;
        std::array<qint32, 12> counters{};
        bool saved = false; // the row's contents are stored (name, LastDay, counters)
        // deleted in a run whose player file was not yet saved: 1 keeps the history
        // apart, 2 deletes it; either happens once the file without the player is saved
        int leaving = 0;
    };
    std::vector<Player> players(Edition e);
    std::optional<qint64> addPlayer(Edition e, const QString &name, int row,
                                    const QDateTime &created);
    // A new identity with the row and contents the player file holds for it now.
    std::optional<qint64> addPlayer(const Player &p, const QDateTime &created);
    // The rows and contents of these players as the player file now holds them, and the
    // deletions that file now holds, all in one transaction. Players not among them keep
    // what was stored (a run may not have recognised them; the next one may).
    bool savePlayers(Edition e, const std::vector<Player> &rows);
    // A deleted player: their answers, sets and schedule with them, or only the link to
    // the player file (their history stays, reachable by no row).
    bool deletePlayer(qint64 id, bool withHistory);
    // A deletion that waits for the saved player file: `leaving` as in Player (0 undoes it).
    bool setLeaving(qint64 id, int leaving);
    // Gives the history of `from` to `to` (kept apart, now recognised), `from` removed.
    bool mergePlayers(qint64 from, qint64 to);
    bool hasHistory(qint64 id);

    // One judged answer and the review schedule it moves, in one transaction.
    bool addAnswer(qint64 player, const JudgedAnswer &a);
    // Answers that belong together, in one transaction.
    bool addAnswers(qint64 player, const std::vector<JudgedAnswer> &answers);
    // A finished set with the answers it judged, in one transaction.
    bool addSet(qint64 player, const FinishedSet &s, const std::vector<JudgedAnswer> &answers = {});
    // A finished problem of 第2問 or 第3問 with its cells, in one transaction.
    bool addProblem(qint64 player, const FinishedProblem &p);
    // The problems of a player, oldest first, with their cells (playerRow and playerName
    // are not kept: the identity is).
    std::vector<FinishedProblem> problems(qint64 player);
    bool addWholeExam(qint64 player, const FinishedWholeExam &e);
    // The whole exams of a player, oldest first (playerRow and playerName left empty).
    std::vector<FinishedWholeExam> wholeExams(qint64 player);

    struct Answer
    {
        QDateTime at;
        Edition edition = Edition::Y2000;
        qint16 kind = 0;
        QString question;
        QString expected; // the entry in words: "現金 50,000 / 売上 50,000"
        QString typed;
        bool correct = false;
        QString verdict;
        int seconds = 0;
        StudyMode mode = StudyMode::Practice;
    };
    // The answers of a player, oldest first.
    std::vector<Answer> answers(qint64 player);

    struct SetScore
    {
        QDateTime started;
        int score = 0;
    };
    std::vector<SetScore> sets(qint64 player);

    // The sums of one kind's answers, as the weak-points screen shows them.
    struct KindTally
    {
        qint16 kind = 0;
        int right = 0;
        int total = 0;
        int recentRight = 0;
        int recentTotal = 0; // answers of the days from..today
        QDate lastSeen;
        // the latest answer
        bool lastCorrect = false;
        QString lastAt; // ISO text, as stored
        QString lastQuestion;
    };
    // Every kind a player answered in edition e, in the order of the kinds; the recent
    // sums over the days from..to. Read from an index, without reading the answers' rows.
    std::vector<KindTally> kindTallies(qint64 player, Edition e, const QDate &from,
                                       const QDate &to);
    struct DayCount
    {
        QDate day;
        int right = 0;
        int total = 0;
    };
    // The answers of each day from..to that has any, oldest first.
    std::vector<DayCount> dayCounts(qint64 player, Edition e, const QDate &from, const QDate &to);

    // One answer's columns as stored, for the export; the texts are valid until the next row.
    struct RawAnswer
    {
        QByteArrayView at;
        Edition edition = Edition::Y2000;
        qint16 kind = 0;
        QByteArrayView question;
        QByteArrayView expected; // the entries as stored (JSON rows)
        QByteArrayView typed;
        bool correct = false;
        QByteArrayView verdict;
        int seconds = 0;
        StudyMode mode = StudyMode::Practice;
    };
    qint64 answerCount(qint64 player);
    // Hands each answer of a player to `row`, oldest first, as it is read; stops when row
    // returns false. False when reading failed or was stopped.
    bool eachAnswer(qint64 player, const std::function<bool(const RawAnswer &)> &row);

    // The kinds due on `day`, longest due first; a due date beyond its interval from `day`
    // (set while the clock ran ahead) counts as that interval from `day`.
    std::vector<qint16> dueKinds(qint64 player, const QDate &day);
    // Brings every due date back within its interval from `day` (the clock came back from
    // a day ahead), so that it stays where it is on the days after.
    bool boundSchedule(const QDate &day);
    std::optional<reviewSchedule::Entry> schedule(qint64 player, qint16 kind);

private:
    bool exec(const char *sql);
    bool ok(int rc);
    bool migrate(int upTo = kSchemaVersion);
    OpenOutcome openFile(const QString &path, const QDate &today, bool deferCheck,
                         bool knownBroken);
    Fault checkFile(bool unclean, const QDate &today, bool deferCheck, Check &due);
    Fault runCheck(Check c);
    bool noteChecked(const QDate &today);
    bool inTransaction(const std::function<bool()> &body);
    bool insertAnswer(qint64 player, const JudgedAnswer &a);
    bool foreignSchema();

    sqlite3 *db_ = nullptr;
    Fault fault_ = Fault::None;
    bool checked_ = false; // the whole file was checked at this open
};

// The entry in words from its stored rows, and the same as UTF-8.
QString entryFromJson(QByteArrayView json);
QByteArray entryTextUtf8(QByteArrayView json);

// The entry of eight rows in words, as the history and its export show it.
QString entryText(const std::array<QString, 8> &kstr, const std::array<qint32, 8> &kint);

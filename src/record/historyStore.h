#pragma once

#include "common/edition.h"
#include "common/studyEvents.h"
#include "record/reviewSchedule.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

struct sqlite3;

// The study record's file: every judged answer, each player's identity and the review
// schedule, in one SQLite database for both editions. Each answer is committed in a
// transaction of its own with a synchronous rollback journal, so that a crash loses at
// most the answer being written.
class HistoryStore
{
public:
    // The schema's version, in PRAGMA user_version; migrations() leads an older file to it.
    static constexpr int kSchemaVersion = 1;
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
    };

    struct OpenOutcome
    {
        bool ready = false;
        Fault fault = Fault::None;
        // a broken file was moved here and a new one started
        QString movedAside;
    };
    // Opens (or creates) the database at path; a file that is not SQLite or fails its
    // integrity check is moved aside (path.N.bak) and a new one made in its place.
    OpenOutcome open(const QString &path);
    void close();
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
        bool saved = false; // the row's contents were stored at a closing write
    };
    std::vector<Player> players(Edition e);
    std::optional<qint64> addPlayer(Edition e, const QString &name, int row,
                                    const QDateTime &created);
    // The rows and contents of these players as the player file now holds them, all in
    // one transaction; every other player of the edition is marked as left the file.
    bool savePlayers(Edition e, const std::vector<Player> &rows);
    // A deleted player: their answers, sets and schedule with them, or only the link to
    // the player file (their history stays, reachable by no row).
    bool deletePlayer(qint64 id, bool withHistory);
    bool hasHistory(qint64 id);

    // One judged answer and the review schedule it moves, in one transaction.
    bool addAnswer(qint64 player, const JudgedAnswer &a);
    bool addSet(qint64 player, const FinishedSet &s);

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

    // The kinds due on `day`, longest due first.
    std::vector<qint16> dueKinds(qint64 player, const QDate &day);
    std::optional<reviewSchedule::Entry> schedule(qint64 player, qint16 kind);

private:
    bool exec(const char *sql);
    bool ok(int rc);
    bool migrate();
    bool inTransaction(const std::function<bool()> &body);

    sqlite3 *db_ = nullptr;
    Fault fault_ = Fault::None;
};

// The entry of eight rows in words, as the history and its export show it.
QString entryText(const std::array<QString, 8> &kstr, const std::array<qint32, 8> &kint);

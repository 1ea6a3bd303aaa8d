#pragma once

#include "common/mdlMain.h"
#include "common/studyEvents.h"
#include "record/csvExport.h"
#include "record/historyStore.h"
#include "record/ranking.h"

#include <QDate>
#include <QString>
#include <QThreadPool>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;

// What the weak-points screen shows of one player.
struct WeakPoints
{
    bool read = false; // false: no record, or reading it failed
    qint64 answers = 0;
    size_t due = 0;                         // kinds due today
    std::vector<ranking::TopicStat> topics; // answered ones, weakest first
    std::vector<ranking::WrongKind> wrong;
    std::vector<ranking::Day> days;
    std::vector<HistoryStore::SetScore> sets;
    std::vector<FinishedWholeExam> wholeExams;
    bool historiesApart = false; // some history is kept apart, to be attached
};

// The study record of a run: the screens' StudyRecorder, and what the weak-points screen
// and the practices of review and topics read. The database opens on first use, never at
// start-up. The players are found in the record from the player table as it was read at
// start-up (playersRead), whatever the run has counted since. A fault is told once
// (through `tell`), after which the run goes on without recording; it never touches the
// player file.
//
// What grows with the history runs on the record's own thread, so that no screen waits
// for it: the check of the whole file that an open calls for (begun when a recorded
// player is chosen, while the first question is read), the weak-points reads and the
// export. Their results come back on the thread that made the record, through its event
// loop. The other calls, answers and sets written among them, wait for a check still
// running, so that what was judged is on the disk when the call returns.
class StudyRecord : public StudyRecorder
{
public:
    StudyRecord(const PlayerTable &players, Edition edition, const QString &folder,
                std::function<QDate()> today);
    ~StudyRecord() override;
    StudyRecord(const StudyRecord &) = delete;
    StudyRecord &operator=(const StudyRecord &) = delete;

    // How a fault is told to the user; called at most once in a run.
    void setTell(std::function<void(const QString &title, const QString &text)> tell)
    {
        tell_ = std::move(tell);
    }

    // The player file has been read into the table: the rows as they are now are the ones
    // the record finds its players by.
    void playersRead();

    // An exam set's answers wait for the set, to be kept with it in one transaction.
    void answerJudged(const JudgedAnswer &a) override;
    void setFinished(const FinishedSet &s) override;
    void problemFinished(const FinishedProblem &p) override;
    // Kept with each question's score; the answers of its 第1問 (told before it) first.
    void wholeExamFinished(const FinishedWholeExam &e) override;

    QString path() const;
    Edition edition() const { return edition_; }
    // Whether the database is (or can now be) opened; false after a fault.
    bool available();

    // Whether the player of `row` has answers or exam sets kept.
    bool hasHistory(int row) override;
    // The player of `row` is about to be deleted from the table: with `withHistory` their
    // history goes too, else it stays without a row. Either happens once the player file
    // without them is saved (playersSaved); until then (or if the run ends unsaved) the
    // player and their history stay together. The rows after it move up.
    void playerDeleted(int row, bool withHistory) override;
    // The player file was written from the table: the rows are kept as written, to find
    // the players again at the next start, and the deletions take effect.
    void playersSaved();

    // Histories kept apart: stored players that no row is in this run (told apart by no
    // row for sure, see playerMatch.h; deleted with their history kept; renamed or removed
    // outside the program), each with the answers kept, to be attached on request.
    struct Apart
    {
        qint64 id = 0;
        QString name;
        int answers = 0;
    };
    std::vector<Apart> apart();
    // Gives a history kept apart to the player of `row`.
    bool attach(qint64 id, int row);

    // What the player of `row` has kept (nothing for a player without history).
    std::vector<HistoryStore::Answer> answers(int row);
    std::vector<HistoryStore::SetScore> sets(int row);
    std::vector<FinishedProblem> problems(int row);
    std::vector<FinishedWholeExam> wholeExams(int row);
    // The kinds due today, longest due first.
    std::vector<qint16> dueKinds(int row);
    QDate today() const { return today_(); }

    // What the weak-points screen shows of the player of `row`, read here and now.
    WeakPoints weakPoints(int row);
    // The same read on the record's thread; `done` is called on this thread, unless
    // cancelReads() or another read came first.
    void readWeakPoints(int row, std::function<void(const WeakPoints &)> done);
    void cancelReads();

    // The export of the player of `row` to `target`, on the record's thread: `progress`
    // (rows done of all) and `done` on this thread. stopExport() ends it without a file.
    void exportCsv(int row, const QString &target,
                   std::function<void(qint64 done, qint64 total)> progress,
                   std::function<void(const CsvWriteOutcome &)> done);
    void stopExport() { stopExport_ = true; }

    // Opens the record now, as a practice of the player of `row` begins, so that its first
    // answer costs what any later one does: the day's check runs meanwhile, and then, on
    // the record's thread, the pages that player's answers write to are read in.
    void prepare(int row = 0);
    // Opens the record now, as a screen from which it is read is shown (the grades), so
    // that the first read does not pay the open. The day's check, if due, waits to start
    // until a read has been asked for (and goes after it), a player is chosen, or a write
    // needs the record; a run that asks for none of them leaves it to the next day's open.
    void prepareToRead();
    // Waits for the check of the whole file, if one is due.
    void settle();
    // The check of the whole file is due or running.
    bool checking() const { return checking_; }

private:
    bool ensureOpen();
    void match();
    void report(HistoryStore::Fault f, const QString &movedAside = QString(), bool foreign = false);
    void failed();
    // opened (or opening) without waiting for the check of the whole file
    bool openNoWait();
    std::optional<qint64> idForReading(int row);
    void startCheck();
    void finishCheck();
    void startWarming();
    // the check held by prepareToRead() started, behind what was queued already
    void releaseCheck();
    // a check held and never started is left for another run
    void dropHeldCheck();
    // f on this thread's event loop, unless the record is gone by then
    void post(std::function<void()> f);
    std::optional<qint64> idFor(int row, bool create);
    // the exam answers still waiting, kept in one transaction (none waits past the event
    // that follows them)
    void keepWaitingAnswers();

    const PlayerTable &players_;
    // the rows as read at start-up, moved up with this run's deletions; a row added in
    // this run is its name alone
    PlayerTable start_;
    Edition edition_;
    QString folder_;
    std::function<QDate()> today_;
    std::function<void(const QString &, const QString &)> tell_;
    HistoryStore store_;
    bool tried_ = false;
    bool failed_ = false;
    std::array<qint64, 11> ids_{};
    std::vector<JudgedAnswer> setAnswers_;

    // the check of the whole file
    bool checking_ = false;
    bool checkStarted_ = false;
    HistoryStore::Check checkDue_ = HistoryStore::Check::None;
    QDate checkDay_;
    HistoryStore::Fault checkFault_ = HistoryStore::Fault::None;
    HistoryStore::OpenOutcome replaced_;
    qint64 warmFor_ = 0;     // the player whose pages are read in once the check is done
    bool holdCheck_ = false; // the check due waits for the first use (prepareToRead)

    std::atomic<quint64> readGeneration_ = 0;
    std::atomic<bool> stopExport_ = false;
    std::unique_ptr<QObject> home_; // receives the results on this thread
    QThreadPool worker_;            // one thread: the check, then the reads, in order
};

// The Japanese message of a fault of the record at `path`; `foreign`: what was moved
// aside was another program's database.
QString recordFaultText(HistoryStore::Fault f, const QString &path, const QString &movedAside,
                        bool foreign = false);

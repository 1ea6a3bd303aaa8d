#pragma once

#include "common/mdlMain.h"
#include "common/studyEvents.h"
#include "record/historyStore.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The study record of a run: the screens' StudyRecorder, and what the weak-points screen
// and the practices of review and topics read. The database opens on first use, never at
// start-up. The players are found in the record from the player table as it was read at
// start-up (playersRead), whatever the run has counted since. A fault is told once
// (through `tell`), after which the run goes on without recording; it never touches the
// player file.
class StudyRecord : public StudyRecorder
{
public:
    StudyRecord(const PlayerTable &players, Edition edition, const QString &folder,
                std::function<QDate()> today);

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

private:
    bool ensureOpen();
    void match();
    void report(HistoryStore::Fault f, const QString &movedAside = QString(), bool foreign = false);
    void failed();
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
};

// The Japanese message of a fault of the record at `path`; `foreign`: what was moved
// aside was another program's database.
QString recordFaultText(HistoryStore::Fault f, const QString &path, const QString &movedAside,
                        bool foreign = false);

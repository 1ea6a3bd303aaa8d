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
// start-up. A fault is told once (through `tell`), after which the run goes on without
// recording; it never touches the player file.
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

    void answerJudged(const JudgedAnswer &a) override;
    void setFinished(const FinishedSet &s) override;

    QString path() const;
    Edition edition() const { return edition_; }
    // Whether the database is (or can now be) opened; false after a fault.
    bool available();

    // Whether the player of `row` has answers or exam sets kept.
    bool hasHistory(int row) override;
    // The player of `row` is about to be deleted from the table: with `withHistory` their
    // history goes too, else it stays without a row. The rows after it move up.
    void playerDeleted(int row, bool withHistory) override;
    // The player file was written from the table: the rows are kept as written, to find
    // the players again at the next start.
    void playersSaved();

    // What the player of `row` has kept (nothing for a player without history).
    std::vector<HistoryStore::Answer> answers(int row);
    std::vector<HistoryStore::SetScore> sets(int row);
    // The kinds due today, longest due first.
    std::vector<qint16> dueKinds(int row);
    QDate today() const { return today_(); }

private:
    bool ensureOpen();
    void report(HistoryStore::Fault f, const QString &movedAside = QString());
    std::optional<qint64> idFor(int row, bool create);

    const PlayerTable &players_;
    Edition edition_;
    QString folder_;
    std::function<QDate()> today_;
    std::function<void(const QString &, const QString &)> tell_;
    HistoryStore store_;
    bool tried_ = false;
    bool failed_ = false;
    std::array<qint64, 11> ids_{};
};

// The Japanese message of a fault of the record at `path`.
QString recordFaultText(HistoryStore::Fault f, const QString &path, const QString &movedAside);

/*
 * Ties the rows of the player table to the ids of the history store and passes answers, sets and
 * queries on to it. Calls about one row get their id from idFor, which opens the store on first
 * use through ensureOpen. ids_ maps rows 1 to 10 to ids, with 0 for a player who has none yet, and
 * has to move with the table's rows. A failed write sets failed_, tells the fault and closes the
 * store, and from then on idFor finds nobody.
 */
#include "record/studyRecord.h"

#include "record/playerMatch.h"

#include <QDir>

StudyRecord::StudyRecord(const PlayerTable &players, Edition edition, const QString &folder,
                         std::function<QDate()> today)
    : players_(players), edition_(edition), folder_(folder), today_(std::move(today))
{
}

QString StudyRecord::path() const
{
    return QDir(folder_).filePath(HistoryStore::fileName());
}

// Broken ends in two ways. With movedAside the last message names the file that was kept, and
// recording goes on; without it no new file could be made, so the text says that nothing is
// recorded this time.
QString recordFaultText(HistoryStore::Fault f, const QString &path, const QString &movedAside)
{
    const QString name = QDir::toNativeSeparators(path);
    const QString without =
        QStringLiteral("\n今回の学習記録は保存されませんが、練習はそのまま続けられます。");
    switch (f) {
    case HistoryStore::Fault::None:
        break;
    case HistoryStore::Fault::Broken:
        if (movedAside.isEmpty())
            return QStringLiteral(
                       "学習記録のファイルが壊れていて、新しく作り直せませんでした。\n") +
                   name + without;
        break;
    case HistoryStore::Fault::Unreadable:
        return QStringLiteral("学習記録のファイルを開けません（読み書きの権限がありません）。\n") +
               name + without;
    case HistoryStore::Fault::ReadOnly:
        return QStringLiteral("学習記録のファイルは読み取り専用です。\n") + name + without;
    case HistoryStore::Fault::Locked:
        return QStringLiteral("学習記録のファイルは他のプログラムが使用中です。\n") + name +
               without;
    case HistoryStore::Fault::Full:
        return QStringLiteral("学習記録を書き込めません（ディスクがいっぱいか、書き込みに失敗し"
                              "ました）。\n") +
               name + without;
    case HistoryStore::Fault::Newer:
        return QStringLiteral("学習記録のファイルは新しい版の Tomeril で作られています。\n") +
               name + without;
    }
    return QStringLiteral("学習記録のファイルが壊れていたため、次の名前で残して新しく作り直し"
                          "ました。\n") +
           QDir::toNativeSeparators(movedAside.isEmpty() ? path : movedAside);
}

void StudyRecord::report(HistoryStore::Fault f, const QString &movedAside)
{
    if (tell_)
        tell_(QStringLiteral("学習記録"), recordFaultText(f, path(), movedAside));
}

bool StudyRecord::ensureOpen()
{
    // Checked before tried_, so that after a failed write the store is not used again in this run.
    if (failed_)
        return false;
    if (tried_)
        return store_.isOpen();
    // Set before opening, so that the file is tried only once however the attempt ends.
    tried_ = true;
    const HistoryStore::OpenOutcome o = store_.open(path());
    if (!o.ready) {
        // told once: also when a broken file was moved aside but no new one could be made
        failed_ = true;
        // An open that is not ready but names no fault is told as a failed write, since None has
        // no message of its own.
        report(o.fault == HistoryStore::Fault::None ? HistoryStore::Fault::Full : o.fault);
        return false;
    }
    if (!o.movedAside.isEmpty())
        report(HistoryStore::Fault::Broken, o.movedAside);
    // The rows are matched once, right after opening. Later changes of the table reach ids_
    // through idFor and playerDeleted.
    ids_ = matchPlayerRows(players_, store_.players(edition_));
    return true;
}

bool StudyRecord::available()
{
    return ensureOpen();
}

std::optional<qint64> StudyRecord::idFor(int row, bool create)
{
    // The row is tested first, so that an answer without a player does not open the database. Slot
    // 0 of ids_ stays unused.
    if (row < 1 || row > int(players_.PCount) || row > 10 || !ensureOpen())
        return std::nullopt;
    // A reference, so that the id of a player added below is kept for the next call.
    qint64 &id = ids_[size_t(row)];
    if (id == 0 && create) {
        const std::optional<qint64> made = store_.addPlayer(
            edition_, players_.PInfo[size_t(row)].Name, row, QDateTime::currentDateTime());
        if (!made) {
            failed_ = true;
            report(store_.lastFault());
            store_.close();
            return std::nullopt;
        }
        id = *made;
    }
    if (id == 0)
        return std::nullopt;
    return id;
}

void StudyRecord::answerJudged(const JudgedAnswer &a)
{
    // an answer of no player ("-記録しない-") is not kept
    const std::optional<qint64> id = idFor(a.playerRow, true);
    if (!id)
        return;
    if (!store_.addAnswer(*id, a)) {
        failed_ = true;
        report(store_.lastFault());
        store_.close();
    }
}

void StudyRecord::setFinished(const FinishedSet &s)
{
    const std::optional<qint64> id = idFor(s.playerRow, true);
    if (!id)
        return;
    if (!store_.addSet(*id, s)) {
        failed_ = true;
        report(store_.lastFault());
        store_.close();
    }
}

bool StudyRecord::hasHistory(int row)
{
    const std::optional<qint64> id = idFor(row, false);
    return id && store_.hasHistory(*id);
}

void StudyRecord::playerDeleted(int row, bool withHistory)
{
    if (row < 1 || row > 10)
        return;
    // Looked up while the table still has the row: this may be the first use, and opening matches
    // the ids against the table as it stands.
    const std::optional<qint64> id = idFor(row, false);
    if (id && !store_.deletePlayer(*id, withHistory)) {
        failed_ = true;
        report(store_.lastFault());
        store_.close();
    }
    // the rows after it move up, as the table's do
    for (size_t r = size_t(row); r < 10; ++r)
        ids_[r] = ids_[r + 1];
    // Deleting row 3 moves slots 4 to 10 into 3 to 9. The last one is cleared, or a new player in
    // row 10 would take over another's id.
    ids_[10] = 0;
}

void StudyRecord::playersSaved()
{
    // a run that never used the record changed no row it knows
    if (!tried_ || !store_.isOpen())
        return;
    std::vector<HistoryStore::Player> rows;
    for (int r = 1; r <= int(players_.PCount) && r <= 10; ++r) {
        // A player without an id has nothing in the store to update; the first answer or set
        // recorded adds them.
        if (ids_[size_t(r)] == 0)
            continue;
        HistoryStore::Player p;
        p.id = ids_[size_t(r)];
        p.edition = edition_;
        p.name = players_.PInfo[size_t(r)].Name;
        p.row = r;
        p.lastDay = players_.PInfo[size_t(r)].LastDay;
        for (size_t c = 0; c < 12; ++c)
            p.counters[c] = players_.PData[r][c];
        rows.push_back(p);
    }
    if (!store_.savePlayers(edition_, rows)) {
        failed_ = true;
        report(store_.lastFault());
        store_.close();
    }
}

std::vector<HistoryStore::Answer> StudyRecord::answers(int row)
{
    const std::optional<qint64> id = idFor(row, false);
    return id ? store_.answers(*id) : std::vector<HistoryStore::Answer>{};
}

std::vector<HistoryStore::SetScore> StudyRecord::sets(int row)
{
    const std::optional<qint64> id = idFor(row, false);
    return id ? store_.sets(*id) : std::vector<HistoryStore::SetScore>{};
}

std::vector<qint16> StudyRecord::dueKinds(int row)
{
    const std::optional<qint64> id = idFor(row, false);
    return id ? store_.dueKinds(*id, today_()) : std::vector<qint16>{};
}

/*
 * Keeps the study history beside the player table and ties table rows to stored players through
 * ids_. The store is opened at first need, and a due check of it runs on a single worker thread;
 * until that ends, the store belongs to the worker. Writes and direct reads settle the check
 * first, while background reads and exports queue on the worker and post results back to the
 * thread that made the record. Any failed write closes the store for the rest of the run, after
 * telling the user once.
 */
#include "record/studyRecord.h"

#include "record/playerMatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <utility>

namespace {

// A step handed from the record's thread to the one that made the record.
class Step : public QEvent
{
public:
    explicit Step(std::function<void()> f) : QEvent(QEvent::User), f_(std::move(f)) {}
    void run() const { f_(); }

private:
    std::function<void()> f_;
};

// Lives in the thread that created the record, so steps posted to it from the worker run there,
// where ids_ and the flags may be touched.
class Home : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        // The cast relies on post being the one source of events of type User sent to this object.
        static_cast<Step *>(e)->run();
        return true;
    }
};

} // namespace

// start_ is a copy of the table as last read or saved; rows are matched against it, not against
// counts that have grown during the run.
StudyRecord::StudyRecord(const PlayerTable &players, Edition edition, const QString &folder,
                         std::function<QDate()> today)
    : players_(players), start_(players), edition_(edition), folder_(folder),
      today_(std::move(today)), home_(std::make_unique<Home>())
{
    // With one thread, jobs run in the order they were queued and never two at once, so they need
    // no lock on the store among themselves.
    worker_.setMaxThreadCount(1);
}

// Reads still queued turn into no-ops and an export stops at its next progress call. Settling may
// itself queue a warming read, hence the last wait: no job may outlive the members it uses.
StudyRecord::~StudyRecord()
{
    cancelReads();
    stopExport_ = true;
    dropHeldCheck();
    settle();
    worker_.waitForDone();
}

void StudyRecord::post(std::function<void()> f)
{
    // the event loop owns the step; one left when the record goes is dropped with it
    QCoreApplication::postEvent(home_.get(), new Step(std::move(f)));
}

void StudyRecord::playersRead()
{
    start_ = players_;
    // opened before the file was read (nothing does that yet): find the players again
    if (store_.isOpen())
        match();
}

QString StudyRecord::path() const
{
    return QDir(folder_).filePath(HistoryStore::fileName());
}

QString recordFaultText(HistoryStore::Fault f, const QString &path, const QString &movedAside,
                        bool foreign)
{
    const QString name = QDir::toNativeSeparators(path);
    // what stays and what does not, in the user's words
    const QString without = QStringLiteral(
        "\nこれまでに記録された解答・模擬試験・復習の予定は残ります。これからの解答と"
        "模擬試験の結果は学習記録に残りません（正解数などの成績はいつもどおり保存"
        "されます）。練習はそのまま続けられます。");
    // A broken file that was moved aside leaves the switch and gets one of the texts at the end,
    // which tell of a new record instead of a lost one.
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
    case HistoryStore::Fault::NotOurs:
        return QStringLiteral("学習記録のファイルは別のユーザーのファイルか、ほかのファイルへの"
                              "リンクなので、使いません。\n") +
               name + without;
    }
    if (foreign)
        return QStringLiteral(
                   "学習記録のファイルは Tomeril のものではない別のデータベースだったため、"
                   "次の名前で残して新しく作り直しました。\n") +
               QDir::toNativeSeparators(movedAside.isEmpty() ? path : movedAside);
    return QStringLiteral("学習記録のファイルが壊れていたため、次の名前で残して新しく作り直し"
                          "ました。\n") +
           QDir::toNativeSeparators(movedAside.isEmpty() ? path : movedAside);
}

void StudyRecord::report(HistoryStore::Fault f, const QString &movedAside, bool foreign)
{
    if (tell_)
        tell_(QStringLiteral("学習記録"), recordFaultText(f, path(), movedAside, foreign));
}

// Gives the record up for this run: openNoWait refuses from here on. The fault is reported before
// the store is closed.
void StudyRecord::failed()
{
    failed_ = true;
    report(store_.lastFault());
    store_.close();
}

// Finds the id of each row, then finishes deletions an earlier run left marked. A leaving value of
// 2 means the history goes too, 1 that it is kept, as playerDeleted sets them.
void StudyRecord::match()
{
    const PlayerMatch found = matchPlayers(start_, store_.players(edition_));
    ids_ = found.ids;
    std::vector<HistoryStore::Player> stored = store_.players(edition_);
    for (const HistoryStore::Player &p : stored) {
        if (p.leaving == 0)
            continue;
        const bool held = std::find(ids_.begin(), ids_.end(), p.id) != ids_.end();
        const bool gone =
            std::find(found.absent.begin(), found.absent.end(), p.id) != found.absent.end();
        // still in the file: its deletion was never saved; gone: saved, the record not
        // told; neither (left apart): decided by a later run
        if (held && !store_.setLeaving(p.id, 0))
            return failed();
        if (gone && !store_.deletePlayer(p.id, p.leaving == 2))
            return failed();
    }
}

// For callers that use the store directly on this thread. The state is tested again after
// settling, since the check may have found the file broken and failed to replace it.
bool StudyRecord::ensureOpen()
{
    if (!openNoWait())
        return false;
    settle();
    return !failed_ && store_.isOpen();
}

// True does not mean the store may be used here: during a check it is true without looking at the
// store, and the caller must queue its work on the worker.
bool StudyRecord::openNoWait()
{
    if (failed_)
        return false;
    // while the check runs, the store is the record's thread's alone
    if (tried_)
        return checking_ || store_.isOpen();
    // Set before the attempt, so a file that cannot be opened is tried and reported once per run.
    tried_ = true;
    const QDate day = today_();
    const HistoryStore::OpenOutcome o = store_.open(path(), day, true);
    if (!o.ready) {
        // told once: also when a broken file was moved aside but no new one could be made
        failed_ = true;
        report(o.fault == HistoryStore::Fault::None ? HistoryStore::Fault::Full : o.fault);
        return false;
    }
    if (!o.movedAside.isEmpty())
        report(HistoryStore::Fault::Broken, o.movedAside, o.foreign);
    // Both use the store on this thread, so they have to come before checking_ hands it to the
    // worker.
    match();
    if (!failed_ && !store_.boundSchedule(day))
        failed();
    if (!failed_ && (o.checkDue != HistoryStore::Check::None || o.migrationDue)) {
        checking_ = true;
        checkDue_ = o.checkDue;
        checkDay_ = day;
        // An older file's indexes are built first, before any read needs them. The check
        // alone is started from the event loop, so that a read asked for in the same step
        // (the weak-points screen opened first) goes before it.
        if (o.migrationDue) {
            holdCheck_ = false;
            startCheck();
        } else {
            post([this] { startCheck(); });
        }
    }
    return !failed_;
}

// Opens the record but keeps a due check back, so that the read the caller is about to queue goes
// first. The hold ends with releaseCheck, or with dropHeldCheck when the check is not to run.
void StudyRecord::prepareToRead()
{
    // held only by the call that opens the record: a check already begun goes on
    holdCheck_ = !tried_;
    if (!openNoWait() || !checking_)
        holdCheck_ = false;
}

void StudyRecord::releaseCheck()
{
    if (!std::exchange(holdCheck_, false))
        return;
    if (checking_ && !checkStarted_)
        post([this] { startCheck(); });
}

// Gives up a check that was held and has not begun; with checking_ false the store is this
// thread's again, and settle has nothing to wait for. A check already running is left alone.
void StudyRecord::dropHeldCheck()
{
    if (!std::exchange(holdCheck_, false))
        return;
    if (checking_ && !checkStarted_)
        checking_ = false;
}

void StudyRecord::prepare(int row)
{
    releaseCheck();
    if (!openNoWait())
        return;
    // Remembered rather than started: when a check is running, finishCheck starts the warming. 0
    // stands for a row without a stored player.
    warmFor_ = idForReading(row).value_or(0);
    // behind the check, if one is due (a read of the whole file would push these pages out)
    if (!checking_)
        startWarming();
}

void StudyRecord::startWarming()
{
    const qint64 id = std::exchange(warmFor_, 0);
    if (id == 0 || failed_)
        return;
    // reads only: whatever another copy holds, it is this thread's to wait for
    worker_.start([this, id, day = today_()] { store_.warmFor(id, edition_, day); });
}

// Can be reached from a posted step and from settle; the flags let the first one through and turn
// the second away.
void StudyRecord::startCheck()
{
    if (!checking_ || checkStarted_ || holdCheck_)
        return;
    checkStarted_ = true;
    // What the job needs is copied in. checkFault_ and replaced_ are written on the worker and
    // read in finishCheck only after the job has posted its step or been waited for.
    worker_.start([this, c = checkDue_, day = checkDay_, file = path()] {
        checkFault_ = store_.checkWhole(c, day);
        if (checkFault_ == HistoryStore::Fault::Broken)
            replaced_ = store_.replaceBroken(file, day);
        else if (checkFault_ != HistoryStore::Fault::None)
            // closed here, before a read queued behind the check can use it
            store_.close();
        post([this] { finishCheck(); });
    });
}

// Runs once per check, though it may be called twice: if settle waited and finished it, the step
// still in the event queue finds checking_ false and returns.
void StudyRecord::finishCheck()
{
    if (!checking_ || !checkStarted_)
        return;
    checking_ = false;
    checkStarted_ = false;
    if (checkFault_ == HistoryStore::Fault::Broken) {
        if (replaced_.ready) {
            report(HistoryStore::Fault::Broken, replaced_.movedAside, replaced_.foreign);
            // Ids from the replaced file mean nothing in the new one, so the rows are matched
            // afresh.
            ids_ = {};
            warmFor_ = 0;
            match();
        } else {
            failed_ = true;
            report(replaced_.fault == HistoryStore::Fault::None ? HistoryStore::Fault::Full
                                                                : replaced_.fault);
        }
    } else if (checkFault_ != HistoryStore::Fault::None) {
        failed_ = true;
        report(checkFault_);
    }
    startWarming();
}

// Brings a pending check to its end on the spot. The hold must go first or startCheck would
// refuse. finishCheck is called by hand because the posted step cannot run while this thread
// waits. The wait also covers reads and exports already queued.
void StudyRecord::settle()
{
    holdCheck_ = false;
    if (!checking_)
        return;
    startCheck();
    worker_.waitForDone();
    finishCheck();
}

bool StudyRecord::available()
{
    return openNoWait();
}

// The id of a row without waiting for a check; it looks only at ids_, never at the store's
// contents. Rows count from 1, and index 0 of ids_ stays unused.
std::optional<qint64> StudyRecord::idForReading(int row)
{
    if (row < 1 || row > int(players_.PCount) || row > 10 || !openNoWait())
        return std::nullopt;
    const qint64 id = ids_[size_t(row)];
    return id == 0 ? std::nullopt : std::optional<qint64>(id);
}

// The id of a row for direct use of the store, after any check has settled. With create, a row
// nobody is stored for gets a new player; without it, reading leaves no trace.
std::optional<qint64> StudyRecord::idFor(int row, bool create)
{
    if (row < 1 || row > int(players_.PCount) || row > 10 || !ensureOpen())
        return std::nullopt;
    // A reference, so the assignment after addPlayer ties the row to its new player.
    qint64 &id = ids_[size_t(row)];
    if (id == 0 && create) {
        // stored as the file held the row at start-up (a row of this run: its name and
        // nothing counted), so that a run killed before its closing write finds them again
        HistoryStore::Player p;
        p.edition = edition_;
        p.row = row;
        p.saved = true;
        // With 3 rows in start_, row 2 is stored with its counters from there; row 4, added during
        // the run, is stored by name alone.
        if (row <= int(start_.PCount)) {
            p.name = start_.PInfo[size_t(row)].Name;
            p.lastDay = start_.PInfo[size_t(row)].LastDay;
            for (size_t c = 0; c < 12; ++c)
                p.counters[c] = start_.PData[row][c];
        } else {
            p.name = players_.PInfo[size_t(row)].Name;
        }
        const std::optional<qint64> made = store_.addPlayer(p, QDateTime::currentDateTime());
        if (!made) {
            failed();
            return std::nullopt;
        }
        id = *made;
    }
    if (id == 0)
        return std::nullopt;
    return id;
}

// Stores exam-set answers whose set did not finish as plain answers, one batch per player. Answers
// of a row outside 1 to 10 are dropped.
void StudyRecord::keepWaitingAnswers()
{
    std::vector<JudgedAnswer> waiting;
    // Emptied before anything is written, so no answer can be stored twice.
    waiting.swap(setAnswers_);
    for (int row = 1; row <= 10 && !waiting.empty(); ++row) {
        std::vector<JudgedAnswer> of;
        for (const JudgedAnswer &a : waiting) {
            if (a.playerRow == row)
                of.push_back(a);
        }
        if (of.empty())
            continue;
        const std::optional<qint64> id = idFor(row, true);
        if (!id)
            return;
        if (!store_.addAnswers(*id, of))
            return failed();
    }
}

void StudyRecord::answerJudged(const JudgedAnswer &a)
{
    // Held back so that setFinished can store the answers together with their set. Any other
    // answer shows that a set still waiting was left, and flushes it first.
    if (a.mode == StudyMode::ExamSet) {
        setAnswers_.push_back(a);
        return;
    }
    keepWaitingAnswers();
    // an answer of no player ("-記録しない-") is not kept
    const std::optional<qint64> id = idFor(a.playerRow, true);
    if (!id)
        return;
    if (!store_.addAnswer(*id, a))
        failed();
}

void StudyRecord::setFinished(const FinishedSet &s)
{
    std::vector<JudgedAnswer> answers;
    for (const JudgedAnswer &a : setAnswers_) {
        if (a.playerRow == s.playerRow)
            answers.push_back(a);
    }
    // Taken out before the flush, which would otherwise store this player's answers once singly
    // and once more with the set.
    std::erase_if(setAnswers_, [&](const JudgedAnswer &a) { return a.playerRow == s.playerRow; });
    keepWaitingAnswers();
    const std::optional<qint64> id = idFor(s.playerRow, true);
    if (!id)
        return;
    if (!store_.addSet(*id, s, answers))
        failed();
}

void StudyRecord::wholeExamFinished(const FinishedWholeExam &e)
{
    keepWaitingAnswers();
    const std::optional<qint64> id = idFor(e.playerRow, true);
    if (!id)
        return;
    if (!store_.addWholeExam(*id, e))
        failed();
}

void StudyRecord::problemFinished(const FinishedProblem &p)
{
    keepWaitingAnswers();
    const std::optional<qint64> id = idFor(p.playerRow, true);
    if (!id)
        return;
    if (!store_.addProblem(*id, p))
        failed();
}

bool StudyRecord::hasHistory(int row)
{
    const std::optional<qint64> id = idFor(row, false);
    return id && store_.hasHistory(*id);
}

// Only marks the player as leaving; the mark is resolved by a later match, once it shows whether
// the player file was saved without the row. Must be called while the table still counts the row,
// as idFor rejects a row above PCount.
void StudyRecord::playerDeleted(int row, bool withHistory)
{
    if (row < 1 || row > 10)
        return;
    const std::optional<qint64> id = idFor(row, false);
    if (id && !store_.setLeaving(*id, withHistory ? 2 : 1))
        failed();
    // the rows after it move up, as the table's do
    for (size_t r = size_t(row); r < 10; ++r) {
        // Deleting row 2 of 4 moves the ids of 3 and 4 to 2 and 3. start_ shifts alike but stops
        // at its own last row, which has no follower.
        ids_[r] = ids_[r + 1];
        if (int(r) < int(start_.PCount)) {
            start_.PInfo[r] = start_.PInfo[r + 1];
            for (size_t c = 0; c < 12; ++c)
                start_.PData[r][c] = start_.PData[r + 1][c];
        }
    }
    ids_[10] = 0;
    // A row added during this run was never in start_, so its count stays.
    if (row <= int(start_.PCount))
        start_.PCount = quint8(start_.PCount - 1);
}

// Stores the rows as the player file now holds them, so that the next start can match them. Held
// answers go first, as they may create players that belong in the list.
void StudyRecord::playersSaved()
{
    keepWaitingAnswers();
    // a run that never used the record changed no row it knows
    if (!tried_)
        return;
    // a run that only looked at the grades does not wait here for the day's check
    dropHeldCheck();
    settle();
    if (!store_.isOpen())
        return;
    std::vector<HistoryStore::Player> rows;
    for (int r = 1; r <= int(players_.PCount) && r <= 10; ++r) {
        // Rows nobody is stored for are left out; idFor creates their player when there is
        // something to keep.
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
    // After a good save the file's state is the new starting point; after a failure start_ stays
    // as it was.
    if (!store_.savePlayers(edition_, rows))
        failed();
    else
        start_ = players_;
}

namespace {

// the stored players no row is: a deleted player's kept history, one the rows could not
// tell apart, one whose row is gone or was renamed outside the program
std::vector<StudyRecord::Apart> apartIn(HistoryStore &store, Edition e,
                                        const std::array<qint64, 11> &ids)
{
    std::vector<StudyRecord::Apart> out;
    for (const HistoryStore::Player &p : store.players(e)) {
        if (p.leaving != 0 || std::find(ids.begin(), ids.end(), p.id) != ids.end())
            continue;
        // A player without single answers is still listed when the store reports other history for
        // them.
        const int n = int(store.answerCount(p.id));
        if (n > 0 || store.hasHistory(p.id))
            out.push_back({p.id, p.name, n});
    }
    return out;
}

} // namespace

std::vector<StudyRecord::Apart> StudyRecord::apart()
{
    if (!ensureOpen())
        return {};
    return apartIn(store_, edition_, ids_);
}

// Joins a history left apart to a row's player, creating that player if the row has none. A
// history already tied to the row is refused, since it would be merged with itself.
bool StudyRecord::attach(qint64 id, int row)
{
    const std::optional<qint64> to = idFor(row, true);
    if (!to || *to == id)
        return false;
    if (!store_.mergePlayers(id, *to)) {
        failed();
        return false;
    }
    return true;
}

std::vector<HistoryStore::Answer> StudyRecord::answers(int row)
{
    const std::optional<qint64> id = idFor(row, false);
    return id ? store_.answers(*id) : std::vector<HistoryStore::Answer>{};
}

std::vector<FinishedWholeExam> StudyRecord::wholeExams(int row)
{
    const std::optional<qint64> id = idFor(row, false);
    return id ? store_.wholeExams(*id) : std::vector<FinishedWholeExam>{};
}

std::vector<HistoryStore::SetScore> StudyRecord::sets(int row)
{
    const std::optional<qint64> id = idFor(row, false);
    return id ? store_.sets(*id) : std::vector<HistoryStore::SetScore>{};
}

std::vector<FinishedProblem> StudyRecord::problems(int row)
{
    const std::optional<qint64> id = idFor(row, false);
    return id ? store_.problems(*id) : std::vector<FinishedProblem>{};
}

std::vector<qint16> StudyRecord::dueKinds(int row)
{
    const std::optional<qint64> id = idFor(row, false);
    if (!id)
        return {};
    const QDate day = today_();
    // Due dates set while the clock ran ahead are pulled in first, or their kinds would be missing
    // from the list. This writes, so a failure ends the record's use.
    if (!store_.boundSchedule(day)) {
        failed();
        return {};
    }
    return store_.dueKinds(*id, day);
}

namespace {

// a player with nothing kept: every day of the plot at zero
WeakPoints nothingKept(bool read, const QDate &today)
{
    WeakPoints w;
    // Lets the screen tell an empty history from one that could not be read.
    w.read = read;
    w.days = ranking::answersPerDay({}, today);
    return w;
}

WeakPoints readFrom(HistoryStore &store, qint64 id, Edition e, const QDate &today,
                    const std::array<qint64, 11> &ids)
{
    // Called on this thread by weakPoints and on the worker by readWeakPoints, so it takes all it
    // needs as arguments and touches no member of the record.
    WeakPoints w;
    w.historiesApart = !apartIn(store, e, ids).empty();
    const std::vector<HistoryStore::KindTally> kinds =
        store.kindTallies(id, e, ranking::recentFrom(today), today);
    for (const HistoryStore::KindTally &k : kinds)
        w.answers += k.total;
    w.topics = ranking::rankTopics(kinds, e);
    w.wrong = ranking::stillWrong(kinds);
    w.days =
        ranking::answersPerDay(store.dayCounts(id, e, ranking::recentFrom(today), today), today);
    w.sets = store.sets(id);
    w.wholeExams = store.wholeExams(id);
    w.due = store.dueKinds(id, today).size();
    w.read = true;
    store.releaseMemory();
    return w;
}

} // namespace

WeakPoints StudyRecord::weakPoints(int row)
{
    const std::optional<qint64> id = ensureOpen() ? idFor(row, false) : std::nullopt;
    // The second ensureOpen tells a row without a stored player (read is true) from a record that
    // cannot be used.
    if (!id)
        return nothingKept(ensureOpen(), today_());
    return readFrom(store_, *id, edition_, today_(), ids_);
}

// Reads in the background and hands the result to done on the calling thread, or calls done at
// once when the record cannot be opened. Each request takes a new number, and only the latest one
// delivers.
void StudyRecord::readWeakPoints(int row, std::function<void(const WeakPoints &)> done)
{
    const quint64 generation = ++readGeneration_;
    // only reads: they need not wait for a check still running
    if (!openNoWait()) {
        done(nothingKept(false, today_()));
        return;
    }
    const qint64 id = idForReading(row).value_or(0);
    worker_.start([this, id, day = today_(), ids = ids_, generation, done = std::move(done)] {
        WeakPoints w;
        // If request 5 is made while 4 still waits, 4 skips its reading here. The test before done
        // catches a request overtaken after its reading began.
        if (generation == readGeneration_) {
            if (id != 0) {
                w = readFrom(store_, id, edition_, day, ids);
            } else {
                // Asked on the worker, as a check that ran before this job may have closed the
                // store.
                w = nothingKept(store_.isOpen(), day);
                w.historiesApart = w.read && !apartIn(store_, edition_, ids).empty();
            }
        }
        post([this, w = std::move(w), generation, done] {
            if (generation == readGeneration_)
                done(w);
        });
    });
    // Only after the read is queued, so that the check lines up behind it.
    releaseCheck();
}

// Interrupts nothing: a read under way runs to its end, but its number is no longer the latest and
// its result is dropped.
void StudyRecord::cancelReads()
{
    ++readGeneration_;
}

void StudyRecord::exportCsv(int row, const QString &target,
                            std::function<void(qint64 done, qint64 total)> progress,
                            std::function<void(const CsvWriteOutcome &)> done)
{
    // Cleared here because the flag stays set once an export has been stopped.
    stopExport_ = false;
    const QString name = row >= 1 && row <= int(players_.PCount) && row <= 10
                             ? players_.PInfo[size_t(row)].Name
                             : QString();
    const std::optional<qint64> id = idForReading(row);
    if (failed_ || !openNoWait()) {
        done({CsvWriteOutcome::Result::ReadFailed, QString()});
        return;
    }
    worker_.start([this, id = id.value_or(0), name, target, progress = std::move(progress),
                   done = std::move(done)] {
        const CsvWriteOutcome o =
            writeHistoryCsv(store_, id, name, target, [&](qint64 n, qint64 total) {
                // The callback is copied into each step, which may run after the job has ended.
                // Returning false is what tells the writer to stop.
                post([progress, n, total] { progress(n, total); });
                return !stopExport_;
            });
        store_.releaseMemory();
        post([o, done] { done(o); });
    });
    releaseCheck();
}

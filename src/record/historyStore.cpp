/*
 * Keeps the players and their study history in one SQLite database file and reads them back as
 * lists, sums and due kinds. Opening settles first whether the file can be used: a broken or
 * foreign one is renamed aside and a fresh one made, an older one is migrated step by step. The
 * writes run through inTransaction(), so that each call is stored whole or not at all, and the
 * outcome of the last SQLite call is kept in fault_ for the caller. A long check can be put off at
 * opening and done later by checkWhole(), which also finishes the migration. The free functions at
 * the top turn journal entries into compact JSON for the columns and back into readable text.
 */
#include "record/historyStore.h"

#include "common/numfmt.h"
#include "record/fileOwner.h"
#include "record/sqliteStatement.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <sqlite3.h>

#include <algorithm>
#include <functional>

namespace {

// Migration i leads a file of user_version i to i + 1; new ones go at the end, and none
// ever changes once released.
const char *const kMigrations[] = {
    // 0 -> 1: the first schema
    "CREATE TABLE players ("
    "  id INTEGER PRIMARY KEY,"
    "  edition INTEGER NOT NULL,"
    "  name TEXT NOT NULL,"
    "  created TEXT NOT NULL,"
    "  row INTEGER NOT NULL DEFAULT 0,"
    "  last_day TEXT NOT NULL DEFAULT '',"
    "  counters TEXT NOT NULL DEFAULT '',"
    "  saved INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE answers ("
    "  id INTEGER PRIMARY KEY,"
    "  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
    "  edition INTEGER NOT NULL,"
    "  at TEXT NOT NULL,"
    "  day TEXT NOT NULL,"
    "  kind INTEGER NOT NULL,"
    "  question TEXT NOT NULL,"
    "  expected TEXT NOT NULL,"
    "  typed TEXT NOT NULL,"
    "  correct INTEGER NOT NULL,"
    "  verdict TEXT NOT NULL,"
    "  seconds INTEGER NOT NULL,"
    "  mode INTEGER NOT NULL);"
    "CREATE INDEX answers_by_player ON answers(player_id, day);"
    "CREATE TABLE schedule ("
    "  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
    "  kind INTEGER NOT NULL,"
    "  stage INTEGER NOT NULL,"
    "  due TEXT NOT NULL,"
    "  PRIMARY KEY (player_id, kind));"
    "CREATE TABLE sets ("
    "  id INTEGER PRIMARY KEY,"
    "  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
    "  edition INTEGER NOT NULL,"
    "  started TEXT NOT NULL,"
    "  limit_seconds INTEGER NOT NULL,"
    "  used_seconds INTEGER NOT NULL,"
    "  score INTEGER NOT NULL,"
    "  items TEXT NOT NULL);",
    // 1 -> 2: deletions that wait for the saved player file; the problems of 第2問 and
    // 第3問 with their cells
    "ALTER TABLE players ADD COLUMN leaving INTEGER NOT NULL DEFAULT 0;"
    "CREATE TABLE problems ("
    "  id INTEGER PRIMARY KEY,"
    "  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
    "  edition INTEGER NOT NULL,"
    "  started TEXT NOT NULL,"
    "  part INTEGER NOT NULL,"
    "  form TEXT NOT NULL,"
    "  items TEXT NOT NULL,"
    "  limit_seconds INTEGER NOT NULL,"
    "  used_seconds INTEGER NOT NULL,"
    "  score INTEGER NOT NULL,"
    "  max_score INTEGER NOT NULL);"
    "CREATE INDEX problems_by_player ON problems(player_id);"
    "CREATE TABLE problem_cells ("
    "  problem_id INTEGER NOT NULL REFERENCES problems(id) ON DELETE CASCADE,"
    "  seq INTEGER NOT NULL,"
    "  name TEXT NOT NULL,"
    "  points INTEGER NOT NULL,"
    "  correct INTEGER NOT NULL,"
    "  kind INTEGER NOT NULL,"
    "  PRIMARY KEY (problem_id, seq));",
    // 2 -> 3: whole exams, with each question's score (the questions' own problems and
    // answers are kept in their tables)
    "CREATE TABLE whole_exams ("
    "  id INTEGER PRIMARY KEY,"
    "  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
    "  edition INTEGER NOT NULL,"
    "  started TEXT NOT NULL,"
    "  limit_seconds INTEGER NOT NULL,"
    "  used_seconds INTEGER NOT NULL,"
    "  first INTEGER NOT NULL,"
    "  second INTEGER NOT NULL,"
    "  third INTEGER NOT NULL,"
    "  total INTEGER NOT NULL,"
    "  books_forms TEXT NOT NULL,"
    "  closing_form TEXT NOT NULL);"
    "CREATE INDEX whole_exams_by_player ON whole_exams(player_id);",
    // 3 -> 4: indexes that give the weak-points screen its sums without sorting or reading
    // the rows, and the day the whole file was last checked
    "CREATE INDEX answers_by_kind ON answers(player_id, edition, kind, correct, day);"
    "CREATE INDEX answers_by_day ON answers(player_id, edition, day, correct);"
    "CREATE INDEX sets_by_player ON sets(player_id, started);"
    "CREATE TABLE checks (day TEXT NOT NULL);",
};
// Adding a migration without raising kSchemaVersion, or the other way round, stops the build here;
// migrate() uses the version as an index into the array and would otherwise run past its end.
static_assert(std::size(kMigrations) == HistoryStore::kSchemaVersion);

// The low byte of a result code is its primary code, so an extended code falls under the same
// case: 266 (a failed read) & 0xff is 10, SQLITE_IOERR. Whatever is not listed, an interrupted
// statement or a broken constraint among them, comes out as Full.
HistoryStore::Fault faultOf(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return HistoryStore::Fault::None;
    case SQLITE_READONLY:
        return HistoryStore::Fault::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return HistoryStore::Fault::Locked;
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
        return HistoryStore::Fault::Unreadable;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return HistoryStore::Fault::Broken;
    default:
        // SQLITE_FULL, SQLITE_IOERR and the rest: the write did not reach the disk
        return HistoryStore::Fault::Full;
    }
}

// The text has whole seconds and its fields run from year to second, so that for times of one form
// ORDER BY on the text is also the order in time; problems(), wholeExams() and sets() sort that
// way.
QString isoTime(const QDateTime &t)
{
    return t.toString(Qt::ISODate);
}

// countersFrom() splits at the same single space, so the two must change together.
QString countersText(const std::array<qint32, 12> &c)
{
    QStringList l;
    for (qint32 v : c)
        l << QString::number(v);
    return l.join(QLatin1Char(' '));
}

// Takes any text: the column's default '' gives twelve zeros, since empty parts are skipped, "3 0
// 7" gives 3, 0, 7 and nine zeros, a part that is no number becomes 0, and a thirteenth number is
// dropped.
std::array<qint32, 12> countersFrom(const QString &s)
{
    std::array<qint32, 12> c{};
    const QStringList l = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < l.size() && i < 12; ++i)
        c[size_t(i)] = l[i].toInt();
    return c;
}

// The twelve placeholders are bound by position in insertAnswer(), so a column added here needs
// its bind there. warmFor() prepares this same text ahead of time.
constexpr const char *kInsertAnswer =
    "INSERT INTO answers (player_id, edition, at, day, kind, question, expected, typed, "
    "correct, verdict, seconds, mode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// The table's primary key is (player_id, kind), so REPLACE keeps a single entry for each kind of a
// player.
constexpr const char *kUpsertSchedule =
    "INSERT OR REPLACE INTO schedule (player_id, kind, stage, due) VALUES (?, ?, ?, ?)";

// Writes eight [text, number] pairs without spaces, like [["現金",1000],["",0],...]; rows 0 to 3 are
// the debit side and 4 to 7 the credit side. The fast readers below count on this exact shape, and
// a text with a quote or backslash is escaped here and so goes to the slower reading there.
QString entryJson(const std::array<QString, 8> &kstr, const std::array<qint32, 8> &kint)
{
    QJsonArray rows;
    for (size_t i = 0; i < 8; ++i)
        rows.append(QJsonArray{kstr[i], qint64(kint[i])});
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

// the first free name beside path for a file moved aside: path.1.bak, path.2.bak, ...
QString asideName(const QString &path)
{
    // The name has to be free together with its -journal, because openFile() moves the journal
    // along under the same number. A leftover path.1.bak-journal on its own is enough to pass on
    // to path.2.bak.
    for (int n = 1;; ++n) {
        QString candidate = path + QStringLiteral(".%1.bak").arg(n);
        if (!QFileInfo::exists(candidate) &&
            !QFileInfo::exists(candidate + QStringLiteral("-journal")))
            return candidate;
    }
}

// The stored rows as entryJson writes them, read without a JSON document: false when the
// text is of another shape (escapes, spaces), which the document then reads.
bool entryRowsFast(QByteArrayView json, std::array<QString, 8> &kstr, std::array<qint32, 8> &kint)
{
    // One cursor, i, moves through the text; eat() steps over the wanted character or leaves the
    // cursor where it is. On false, kstr and kint may already hold some rows, so the caller has to
    // clear them.
    qsizetype i = 0;
    const qsizetype n = json.size();
    auto eat = [&](char c) {
        if (i < n && json[i] == c) {
            ++i;
            return true;
        }
        return false;
    };
    if (!eat('['))
        return false;
    for (size_t r = 0; r < 8; ++r) {
        // Fewer than eight rows are accepted: without a comma after a row, the list has to close
        // and the text end right there. The rows not reached keep what the caller put in them.
        if (r > 0 && !eat(','))
            return eat(']') && i == n;
        if (!eat('[') || !eat('"'))
            return false;
        const qsizetype from = i;
        // Stopping at a backslash too makes the test below fail for an escaped text, which this
        // loop could not unescape.
        while (i < n && json[i] != '"' && json[i] != '\\')
            ++i;
        if (i >= n || json[i] != '"')
            return false;
        kstr[r] = QString::fromUtf8(json.sliced(from, i - from));
        ++i;
        if (!eat(','))
            return false;
        const bool negative = eat('-');
        qint64 v = 0;
        const qsizetype digits = i;
        // At most twelve digits are taken, so v stays within qint64. A thirteenth digit, a decimal
        // point or an exponent is left at the cursor, where the closing bracket is expected, and
        // sends the text to the JSON document.
        while (i < n && json[i] >= '0' && json[i] <= '9' && i - digits < 12)
            v = v * 10 + (json[i++] - '0');
        if (i == digits || !eat(']'))
            return false;
        kint[r] = qint32(negative ? -v : v);
    }
    return eat(']') && i == n;
}

// A number as the grid shows it: grouped by threes, nothing for zero.
void appendGrid(QByteArray &out, qint64 v)
{
    if (v == 0)
        return;
    if (v < 0)
        out.append('-');
    // Negating as unsigned also holds for the smallest qint64, whose positive counterpart does not
    // fit the signed type.
    quint64 m = v < 0 ? quint64(0) - quint64(v) : quint64(v);
    char digits[32];
    int n = 0;
    while (m > 0) {
        digits[n++] = char('0' + m % 10);
        m /= 10;
    }
    // The digits were gathered from the last to the first, so i is also the number of digits still
    // to come, and a comma follows where that is a multiple of three: 1234567 gets one at i = 6
    // and at i = 3, giving 1,234,567.
    for (int i = n - 1; i >= 0; --i) {
        out.append(digits[i]);
        if (i > 0 && i % 3 == 0)
            out.append(',');
    }
}

} // namespace

// Gives the text of entryFromJson() as UTF-8, without making a QString for each account on the
// fast path. The wording, separators and skipped rows here have to stay in step with entryText(),
// since either may produce the text for the same column.
QByteArray entryTextUtf8(QByteArrayView json)
{
    // the rows' accounts as views into json: the fast reading, without escapes
    std::array<QByteArrayView, 8> kstr;
    std::array<qint64, 8> kint{};
    qsizetype i = 0;
    const qsizetype n = json.size();
    auto eat = [&](char c) {
        if (i < n && json[i] == c) {
            ++i;
            return true;
        }
        return false;
    };
    // Parses the same shape as entryRowsFast(). Once fast is false the rows read so far are
    // dropped and the whole text is read again by entryFromJson().
    bool fast = eat('[');
    size_t rows = 0;
    while (fast && rows < 8) {
        // A missing comma ends the rows with fast still true; whether the list really closes there
        // is settled after the loop.
        if (rows > 0 && !eat(','))
            break;
        if (!eat('[') || !eat('"')) {
            fast = false;
            break;
        }
        const qsizetype from = i;
        while (i < n && json[i] != '"' && json[i] != '\\')
            ++i;
        if (i >= n || json[i] != '"') {
            fast = false;
            break;
        }
        kstr[rows] = json.sliced(from, i - from);
        ++i;
        // negative is false both when the comma is missing and when it is there without a minus.
        // The next test tells them apart by the character just passed: a comma means a positive
        // number follows, the account's closing quote means the comma was missing.
        const bool negative = eat(',') && eat('-');
        if (!negative && (i == 0 || json[i - 1] != ',')) {
            fast = false;
            break;
        }
        qint64 v = 0;
        const qsizetype digits = i;
        while (i < n && json[i] >= '0' && json[i] <= '9' && i - digits < 12)
            v = v * 10 + (json[i++] - '0');
        if (i == digits || !eat(']')) {
            fast = false;
            break;
        }
        // Goes through qint32 so that the number is the same as the one entryRowsFast() stores,
        // though the array is wider to suit appendGrid().
        kint[rows++] = qint32(negative ? -v : v);
    }
    if (!fast || !eat(']') || i != n)
        return entryFromJson(json).toUtf8();
    QByteArray out;
    out.reserve(160);
    auto side = [&](size_t from) {
        bool first = true;
        // A row without account and amount is left out, an amount without account is shown under
        // （なし）, and an account with amount 0 keeps its name and the space with no number after it.
        // With 現金 1000 in row 0 and 売上 1000 in row 4 the result is 借方：現金 1,000／貸方：売上 1,000.
        for (size_t r = from; r < from + 4; ++r) {
            if (kstr[r].isEmpty() && kint[r] == 0)
                continue;
            if (!first)
                out.append("、");
            first = false;
            out.append(kstr[r].isEmpty() ? QByteArrayView("（なし）") : kstr[r]);
            out.append(' ');
            appendGrid(out, kint[r]);
        }
    };
    out.append("借方：");
    side(0);
    out.append("／貸方：");
    side(4);
    return out;
}

QString entryFromJson(QByteArrayView json)
{
    std::array<QString, 8> kstr;
    std::array<qint32, 8> kint{};
    if (!entryRowsFast(json, kstr, kint)) {
        // The fast reading may have filled some rows before it gave up; without clearing them they
        // would show through where the document has fewer rows.
        kstr = {};
        kint = {};
        // A text that is no JSON array gives an empty array here, and so an entry with both sides
        // blank rather than an error. Rows after the eighth are ignored, and a row too short gives
        // an empty account or 0.
        const QJsonArray rows = QJsonDocument::fromJson(json.toByteArray()).array();
        for (qsizetype i = 0; i < rows.size() && i < 8; ++i) {
            const QJsonArray r = rows[i].toArray();
            kstr[size_t(i)] = r.at(0).toString();
            kint[size_t(i)] = qint32(r.at(1).toInteger());
        }
    }
    return entryText(kstr, kint);
}

// Rows 0 to 3 make the debit side and 4 to 7 the credit side, each joined by 、 without its blank
// rows. A change of wording here belongs in entryTextUtf8() as well.
QString entryText(const std::array<QString, 8> &kstr, const std::array<qint32, 8> &kint)
{
    auto side = [&](size_t from) {
        QStringList parts;
        for (size_t i = from; i < from + 4; ++i) {
            if (kstr[i].isEmpty() && kint[i] == 0)
                continue;
            parts << (kstr[i].isEmpty() ? QStringLiteral("（なし）") : kstr[i]) + QLatin1Char(' ') +
                         numfmt::grid(kint[i]);
        }
        return parts.join(QStringLiteral("、"));
    };
    return QStringLiteral("借方：") + side(0) + QStringLiteral("／貸方：") + side(4);
}

HistoryStore::~HistoryStore()
{
    close();
}

// May be called at any time and more than once, as the pointer is cleared. sqlite3_close_v2
// accepts a connection that still has unfinished statements and frees it when the last of them is
// finalized.
void HistoryStore::close()
{
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Every code passed here replaces fault_, a success clearing it to None. So fault_ speaks of the
// latest call that went through ok(), and has to be copied before another one if it is still
// needed.
bool HistoryStore::ok(int rc)
{
    fault_ = faultOf(rc);
    return fault_ == Fault::None;
}

bool HistoryStore::exec(const char *sql)
{
    return ok(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
}

// Runs body between BEGIN and COMMIT and undoes everything if it returns false. IMMEDIATE takes
// the write lock at the start, so a competing writer is met before body has done any work and not
// halfway through. SQLite does not nest BEGIN, so body must not call a method that opens a
// transaction itself.
bool HistoryStore::inTransaction(const std::function<bool()> &body)
{
    if (!db_)
        return false;
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    if (!body()) {
        // The rollback goes straight to SQLite and not through exec(), so that its own result does
        // not replace the fault that caused it. A body that gave up without setting a fault is
        // reported as Full.
        const Fault f = fault_;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        fault_ = f == Fault::None ? Fault::Full : f;
        return false;
    }
    // A commit can be refused, for instance while another connection is still reading, and the
    // transaction then stays open. Without the rollback the next BEGIN would fail.
    if (!exec("COMMIT")) {
        const Fault f = fault_;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        fault_ = f;
        return false;
    }
    return true;
}

// Gives -1 when the version cannot be read. This first read of the file is where SQLite notices a
// header that is not its own, and checkFile() turns the -1 into a fault.
int HistoryStore::userVersion()
{
    Statement s(db_, "PRAGMA user_version");
    return s.step() == SQLITE_ROW ? int(s.integer(0)) : -1;
}

// With deferCheck the daily or full check is not run but named in the outcome's checkDue, and the
// caller is to pass it to checkWhole(). Otherwise opening takes as long as the check does.
HistoryStore::OpenOutcome HistoryStore::open(const QString &path, const QDate &today,
                                             bool deferCheck)
{
    return openFile(path, today, deferCheck, false);
}

// For a file found broken after it was opened, as by a deferred check: the first attempt goes
// straight to the renaming and the second makes the new file.
HistoryStore::OpenOutcome HistoryStore::replaceBroken(const QString &path, const QDate &today)
{
    return openFile(path, today, true, true);
}

// Makes at most two attempts. The first opens what is there; if that is broken or foreign it is
// renamed aside, and the second creates an empty file under the freed name and migrates it from 0.
// The outcome is ready, or carries a fault with the connection closed again.
HistoryStore::OpenOutcome HistoryStore::openFile(const QString &path, const QDate &today,
                                                 bool deferCheck, bool knownBroken)
{
    close();
    OpenOutcome out;
    const QFileInfo info(path);
    // SQLite would write into whatever the name (or its journal's) leads to
    for (const QString &p : {path, path + QStringLiteral("-journal")}) {
        const Ownership o = ownershipOf(p);
        if (o == Ownership::Link || o == Ownership::Other) {
            out.fault = Fault::NotOurs;
            return out;
        }
    }
    // READWRITE with CREATE makes a missing file, which then has version 0 and gets its tables
    // from migrate(). FULLMUTEX lets SQLite serialize calls on the connection, so that it can be
    // used from more than one thread.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
#ifdef SQLITE_OPEN_NOFOLLOW
    // a link made between the check above and the opening
    flags |= SQLITE_OPEN_NOFOLLOW;
#endif
    // a journal is left beside the file by a run that did not close it (or, for a moment,
    // by the other edition's copy in a transaction)
    const bool unclean = QFileInfo::exists(path + QStringLiteral("-journal"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool broken = attempt == 0 && knownBroken;
        if (!broken) {
            // SQLite takes every path in UTF-8 and turns it into the system's own form
            // itself; the local code page (QFile::encodeName on Windows) cannot hold every
            // name
            const QByteArray utf8 = path.toUtf8();
            const int rc = sqlite3_open_v2(utf8.constData(), &db_, flags, nullptr);
            if (rc != SQLITE_OK) {
                // sqlite3_open_v2 usually hands back a connection even when it fails, and that one
                // has to be closed too.
                close();
                // a file that exists and may be read, but cannot be opened, is no database
                if (info.exists() && info.isReadable() && faultOf(rc) != Fault::Unreadable) {
                    broken = true;
                } else {
                    out.fault = faultOf(rc);
                    return out;
                }
            }
        }
        if (!broken) {
            // Keeps sqlite3_step and the others to primary result codes.
            sqlite3_extended_result_codes(db_, 0);
            // SQLite may open a file without write permission for reading although READWRITE was
            // asked for, and report success. Asking here brings that out at opening and not at the
            // first answer to be stored.
            if (sqlite3_db_readonly(db_, "main") == 1) {
                close();
                out.fault = Fault::ReadOnly;
                return out;
            }
            // the other edition's copy may be writing: its transactions are short
            sqlite3_busy_timeout(db_, 2000);
            // SQLite has foreign keys off unless each connection turns them on. Without this,
            // deleting a player would leave the answers, schedule, sets and exams behind, as ON
            // DELETE CASCADE would do nothing.
            exec("PRAGMA foreign_keys=ON");
            // The journal seen at the start belongs to the first file; the second attempt works on
            // a new one, so it does not count as unclean.
            const Fault f = checkFile(unclean && attempt == 0, today, deferCheck, out.checkDue);
            if (f == Fault::Broken) {
                broken = true;
            } else if (f == Fault::None && foreignSchema()) {
                broken = true;
                // The file is put aside just like a broken one, but foreign lets the caller say
                // that it is some other database and not a damaged history.
                out.foreign = true;
            } else if (f != Fault::None) {
                close();
                out.fault = f;
                return out;
            }
        }
        if (broken) {
            close();
            // checkFile() may have named a deferred check for the file now being put aside; its
            // replacement needs none.
            out.checkDue = Check::None;
            // A fresh file that also turns out broken ends the attempts, so one call moves no more
            // than one database aside.
            if (attempt > 0) {
                out.fault = Fault::Broken;
                return out;
            }

            const QString aside = asideName(path);
            // The connection was closed above because an open file cannot be renamed on Windows.
            // If the renaming fails, the file stays in place under its name and nothing is
            // created.
            if (!QFile::rename(path, aside)) {
                out.fault = Fault::Unreadable;
                return out;
            }
            // a journal left beside the broken file belongs to it
            if (QFileInfo::exists(path + QStringLiteral("-journal")))
                QFile::rename(path + QStringLiteral("-journal"),
                              aside + QStringLiteral("-journal"));
            out.movedAside = aside;
            continue;
        }
        // In DELETE mode SQLite removes the journal at the end of each transaction, which is what
        // lets a journal found at opening stand for an interrupted run.
        exec("PRAGMA journal_mode=DELETE");
        // FULL has SQLite wait for the disk at each commit, so a stored answer outlasts a power
        // cut, at the price of slower writes.
        exec("PRAGMA synchronous=FULL");
        // an older file's indexes are built with the check, on the caller's other thread;
        // a new file's at once (there is nothing to index)
        const int found = userVersion();
        // With a deferred check a file at version 1 or later stops at kIndexesFromVersion; a new
        // file, at version 0, goes to kSchemaVersion at once. Without deferring, every file goes
        // all the way.
        const int upTo = deferCheck && found >= 1 ? kIndexesFromVersion : kSchemaVersion;
        // checked_ is set when checkFile() ran the check itself and found the file whole. The day
        // is noted after the migration, because the checks table comes with the step from 3 to 4.
        if (!migrate(upTo) || (checked_ && !noteChecked(today))) {
            out.fault = fault_;
            close();
            return out;
        }
        // True for a file held back at the older step above; checkWhole() then has work to do even
        // if no check is due.
        out.migrationDue = userVersion() < kSchemaVersion;
        out.ready = true;
        return out;
    }
    return out;
}

// Tells a sound database of something else from a history file. From version 1 on, the four tables
// of the first schema must be there; a file of version 0 must have no table. So another program's
// database that leaves user_version at 0 is caught by having any table.
bool HistoryStore::foreignSchema()
{
    const int v = userVersion();
    // a newer file is ours, left alone by migrate()
    if (v < 0 || v > kSchemaVersion)
        return false;
    // sum() over no rows is NULL, which coalesce turns into 0 for a file without tables; the IN
    // test yields 1 for each of the four names found.
    Statement s(db_, "SELECT count(*), coalesce(sum(name IN ('players', 'answers', 'schedule', "
                     "'sets')), 0) FROM sqlite_schema WHERE type = 'table'");
    if (s.step() != SQLITE_ROW)
        return false;
    const qint64 tables = s.integer(0);
    const qint64 ours = s.integer(1);
    // version 0 is a file this program never finished making: it may only be empty
    return v == 0 ? tables > 0 : ours < 4;
}

// Returns what is wrong with the file at once, and leaves in due the longer check still to be made
// by the caller. checked_ ends up true only if that check was run here and passed.
HistoryStore::Fault HistoryStore::checkFile(bool unclean, const QDate &today, bool deferCheck,
                                            Check &due)
{
    checked_ = false;
    due = Check::None;
    // at once: the header and its size against the file's (read with the first page), the
    // schema's version and the table of the checks
    const int version = userVersion();
    if (version < 0) {
        // userVersion() gives just -1, so the reason is asked of the connection. If SQLite names
        // no error, Full is returned, since None would let the opening go on.
        const Fault f = faultOf(sqlite3_errcode(db_));
        return f == Fault::None ? Fault::Full : f;
    }
    // a newer program's file is left as it is (the migration says so)
    if (version > kSchemaVersion)
        return Fault::None;
    // (the tables of the first schema are foreignSchema()'s to see)
    if (version >= 4) {
        // A file that claims version 4 without its checks table does not agree with itself and
        // counts as broken, before the table is read below.
        Statement t(db_, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND "
                         "name = 'checks'");
        const int rc = t.step();
        if (rc != SQLITE_ROW)
            return faultOf(rc) == Fault::None ? Fault::Broken : faultOf(rc);
        if (t.integer(0) != 1)
            return Fault::Broken;
    }
    // the whole file: after a run that ended without closing it, and else once a day (the
    // quicker check, which leaves out the indexes' agreement with their tables)
    QString last;
    // Below version 4 there is no such table and last stays empty; it then differs from today, and
    // a quick check becomes due.
    if (version >= 4) {
        Statement d(db_, "SELECT max(day) FROM checks");
        if (d.step() == SQLITE_ROW)
            last = d.text(0);
    }
    // a new file has nothing to check
    if (version == 0)
        return Fault::None;
    // An unclean end asks for the full check even if the file was already checked today. The day
    // is compared for being different, not older, so a clock set back also makes a check due.
    due =
        unclean ? Check::Full : (last != today.toString(Qt::ISODate) ? Check::Quick : Check::None);
    if (deferCheck || due == Check::None)
        return Fault::None;
    // The check has been made, so none is left for the caller whatever it found; due is cleared
    // for that reason.
    const Fault f = runCheck(due);
    due = Check::None;
    checked_ = f == Fault::None;
    return f;
}

// SQLite answers with a single row "ok" for a whole file and with descriptions of the damage
// otherwise, so the first row is enough. A badly damaged file may already fail when the statement
// is prepared, hence the look at prepared(). A check stopped by interrupt() comes back as Full and
// not as Broken, so the file is not taken for damaged.
HistoryStore::Fault HistoryStore::runCheck(Check c)
{
    Statement check(db_, c == Check::Full ? "PRAGMA integrity_check" : "PRAGMA quick_check");
    int rc = check.prepared();
    QString result;
    if (rc == SQLITE_OK) {
        rc = check.step();
        if (rc == SQLITE_ROW)
            result = check.text(0);
    }
    const Fault f = faultOf(rc);
    if (f == Fault::Broken || (rc == SQLITE_ROW && result != u"ok"))
        return Fault::Broken;
    return f;
}

// Does what open() put off: the check c, then the rest of the migration, then the note of the day.
// On Broken nothing has been migrated or noted, and the caller can go on to replaceBroken(). With
// Check::None only the migration is done.
HistoryStore::Fault HistoryStore::checkWhole(Check c, const QDate &today)
{
    if (!db_)
        return Fault::None;
    if (c != Check::None) {
        const Fault f = runCheck(c);
        if (f != Fault::None)
            return f;
    }
    // a file found whole is brought to this version (its indexes built) before it is noted
    // as checked: the table of the checks comes with the last step
    if (!migrate())
        return fault_;
    if (c == Check::None)
        return Fault::None;
    // The check has read through the whole file; this gives back the page cache it filled, as far
    // as SQLite can spare it.
    releaseMemory();
    return noteChecked(today) ? Fault::None : fault_;
}

// Emptying the table and inserting the day in one transaction keeps it at one row, and a failure
// leaves the earlier day standing. It needs the schema of version 4.
bool HistoryStore::noteChecked(const QDate &today)
{
    checked_ = false;
    return inTransaction([&] {
        Statement d(db_, "DELETE FROM checks");
        Statement i(db_, "INSERT INTO checks (day) VALUES (?)");
        i.bind(1, today.toString(Qt::ISODate));
        return ok(d.step()) && ok(i.step());
    });
}

// May be called from another thread than the one running a statement; that statement then ends
// with SQLITE_INTERRUPT. The connection must not be closed while this call runs.
void HistoryStore::interrupt()
{
    if (db_)
        sqlite3_interrupt(db_);
}

bool HistoryStore::prepareWrites()
{
    return db_ && inTransaction([this] {
               const int v = userVersion();
               return v >= 0 &&
                      exec(QStringLiteral("PRAGMA user_version=%1").arg(v).toUtf8().constData());
           });
}

// Reads the places that insertAnswer() will touch for this player, so that their pages are in
// memory before the first answer. The results are thrown away and errors are ignored, since
// nothing depends on them; player 0 stands for none.
void HistoryStore::warmFor(qint64 player, Edition e, const QDate &day)
{
    if (!db_ || player == 0)
        return;
    const QString d = day.toString(Qt::ISODate);
    {
        // The largest id is at the end of the answers table, where the next row goes.
        Statement s(db_, "SELECT max(id) FROM answers");
        s.step();
    }
    {
        // INDEXED BY holds SQLite to the named index, whose pages are the ones wanted; without
        // that index the statement would not prepare.
        Statement s(db_, "SELECT count(*) FROM answers INDEXED BY answers_by_player "
                         "WHERE player_id = ? AND day >= ?");
        s.bind(1, player).bind(2, d);
        s.step();
    }
    {
        Statement s(db_, "SELECT count(*) FROM answers INDEXED BY answers_by_day "
                         "WHERE player_id = ? AND edition = ? AND day >= ?");
        s.bind(1, player).bind(2, qint64(e)).bind(3, d);
        s.step();
    }
    {
        Statement s(db_, "SELECT count(*) FROM schedule WHERE player_id = ?");
        s.bind(1, player);
        s.step();
    }
    {
        // made once and not run: the first parse of the answer's writes, and of its entries
        const Statement a(db_, kInsertAnswer);
        const Statement u(db_, kUpsertSchedule);
        std::array<QString, 8> kstr;
        std::array<qint32, 8> kint{};
        kstr[0] = QStringLiteral("現金");
        kint[0] = 1000;
        (void)entryJson(kstr, kint);
        (void)isoTime(QDateTime::currentDateTime());
    }
    {
        // SQLite seeds its generator (the journal's nonce) on first use
        Statement r(db_, "SELECT random()");
        r.step();
    }
    // each kind answered, right and wrong: where its next entry goes, found kind by kind
    Statement next(db_, "SELECT min(kind) FROM answers INDEXED BY answers_by_kind "
                        "WHERE player_id = ? AND edition = ? AND kind > ?");
    Statement last(db_, "SELECT max(day) FROM answers INDEXED BY answers_by_kind "
                        "WHERE player_id = ? AND edition = ? AND kind = ? AND correct = ?");
    // Starting below 0 lets the first search find kind 0 as well. Each round asks for the smallest
    // kind above the last one: with kinds 2 and 5 answered it finds 2, then 5, then NULL, without
    // walking over the rows between.
    qint64 kind = -1;
    for (;;) {
        // A statement that has been stepped must be reset before it takes new values, or SQLite
        // refuses the bind.
        sqlite3_reset(next.handle());
        next.bind(1, player).bind(2, qint64(e)).bind(3, kind);
        // min() gives one row even when no kind is left, with NULL in it, so the NULL is what ends
        // the loop in the ordinary case.
        if (next.step() != SQLITE_ROW || sqlite3_column_type(next.handle(), 0) == SQLITE_NULL)
            break;
        kind = next.integer(0);
        // The index is ordered by kind, then correct, then day, so a kind has two ends where a new
        // entry may go: one after its wrong answers, one after its right ones.
        for (qint64 correct = 0; correct < 2; ++correct) {
            sqlite3_reset(last.handle());
            last.bind(1, player).bind(2, qint64(e)).bind(3, kind).bind(4, correct);
            last.step();
        }
    }
}

void HistoryStore::releaseMemory()
{
    if (db_)
        sqlite3_db_release_memory(db_);
}

// Brings the file up to upTo, or leaves it alone if it is there already. A file from a newer
// program gives Newer and is not written to.
bool HistoryStore::migrate(int upTo)
{
    const int found = userVersion();
    // No SQLite code is at hand here, so an I/O error is passed to ok() to set fault_ to Full and
    // return false.
    if (found < 0)
        return ok(SQLITE_IOERR);
    if (found > kSchemaVersion) {
        fault_ = Fault::Newer;
        return false;
    }
    if (found >= upTo)
        return true;
    return inTransaction([this, upTo] {
        // read again inside the transaction
        int v = userVersion();
        // A file at 2 with upTo 4 runs kMigrations[2] and [3] and is then marked 4. The steps and
        // the new version commit together, so a failure leaves the file at the version it had. If
        // the other copy migrated it while this one waited for the lock, v is already there and no
        // step runs twice.
        for (; v < upTo; ++v) {
            if (!exec(kMigrations[v]))
                return false;
        }
        return exec(QStringLiteral("PRAGMA user_version=%1").arg(v).toUtf8().constData());
    });
}

std::vector<HistoryStore::Player> HistoryStore::players(Edition e)
{
    std::vector<Player> out;
    if (!db_)
        return out;
    Statement s(db_, "SELECT id, name, row, last_day, counters, saved, leaving FROM players "
                     "WHERE edition = ? ORDER BY id");
    s.bind(1, qint64(e));
    while (s.step() == SQLITE_ROW) {
        Player p;
        p.id = s.integer(0);
        p.edition = e;
        p.name = s.text(1);
        p.row = int(s.integer(2));
        p.lastDay = s.text(3);
        p.counters = countersFrom(s.text(4));
        p.saved = s.integer(5) != 0;
        p.leaving = int(s.integer(6));
        out.push_back(p);
    }
    return out;
}

// The columns not named take their defaults: no last day, no counters, and saved and leaving at 0.
std::optional<qint64> HistoryStore::addPlayer(Edition e, const QString &name, int row,
                                              const QDateTime &created)
{
    std::optional<qint64> id;
    inTransaction([&] {
        Statement s(db_, "INSERT INTO players (edition, name, created, row) VALUES (?, ?, ?, ?)");
        s.bind(1, qint64(e)).bind(2, name).bind(3, isoTime(created)).bind(4, row);
        if (!ok(s.step()))
            return false;
        id = sqlite3_last_insert_rowid(db_);
        return true;
    });
    // The id is set inside the transaction, before the commit. If the commit then fails the row is
    // gone, and fault_, which a successful COMMIT leaves at None, tells so.
    if (fault_ != Fault::None)
        id.reset();
    return id;
}

// Stores a player with the last day, counters and saved mark given in p. Its id and leaving are
// not used: SQLite gives a new id, which is returned, and leaving starts at 0.
std::optional<qint64> HistoryStore::addPlayer(const Player &p, const QDateTime &created)
{
    std::optional<qint64> id;
    inTransaction([&] {
        Statement s(db_, "INSERT INTO players (edition, name, created, row, last_day, counters, "
                         "saved) VALUES (?, ?, ?, ?, ?, ?, ?)");
        s.bind(1, qint64(p.edition)).bind(2, p.name).bind(3, isoTime(created)).bind(4, p.row);
        s.bind(5, p.lastDay).bind(6, countersText(p.counters)).bind(7, p.saved ? 1 : 0);
        if (!ok(s.step()))
            return false;
        id = sqlite3_last_insert_rowid(db_);
        return true;
    });
    if (fault_ != Fault::None)
        id.reset();
    return id;
}

// Carries out the waiting deletions together with the new state of the rows. leaving 2 removes the
// player, and by cascade the history; leaving 1 keeps the history but parts it from its row. One
// transaction holds it all, so the marks are not used up unless the rows are stored too.
bool HistoryStore::savePlayers(Edition e, const std::vector<Player> &rows)
{
    return inTransaction([&] {
        Statement gone(db_, "DELETE FROM players WHERE edition = ? AND leaving = 2");
        gone.bind(1, qint64(e));
        if (!ok(gone.step()))
            return false;
        Statement apart(db_, "UPDATE players SET row = 0, saved = 0, leaving = 0 "
                             "WHERE edition = ? AND leaving = 1");
        apart.bind(1, qint64(e));
        if (!ok(apart.step()))
            return false;
        // Comes after the parting above, so a player listed here has row and saved set again even
        // if marked with leaving 1. An id that is not in the table changes nothing and is no
        // error.
        for (const Player &p : rows) {
            Statement s(db_, "UPDATE players SET name = ?, row = ?, last_day = ?, counters = ?, "
                             "saved = 1 WHERE id = ?");
            s.bind(1, p.name).bind(2, p.row).bind(3, p.lastDay).bind(4, countersText(p.counters));
            s.bind(5, p.id);
            if (!ok(s.step()))
                return false;
        }
        return true;
    });
}

// Acts at once, unlike setLeaving(). Without withHistory the player stays in the table with row 0
// and saved 0, and the answers remain under the same id.
bool HistoryStore::deletePlayer(qint64 id, bool withHistory)
{
    return inTransaction([&] {
        Statement s(db_, withHistory
                             ? "DELETE FROM players WHERE id = ?"
                             : "UPDATE players SET row = 0, saved = 0, leaving = 0 WHERE id = ?");
        s.bind(1, id);
        return ok(s.step());
    });
}

// Leaves a mark that savePlayers() acts on: 1 to part the player from the row, 2 to delete, 0 to
// take the mark back.
bool HistoryStore::setLeaving(qint64 id, int leaving)
{
    return inTransaction([&] {
        Statement s(db_, "UPDATE players SET leaving = ? WHERE id = ?");
        s.bind(1, leaving).bind(2, id);
        return ok(s.step());
    });
}

// Gives the whole history of from to to, then deletes from. The two ids must differ, because the
// last statement would otherwise delete the player with everything just merged.
bool HistoryStore::mergePlayers(qint64 from, qint64 to)
{
    return inTransaction([&] {
        // the schedule of a kind both have: the one due first
        const char *const schedule =
            "INSERT OR REPLACE INTO schedule (player_id, kind, stage, due) "
            "SELECT ?2, f.kind, f.stage, f.due FROM schedule f "
            "LEFT JOIN schedule t ON t.player_id = ?2 AND t.kind = f.kind "
            "WHERE f.player_id = ?1 AND (t.due IS NULL OR f.due < t.due)";
        // The order matters: the rows are moved and the schedule is copied while from still
        // exists, since its deletion cascades to whatever is still under its id. That also clears
        // its old schedule. The cells of a problem hang on the problem and move with it.
        for (const char *sql : {"UPDATE answers SET player_id = ?2 WHERE player_id = ?1",
                                "UPDATE sets SET player_id = ?2 WHERE player_id = ?1",
                                "UPDATE problems SET player_id = ?2 WHERE player_id = ?1",
                                "UPDATE whole_exams SET player_id = ?2 WHERE player_id = ?1",
                                schedule, "DELETE FROM players WHERE id = ?1"}) {
            Statement s(db_, sql);
            s.bind(1, from).bind(2, to);
            if (!ok(s.step()))
                return false;
        }
        return true;
    });
}

// EXISTS stops at the first row found, so this stays quick for a long history. The schedule is not
// looked at, as it follows from answers.
bool HistoryStore::hasHistory(qint64 id)
{
    if (!db_)
        return false;
    Statement s(db_, "SELECT EXISTS (SELECT 1 FROM answers WHERE player_id = ?1) OR "
                     "EXISTS (SELECT 1 FROM sets WHERE player_id = ?1) OR "
                     "EXISTS (SELECT 1 FROM problems WHERE player_id = ?1) OR "
                     "EXISTS (SELECT 1 FROM whole_exams WHERE player_id = ?1)");
    s.bind(1, id);
    return s.step() == SQLITE_ROW && s.integer(0) != 0;
}

bool HistoryStore::addAnswer(qint64 player, const JudgedAnswer &a)
{
    return inTransaction([&] { return insertAnswer(player, a); });
}

// A failure at any answer takes back those before it. An empty list succeeds with nothing stored.
bool HistoryStore::addAnswers(qint64 player, const std::vector<JudgedAnswer> &answers)
{
    return inTransaction([&] {
        for (const JudgedAnswer &a : answers) {
            if (!insertAnswer(player, a))
                return false;
        }
        return true;
    });
}

// Stores the answer and moves the schedule of its kind. It opens no transaction, so it has to be
// called inside one; that is what keeps the two from parting.
bool HistoryStore::insertAnswer(qint64 player, const JudgedAnswer &a)
{
    // The day is stored beside the full time so that the indexes can group and limit by it as
    // plain text.
    const QDate day = a.at.date();
    {
        Statement s(db_, kInsertAnswer);
        s.bind(1, player).bind(2, qint64(a.edition)).bind(3, isoTime(a.at));
        s.bind(4, day.toString(Qt::ISODate)).bind(5, a.kind).bind(6, a.questionText);
        s.bind(7, entryJson(a.expectedKstr, a.expectedKint));
        s.bind(8, entryJson(a.typedKstr, a.typedKint));
        s.bind(9, a.correct ? 1 : 0).bind(10, a.verdict).bind(11, a.seconds);
        s.bind(12, qint64(a.mode));
        if (!ok(s.step()))
            return false;
    }
    {
        // The entry is read before it is changed: bounded() brings a due date into range for this
        // day, and afterAnswer() gives the next entry or none. A new entry is written over the old
        // one, an old one without successor is deleted, and with neither there is nothing to do.
        std::optional<reviewSchedule::Entry> before = schedule(player, a.kind);
        if (before)
            before = reviewSchedule::bounded(*before, day);
        const std::optional<reviewSchedule::Entry> after =
            reviewSchedule::afterAnswer(before, a.correct, day);
        if (after) {
            Statement u(db_, kUpsertSchedule);
            u.bind(1, player).bind(2, a.kind).bind(3, after->stage);
            u.bind(4, after->due.toString(Qt::ISODate));
            return ok(u.step());
        }
        if (before) {
            Statement d(db_, "DELETE FROM schedule WHERE player_id = ? AND kind = ?");
            d.bind(1, player).bind(2, a.kind);
            return ok(d.step());
        }
        return true;
    }
}

// The answers and the set's score go in together, so no score stands without the answers it was
// made from.
bool HistoryStore::addSet(qint64 player, const FinishedSet &set,
                          const std::vector<JudgedAnswer> &answers)
{
    return inTransaction([&] {
        for (const JudgedAnswer &a : answers) {
            if (!insertAnswer(player, a))
                return false;
        }
        QJsonArray items;
        // Each item is kept as a pair of kind and correct, in the order of the set.
        for (const FinishedSet::Item &i : set.items)
            items.append(QJsonArray{i.kind, i.correct});
        Statement s(db_, "INSERT INTO sets (player_id, edition, started, limit_seconds, "
                         "used_seconds, score, items) VALUES (?, ?, ?, ?, ?, ?, ?)");
        s.bind(1, player).bind(2, qint64(set.edition)).bind(3, isoTime(set.started));
        s.bind(4, set.limitSeconds).bind(5, set.usedSeconds).bind(6, set.score);
        s.bind(7, QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact)));
        return ok(s.step());
    });
}

bool HistoryStore::addProblem(qint64 player, const FinishedProblem &p)
{
    return inTransaction([&] {
        Statement s(db_, "INSERT INTO problems (player_id, edition, started, part, form, items, "
                         "limit_seconds, used_seconds, score, max_score) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        s.bind(1, player).bind(2, qint64(p.edition)).bind(3, isoTime(p.started));
        s.bind(4, p.part).bind(5, p.form);
        s.bind(
            6,
            QString::fromUtf8(
                QJsonDocument(QJsonArray::fromStringList(p.items)).toJson(QJsonDocument::Compact)));
        s.bind(7, p.limitSeconds).bind(8, p.usedSeconds).bind(9, p.score).bind(10, p.maxScore);
        if (!ok(s.step()))
            return false;
        // Has to be read before the cells are inserted, as each of those inserts changes the last
        // row id of the connection.
        const qint64 id = sqlite3_last_insert_rowid(db_);
        Statement c(db_, "INSERT INTO problem_cells (problem_id, seq, name, points, correct, kind) "
                         "VALUES (?, ?, ?, ?, ?, ?)");
        // The index is stored as seq, which gives problems() the cells back in their order; with
        // the problem's id it forms the primary key.
        for (size_t i = 0; i < p.cells.size(); ++i) {
            const FinishedProblem::Cell &cell = p.cells[i];
            sqlite3_reset(c.handle());
            c.bind(1, id).bind(2, qint64(i)).bind(3, cell.name).bind(4, cell.points);
            c.bind(5, cell.correct ? 1 : 0).bind(6, cell.kind);
            if (!ok(c.step()))
                return false;
        }
        return true;
    });
}

std::vector<FinishedProblem> HistoryStore::problems(qint64 player)
{
    std::vector<FinishedProblem> out;
    if (!db_)
        return out;
    Statement s(db_, "SELECT id, edition, started, part, form, items, limit_seconds, "
                     "used_seconds, score, max_score FROM problems WHERE player_id = ? "
                     "ORDER BY started, id");
    s.bind(1, player);
    // Runs parallel to out, since FinishedProblem is not given its id: ids[i] belongs to out[i]
    // and finds its cells below.
    std::vector<qint64> ids;
    while (s.step() == SQLITE_ROW) {
        FinishedProblem p;
        ids.push_back(s.integer(0));
        p.edition = Edition(s.integer(1));
        p.started = QDateTime::fromString(s.text(2), Qt::ISODate);
        p.part = int(s.integer(3));
        p.form = s.text(4);
        const QJsonArray items = QJsonDocument::fromJson(s.text(5).toUtf8()).array();
        for (const auto &v : items)
            p.items << v.toString();
        p.limitSeconds = int(s.integer(6));
        p.usedSeconds = int(s.integer(7));
        p.score = int(s.integer(8));
        p.maxScore = int(s.integer(9));
        out.push_back(p);
    }
    for (size_t i = 0; i < out.size(); ++i) {
        Statement c(db_, "SELECT name, points, correct, kind FROM problem_cells "
                         "WHERE problem_id = ? ORDER BY seq");
        c.bind(1, ids[i]);
        while (c.step() == SQLITE_ROW)
            out[i].cells.push_back(
                {c.text(0), int(c.integer(1)), c.integer(2) != 0, qint16(c.integer(3))});
    }
    return out;
}

bool HistoryStore::addWholeExam(qint64 player, const FinishedWholeExam &e)
{
    return inTransaction([&] {
        Statement s(db_, "INSERT INTO whole_exams (player_id, edition, started, limit_seconds, "
                         "used_seconds, first, second, third, total, books_forms, closing_form) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        s.bind(1, player).bind(2, qint64(e.edition)).bind(3, isoTime(e.started));
        s.bind(4, e.limitSeconds).bind(5, e.usedSeconds);
        s.bind(6, e.scores[0]).bind(7, e.scores[1]).bind(8, e.scores[2]).bind(9, e.total);
        // The forms are a list and go in as a JSON array, which wholeExams() takes apart again;
        // closing_form is a single plain text.
        s.bind(10, QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(e.booksForms))
                                         .toJson(QJsonDocument::Compact)));
        s.bind(11, e.closingForm);
        return ok(s.step());
    });
}

std::vector<FinishedWholeExam> HistoryStore::wholeExams(qint64 player)
{
    std::vector<FinishedWholeExam> out;
    if (!db_)
        return out;
    Statement s(db_, "SELECT edition, started, limit_seconds, used_seconds, first, second, "
                     "third, total, books_forms, closing_form FROM whole_exams "
                     "WHERE player_id = ? ORDER BY started, id");
    s.bind(1, player);
    while (s.step() == SQLITE_ROW) {
        FinishedWholeExam e;
        e.edition = Edition(s.integer(0));
        e.started = QDateTime::fromString(s.text(1), Qt::ISODate);
        e.limitSeconds = int(s.integer(2));
        e.usedSeconds = int(s.integer(3));
        e.scores = {int(s.integer(4)), int(s.integer(5)), int(s.integer(6))};
        e.total = int(s.integer(7));
        for (const auto &v : QJsonDocument::fromJson(s.text(8).toUtf8()).array())
            e.booksForms << v.toString();
        e.closingForm = s.text(9);
        out.push_back(e);
    }
    return out;
}

// Returns the answers in the order they were stored, of every edition, with the entries already
// turned into readable text. All of them are held in memory at once; eachAnswer() hands them out
// one by one.
std::vector<HistoryStore::Answer> HistoryStore::answers(qint64 player)
{
    std::vector<Answer> out;
    if (!db_)
        return out;
    Statement s(db_, "SELECT at, edition, kind, question, expected, typed, correct, verdict, "
                     "seconds, mode FROM answers WHERE player_id = ? ORDER BY id");
    s.bind(1, player);
    while (s.step() == SQLITE_ROW) {
        Answer a;
        a.at = QDateTime::fromString(s.text(0), Qt::ISODate);
        a.edition = Edition(s.integer(1));
        a.kind = qint16(s.integer(2));
        a.question = s.text(3);
        a.expected = entryFromJson(s.bytes(4));
        a.typed = entryFromJson(s.bytes(5));
        a.correct = s.integer(6) != 0;
        a.verdict = s.text(7);
        a.seconds = int(s.integer(8));
        a.mode = StudyMode(s.integer(9));
        out.push_back(a);
    }
    return out;
}

std::vector<HistoryStore::SetScore> HistoryStore::sets(qint64 player)
{
    std::vector<SetScore> out;
    if (!db_)
        return out;
    Statement s(db_, "SELECT started, score FROM sets WHERE player_id = ? ORDER BY started, id");
    s.bind(1, player);
    while (s.step() == SQLITE_ROW)
        out.push_back({QDateTime::fromString(s.text(0), Qt::ISODate), int(s.integer(1))});
    return out;
}

// Returns the kinds due on day, the longest overdue first. Due dates are bounded in memory alone;
// boundSchedule() is what writes them back.
std::vector<qint16> HistoryStore::dueKinds(qint64 player, const QDate &day)
{
    std::vector<qint16> out;
    if (!db_)
        return out;
    // every entry, as a clock come back may have made any of them due
    Statement s(db_, "SELECT kind, stage, due FROM schedule WHERE player_id = ?");
    s.bind(1, player);
    std::vector<std::pair<QDate, qint16>> due;
    while (s.step() == SQLITE_ROW) {
        const reviewSchedule::Entry e = reviewSchedule::bounded(
            {int(s.integer(1)), QDate::fromString(s.text(2), Qt::ISODate)}, day);
        if (reviewSchedule::isDue(e, day))
            due.emplace_back(e.due, qint16(s.integer(0)));
    }
    // Sorts by date and, on the same date, by kind number: kind 7 due two days ago with kinds 5
    // and 3 due today gives 7, 3, 5.
    std::sort(due.begin(), due.end());
    for (const auto &d : due)
        out.push_back(d.second);
    return out;
}

// Pulls back due dates that lie further ahead than their stage allows counted from day, as happens
// when the clock was once ahead. It covers the schedules of all players.
bool HistoryStore::boundSchedule(const QDate &day)
{
    if (!db_)
        return false;
    // most days there is nothing to bring back: then nothing is written
    Statement any(db_, "SELECT count(*) FROM schedule WHERE due > ?");
    // A rough test with the first interval for every stage, which counts on that being the
    // shortest. A later stage may pass it rightly; the updates below then compare it with its own
    // interval and leave it.
    any.bind(1, day.addDays(reviewSchedule::kIntervals.front()).toString(Qt::ISODate));
    if (any.step() != SQLITE_ROW || any.integer(0) == 0)
        return true;
    return inTransaction([&] {
        // Each stage is cut to its own interval. If that were 3 days, an entry due in 10 days
        // would become due in 3, and one due in 2 would stay. The last round takes >= so that
        // stages beyond the table are held to the longest step listed.
        for (size_t stage = 0; stage < reviewSchedule::kIntervals.size(); ++stage) {
            const bool last = stage + 1 == reviewSchedule::kIntervals.size();
            Statement u(db_, last ? "UPDATE schedule SET due = ?1 WHERE stage >= ?2 AND due > ?1"
                                  : "UPDATE schedule SET due = ?1 WHERE stage = ?2 AND due > ?1");
            u.bind(1, day.addDays(reviewSchedule::kIntervals[stage]).toString(Qt::ISODate));
            u.bind(2, qint64(stage));
            if (!ok(u.step()))
                return false;
        }
        return true;
    });
}

// Gives nothing both when the kind has no entry and when no file is open.
std::optional<reviewSchedule::Entry> HistoryStore::schedule(qint64 player, qint16 kind)
{
    if (!db_)
        return std::nullopt;
    Statement s(db_, "SELECT stage, due FROM schedule WHERE player_id = ? AND kind = ?");
    s.bind(1, player).bind(2, kind);
    if (s.step() != SQLITE_ROW)
        return std::nullopt;
    return reviewSchedule::Entry{int(s.integer(0)), QDate::fromString(s.text(1), Qt::ISODate)};
}

// Gives one tally for each kind answered in this edition, over all time and for the days from to
// to, both included. Comparisons count as 0 or 1 in SQL, so with answers right, wrong, right and
// the first before from, total is 3, right 2, recentTotal 2 and recentRight 1.
std::vector<HistoryStore::KindTally> HistoryStore::kindTallies(qint64 player, Edition e,
                                                               const QDate &from, const QDate &to)
{
    std::vector<KindTally> out;
    if (!db_)
        return out;
    // the sums come from the index alone; the latest answer of each kind is its largest id
    Statement s(db_, "SELECT kind, count(*), sum(correct), sum(day BETWEEN ?3 AND ?4), "
                     "sum(correct AND day BETWEEN ?3 AND ?4), max(day), max(id) FROM answers "
                     "INDEXED BY answers_by_kind WHERE player_id = ?1 AND edition = ?2 "
                     "GROUP BY kind ORDER BY kind");
    s.bind(1, player).bind(2, qint64(e));
    s.bind(3, from.toString(Qt::ISODate)).bind(4, to.toString(Qt::ISODate));
    // Runs parallel to out and holds the id of each kind's newest row, which the second statement
    // looks up directly by primary key.
    std::vector<qint64> latest;
    while (s.step() == SQLITE_ROW) {
        KindTally t;
        t.kind = qint16(s.integer(0));
        t.total = int(s.integer(1));
        t.right = int(s.integer(2));
        t.recentTotal = int(s.integer(3));
        t.recentRight = int(s.integer(4));
        // This is the largest day, while lastAt comes from the row stored last; the two can differ
        // if the clock was set back between answers.
        t.lastSeen = QDate::fromString(s.text(5), Qt::ISODate);
        latest.push_back(s.integer(6));
        out.push_back(t);
    }
    Statement l(db_, "SELECT correct, at, question FROM answers WHERE id = ?");
    for (size_t i = 0; i < out.size(); ++i) {
        sqlite3_reset(l.handle());
        l.bind(1, latest[i]);
        if (l.step() == SQLITE_ROW) {
            out[i].lastCorrect = l.integer(0) != 0;
            out[i].lastAt = l.text(1);
            out[i].lastQuestion = l.text(2);
        }
    }
    return out;
}

// A day without answers has no entry in the result, so whoever draws a run of days has to fill the
// gaps. Both ends of the range are included.
std::vector<HistoryStore::DayCount> HistoryStore::dayCounts(qint64 player, Edition e,
                                                            const QDate &from, const QDate &to)
{
    std::vector<DayCount> out;
    if (!db_)
        return out;
    Statement s(db_, "SELECT day, sum(correct), count(*) FROM answers INDEXED BY answers_by_day "
                     "WHERE player_id = ? AND edition = ? AND day BETWEEN ? AND ? "
                     "GROUP BY day ORDER BY day");
    s.bind(1, player).bind(2, qint64(e));
    s.bind(3, from.toString(Qt::ISODate)).bind(4, to.toString(Qt::ISODate));
    while (s.step() == SQLITE_ROW)
        out.push_back(
            {QDate::fromString(s.text(0), Qt::ISODate), int(s.integer(1)), int(s.integer(2))});
    return out;
}

// Counts the answers of all editions, using the index and not the wider rows of the table. Gives 0
// when no file is open or the count fails.
qint64 HistoryStore::answerCount(qint64 player)
{
    if (!db_)
        return 0;
    Statement s(db_, "SELECT count(*) FROM answers INDEXED BY answers_by_player "
                     "WHERE player_id = ?");
    s.bind(1, player);
    return s.step() == SQLITE_ROW ? s.integer(0) : 0;
}

// Hands each answer to row with its texts as stored, the entries still as JSON, which
// entryTextUtf8() can turn into text. NOT INDEXED makes SQLite walk the table in id order and pass
// over the other players' rows.
bool HistoryStore::eachAnswer(qint64 player, const std::function<bool(const RawAnswer &)> &row)
{
    if (!db_)
        return false;
    // in the order of the rows, so that nothing is sorted
    Statement s(db_, "SELECT at, edition, kind, question, expected, typed, correct, verdict, "
                     "seconds, mode FROM answers NOT INDEXED WHERE player_id = ? ORDER BY id");
    s.bind(1, player);
    int rc = SQLITE_OK;
    while ((rc = s.step()) == SQLITE_ROW) {
        RawAnswer a;
        a.at = s.bytes(0);
        a.edition = Edition(s.integer(1));
        a.kind = qint16(s.integer(2));
        a.question = s.bytes(3);
        a.expected = s.bytes(4);
        a.typed = s.bytes(5);
        a.correct = s.integer(6) != 0;
        a.verdict = s.bytes(7);
        a.seconds = int(s.integer(8));
        a.mode = StudyMode(s.integer(9));
        // The receiver can stop the reading. That also returns false but leaves fault_ as it was,
        // which tells it from a failed read.
        if (!row(a))
            return false;
    }
    // rc holds what ended the loop: SQLITE_DONE counts as success, while an error met midway sets
    // fault_, so a history cut short is not taken for a complete one.
    return ok(rc);
}

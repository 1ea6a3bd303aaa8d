/*
 * Copies an SQLite database to a new place through a temporary file beside the target. The copy
 * goes through SQLite's backup interface, is checked, closed and only then renamed, so the final
 * name never stands for a half-written file. Every failure after the first two tests leaves
 * through one lambda that closes and removes the temporary file. A second function words the
 * outcome for the user.
 */
#include "record/recordCarry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

QString sqliteReason(sqlite3 *db, int rc)
{
    // The low byte is the primary code; an extended one such as 261 (busy while recovering) falls
    // to 5, SQLITE_BUSY.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("他のプログラムが使用中です");
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return QStringLiteral("ファイルが壊れています");
    case SQLITE_FULL:
        return QStringLiteral("ディスクがいっぱいです");
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
        return QStringLiteral("ファイルを開けません");
    default:
        return QStringLiteral("ファイルを扱えませんでした（%1）")
            .arg(QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    }
}

// Owns a connection. Closing a null handle does nothing, so code that closes early must set db to
// null or the destructor would close it again.
struct Db
{
    sqlite3 *db = nullptr;
    Db() = default;
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;
    ~Db() { sqlite3_close_v2(db); }
};

// QFileInfo::exists follows links and is false for one whose target is gone; such a link still
// occupies the name.
bool exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

RecordCarry carryRecord(const QString &from, const QString &to)
{
    RecordCarry out;
    if (!QFileInfo(from).isFile())
        return out;
    if (exists(to)) {
        out.result = RecordCarry::Result::Apart;
        return out;
    }
    out.result = RecordCarry::Result::Failed;
    const QString part = to + QStringLiteral(".part");
    Db src, dst;
    // The reason is built before this runs, as sqlite3_errmsg needs the handle that is closed
    // here.
    const auto fail = [&](const QString &why) {
        // closed first: Windows removes no file that is open
        sqlite3_close_v2(dst.db);
        dst.db = nullptr;
        QFile::remove(part);
        QFile::remove(part + QStringLiteral("-journal"));
        out.reason = why;
        return out;
    };
    if (!QDir().mkpath(QFileInfo(to).path()))
        return fail(QStringLiteral("フォルダーを作れません"));
    // what a copy that was killed left
    QFile::remove(part);
    // A journal left beside the new file could be taken by SQLite for its own and rolled back into
    // it.
    QFile::remove(part + QStringLiteral("-journal"));

    int rc = sqlite3_open_v2(from.toUtf8().constData(), &src.db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK)
        return fail(sqliteReason(src.db, rc));
    rc = sqlite3_open_v2(part.toUtf8().constData(), &dst.db,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return fail(sqliteReason(dst.db, rc));
    sqlite3_exec(dst.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_backup *b = sqlite3_backup_init(dst.db, "main", src.db, "main");
    if (!b)
        return fail(sqliteReason(dst.db, sqlite3_errcode(dst.db)));
    // -1 copies all pages in one step. A busy source ends the attempt instead of being retried.
    rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE)
        return fail(sqliteReason(nullptr, rc));
    rc = sqlite3_errcode(dst.db);
    if (rc != SQLITE_OK)
        return fail(sqliteReason(dst.db, rc));
    // the copy read back whole before it takes the record's name
    sqlite3_stmt *check = nullptr;
    QString result;
    // A sound database answers with the single row "ok". If the check cannot be prepared or run,
    // result stays empty and counts as a failure too.
    if (sqlite3_prepare_v2(dst.db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
        result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)));
    sqlite3_finalize(check);
    if (result != u"ok")
        return fail(QStringLiteral("ファイルが壊れています"));
    // Closed before the rename, which Windows refuses for an open file; null keeps fail and the
    // destructor from closing it twice.
    sqlite3_close_v2(dst.db);
    dst.db = nullptr;
    // never over a record that appeared meanwhile
    if (exists(to) || !QFile::rename(part, to))
        return fail(QStringLiteral("写したファイルを置けません"));
    out.result = RecordCarry::Result::Carried;
    return out;
}

QString recordCarryText(const RecordCarry &c, const QString &from, const QString &to)
{
    const QString a = QDir::toNativeSeparators(from), b = QDir::toNativeSeparators(to);
    switch (c.result) {
    case RecordCarry::Result::Nothing:
        break;
    case RecordCarry::Result::Apart:
        // Both paths are filled in by one call, so a path that itself contains "%2" is not
        // substituted again.
        return QStringLiteral("学習記録は\n%2\nのものを使います。プログラムのフォルダーの"
                              "学習記録\n%1\nは、そのまま残っています。")
            .arg(a, b);
    case RecordCarry::Result::Carried:
        return QStringLiteral("学習記録\n%1\nも\n%2\nに写しました。これからの学習記録はそこに"
                              "残します（元のファイルはそのままです）。")
            .arg(a, b);
    case RecordCarry::Result::Failed:
        return QStringLiteral("学習記録\n%1\nを\n%2\nに写せませんでした（%3）。\n"
                              "元の学習記録はそのまま残っています。これからの学習記録は、"
                              "新しく作るこのファイルに残します。")
            .arg(a, b, c.reason);
    }
    return QString();
}

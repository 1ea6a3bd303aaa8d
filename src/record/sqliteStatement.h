/*
 * Ties an SQLite statement's life to a C++ scope. The text is compiled on construction, values are
 * bound by chained calls counting from 1, and after a step that gives a row its columns are read
 * counting from 0.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <sqlite3.h>

// One prepared statement of the study record, finalized at the end of its scope.
class Statement
{
public:
    Statement(sqlite3 *db, const char *sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
    // A copy would finalize the same handle a second time.
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement() { sqlite3_finalize(s_); }
    int prepared() const { return rc_; }
    Statement &bind(int i, qint64 v)
    {
        sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    Statement &bind(int i, const QString &v)
    {
        const QByteArray u = v.toUtf8();
        // SQLite must take its own copy, since u is gone when bind returns.
        sqlite3_bind_text(s_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return *this;
    }
    int step() { return sqlite3_step(s_); }
    sqlite3_stmt *handle() { return s_; }
    qint64 integer(int c) { return sqlite3_column_int64(s_, c); }
    QString text(int c)
    {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(s_, c));
        // The length is asked for after the text, whose reading may convert the value; a NULL
        // column gives length 0.
        return QString::fromUtf8(t, sqlite3_column_bytes(s_, c));
    }
    // The column's UTF-8 bytes, valid until the next step.
    QByteArrayView bytes(int c)
    {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(s_, c));
        return {t, sqlite3_column_bytes(s_, c)};
    }

private:
    sqlite3_stmt *s_ = nullptr;
    int rc_ = SQLITE_OK;
};

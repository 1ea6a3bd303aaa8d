/*
 * Turns a player's answers into CSV, either whole in memory or streamed from the store to a file.
 * Both ways fill a Row and pass it to appendRow, which alone fixes the column order and the
 * quoting, so their bytes agree. The streamed export collects rows in a chunk, writes it out when
 * it is full, and commits the file only after the last row. A stop, a failed read and a failed
 * write are told apart by flags set in the row callback.
 */
#include "record/csvExport.h"

#include "quest/kinds.h"

#include <QSaveFile>

#include <array>
#include <map>

namespace {

// Looks for a character that needs quoting first, so plain text is copied as it is. A field such
// as 5"x becomes "5""x" with its quotes.
void appendField(QByteArray &out, QByteArrayView s)
{
    bool quote = false;
    for (char c : s) {
        if (c == ',' || c == '"' || c == '\n' || c == '\r') {
            quote = true;
            break;
        }
    }
    if (!quote) {
        out.append(s);
        return;
    }
    out.append('"');
    for (char c : s) {
        if (c == '"')
            out.append('"');
        out.append(c);
    }
    out.append('"');
}

QString editionName(Edition e)
{
    return e == Edition::Current ? QStringLiteral("現行範囲") : QStringLiteral("2000年基準");
}

// The byte order mark and the twelve column names in one text. The names must stay in the order in
// which appendRow writes the values.
const char kHeader[] = "\xEF\xBB\xBF"
                       "日時,版,プレイヤー,問題番号,分野,出題,正誤,判定,秒数,問題文,正解,解答\r\n";

// One answer's row; `player` is the player's name already made a field.
struct Row
{
    QByteArrayView time; // yyyy-MM-dd HH:mm:ss
    QByteArrayView edition;
    qint16 kind = 0;
    QByteArrayView topic; // already a field
    QByteArrayView mode;
    bool correct = false;
    QByteArrayView verdict;
    int seconds = 0;
    QByteArrayView question;
    QByteArrayView expected;
    QByteArrayView typed;
};

// Player and topic arrive already quoted where needed; passing them through appendField again
// would double their quotes. Verdict, question, expected and typed are raw and get quoted here.
void appendRow(QByteArray &out, QByteArrayView player, const Row &r)
{
    out.append(r.time).append(',');
    out.append(r.edition).append(',');
    out.append(player).append(',');
    // Kinds count from 0 in the record and from 1 in the export.
    out.append(QByteArray::number(r.kind + 1)).append(',');
    out.append(r.topic);
    out.append(',').append(r.mode).append(',');
    out.append(r.correct ? "正解" : "不正解").append(',');
    appendField(out, r.verdict);
    out.append(',').append(QByteArray::number(r.seconds)).append(',');
    appendField(out, r.question);
    out.append(',');
    appendField(out, r.expected);
    out.append(',');
    appendField(out, r.typed);
    out.append("\r\n");
}

QByteArray playerField(const QString &name)
{
    QByteArray f;
    appendField(f, name.toUtf8());
    return f;
}

QByteArray topicField(Edition e, qint16 kind)
{
    return playerField(topicName(kindInfo(e, kind).topic));
}

} // namespace

QString studyModeName(StudyMode m)
{
    switch (m) {
    case StudyMode::Practice:
        return QStringLiteral("練習");
    case StudyMode::Review:
        return QStringLiteral("復習");
    case StudyMode::SpacedReview:
        return QStringLiteral("今日の復習");
    case StudyMode::TopicPractice:
        return QStringLiteral("分野別練習");
    case StudyMode::ExamSet:
        return QStringLiteral("模擬試験");
    }
    // Reached only by a value outside the enum, which then shows as its number.
    return QString::number(int(m));
}

QByteArray historyCsv(const QString &playerName, const std::vector<HistoryStore::Answer> &answers)
{
    QByteArray out(kHeader);
    const QByteArray player = playerField(playerName);
    for (const HistoryStore::Answer &a : answers) {
        const QByteArray time = a.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        const QByteArray verdict = a.verdict.toUtf8();
        const QByteArray question = a.question.toUtf8();
        const QByteArray expected = a.expected.toUtf8();
        const QByteArray typed = a.typed.toUtf8();
        const QByteArray edition = editionName(a.edition).toUtf8();
        const QByteArray topic = topicField(a.edition, a.kind);
        const QByteArray mode = studyModeName(a.mode).toUtf8();
        appendRow(out, player,
                  {time, edition, a.kind, topic, mode, a.correct, verdict, a.seconds, question,
                   expected, typed});
    }
    return out;
}

// QSaveFile writes to a temporary file and puts it in place of the target on commit, so an earlier
// file at the target stays whole if the export ends early.
CsvWriteOutcome writeHistoryCsv(HistoryStore &store, qint64 player, const QString &playerName,
                                const QString &target,
                                const std::function<bool(qint64 done, qint64 total)> &progress)
{
    CsvWriteOutcome out;
    QSaveFile f(target);
    if (!f.open(QIODevice::WriteOnly)) {
        out.result = CsvWriteOutcome::Result::WriteFailed;
        out.error = f.errorString();
        return out;
    }
    const qint64 total = store.answerCount(player);
    const QByteArray name = playerField(playerName);
    QByteArray chunk(kHeader);
    constexpr qsizetype kChunk = 256 * 1024;
    // The extra 16 KiB takes the row that carries the chunk past its limit, so the buffer seldom
    // has to grow.
    chunk.reserve(kChunk + 16 * 1024);
    // the names of editions, topics and modes, made once
    const std::array<QByteArray, 2> editions = {editionName(Edition::Y2000).toUtf8(),
                                                editionName(Edition::Current).toUtf8()};
    std::map<std::pair<int, int>, QByteArray> topics;
    std::map<int, QByteArray> modes;
    qint64 done = 0;
    bool stopped = false;
    bool writeFailed = false;
    const bool read = store.eachAnswer(player, [&](const HistoryStore::RawAnswer &a) {
        // the stored time is ISO text, yyyy-MM-ddTHH:mm:ss; a foreign one is read as a time
        QByteArray parsed;
        QByteArrayView time = a.at;
        // Cuts the text after the seconds and swaps the T: 2024-05-01T10:20:30.123 becomes
        // 2024-05-01 10:20:30, with no date parsing for each row.
        if (time.size() >= 19 && time[10] == 'T') {
            parsed = time.first(19).toByteArray();
            parsed[10] = ' ';
        } else {
            // A text that cannot be read as a time leaves the column empty.
            parsed = QDateTime::fromString(QString::fromUtf8(time), Qt::ISODate)
                         .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                         .toUtf8();
        }
        const QByteArray expected = entryTextUtf8(a.expected);
        const QByteArray typed = entryTextUtf8(a.typed);
        // Topic and mode names are made at their first use and kept; the edition is part of the
        // key because one kind number can mean different topics.
        auto topic = topics.find({int(a.edition), a.kind});
        if (topic == topics.end())
            topic =
                topics
                    .emplace(std::pair{int(a.edition), int(a.kind)}, topicField(a.edition, a.kind))
                    .first;
        auto mode = modes.find(int(a.mode));
        if (mode == modes.end())
            mode = modes.emplace(int(a.mode), studyModeName(a.mode).toUtf8()).first;
        const QByteArray edition =
            a.edition == Edition::Current
                ? editions[1]
                : (a.edition == Edition::Y2000 ? editions[0] : editionName(a.edition).toUtf8());
        appendRow(chunk, name,
                  {parsed, edition, a.kind, topic->second, mode->second, a.correct, a.verdict,
                   a.seconds, a.question, expected, typed});
        ++done;
        if (chunk.size() >= kChunk) {
            if (f.write(chunk) != chunk.size()) {
                writeFailed = true;
                return false;
            }
            // Unlike clear(), resize(0) keeps the reserved memory for the next chunk.
            chunk.resize(0);
        }
        // Asked after rows 2048, 4096 and so on; an empty progress function is allowed.
        if (progress && done % 2048 == 0 && !progress(done, total)) {
            stopped = true;
            return false;
        }
        return true;
    });
    // A false from the read counts as a read failure only when the callback did not end it over a
    // failed write.
    if (stopped || (!read && !writeFailed)) {
        f.cancelWriting();
        out.result =
            stopped ? CsvWriteOutcome::Result::Stopped : CsvWriteOutcome::Result::ReadFailed;
        return out;
    }
    // Writes what is left in the chunk, which for a player without answers is just the header.
    if (writeFailed || f.write(chunk) != chunk.size() || !f.commit()) {
        out.result = CsvWriteOutcome::Result::WriteFailed;
        out.error = f.errorString();
        return out;
    }
    // The last call reports the final count; its answer is ignored since the file is already in
    // place.
    if (progress)
        progress(done, total);
    return out;
}

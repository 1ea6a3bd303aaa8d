/*
 * Turns a list of answers into the bytes of a CSV file, one line per answer in the order given.
 * The header text and the field list in historyCsv are matched by position only, twelve columns
 * each, so they must change together.
 */
#include "record/csvExport.h"

#include "quest/kinds.h"

#include <QStringList>

namespace {

// Plain text passes through unchanged. Inner quotes are doubled before the outer pair is added:
// a"b,c becomes "a""b,c".
QString field(const QString &s)
{
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) &&
        !s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r')))
        return s;
    QString q = s;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString editionName(Edition e)
{
    return e == Edition::Current ? QStringLiteral("現行範囲") : QStringLiteral("2000年基準");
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
    // Reached by a value outside the cases above, which is shown as its number.
    return QString::number(int(m));
}

QByteArray historyCsv(const QString &playerName, const std::vector<HistoryStore::Answer> &answers)
{
    QStringList lines;
    lines << QStringLiteral("日時,版,プレイヤー,問題番号,分野,出題,正誤,判定,秒数,問題文,正解,"
                            "解答");
    for (const HistoryStore::Answer &a : answers) {
        // Columns not passed through field are numbers, dates or fixed names, none of which can
        // hold a comma or a quote.
        const QStringList f = {
            a.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            editionName(a.edition),
            field(playerName),
            QString::number(a.kind + 1),
            field(topicName(kindInfo(a.edition, a.kind).topic)),
            studyModeName(a.mode),
            a.correct ? QStringLiteral("正解") : QStringLiteral("不正解"),
            field(a.verdict),
            QString::number(a.seconds),
            field(a.question),
            field(a.expected),
            field(a.typed),
        };
        lines << f.join(QLatin1Char(','));
    }
    // With no answers the result is still the mark and the header line.
    return QByteArray("\xEF\xBB\xBF") +
           (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

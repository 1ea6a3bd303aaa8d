#include "drill/accessibleTexts.h"

#include "drill/answerCheck.h"

QString answerBoxName(size_t row, bool amount)
{
    return QStringLiteral("%1 %2行目 %3")
        .arg(row < 4 ? QStringLiteral("借方") : QStringLiteral("貸方"))
        .arg(row % 4 + 1)
        .arg(amount ? QStringLiteral("金額") : QStringLiteral("勘定科目"));
}

QString judgedText(const QColor &colour)
{
    if (colour == kBoxRight)
        return QStringLiteral("正解");
    if (colour == kBoxWrong)
        return QStringLiteral("不正解");
    return QString();
}

QString spokenDifficulty(quint8 diff)
{
    // the marks fill from the right: ▲ once for the easiest, three times for the hardest
    if (diff < 1 || diff > 3)
        return QStringLiteral("難易度");
    return QStringLiteral("難易度 %1（3段階中）").arg(diff);
}

QString spokenResultLine(const QString &line)
{
    QString s = line.trimmed();
    s.remove(u'　');
    s.replace(QStringLiteral(" → "), QStringLiteral(" から "));
    if (s.endsWith(u'▲'))
        s = s.chopped(1) + QStringLiteral("上昇");
    else if (s.endsWith(u'▼'))
        s = s.chopped(1) + QStringLiteral("低下");
    else if (s.endsWith(u'◇'))
        s = s.chopped(1) + QStringLiteral("変化なし");
    return s;
}

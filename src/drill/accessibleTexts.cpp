/*
 * Puts the drill's colours, marks and typed names into words. A box's colour carries its
 * judgement: judgedText translates it, judgedBoxWords adds the student's entry to that, and
 * unknownAccountNames looks at red boxes only. notAccountText gives the box words and the line
 * under the explanation the same wording.
 */
#include "drill/accessibleTexts.h"

#include "drill/answerCheck.h"
#include "quest/accountVariants.h"

QString answerBoxName(size_t row, bool amount)
{
    // Row 5 gives 貸方 and 5 % 4 + 1 = 2, so "貸方 2行目".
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

JudgedBoxWords judgedBoxWords(const QColor &colour, const QString &own, bool notAnAccount)
{
    const QString judged = judgedText(colour);
    // An unjudged box yields two empty strings, even with notAnAccount set.
    if (judged.isEmpty())
        return {};
    JudgedBoxWords w;
    // Both values go in with one arg call, so a "%1" typed by the student is not replaced in turn.
    w.tip = QStringLiteral("%1（あなたの解答：%2）")
                .arg(judged, own.isEmpty() ? QStringLiteral("空欄") : own);
    w.description = w.tip;
    if (notAnAccount) {
        w.tip += u'\n' + notAccountText(own);
        w.description += u' ' + notAccountText(own);
    }
    return w;
}

QString notAccountText(const QString &name)
{
    return QStringLiteral("勘定科目にない名前です：") + name;
}

QStringList unknownAccountNames(const std::array<QString, 8> &typed,
                                const std::array<QColor, 8> &kstrColour, Edition edition)
{
    QStringList names;
    for (size_t i = 0; i < 8; ++i) {
        // The name is compared untrimmed, so spellings that differ only in spaces are listed
        // separately.
        const QString &name = typed[i];
        // blanks alone are an empty row to the student, not a name
        if (kstrColour[i] != kBoxWrong || name.trimmed().isEmpty() ||
            isAccountName(name, edition) || names.contains(name))
            continue;
        names << name;
    }
    return names;
}

QString unknownAccountsLine(const QStringList &names)
{
    return names.isEmpty() ? QString() : notAccountText(names.join(u'、'));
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
    // Trimming comes first so that the closing mark is the last character for endsWith; ordinary
    // spaces inside stay, as the arrow's replacement needs them.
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

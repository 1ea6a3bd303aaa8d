#include "quest/accountVariants.h"

#include "quest/accounts.h"

#include <QHash>
#include <QSet>

namespace {

// Mis-conversions of an input method that no rule below derives: the text as converted,
// and the name that was meant. One counts only where that name is an account of the
// running edition.
struct KnownSlip
{
    const char16_t *typed;
    const char16_t *meant;
};
constexpr KnownSlip kKnownSlips[] = {
    // げんきんかぶそく: the first candidate is 化 (as in 現金化), not 過
    {u"現金化不足", u"現金過不足"},
};

bool isKanji(char16_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == u'々';
}

bool isHiragana(char16_t c)
{
    return c >= 0x3041 && c <= 0x3096;
}

bool isBlank(QChar c)
{
    return c.isSpace();
}

} // namespace

QString accountSpellingKey(QStringView text)
{
    const QString folded = text.toString().normalized(QString::NormalizationForm_KC);
    qsizetype first = 0;
    qsizetype last = folded.size();
    while (first < last && isBlank(folded[first]))
        ++first;
    while (last > first && isBlank(folded[last - 1]))
        --last;
    QString key;
    key.reserve(last - first);
    bool afterKanji = false;
    for (qsizetype i = first; i < last; ++i) {
        const char16_t c = folded[i].unicode();
        if (afterKanji && isHiragana(c))
            continue;
        afterKanji = isKanji(c);
        key.append(QChar(c));
    }
    return key;
}

namespace {

struct Spellings
{
    QSet<QString> names;
    // key → the one name of that key; a key shared by two names is left out
    QHash<QString, QString> byKey;
    QHash<QString, QString> slips;
};

Spellings makeSpellings(Edition edition)
{
    Spellings s;
    const QStringList &vocabulary = accountVocabulary(edition);
    QSet<QString> shared;
    for (const QString &name : vocabulary) {
        s.names.insert(name);
        const QString key = accountSpellingKey(name);
        const auto it = s.byKey.constFind(key);
        if (it != s.byKey.constEnd() && *it != name)
            shared.insert(key);
        s.byKey.insert(key, name);
    }
    for (const QString &key : shared)
        s.byKey.remove(key);
    for (const KnownSlip &slip : kKnownSlips) {
        const QString meant = QString::fromUtf16(slip.meant);
        const QString typed = QString::fromUtf16(slip.typed);
        if (s.names.contains(meant) && !s.names.contains(typed))
            s.slips.insert(accountSpellingKey(typed), meant);
    }
    return s;
}

const Spellings &spellings(Edition edition)
{
    static const Spellings seed = makeSpellings(Edition::Y2000);
    static const Spellings current = makeSpellings(Edition::Current);
    return edition == Edition::Current ? current : seed;
}

} // namespace

bool isAccountName(QStringView text, Edition edition)
{
    return spellings(edition).names.contains(text.toString());
}

QString standardAccountName(QStringView text, Edition edition)
{
    const Spellings &s = spellings(edition);
    if (text.isEmpty() || s.names.contains(text.toString()))
        return QString();
    const QString key = accountSpellingKey(text);
    if (key.isEmpty())
        return QString();
    if (const auto it = s.byKey.constFind(key); it != s.byKey.constEnd())
        return *it;
    return s.slips.value(key);
}

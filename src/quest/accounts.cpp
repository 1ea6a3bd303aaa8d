/*
 * Supplies the account names of an edition as lists that are built on first use and then shared by
 * reference for the rest of the run. One list is a fixed literal, the other is collected from the
 * table of kinds, and the overload that takes an edition picks between them. The order of the
 * names matters as much as the names, since the account readings are kept in step with it entry
 * for entry.
 */
#include "quest/accounts.h"

#include "quest/kindTable.h"

const QStringList &accountVocabulary()
{
    static const QStringList names = {
        QStringLiteral("現金"),           QStringLiteral("資本金"),
        QStringLiteral("借入金"),         QStringLiteral("仕入"),
        QStringLiteral("買掛金"),         QStringLiteral("車両運搬具"),
        QStringLiteral("消耗品費"),       QStringLiteral("当座預金"),
        QStringLiteral("売掛金"),         QStringLiteral("売上"),
        QStringLiteral("小口現金"),       QStringLiteral("貸倒引当金繰入"),
        QStringLiteral("貸倒引当金"),     QStringLiteral("貸倒損失"),
        QStringLiteral("償却債権取立益"), QStringLiteral("貸付金"),
        QStringLiteral("受取利息"),       QStringLiteral("支払利息"),
        QStringLiteral("未収金"),         QStringLiteral("備品"),
        QStringLiteral("未払金"),         QStringLiteral("前払金"),
        QStringLiteral("前受金"),         QStringLiteral("仮払金"),
        QStringLiteral("旅費"),           QStringLiteral("仮受金"),
        QStringLiteral("現金過不足"),     QStringLiteral("雑損"),
        QStringLiteral("受取手数料"),     QStringLiteral("雑益"),
        QStringLiteral("支払家賃"),       QStringLiteral("当座借越"),
        QStringLiteral("商品券"),         QStringLiteral("他店商品券"),
        QStringLiteral("受取手形"),       QStringLiteral("支払手形"),
        QStringLiteral("割引料"),         QStringLiteral("有価証券"),
        QStringLiteral("有価証券売却損"), QStringLiteral("有価証券売却益"),
    };
    return names;
}

const QStringList &accountVocabulary(Edition edition)
{
    // An edition other than the current one gets the fixed list, and the table of kinds is not
    // read for it.
    if (edition != Edition::Current)
        return accountVocabulary();
    static const QStringList names = [] {
        // every account some kind expects, in the order the kinds first use them, then the
        // other names the kinds accept and offer
        QStringList expected;
        // Kept apart until the kinds have all been read: a name that one kind merely accepts may
        // be expected by a later kind, and then it takes its place among the expected ones.
        QStringList others;
        for (const kindtable::KindRow *k : kindtable::currentKinds()) {
            for (const QString &a : kindtable::possibleAccounts(*k))
                if (!expected.contains(a))
                    expected.append(a);
            for (const auto &p : kindtable::possibleAlternatives(*k))
                if (!others.contains(p.second))
                    others.append(p.second);
            for (const QString &a : kindtable::splitList(k->offered))
                if (!others.contains(a))
                    others.append(a);
        }
        // others holds no name twice but may overlap expected, hence the second check.
        for (const QString &a : others)
            if (!expected.contains(a))
                expected.append(a);
        return expected;
    }();
    return names;
}

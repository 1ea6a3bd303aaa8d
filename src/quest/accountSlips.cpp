#include "quest/accountSlips.h"

#include "quest/accountReadings.h"
#include "quest/accountVariants.h"
#include "quest/accounts.h"

namespace {

struct Slip
{
    const char16_t *typed;
    const char16_t *meant;
};

// What mozc 2.28 (Debian 12) gives first for each reading, where it is not the name:
// tools/mozcSlips.py types every reading of both editions' names and converts it once.
// Okurigana forms among them (仕入れ) are standardised as the box is left; the rest are
// offered at the check.
constexpr Slip kSlips[] = {
    {u"仕入れ", u"仕入"},                       // しいれ
    {u"貸し倒れ引当金繰入", u"貸倒引当金繰入"}, // かしだおれひきあてきんくりいれ
    {u"貸し倒れ引当金", u"貸倒引当金"},         // かしだおれひきあてきん
    {u"貸し倒れ損失", u"貸倒損失"},             // かしだおれそんしつ
    {u"償却債権取り立て駅", u"償却債権取立益"}, // しょうきゃくさいけんとりたてえき
    {u"美品", u"備品"},                         // びひん
    {u"前はらい菌", u"前払金"},                 // まえはらいきん
    {u"刈払金", u"仮払金"},                     // かりはらいきん
    {u"借受金", u"仮受金"},                     // かりうけきん
    {u"現金化不足", u"現金過不足"},             // げんきんかぶそく
    {u"ザッ損", u"雑損"},                       // ざっそん
    {u"雑役", u"雑益"},                         // ざつえき
    {u"支払い家賃", u"支払家賃"},               // しはらいやちん
    {u"貸し倒れ引当金戻し入れ", u"貸倒引当金戻入"}, // かしだおれひきあてきんもどしいれ
    {u"貸し倒れ引当金戻入", u"貸倒引当金戻入"}, // かしだおれひきあてきんれいにゅう
    {u"未払い配当金", u"未払配当金"},           // みはらいはいとうきん
    {u"刈払い法人税等", u"仮払法人税等"},       // かりばらいほうじんぜいとう
    {u"刈払法人税等", u"仮払法人税等"},         // かりはらいほうじんぜいとう
    {u"法人税住民税及び事業税",
     u"法人税、住民税及び事業税"}, // ほうじんぜいじゅうみんぜいおよびじぎょうぜい
    {u"未払い法人税等", u"未払法人税等"},           // みはらいほうじんぜいとう
    {u"刈払い消費税", u"仮払消費税"},               // かりばらいしょうひぜい
    {u"刈払消費税", u"仮払消費税"},                 // かりはらいしょうひぜい
    {u"借受消費税", u"仮受消費税"},                 // かりうけしょうひぜい
    {u"未払い消費税", u"未払消費税"},               // みはらいしょうひぜい
    {u"差し入れ保証金", u"差入保証金"},             // さしいれほしょうきん
    {u"当座預金日異銀行", u"当座預金Ｂ銀行"},       // とうざよきんびいぎんこう
    {u"普通良きネイ銀行", u"普通預金Ａ銀行"},       // ふつうよきんえいぎんこう
    {u"曽根期", u"損益"},                           // そんえき
    {u"前払い保険料", u"前払保険料"},               // まえばらいほけんりょう
    {u"前は来保険料", u"前払保険料"},               // まえはらいほけんりょう
    {u"前払い家賃", u"前払家賃"},                   // まえばらいやちん
    {u"前は来家賃", u"前払家賃"},                   // まえはらいやちん
    {u"前払い地代", u"前払地代"},                   // まえばらいちだい
    {u"前原一台", u"前払地代"},                     // まえはらいちだい
    {u"支払い地代", u"支払地代"},                   // しはらいちだい
    {u"未払い利息", u"未払利息"},                   // みはらいりそく
    {u"未払い家賃", u"未払家賃"},                   // みはらいやちん
    {u"みバラ一台", u"未払地代"},                   // みばらいちだい
    {u"三原一台", u"未払地代"},                     // みはらいちだい
    {u"前受け家賃", u"前受家賃"},                   // まえうけやちん
    {u"前受け地代", u"前受地代"},                   // まえうけちだい
    {u"未修理速", u"未収利息"},                     // みしゅうりそく
    {u"未周知台", u"未収地代"},                     // みしゅうちだい
    {u"前払い利息", u"前払利息"},                   // まえばらいりそく
    {u"前は来利息", u"前払利息"},                   // まえはらいりそく
    {u"前受け利息", u"前受利息"},                   // まえうけりそく
    {u"前受け手数料", u"前受手数料"},               // まえうけてすうりょう
    {u"初回費", u"諸会費"},                         // しょかいひ
    {u"貸し倒れ引当金繰入学", u"貸倒引当金繰入額"}, // かしだおれひきあてきんくりいれがく
    {u"美品減価償却累計額", u"備品減価償却累計額"}, // びひんげんかしょうきゃくるいけいがく
    {u"ザッ損失", u"雑損失"},                       // ざっそんしつ
    {u"前は来費用", u"前払費用"},                   // まえはらいひよう
    {u"未払い費用", u"未払費用"},                   // みはらいひよう
    {u"前受け収益", u"前受収益"},                   // まえうけしゅうえき
};

} // namespace

QList<AccountSlip> accountSlips()
{
    QList<AccountSlip> all;
    for (const Slip &s : kSlips)
        all.append({QString::fromUtf16(s.typed), QString::fromUtf16(s.meant)});
    return all;
}

QStringList slipOffers(QStringView typed, Edition edition)
{
    const QString text = typed.trimmed().toString();
    if (text.isEmpty() || isAccountName(text, edition))
        return {};
    const QString key = accountSpellingKey(text);
    QStringList offers;
    for (const Slip &s : kSlips) {
        const QString meant = QString::fromUtf16(s.meant);
        if (accountSpellingKey(QString::fromUtf16(s.typed)) == key &&
            isAccountName(meant, edition) && !offers.contains(meant))
            offers << meant;
    }
    return offers;
}

bool spellsNoAccount(QStringView typed, Edition edition)
{
    const QString text = typed.trimmed().toString();
    if (text.isEmpty() || isAccountName(text, edition) ||
        !standardAccountName(text, edition).isEmpty())
        return false;
    const QString key = accountSpellingKey(text);
    for (const QString &name : accountVocabulary(edition)) {
        if (name.startsWith(text) || accountSpellingKey(name).startsWith(key))
            return false;
    }
    return accountOffers(text, edition).isEmpty();
}

/*
 * Turns what a student types in kana or romaji into the account names it may be the start of. Each
 * account has hiragana readings; these are expanded into every accepted ASCII spelling, once per
 * edition, and kept in function-local statics. A typed text is then folded to hiragana and to
 * lower-case ASCII and compared as a prefix with the names, the readings and the spellings. The
 * account list and the spelling list are matched by index, so both must come from the same reading
 * list in the same order. Throughout, the first spelling in a list is the leading one, and code
 * that needs a consonant or vowel looks only at it.
 */
#include "quest/accountReadings.h"

#include "quest/accounts.h"

#include <QHash>

#include <algorithm>

namespace {

// A reading of up to about a dozen morae has well under a thousand spellings; the cap only
// keeps an unusually long text from growing without bound.
constexpr qsizetype kMaxSpellings = 4096;

// Holds single kana only: contracted sounds such as きゃ are built in contracted(), and ん is absent
// because its spelling depends on what follows. Each entry needs at least one spelling, as callers
// take first() without a check, and the order within an entry decides which spelling
// romajiSpellings puts first.
const QHash<QChar, QStringList> &kanaTable()
{
    static const QHash<QChar, QStringList> table = [] {
        struct Row
        {
            const char16_t *kana;
            const char *spellings; // space-separated, the Hepburn one first
        };
        static const Row rows[] = {
            {u"あ", "a"},
            {u"い", "i"},
            {u"う", "u"},
            {u"え", "e"},
            {u"お", "o"},
            {u"か", "ka"},
            {u"き", "ki"},
            {u"く", "ku"},
            {u"け", "ke"},
            {u"こ", "ko"},
            {u"が", "ga"},
            {u"ぎ", "gi"},
            {u"ぐ", "gu"},
            {u"げ", "ge"},
            {u"ご", "go"},
            {u"さ", "sa"},
            {u"し", "shi si"},
            {u"す", "su"},
            {u"せ", "se"},
            {u"そ", "so"},
            {u"ざ", "za"},
            {u"じ", "ji zi"},
            {u"ず", "zu"},
            {u"ぜ", "ze"},
            {u"ぞ", "zo"},
            {u"た", "ta"},
            {u"ち", "chi ti"},
            {u"つ", "tsu tu"},
            {u"て", "te"},
            {u"と", "to"},
            {u"だ", "da"},
            {u"ぢ", "ji di zi"},
            {u"づ", "zu du"},
            {u"で", "de"},
            {u"ど", "do"},
            {u"な", "na"},
            {u"に", "ni"},
            {u"ぬ", "nu"},
            {u"ね", "ne"},
            {u"の", "no"},
            {u"は", "ha"},
            {u"ひ", "hi"},
            {u"ふ", "fu hu"},
            {u"へ", "he"},
            {u"ほ", "ho"},
            {u"ば", "ba"},
            {u"び", "bi"},
            {u"ぶ", "bu"},
            {u"べ", "be"},
            {u"ぼ", "bo"},
            {u"ぱ", "pa"},
            {u"ぴ", "pi"},
            {u"ぷ", "pu"},
            {u"ぺ", "pe"},
            {u"ぽ", "po"},
            {u"ま", "ma"},
            {u"み", "mi"},
            {u"む", "mu"},
            {u"め", "me"},
            {u"も", "mo"},
            {u"や", "ya"},
            {u"ゆ", "yu"},
            {u"よ", "yo"},
            {u"ら", "ra"},
            {u"り", "ri"},
            {u"る", "ru"},
            {u"れ", "re"},
            {u"ろ", "ro"},
            {u"わ", "wa"},
            {u"ゐ", "i wi"},
            {u"ゑ", "e we"},
            {u"を", "o wo"},
            {u"ゔ", "vu"},
            {u"ぁ", "xa la"},
            {u"ぃ", "xi li"},
            {u"ぅ", "xu lu"},
            {u"ぇ", "xe le"},
            {u"ぉ", "xo lo"},
            {u"ゃ", "xya lya"},
            {u"ゅ", "xyu lyu"},
            {u"ょ", "xyo lyo"},
            {u"ゎ", "xwa lwa"},
            {u"っ", "xtsu xtu ltu ltsu"},
        };
        QHash<QChar, QStringList> t;
        for (const Row &r : rows)
            t.insert(QChar(r.kana[0]), QString::fromLatin1(r.spellings).split(QLatin1Char(' ')));
        return t;
    }();
    return table;
}

bool isSmallY(QChar c)
{
    return c == QChar(u'ゃ') || c == QChar(u'ゅ') || c == QChar(u'ょ');
}

bool isVowel(QChar c)
{
    return QStringLiteral("aeiou").contains(c);
}

// きゃ from き and ゃ: "ki" gives "kya", "shi" "sha" and "si" "sya", "chi" "cha" and "ti"
// "tya", "ji" "ja" and "zi" "zya"; the input-method forms "cya" and "jya" come along.
QStringList contracted(const QStringList &base, QChar small)
{
    // Whatever is neither ゃ nor ゅ counts as ょ here, so the caller must have tested the kana with
    // isSmallY first.
    const QChar v = small == QChar(u'ゃ') ? u'a' : small == QChar(u'ゅ') ? u'u' : u'o';
    QStringList out;
    for (const QString &s : base) {
        // Dropping the final i leaves the consonant: "shi" becomes "sh" and "si" becomes "s". This
        // relies on every base spelling ending in i.
        const QString stem = s.chopped(1);
        if (stem.endsWith(QLatin1Char('h')) || stem == QLatin1String("j")) {
            out << stem + v;
            if (stem == QLatin1String("ch"))
                out << QStringLiteral("cy") + v;
            if (stem == QLatin1String("j"))
                out << QStringLiteral("jy") + v;
        } else {
            out << stem + QLatin1Char('y') + v;
        }
    }
    out.removeDuplicates();
    return out;
}

// One step of the expansion in romajiSpellings: a single kana, or a kana joined with a small ゃ, ゅ
// or ょ. The spellings are never empty.
struct Mora
{
    // romajiSpellings recognises ん, っ, う and お by this kana, not by their spellings.
    QChar kana; // the first kana of the mora
    QStringList spellings;
};

// Walks the text once, from left to right, taking one or two characters per mora. It expects
// hiragana: katakana is not in the table and would pass through unspelt, which is why
// romajiSpellings folds its argument first.
QList<Mora> splitMorae(const QString &kana)
{
    const auto &table = kanaTable();
    QList<Mora> morae;
    for (qsizetype i = 0; i < kana.size(); ++i) {
        const QChar c = kana.at(i);
        const auto it = table.constFind(c);
        if (it == table.constEnd()) {
            // A character outside the table stands as its own spelling, so nothing is lost from
            // the text. ん takes this path too and gets its real spellings later, when the next
            // mora is known.
            morae.append({c, {QString(c)}});
            continue;
        }
        const QStringList &base = it.value();
        // The length test keeps a bare い out: its only spelling is "i", and chopping that would
        // leave an empty stem, turning いゃ into "ya" and losing the い.
        const bool iRow = base.first().size() > 1 && base.first().endsWith(QLatin1Char('i'));
        if (iRow && i + 1 < kana.size() && isSmallY(kana.at(i + 1))) {
            morae.append({c, contracted(base, kana.at(i + 1))});
            // The small kana is already part of this mora and must not become one of its own.
            ++i;
        } else {
            morae.append({c, base});
        }
    }
    return morae;
}

// The last letter of the first spelling, so しょ ("sho") gives o. For a character outside the table
// it is that character itself, which matches no vowel test.
QChar vowelOf(const QStringList &spellings)
{
    const QString &s = spellings.first();
    return s.isEmpty() ? QChar() : s.back();
}

} // namespace

// The order matters beyond looks: accountOffers breaks ties by it. The names must match the
// vocabulary exactly, since they are what is offered and what a typed text is compared with.
const QList<AccountReading> &accountReadings()
{
    static const QList<AccountReading> readings = {
        {QStringLiteral("現金"), {QStringLiteral("げんきん")}},
        {QStringLiteral("資本金"), {QStringLiteral("しほんきん")}},
        {QStringLiteral("借入金"), {QStringLiteral("かりいれきん")}},
        {QStringLiteral("仕入"), {QStringLiteral("しいれ")}},
        {QStringLiteral("買掛金"), {QStringLiteral("かいかけきん")}},
        {QStringLiteral("車両運搬具"), {QStringLiteral("しゃりょううんぱんぐ")}},
        {QStringLiteral("消耗品費"), {QStringLiteral("しょうもうひんひ")}},
        {QStringLiteral("当座預金"), {QStringLiteral("とうざよきん")}},
        {QStringLiteral("売掛金"), {QStringLiteral("うりかけきん")}},
        {QStringLiteral("売上"), {QStringLiteral("うりあげ")}},
        {QStringLiteral("小口現金"), {QStringLiteral("こぐちげんきん")}},
        {QStringLiteral("貸倒引当金繰入"), {QStringLiteral("かしだおれひきあてきんくりいれ")}},
        {QStringLiteral("貸倒引当金"), {QStringLiteral("かしだおれひきあてきん")}},
        {QStringLiteral("貸倒損失"), {QStringLiteral("かしだおれそんしつ")}},
        {QStringLiteral("償却債権取立益"), {QStringLiteral("しょうきゃくさいけんとりたてえき")}},
        {QStringLiteral("貸付金"), {QStringLiteral("かしつけきん")}},
        {QStringLiteral("受取利息"), {QStringLiteral("うけとりりそく")}},
        {QStringLiteral("支払利息"), {QStringLiteral("しはらいりそく")}},
        {QStringLiteral("未収金"), {QStringLiteral("みしゅうきん")}},
        {QStringLiteral("備品"), {QStringLiteral("びひん")}},
        {QStringLiteral("未払金"),
         {QStringLiteral("みばらいきん"), QStringLiteral("みはらいきん")}},
        {QStringLiteral("前払金"),
         {QStringLiteral("まえばらいきん"), QStringLiteral("まえはらいきん")}},
        {QStringLiteral("前受金"), {QStringLiteral("まえうけきん")}},
        {QStringLiteral("仮払金"),
         {QStringLiteral("かりばらいきん"), QStringLiteral("かりはらいきん")}},
        {QStringLiteral("旅費"), {QStringLiteral("りょひ")}},
        {QStringLiteral("仮受金"), {QStringLiteral("かりうけきん")}},
        {QStringLiteral("現金過不足"), {QStringLiteral("げんきんかぶそく")}},
        {QStringLiteral("雑損"), {QStringLiteral("ざっそん")}},
        {QStringLiteral("受取手数料"), {QStringLiteral("うけとりてすうりょう")}},
        {QStringLiteral("雑益"), {QStringLiteral("ざつえき")}},
        {QStringLiteral("支払家賃"), {QStringLiteral("しはらいやちん")}},
        {QStringLiteral("当座借越"), {QStringLiteral("とうざかりこし")}},
        {QStringLiteral("商品券"), {QStringLiteral("しょうひんけん")}},
        {QStringLiteral("他店商品券"), {QStringLiteral("たてんしょうひんけん")}},
        {QStringLiteral("受取手形"), {QStringLiteral("うけとりてがた")}},
        {QStringLiteral("支払手形"), {QStringLiteral("しはらいてがた")}},
        {QStringLiteral("割引料"), {QStringLiteral("わりびきりょう")}},
        {QStringLiteral("有価証券"), {QStringLiteral("ゆうかしょうけん")}},
        {QStringLiteral("有価証券売却損"), {QStringLiteral("ゆうかしょうけんばいきゃくそん")}},
        {QStringLiteral("有価証券売却益"), {QStringLiteral("ゆうかしょうけんばいきゃくえき")}},
    };
    return readings;
}

const QList<AccountReading> &accountReadings(Edition edition)
{
    // Every edition other than the current one shares the seed's list.
    if (edition != Edition::Current)
        return accountReadings();
    static const QList<AccountReading> readings = [] {
        // the seed's names that stayed, and today's
        QHash<QString, QStringList> known;
        // Names both editions use need no second entry below; only new names have to be added.
        for (const AccountReading &a : accountReadings())
            known.insert(a.name, a.readings);
        const auto add = [&known](const char16_t *name, std::initializer_list<const char16_t *> r) {
            QStringList list;
            for (const char16_t *k : r)
                list << QString::fromUtf16(k);
            // insert replaces an earlier entry, so adding a name again overrides its readings
            // instead of joining them.
            known.insert(QString::fromUtf16(name), list);
        };
        add(u"普通預金", {u"ふつうよきん"});
        add(u"手形借入金", {u"てがたかりいれきん"});
        add(u"手形貸付金", {u"てがたかしつけきん"});
        add(u"通信費", {u"つうしんひ"});
        add(u"旅費交通費", {u"りょひこうつうひ"});
        add(u"減価償却累計額", {u"げんかしょうきゃくるいけいがく"});
        add(u"未収入金", {u"みしゅうにゅうきん"});
        add(u"固定資産売却損", {u"こていしさんばいきゃくそん"});
        add(u"固定資産売却益", {u"こていしさんばいきゃくえき"});
        add(u"減価償却費", {u"げんかしょうきゃくひ"});
        add(u"受取商品券", {u"うけとりしょうひんけん"});
        // The reading is in hiragana although the name has katakana, because typed kana is folded
        // to hiragana before it is compared with readings.
        add(u"クレジット売掛金", {u"くれじっとうりかけきん"});
        add(u"支払手数料", {u"しはらいてすうりょう"});
        add(u"電子記録債権", {u"でんしきろくさいけん"});
        add(u"電子記録債務", {u"でんしきろくさいむ"});
        add(u"繰越利益剰余金", {u"くりこしりえきじょうよきん"});
        add(u"未払配当金", {u"みばらいはいとうきん", u"みはらいはいとうきん"});
        add(u"利益準備金", {u"りえきじゅんびきん"});
        add(u"仮払法人税等", {u"かりばらいほうじんぜいとう", u"かりはらいほうじんぜいとう"});
        // The reading leaves out the name's 、: accountOffers accepts only kana or letters as typed
        // text, so a mark in the reading would stop any longer input from matching.
        add(u"法人税、住民税及び事業税", {u"ほうじんぜいじゅうみんぜいおよびじぎょうぜい"});
        add(u"未払法人税等", {u"みばらいほうじんぜいとう", u"みはらいほうじんぜいとう"});
        add(u"仮払消費税", {u"かりばらいしょうひぜい", u"かりはらいしょうひぜい"});
        add(u"仮受消費税", {u"かりうけしょうひぜい"});
        add(u"未払消費税", {u"みばらいしょうひぜい", u"みはらいしょうひぜい"});
        add(u"差入保証金", {u"さしいれほしょうきん"});
        add(u"貯蔵品", {u"ちょぞうひん"});
        add(u"租税公課", {u"そぜいこうか"});
        add(u"給料", {u"きゅうりょう"});
        add(u"所得税預り金", {u"しょとくぜいあずかりきん"});
        add(u"社会保険料預り金", {u"しゃかいほけんりょうあずかりきん"});
        add(u"法定福利費", {u"ほうていふくりひ"});
        // the bank's letter read as its kana name, "えい" and "びい" as a student types them
        add(u"当座預金Ｂ銀行", {u"とうざよきんびいぎんこう"});
        add(u"普通預金Ａ銀行", {u"ふつうよきんえいぎんこう"});
        // the first release's kinds: the names they accept and the balance above the estimate
        add(u"預り金", {u"あずかりきん"});
        add(u"備品減価償却累計額", {u"びひんげんかしょうきゃくるいけいがく"});
        add(u"車両運搬具減価償却累計額", {u"しゃりょううんぱんぐげんかしょうきゃくるいけいがく"});
        add(u"貸倒引当金繰入額", {u"かしだおれひきあてきんくりいれがく"});
        add(u"貸倒引当金戻入",
            {u"かしだおれひきあてきんもどしいれ", u"かしだおれひきあてきんれいにゅう"});
        // in-period transactions
        add(u"未払給料", {u"みばらいきゅうりょう"});
        add(u"前受利息", {u"まえうけりそく"});
        add(u"未収手数料", {u"みしゅうてすうりょう"});
        add(u"未払手数料", {u"みばらいてすうりょう"});
        add(u"前受手数料", {u"まえうけてすうりょう"});
        add(u"住民税預り金", {u"じゅうみんぜいあずかりきん"});
        add(u"役員貸付金", {u"やくいんかしつけきん"});
        add(u"役員借入金", {u"やくいんかりいれきん"});
        add(u"諸会費", {u"しょかいひ"});
        add(u"定期預金", {u"ていきよきん"});
        add(u"従業員立替金", {u"じゅうぎょういんたてかえきん"});
        add(u"立替金", {u"たてかえきん"});
        add(u"従業員貸付金", {u"じゅうぎょういんかしつけきん"});
        add(u"建物", {u"たてもの"});
        add(u"土地", {u"とち"});
        add(u"修繕費", {u"しゅうぜんひ"});
        add(u"発送費", {u"はっそうひ"});
        add(u"水道光熱費", {u"すいどうこうねつひ"});
        add(u"保険料", {u"ほけんりょう"});
        add(u"広告宣伝費", {u"こうこくせんでんひ"});
        add(u"支払地代", {u"しはらいちだい"});
        add(u"雑費", {u"ざっぴ"});
        add(u"受取家賃", {u"うけとりやちん"});
        add(u"受取地代", {u"うけとりちだい"});
        // closing adjustments
        add(u"繰越商品", {u"くりこししょうひん"});
        add(u"売上原価", {u"うりあげげんか"});
        add(u"損益", {u"そんえき"});
        add(u"支払保険料", {u"しはらいほけんりょう"});
        add(u"前払保険料", {u"まえばらいほけんりょう", u"まえはらいほけんりょう"});
        add(u"前払費用", {u"まえばらいひよう", u"まえはらいひよう"});
        add(u"前払家賃", {u"まえばらいやちん", u"まえはらいやちん"});
        add(u"前払地代", {u"まえばらいちだい", u"まえはらいちだい"});
        add(u"未払利息", {u"みばらいりそく", u"みはらいりそく"});
        add(u"未払費用", {u"みばらいひよう", u"みはらいひよう"});
        add(u"未払家賃", {u"みばらいやちん", u"みはらいやちん"});
        add(u"未払地代", {u"みばらいちだい", u"みはらいちだい"});
        add(u"前受家賃", {u"まえうけやちん"});
        add(u"前受地代", {u"まえうけちだい"});
        add(u"前受収益", {u"まえうけしゅうえき"});
        add(u"未収利息", {u"みしゅうりそく"});
        add(u"未収家賃", {u"みしゅうやちん"});
        add(u"未収地代", {u"みしゅうちだい"});
        add(u"未収収益", {u"みしゅうしゅうえき"});
        add(u"備品減価償却累計額", {u"びひんげんかしょうきゃくるいけいがく"});
        add(u"建物減価償却累計額", {u"たてものげんかしょうきゃくるいけいがく"});
        add(u"車両運搬具減価償却累計額", {u"しゃりょううんぱんぐげんかしょうきゃくるいけいがく"});
        add(u"雑損失", {u"ざっそんしつ"});
        add(u"雑収入", {u"ざっしゅうにゅう"});
        add(u"法人税等", {u"ほうじんぜいとう"});
        add(u"前払利息", {u"まえばらいりそく", u"まえはらいりそく"});
        QList<AccountReading> list;
        // The vocabulary decides which names appear and in what order; entries above that it lacks
        // are dropped. A vocabulary name without an entry gets no readings and can then be found
        // only by the beginning of the name itself.
        for (const QString &name : accountVocabulary(Edition::Current))
            list.append({name, known.value(name)});
        return list;
    }();
    return readings;
}

// Builds the spellings mora by mora, joining every spelling so far with every option for the next
// mora. げんきん grows from "ge" to "gen" and "genn", then through "ki" to "genkin", "genkinn",
// "gennkin" and "gennkinn". An empty text gives one empty spelling, not an empty list.
QStringList romajiSpellings(const QString &kana)
{
    const QList<Mora> morae = splitMorae(foldToHiragana(kana));
    QStringList spellings = {QString()};
    // The vowel a following う or お could lengthen; null when there is none.
    QChar lastVowel;
    for (qsizetype i = 0; i < morae.size(); ++i) {
        const Mora &m = morae.at(i);
        const Mora *next = i + 1 < morae.size() ? &morae.at(i + 1) : nullptr;
        QStringList options;
        if (m.kana == QChar(u'ん')) {
            // "n" before a vowel or y would read as な or にゃ
            const QChar first = next ? next->spellings.first().front() : QChar();
            // A bare "n" is not offered here: かんい gives "kan'i" and "kanni". Before an n it is
            // allowed, so こんな gives "konna", "konnna" and "kon'na".
            if (next && (isVowel(first) || first == QLatin1Char('y')))
                options = {QStringLiteral("n'"), QStringLiteral("nn")};
            else if (first == QLatin1Char('n'))
                options = {QStringLiteral("n"), QStringLiteral("nn"), QStringLiteral("n'")};
            else
                options = {QStringLiteral("n"), QStringLiteral("nn")};
            // An う after ん starts a sound of its own and must keep its "u".
            lastVowel = QChar();
        } else if (m.kana == QChar(u'っ') && next && !isVowel(next->spellings.first().front()) &&
                   next->kana != QChar(u'ん')) {
            // the next consonant doubled; ち as "tchi" (Hepburn) and "cchi"
            for (const QString &s : next->spellings) {
                // Added ahead of the plain doubling so that Hepburn stays first: っち gives "tchi",
                // "cchi" and "tti".
                if (s.startsWith(QLatin1String("ch")))
                    options << QLatin1Char('t') + s;
                options << s.front() + s;
            }
            // This step also consumes the mora after っ, so its vowel is the one to remember. In
            // ざっしゅうにゅう the う after っしゅ can therefore still be dropped, giving "zasshu" beside
            // "zasshuu".
            lastVowel = vowelOf(next->spellings);
            ++i;
        } else if ((m.kana == QChar(u'う') &&
                    (lastVowel == QLatin1Char('o') || lastVowel == QLatin1Char('u'))) ||
                   (m.kana == QChar(u'お') && lastVowel == QLatin1Char('o'))) {
            // a long vowel, also typed without its second vowel (macrons dropped)
            options = {m.spellings.first(), QString()};
            // Only one vowel may be dropped per long sound. In しゃりょううんぱんぐ the first う is optional,
            // but the second begins うんぱんぐ and keeps its "u": "sharyouunpangu" or "sharyounpangu".
            lastVowel = QChar();
        } else {
            options = m.spellings;
            lastVowel = vowelOf(m.spellings);
        }
        // Past the cap a mora adds only its first option, so the list stops growing but each
        // spelling still covers the whole text. With 2048 spellings two options still fit, making
        // 4096; the next choice is cut to one.
        if (spellings.size() * options.size() > kMaxSpellings)
            options = options.mid(0, 1);
        QStringList grown;
        grown.reserve(spellings.size() * options.size());
        // Heads outside and tails inside keep the spelling made of first options at the front of
        // the list.
        for (const QString &head : std::as_const(spellings)) {
            for (const QString &tail : std::as_const(options))
                grown << head + tail;
        }
        spellings = grown;
    }
    // Different choices can meet in one text: んん gives "nnn" both as "n" + "nn" and as "nn" + "n".
    // The first occurrence stays, so the order holds.
    spellings.removeDuplicates();
    return spellings;
}

QString foldToHiragana(const QString &text)
{
    // NFKC turns half-width katakana into full-width and joins ﾞ and ﾟ to their kana
    QString s = text.normalized(QString::NormalizationForm_KC);
    for (QChar &c : s) {
        // Katakana ァ to ヶ lies 0x60 above the matching hiragana: カ U+30AB becomes か U+304B. The
        // long mark ー is outside this range and stays. Normalising has to come first, as
        // half-width katakana is outside it too.
        if (c.unicode() >= 0x30A1 && c.unicode() <= 0x30F6)
            c = QChar(char16_t(c.unicode() - 0x60));
    }
    return s;
}

namespace {

// Pools the spellings of all readings of an account into one list. An account without readings
// still adds an empty list, so that index i means the same account in both lists.
QList<QStringList> spellingsOf(const QList<AccountReading> &accounts)
{
    QList<QStringList> all;
    for (const AccountReading &a : accounts) {
        QStringList forms;
        for (const QString &r : a.readings)
            forms << romajiSpellings(r);
        all << forms;
    }
    return all;
}

// The spellings of every reading, worked out once, and only for the edition in use.
const QList<QStringList> &spellingsFor(Edition edition)
{
    if (edition == Edition::Current) {
        // The static keeps the result of its first call for good; that is sound because the branch
        // lets only one edition reach it.
        static const QList<QStringList> current = spellingsOf(accountReadings(edition));
        return current;
    }
    static const QList<QStringList> seed = spellingsOf(accountReadings());
    return seed;
}

} // namespace

QStringList accountOffers(const QString &typed, Edition edition)
{
    const QString text = typed.trimmed();
    // Without this, an empty text would pass both all_of tests below and, as a prefix of
    // everything, offer the whole vocabulary.
    if (text.isEmpty())
        return {};

    const QList<QStringList> &spellings = spellingsFor(edition);

    const QString kana = foldToHiragana(text);
    // Tested on the folded text, so katakana input counts as kana. A text with ー does not, since
    // that mark is left unfolded.
    const bool asKana = std::all_of(kana.cbegin(), kana.cend(), [](QChar c) {
        return c.unicode() >= 0x3041 && c.unicode() <= 0x309F;
    });
    // Full-width and capital letters are accepted this way: ＧＥＮ becomes "gen". The apostrophe is
    // let through below for spellings such as "n'".
    const QString romaji = text.normalized(QString::NormalizationForm_KC).toLower();
    const bool asRomaji = std::all_of(romaji.cbegin(), romaji.cend(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('\'');
    });
    const QList<AccountReading> &accounts = accountReadings(edition);
    // Text already written in kanji needs no help, and a name typed out in full is done:
    // an offer left open there would only take the next click.
    if ((!asKana && !asRomaji) ||
        std::any_of(accounts.cbegin(), accounts.cend(),
                    [&](const AccountReading &a) { return a.name == text; }))
        return {};
    const auto begins = [](const QStringList &forms, const QString &prefix) {
        return std::any_of(forms.cbegin(), forms.cend(),
                           [&](const QString &f) { return f.startsWith(prefix); });
    };

    struct Offer
    {
        int tier; // 0: the name itself begins so, 1: its reading does
        qsizetype length;
        QString name;
    };
    QList<Offer> offers;
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        const AccountReading &a = accounts.at(i);
        // Compared with the text as typed, not folded: クレ begins the name クレジット売掛金 and gets tier
        // 0, while くれ matches only its reading and gets tier 1. The else keeps an account from
        // being offered twice.
        if (a.name.startsWith(text))
            offers.append({0, a.name.size(), a.name});
        else if ((asKana && begins(a.readings, kana)) ||
                 (asRomaji && begins(spellings.at(i), romaji)))
            offers.append({1, a.name.size(), a.name});
    }
    // stable: equal tiers and lengths keep the order of the vocabulary
    std::stable_sort(offers.begin(), offers.end(), [](const Offer &x, const Offer &y) {
        // For しはらい in the seed edition, 支払利息, 支払家賃 and 支払手形 all have tier 1 and length 4, so they
        // come out in that order, as listed.
        return x.tier != y.tier ? x.tier < y.tier : x.length < y.length;
    });
    QStringList names;
    for (const Offer &o : std::as_const(offers))
        names << o.name;
    return names;
}

/*
 * Checks how typed text leads to account names, through four functions: accountOffers,
 * accountReadings, romajiSpellings and foldToHiragana. Each group of cases sits in a _data slot
 * whose rows feed the slot of the same name, one run per row. The literal rows pin single cases,
 * while two tests walk the full reading table of each edition. Those two lean on each other: one
 * proves the readings are pure hiragana, and the other relies on that to turn them into katakana
 * by a fixed shift.
 */
#include "quest/accountReadings.h"
#include "quest/accounts.h"

#include <QTest>

#include <algorithm>

namespace {

// Takes the list by value, so the caller's list keeps its order. spellings() needs this because it
// checks the first spelling by position and the others in any order.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// The bounds run from small ぁ to small ゖ, so the long sound mark ー, katakana, kanji and blanks
// fail. Each character that passes has its katakana twin exactly 0x60 higher, which
// everyAccountFoundByItsReading depends on. Empty text fails explicitly, since all_of alone would
// accept it.
bool isHiragana(const QString &s)
{
    return !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), [](QChar c) {
        return c.unicode() >= 0x3041 && c.unicode() <= 0x3096;
    });
}

} // namespace

// Lets a QVariant hold an Edition, which is how the edition columns travel from the _data slots to
// QFETCH. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Edition)

class tst_accountReadings : public QObject
{
    Q_OBJECT

private slots:
    void offers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offers");

        // These lists are compared with their order, so the position of a name is part of the
        // expectation: 現金 with two characters comes before 現金過不足 with five.
        const QStringList genkin = {QStringLiteral("現金"), QStringLiteral("現金過不足")};
        // Both names have four characters, so length cannot decide between them.
        const QStringList touza = {QStringLiteral("当座預金"), QStringLiteral("当座借越")};
        const QStringList shiire = {QStringLiteral("仕入")};
        const QStringList yuuka = {QStringLiteral("有価証券"), QStringLiteral("有価証券売却損"),
                                   QStringLiteral("有価証券売却益")};

        QTest::newRow("romaji, the shorter name first") << "genkin" << genkin;
        QTest::newRow("romaji in capitals") << "GENKIN" << genkin;
        QTest::newRow("full-width romaji") << QStringLiteral("ｇｅｎｋｉｎ") << genkin;
        // Half-width kana carry the voicing mark as a character of its own: the five characters ｹ
        // ﾞ ﾝ ｷ ﾝ must become the four of げんきん before any reading can match.
        QTest::newRow("half-width katakana with voicing marks")
            << QStringLiteral("ｹﾞﾝｷﾝ") << genkin;
        QTest::newRow("kaikake") << "kaikake" << QStringList{QStringLiteral("買掛金")};
        QTest::newRow("urikake") << "urikake" << QStringList{QStringLiteral("売掛金")};
        QTest::newRow("long vowel dropped") << "toza" << touza;
        QTest::newRow("long vowel written out") << "touza" << touza;
        QTest::newRow("kana of a long vowel") << QStringLiteral("とうざ") << touza;
        QTest::newRow("Hepburn shi") << "shiire" << shiire;
        QTest::newRow("Kunrei si") << "siire" << shiire;
        QTest::newRow("hiragana") << QStringLiteral("しいれ") << shiire;
        QTest::newRow("katakana") << QStringLiteral("シイレ") << shiire;
        QTest::newRow("half-width katakana") << QStringLiteral("ｼｲﾚ") << shiire;
        // The blank in front is the full-width one and the one behind is ASCII; both have to be
        // trimmed.
        QTest::newRow("surrounding blanks") << QStringLiteral("　shiire ") << shiire;
        QTest::newRow("three of one length in vocabulary order")
            << "kari"
            << QStringList{QStringLiteral("借入金"), QStringLiteral("仮払金"),
                           QStringLiteral("仮受金")};
        // Five names of three characters come first, then those of four, five and seven, so 貸倒引当金
        // stands directly before 貸倒引当金繰入.
        QTest::newRow("a name before its extensions")
            << "ka" << QStringList{QStringLiteral("借入金"),     QStringLiteral("買掛金"),
                                   QStringLiteral("貸付金"),     QStringLiteral("仮払金"),
                                   QStringLiteral("仮受金"),     QStringLiteral("貸倒損失"),
                                   QStringLiteral("貸倒引当金"), QStringLiteral("貸倒引当金繰入")};
        QTest::newRow("long vowels written out") << "yuukashouken" << yuuka;
        QTest::newRow("long vowels dropped") << "yukashoken" << yuuka;
        QTest::newRow("Kunrei contracted sound")
            << "syaryou" << QStringList{QStringLiteral("車両運搬具")};
        QTest::newRow("doubled consonant") << "zasson" << QStringList{QStringLiteral("雑損")};
        QTest::newRow("tsu") << "zatsueki" << QStringList{QStringLiteral("雑益")};
        QTest::newRow("tu") << "zatueki" << QStringList{QStringLiteral("雑益")};
        QTest::newRow("ん typed nn") << "tatennshou" << QStringList{QStringLiteral("他店商品券")};
        // 未払金 can be typed with は or ば; each spelling must find it, and list it once.
        QTest::newRow("unvoiced reading") << "miharai" << QStringList{QStringLiteral("未払金")};
        QTest::newRow("voiced reading") << "mibarai" << QStringList{QStringLiteral("未払金")};
        // The text goes beyond the reading of 貸倒引当金, so that shorter name drops out and one offer
        // remains although the reading is not finished.
        QTest::newRow("the longest reading")
            << "kashidaorehikiatekinkuri" << QStringList{QStringLiteral("貸倒引当金繰入")};
        QTest::newRow("nonsense romaji") << "xyz" << QStringList{};
        // The typed text must be the start of a reading. A reading that is merely the start of the
        // typed text does not count.
        QTest::newRow("romaji that continues past a name") << "genkinx" << QStringList{};
        QTest::newRow("nonsense kana") << QStringLiteral("ぬぬ") << QStringList{};
        QTest::newRow("kanji of no account") << QStringLiteral("山") << QStringList{};
        // text in kanji is no reading: the name is written already
        QTest::newRow("one kanji of two names") << QStringLiteral("現") << QStringList{};
        QTest::newRow("kanji prefix of two names") << QStringLiteral("当座") << QStringList{};
        QTest::newRow("a whole name with longer kin") << QStringLiteral("現金") << QStringList{};
        QTest::newRow("kanji and kana mixed") << QStringLiteral("現きん") << QStringList{};
        QTest::newRow("digits") << "50000" << QStringList{};
        // Kana and romaji are not combined within one text, even where the sounds together would
        // spell げんきん.
        QTest::newRow("kana and romaji mixed") << QStringLiteral("げnkin") << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("blanks only") << QStringLiteral(" 　") << QStringList{};
    }

    void offers()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, offers);
        // No edition is passed here. The expected lists contain 有価証券 and 他店商品券, which the current
        // edition lacks, so these rows rest on the one-argument call using the names of 2000.
        QCOMPARE(accountOffers(typed), offers);
    }

    // Shared by the two tests that walk a full reading table; their own _data slots just call it.
    void editions_data()
    {
        QTest::addColumn<Edition>("edition");
        QTest::newRow("2000") << Edition::Y2000;
        QTest::newRow("current") << Edition::Current;
    }

    // Typing an account's whole reading, in kana, katakana or Hepburn, offers it first.
    void everyAccountFoundByItsReading_data() { editions_data(); }
    void everyAccountFoundByItsReading()
    {
        QFETCH(Edition, edition);
        for (const AccountReading &a : accountReadings(edition)) {
            for (const QString &kana : a.readings) {
                QString katakana = kana;
                // Assigning the string and then writing to its characters detaches the copy, so
                // the reading itself stays hiragana. The shift turns げ (0x3052) into ゲ (0x30B2).
                for (QChar &c : katakana)
                    c = QChar(char16_t(c.unicode() + 0x60));
                // Relies on the Hepburn form standing first in the list, which spellings() checks.
                const QString hepburn = romajiSpellings(kana).first();
                for (const QString &typed : {kana, katakana, hepburn}) {
                    // value(0) gives an empty string when nothing is offered, so a missing account
                    // fails the check instead of reading past the list. Two accounts of one
                    // edition cannot share a whole reading, since both could not come first.
                    QVERIFY2(accountOffers(typed, edition).value(0) == a.name,
                             qPrintable(a.name + " / " + typed));
                }
            }
        }
    }

    void readingsCoverTheVocabulary_data() { editions_data(); }
    void readingsCoverTheVocabulary()
    {
        QFETCH(Edition, edition);
        QStringList names;
        for (const AccountReading &a : accountReadings(edition)) {
            names << a.name;
            // An account without readings would slip through the loops over readings unnoticed,
            // here and in everyAccountFoundByItsReading.
            QVERIFY2(!a.readings.isEmpty(), qPrintable(a.name));
            for (const QString &r : a.readings)
                QVERIFY2(isHiragana(r), qPrintable(a.name + " " + r));
        }
        // Compares order as well as content: an account added to the vocabulary needs its readings
        // at the same position in the table.
        QCOMPARE(names, accountVocabulary(edition));
    }

    // Each edition offers its own names only: today's names in the current edition, the
    // names of 2000 in the seed's.
    void offersOfTheEdition_data()
    {
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offers");
        const auto current = Edition::Current;
        QTest::newRow("ryohi, 2000") << Edition::Y2000 << "ryohi" << QStringList{"旅費"};
        QTest::newRow("ryohi, current") << current << "ryohi" << QStringList{"旅費交通費"};
        // Five names of four characters precede 未収手数料 with five.
        QTest::newRow("mishuu, current")
            << current << "mishuu" << QStringList{"未収入金", "未収利息", "未収家賃",
                                                  "未収地代", "未収収益", "未収手数料"};
        QTest::newRow("yuuka, current") << current << "yuuka" << QStringList{};
        QTest::newRow("futsuu, the plain account first")
            << current << "futsuu" << QStringList{"普通預金", "普通預金Ａ銀行"};
        QTest::newRow("futsuu, 2000") << Edition::Y2000 << "futsuu" << QStringList{};
        QTest::newRow("the plain account in kanji: nothing, not even its kin")
            << current << QStringLiteral("普通預金") << QStringList{};
        QTest::newRow("kurejitto, doubled t")
            << current << "kurejitto" << QStringList{"クレジット売掛金"};
        // Katakana counts as a reading even where the name itself begins with it, unlike kanji,
        // which yields no offers.
        QTest::newRow("katakana name")
            << current << QStringLiteral("クレ") << QStringList{"クレジット売掛金"};
        // The typed text runs on past the place of the comma, so the stored reading has to leave
        // the comma out.
        QTest::newRow("houjin, the comma in the name is not typed")
            << current << "houjinzeijuumin" << QStringList{"法人税、住民税及び事業税"};
        QTest::newRow("karibarai, three names by length")
            << current << "karibarai" << QStringList{"仮払金", "仮払消費税", "仮払法人税等"};
        QTest::newRow("denshi") << current << QStringLiteral("でんし")
                                << QStringList{"電子記録債権", "電子記録債務"};
    }

    void offersOfTheEdition()
    {
        QFETCH(Edition, edition);
        QFETCH(QString, typed);
        QFETCH(QStringList, offers);
        QCOMPARE(accountOffers(typed, edition), offers);
    }

    void spellings_data()
    {
        QTest::addColumn<QString>("kana");
        QTest::addColumn<QString>("hepburn");
        QTest::addColumn<QStringList>("spellings");

        QTest::newRow("contracted しゃ")
            << QStringLiteral("しゃ") << "sha" << QStringList{"sha", "sya"};
        QTest::newRow("つ") << QStringLiteral("つ") << "tsu" << QStringList{"tsu", "tu"};
        // Three ways to write the consonant (ch, ty, cy) times a long or short vowel give six
        // spellings.
        QTest::newRow("long contracted ちゅう")
            << QStringLiteral("ちゅう") << "chuu"
            << QStringList{"chuu", "chu", "tyuu", "tyu", "cyuu", "cyu"};
        QTest::newRow("じ") << QStringLiteral("じ") << "ji" << QStringList{"ji", "zi"};
        QTest::newRow("じゃ") << QStringLiteral("じゃ") << "ja" << QStringList{"ja", "jya", "zya"};
        QTest::newRow("ふ") << QStringLiteral("ふ") << "fu" << QStringList{"fu", "hu"};
        QTest::newRow("long vowel とう")
            << QStringLiteral("とうざ") << "touza" << QStringList{"touza", "toza"};
        QTest::newRow("long vowel おお")
            << QStringLiteral("とおか") << "tooka" << QStringList{"tooka", "toka"};
        // Each ん may be n or nn, and there are two of them, hence four spellings.
        QTest::newRow("ん before a consonant and at the end")
            << QStringLiteral("げんきん") << "genkin"
            << QStringList{"genkin", "genkinn", "gennkin", "gennkinn"};
        // A single n before a vowel would read as きねん, so the first ん needs an apostrophe or a
        // second n; the last one may still be n or nn.
        QTest::newRow("ん before a vowel") << QStringLiteral("きんえん") << "kin'en"
                                           << QStringList{"kin'en", "kin'enn", "kinnen", "kinnenn"};
        QTest::newRow("ん before y") << QStringLiteral("しんや") << "shin'ya"
                                     << QStringList{"shin'ya", "shinnya", "sin'ya", "sinnya"};
        QTest::newRow("ん before n")
            << QStringLiteral("あんな") << "anna" << QStringList{"anna", "annna", "an'na"};
        QTest::newRow("っ doubles the consonant")
            << QStringLiteral("ざっそん") << "zasson" << QStringList{"zasson", "zassonn"};
        // Hepburn writes the doubling before ch as t; the other spellings repeat their own first
        // consonant.
        QTest::newRow("っ before ち") << QStringLiteral("まっちゃ") << "matcha"
                                      << QStringList{"matcha", "maccha", "maccya", "mattya"};
        // Two spellings each for しゅ, for しょ and for the long vowel multiply to eight.
        QTest::newRow("っ before a long contracted sound")
            << QStringLiteral("しゅっしょう") << "shusshou"
            << QStringList{"shusshou", "shussho", "shussyou", "shussyo",
                           "syusshou", "syussho", "syussyou", "syussyo"};
        // With no consonant after it to double, the small っ is spelled out, with x or l in front
        // of tsu or tu.
        QTest::newRow("っ at the end")
            << QStringLiteral("あっ") << "axtsu" << QStringList{"axtsu", "axtu", "altu", "altsu"};
        QTest::newRow("katakana is read as hiragana")
            << QStringLiteral("シイレ") << "shiire" << QStringList{"shiire", "siire"};
        // The result is a list holding one empty string, not an empty list, so taking the first
        // spelling works for empty kana too.
        QTest::newRow("empty") << ""
                               << "" << QStringList{""};
    }

    void spellings()
    {
        QFETCH(QString, kana);
        QFETCH(QString, hepburn);
        QFETCH(QStringList, spellings);
        const QStringList got = romajiSpellings(kana);
        QCOMPARE(got.value(0), hepburn);
        // Both sides stay lists, so a spelling returned twice fails just as a missing or extra one
        // does.
        QCOMPARE(sorted(got), sorted(spellings));
    }

    void fold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");

        QTest::newRow("katakana") << QStringLiteral("ゲンキン") << QStringLiteral("げんきん");
        QTest::newRow("half-width, voiced and semi-voiced")
            << QStringLiteral("ｹﾞﾝｷﾝﾊﾟ") << QStringLiteral("げんきんぱ");
        // ァ and ヶ are the two ends of the range that is shifted; ヴ lies near its upper end.
        QTest::newRow("small kana and ヴ")
            << QStringLiteral("ァッヴヶ") << QStringLiteral("ぁっゔゖ");
        QTest::newRow("hiragana unchanged") << QStringLiteral("しいれ") << QStringLiteral("しいれ");
        QTest::newRow("kanji unchanged") << QStringLiteral("現金") << QStringLiteral("現金");
        // The mark ー lies above the shifted range. Moving it down by 0x60 as well would turn it
        // into the semi-voiced mark.
        QTest::newRow("long sound mark kept")
            << QStringLiteral("トーザ") << QStringLiteral("とーざ");
        // Width changes but case does not; that capitals still find an account is checked by the
        // GENKIN row of offers().
        QTest::newRow("full-width Latin to ASCII") << QStringLiteral("ＡＢＣ") << "ABC";
    }

    void fold()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(foldToHiragana(text), folded);
    }
};

QTEST_GUILESS_MAIN(tst_accountReadings)
#include "tst_accountReadings.moc"

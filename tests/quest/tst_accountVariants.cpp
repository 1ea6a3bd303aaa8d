/*
 * Checks that a variant spelling of an account leads back to its standard name, and that other
 * text is left alone. standardName() compares standardAccountName with a table of typed texts,
 * most of them run for both editions. everyNameOfTheVocabulary() builds variants of each name by
 * rule instead, so names added to a vocabulary are covered without new rows. Where a variant leads
 * nowhere, accountSpellingKey decides whether that is allowed.
 */
#include "quest/accountVariants.h"
#include "quest/accounts.h"

#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(Edition)

namespace {

// The other width of every letter and digit: ASCII ones full-width, full-width ones ASCII.
QString otherWidth(const QString &name)
{
    QString s = name;
    for (QChar &c : s) {
        const char16_t u = c.unicode();
        // The two widths lie 0xFEE0 apart throughout these ranges: B U+0042 becomes Ｂ U+FF22 and
        // back. Kana, kanji and punctuation pass unchanged.
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            c = QChar(char16_t(u + 0xFEE0));
        else if ((u >= u'０' && u <= u'９') || (u >= u'Ａ' && u <= u'Ｚ') ||
                 (u >= u'ａ' && u <= u'ｚ'))
            c = QChar(char16_t(u - 0xFEE0));
    }
    return s;
}

// Covers U+4E00 to U+9FFF only, so kana, letters and the comma 、 do not count and get no okurigana
// added after them.
bool isKanji(QChar c)
{
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF;
}

} // namespace

class tst_accountVariants : public QObject
{
    Q_OBJECT

private slots:
    // What the box shows after the text is left there: the standard name, or nothing
    // when the text stays as it is.
    void standardName_data()
    {
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("standard");

        const auto both = [](const char *name, const QString &typed, const QString &standard) {
            QTest::newRow(QByteArray("seed: ").append(name).constData())
                << Edition::Y2000 << typed << standard;
            QTest::newRow(QByteArray("current: ").append(name).constData())
                << Edition::Current << typed << standard;
        };
        both("okurigana at the end", QStringLiteral("仕入れ"), QStringLiteral("仕入"));
        both("okurigana inside", QStringLiteral("貸し倒れ損失"), QStringLiteral("貸倒損失"));
        both("okurigana before more kanji", QStringLiteral("貸し倒れ引当金"),
             QStringLiteral("貸倒引当金"));
        both("four okurigana", QStringLiteral("貸し倒れ引当金繰り入れ"),
             QStringLiteral("貸倒引当金繰入"));
        both("売り掛け金", QStringLiteral("売り掛け金"), QStringLiteral("売掛金"));
        both("受け取り手形", QStringLiteral("受け取り手形"), QStringLiteral("受取手形"));
        both("支払い手形", QStringLiteral("支払い手形"), QStringLiteral("支払手形"));
        both("前払い金", QStringLiteral("前払い金"), QStringLiteral("前払金"));
        both("仮払い金", QStringLiteral("仮払い金"), QStringLiteral("仮払金"));
        both("償却債権取り立て益", QStringLiteral("償却債権取り立て益"),
             QStringLiteral("償却債権取立益"));
        both("当座借り越し", QStringLiteral("当座借り越し"), QStringLiteral("当座借越"));
        // Dropping kana cannot mend this one: 化 stands in the place of 過, a different kanji that
        // is also read か.
        both("mis-conversion of げんきんかぶそく", QStringLiteral("現金化不足"),
             QStringLiteral("現金過不足"));
        both("trailing blank", QStringLiteral("現金 "), QStringLiteral("現金"));
        both("trailing ideographic space", QStringLiteral("備品\u3000"), QStringLiteral("備品"));
        both("blanks around and okurigana", QStringLiteral(" 仕入れ\u3000"),
             QStringLiteral("仕入"));

        both("a name as it is", QStringLiteral("仕入"), QString());
        both("empty", QString(), QString());
        both("blanks only", QStringLiteral(" \u3000"), QString());
        both("a reading is left to the offers", QStringLiteral("しいれ"), QString());
        // Dropping the お would give 仕入, yet the text has to stay: only kana that follow a kanji
        // may be ignored.
        both("kana before the kanji are no okurigana", QStringLiteral("お仕入"), QString());
        both("a blank inside", QStringLiteral("現金 過不足"), QString());
        // Without its れ this is 仕入先, which is still no account; a match on the first two kanji
        // alone must not be enough.
        both("no account", QStringLiteral("仕入れ先"), QString());
        both("a wrong kanji", QStringLiteral("仕入金"), QString());
        both("katakana are kept", QStringLiteral("シ入"), QString());

        // names of one edition only
        QTest::newRow("seed: 他店商品券 with a blank")
            << Edition::Y2000 << QStringLiteral("他店商品券 ") << QStringLiteral("他店商品券");
        QTest::newRow("current: 他店商品券 is no account of it")
            << Edition::Current << QStringLiteral("他店商品券 ") << QString();
        QTest::newRow("seed: 未収金 and 未収入金 are two names")
            << Edition::Y2000 << QStringLiteral("未収入金") << QString();
        QTest::newRow("current: half-width katakana")
            << Edition::Current << QStringLiteral("ｸﾚｼﾞｯﾄ売り掛け金")
            << QStringLiteral("クレジット売掛金");
        QTest::newRow("current: half-width letter")
            << Edition::Current << QStringLiteral("当座預金B銀行")
            << QStringLiteral("当座預金Ｂ銀行");
        // The standard name has okurigana of its own, り against かり, so the kana have to be ignored
        // on both sides of the comparison.
        QTest::newRow("current: 預り金 written 預かり金")
            << Edition::Current << QStringLiteral("所得税預かり金")
            << QStringLiteral("所得税預り金");
        QTest::newRow("current: 及び left out")
            << Edition::Current << QStringLiteral("法人税、住民税及事業税")
            << QStringLiteral("法人税、住民税及び事業税");
        QTest::newRow("seed: no 普通預金")
            << Edition::Y2000 << QStringLiteral("普通預金 ") << QString();
    }

    void standardName()
    {
        QFETCH(Edition, edition);
        QFETCH(QString, typed);
        QFETCH(QString, standard);
        QCOMPARE(standardAccountName(typed, edition), standard);
        // A suggestion has to be a name of the same edition, and the typed text must not be one
        // already, so a row cannot pass by replacing one name with another.
        if (!standard.isEmpty()) {
            QVERIFY(isAccountName(standard, edition));
            QVERIFY(!isAccountName(typed, edition));
        }
    }

    // Every name of each edition's vocabulary, whatever it holds: it stays as it is, and
    // its other width, blanks around it and okurigana added after a kanji lead back to it,
    // unless another name of the edition is spelt the same way.
    void everyNameOfTheVocabulary_data()
    {
        QTest::addColumn<Edition>("edition");
        QTest::newRow("seed") << Edition::Y2000;
        QTest::newRow("current") << Edition::Current;
    }

    void everyNameOfTheVocabulary()
    {
        QFETCH(Edition, edition);
        const QStringList &names = accountVocabulary(edition);
        // With an empty vocabulary the loop below would check nothing and still pass.
        QVERIFY(!names.isEmpty());
        for (const QString &name : names) {
            QVERIFY2(isAccountName(name, edition), qPrintable(name));
            QVERIFY2(standardAccountName(name, edition).isEmpty(), qPrintable(name));

            QStringList variants = {name + u' ', u'\u3000' + name + u'\u3000'};
            // A name without letters or digits comes back unchanged and would add no variant.
            if (otherWidth(name) != name)
                variants << otherWidth(name);
            // Puts り between each pair of neighbouring kanji in turn: 売掛金 gives 売り掛金 and 売掛り金. The
            // bound keeps name[i + 1] inside the name.
            for (qsizetype i = 0; i + 1 < name.size(); ++i) {
                // 売掛金 as 売り掛金, 仕入 as 仕入れ
                if (isKanji(name[i]) && isKanji(name[i + 1]))
                    variants << name.left(i + 1) + u'り' + name.mid(i + 1);
            }
            if (isKanji(name.back()))
                variants << name + u'れ';

            for (const QString &variant : variants) {
                // A variant that happens to be a name itself has to stay as it is, so it need not
                // lead back.
                if (isAccountName(variant, edition))
                    continue;
                const QString got = standardAccountName(variant, edition);
                // only a spelling that two names share leads nowhere
                if (got.isEmpty()) {
                    // The key is taken from the variant, and an empty answer is accepted only if a
                    // name other than the one it was built from has that key.
                    const QString key = accountSpellingKey(variant);
                    const bool shared =
                        std::any_of(names.begin(), names.end(), [&](const QString &other) {
                            return other != name && accountSpellingKey(other) == key;
                        });
                    QVERIFY2(shared, qPrintable(variant + QStringLiteral(" leads nowhere")));
                    continue;
                }
                // A shared spelling may give nothing, but a variant that leads to a different name
                // fails in every case.
                QVERIFY2(got == name, qPrintable(variant + QStringLiteral(" → ") + got));
            }
        }
    }
};

QTEST_GUILESS_MAIN(tst_accountVariants)
#include "tst_accountVariants.moc"

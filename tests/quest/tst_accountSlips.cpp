#include "quest/accountSlips.h"
#include "quest/accountVariants.h"
#include "quest/accounts.h"

#include <QTest>

class tst_accountSlips : public QObject
{
    Q_OBJECT

private slots:
    // What mozc gives first for a reading is offered as the account of that reading, in
    // the editions that have that account; an account name, a text that is no known slip
    // and an account the edition lacks offer nothing.
    void offers_data()
    {
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offers");
        const Edition now = Edition::Current;
        const Edition seed = Edition::Y2000;
        QTest::newRow("かりうけきん") << now << "借受金" << QStringList{"仮受金"};
        QTest::newRow("びひん") << now << "美品" << QStringList{"備品"};
        QTest::newRow("ざっそん") << now << "ザッ損" << QStringList{"雑損"};
        QTest::newRow("かりばらいしょうひぜい")
            << now << "刈払い消費税" << QStringList{"仮払消費税"};
        QTest::newRow("かりうけしょうひぜい") << now << "借受消費税" << QStringList{"仮受消費税"};
        QTest::newRow("ざつえき") << now << "雑役" << QStringList{"雑益"};
        QTest::newRow("blanks around") << now << " 美品\u3000" << QStringList{"備品"};
        QTest::newRow("seed: かりうけきん") << seed << "借受金" << QStringList{"仮受金"};
        QTest::newRow("seed: びひん") << seed << "美品" << QStringList{"備品"};
        QTest::newRow("seed lacks 仮払消費税") << seed << "刈払い消費税" << QStringList{};
        QTest::newRow("an account") << now << "仮受金" << QStringList{};
        QTest::newRow("no known slip") << now << "有価証券" << QStringList{};
        QTest::newRow("empty") << now << "" << QStringList{};
    }

    void offers()
    {
        QFETCH(Edition, edition);
        QFETCH(QString, typed);
        QFETCH(QStringList, offers);
        QCOMPARE(slipOffers(typed, edition), offers);
    }

    // Every slip of the table is the name of no edition and is meant as a name of one; a
    // slip the box standardises itself (仕入れ) never reaches the offer.
    void tableHoldsNames()
    {
        const QList<AccountSlip> table = accountSlips();
        QVERIFY(!table.isEmpty());
        for (const AccountSlip &s : table) {
            for (const Edition e : {Edition::Y2000, Edition::Current})
                QVERIFY2(!isAccountName(s.typed, e), qPrintable(s.typed));
            QVERIFY2(isAccountName(s.meant, Edition::Y2000) ||
                         isAccountName(s.meant, Edition::Current),
                     qPrintable(s.meant));
        }
    }

    // While a name is typed, the box is marked only once the text can become no name.
    void spellsNoAccount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("none");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("an account") << "仮受金" << false;
        QTest::newRow("the start of one") << "仮受" << false;
        QTest::newRow("the start of one, other width") << "ｸﾚｼﾞｯﾄ" << false;
        QTest::newRow("a reading being typed") << "かりう" << false;
        QTest::newRow("romaji being typed") << "kariu" << false;
        QTest::newRow("okurigana") << "仕入れ" << false;
        QTest::newRow("a slip's start") << "借受" << true;
        QTest::newRow("a slip") << "借受金" << true;
        QTest::newRow("katakana slip") << "ザッ損" << true;
        QTest::newRow("an old account") << "有価証券" << true;
        QTest::newRow("digits") << "123" << true;
    }

    void spellsNoAccount()
    {
        QFETCH(QString, typed);
        QFETCH(bool, none);
        QCOMPARE(::spellsNoAccount(typed, Edition::Current), none);
    }
};

QTEST_GUILESS_MAIN(tst_accountSlips)
#include "tst_accountSlips.moc"

/*
 * Runs sample command lines through editionFromArguments and checks the EditionChoice that comes
 * back. The table in choice_data supplies a row per command line, and choice runs once for each. A
 * usable line must give an edition and an empty error, a bad one no edition and an error text.
 */
#include "app/editionOption.h"

#include <QTest>

Q_DECLARE_METATYPE(Edition)

class tst_editionOption : public QObject
{
    Q_OBJECT

private slots:
    void choice_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<Edition>("edition");

        const auto y2000 = Edition::Y2000;
        const auto current = Edition::Current;
        QTest::newRow("none: the seed's") << QStringList{"tomeril"} << true << y2000;
        QTest::newRow("2000") << QStringList{"tomeril", "--edition", "2000"} << true << y2000;
        QTest::newRow("current") << QStringList{"tomeril", "--edition", "current"} << true
                                 << current;
        QTest::newRow("current with =")
            << QStringList{"tomeril", "--edition=current"} << true << current;
        // Both spellings count alike: "=current" comes first, the separate "2000" later, so Y2000
        // wins.
        QTest::newRow("the last one counts")
            << QStringList{"tomeril", "--edition=current", "--edition", "2000"} << true << y2000;
        QTest::newRow("other arguments left alone")
            << QStringList{"tomeril", "-style", "fusion", "--edition", "current"} << true
            << current;
        QTest::newRow("the program's own name is no option")
            << QStringList{"--edition=current"} << true << y2000;
        // From here on the edition column is only a filler, as choice does not compare it when
        // chosen is false.
        QTest::newRow("no value") << QStringList{"tomeril", "--edition"} << false << y2000;
        QTest::newRow("empty value") << QStringList{"tomeril", "--edition="} << false << y2000;
        QTest::newRow("unknown value")
            << QStringList{"tomeril", "--edition", "2019"} << false << y2000;
        QTest::newRow("case matters")
            << QStringList{"tomeril", "--edition", "Current"} << false << y2000;
    }

    void choice()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, chosen);
        QFETCH(Edition, edition);
        const EditionChoice c = editionFromArguments(arguments);
        QCOMPARE(c.edition.has_value(), chosen);
        QCOMPARE(c.error.isEmpty(), chosen);
        // Reading an empty optional is undefined, so the value is compared only where one is
        // expected.
        if (chosen)
            QCOMPARE(*c.edition, edition);
    }
};

QTEST_GUILESS_MAIN(tst_editionOption)
#include "tst_editionOption.moc"

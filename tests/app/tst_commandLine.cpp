/*
 * Checks parseCommandLine() against a table of argument lists, without starting the program. Each
 * row of parse_data() gives the arguments after the program name and the action, data folder,
 * edition and part of the text expected from them. QTest runs parse() once per row, which parses
 * the list and compares the result field by field.
 */
#include "app/commandLine.h"

#include <QTest>

using Action = CommandLine::Action;

class tst_commandLine : public QObject
{
    Q_OBJECT

private slots:
    // The values of a row go in the order of the addColumn calls. In the row for Qt's own options,
    // "offscreen" and "1a2b" are values of the options before them, so they must not be refused as
    // stray arguments.
    void parse_data()
    {
        QTest::addColumn<QStringList>("args");
        // QFETCH in parse() has to name the same column and type, or the test aborts.
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("dataDir");
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<QString>("text"); // a part of what is printed
        const Edition y2000 = Edition::Y2000;
        QTest::newRow("nothing") << QStringList{} << Action::Run << "" << y2000 << "";
        QTest::newRow("--help") << QStringList{"--help"} << Action::Help << "" << y2000
                                << "--data-dir";
        QTest::newRow("-h") << QStringList{"-h"} << Action::Help << "" << y2000 << "--edition";
        QTest::newRow("--version") << QStringList{"--version"} << Action::Version << "" << y2000
                                   << "Tomeril " TOMERIL_VERSION "\n";
        QTest::newRow("help wins over the rest")
            << QStringList{"--data-dir", "/x", "--help"} << Action::Help << "" << y2000 << "使い方";
        QTest::newRow("--data-dir DIR")
            << QStringList{"--data-dir", "/srv/記録"} << Action::Run << "/srv/記録" << y2000 << "";
        // The relative path is expected back as written, not made absolute.
        QTest::newRow("--data-dir=DIR")
            << QStringList{"--data-dir=rel/dir"} << Action::Run << "rel/dir" << y2000 << "";
        QTest::newRow("--edition 2000")
            << QStringList{"--edition", "2000"} << Action::Run << "" << y2000 << "";
        QTest::newRow("--edition current")
            << QStringList{"--edition=current"} << Action::Run << "" << Edition::Current << "";
        // The two spellings are mixed on purpose: "--edition=current" comes first, yet the later
        // "--edition 2000" gives Y2000.
        QTest::newRow("the last one counts")
            << QStringList{"--edition=current", "--edition", "2000"} << Action::Run << "" << y2000
            << "";
        // A refused value leaves the edition at Y2000.
        QTest::newRow("case matters") << QStringList{"--edition", "Current"} << Action::Error << ""
                                      << y2000 << "2000 か current";
        // what Qt takes for itself is left to Qt
        QTest::newRow("Qt's options") << QStringList{"-platform", "offscreen", "-session",
                                                     "1a2b",      "-reverse",  "-style=fusion"}
                                      << Action::Run << "" << y2000 << "";
        QTest::newRow("unknown long") << QStringList{"--frobnicate"} << Action::Error << "" << y2000
                                      << "--frobnicate というオプションはありません";
        QTest::newRow("unknown short")
            << QStringList{"-x"} << Action::Error << "" << y2000 << "-x というオプション";
        QTest::newRow("no value") << QStringList{"--data-dir"} << Action::Error << "" << y2000
                                  << "値がありません";
        // An empty value after "=" has a message of its own, apart from the one for a value that
        // is missing altogether.
        QTest::newRow("empty value")
            << QStringList{"--data-dir="} << Action::Error << "" << y2000 << "空です";
        QTest::newRow("other edition")
            << QStringList{"--edition", "1999"} << Action::Error << "" << y2000 << "1999";
        QTest::newRow("stray argument")
            << QStringList{"pdata.yen"} << Action::Error << "" << y2000 << "余分な引数";
    }

    void parse()
    {
        QFETCH(QStringList, args);
        QFETCH(Action, action);
        QFETCH(QString, dataDir);
        QFETCH(Edition, edition);
        QFETCH(QString, text);
        // The rows leave out the program name, but the parser is given a full argument list with
        // the name first.
        args.prepend(QStringLiteral("tomeril"));
        const CommandLine c = parseCommandLine(args);
        QCOMPARE(c.action, action);
        QCOMPARE(c.dataDir, dataDir);
        QCOMPARE(c.edition, edition);
        // the 2000 edition by name is a launcher's choice, plainly the seed's program
        if (action == Action::Run)
            QCOMPARE(c.editionGiven, args.join(u' ').contains(QLatin1String("--edition")));
        QVERIFY2(c.text.contains(text), qPrintable(c.text));
        // An error has to fit on one line and begin with the program's name, whichever argument
        // caused it.
        if (action == Action::Error) {
            QVERIFY2(!c.text.contains(QLatin1Char('\n')), "one line");
            QVERIFY(c.text.startsWith(QLatin1String("tomeril: ")));
        }
    }
};

// No window or display is needed, since the parser works on a plain list of strings.
QTEST_GUILESS_MAIN(tst_commandLine)
#include "tst_commandLine.moc"

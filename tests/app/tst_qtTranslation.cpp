/*
 * Checks which qtbase_ja.qm is picked for a given program folder, and that installing it turns
 * Qt's own buttons and edit menu Japanese. The lookup is tested first, on temporary folders filled
 * from a table of cases, with Qt's installed file as both the source of the copies and the
 * expected fallback. The install is tested last because it changes the texts of the whole process.
 */
#include "app/qtTranslation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString systemFile()
{
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        .filePath(QStringLiteral("qtbase_ja.qm"));
}

} // namespace

// Qt's standard buttons and context menus in Japanese, from the file the program finds.
class tst_qtTranslation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip here skips every test of the class, so the copies made later can count on the
        // source file being there.
        if (!QFile::exists(systemFile()))
            QSKIP("no qtbase_ja.qm in Qt's translations folder: apt-get install "
                  "qt6-translations-l10n (scripts/setup.sh installs it)");
    }

    void foundBesideTheProgramFirst_data()
    {
        QTest::addColumn<QStringList>("present"); // files made in the program folder
        QTest::addColumn<QString>("found");       // relative to it; "system": Qt's folder
        QTest::newRow("none beside: Qt's own") << QStringList() << "system";
        QTest::newRow("in translations/")
            << QStringList{"translations/qtbase_ja.qm"} << "translations/qtbase_ja.qm";
        QTest::newRow("beside and in translations/")
            << QStringList{"qtbase_ja.qm", "translations/qtbase_ja.qm"} << "qtbase_ja.qm";
        // The trailing slash has the test make a folder instead of a copy; a lookup that asked
        // only whether the name exists would stop at it and miss the system file.
        QTest::newRow("a folder of that name is no file")
            << QStringList{"qtbase_ja.qm/"} << "system";
    }
    void foundBesideTheProgramFirst()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, found);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Made for every row, so the first one also covers an empty translations folder.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("translations")));
        for (const QString &p : present) {
            if (p.endsWith(QLatin1Char('/')))
                QVERIFY(QDir(dir.path()).mkdir(p));
            else
                QVERIFY(QFile::copy(systemFile(), dir.filePath(p)));
        }
        QCOMPARE(findQtTranslation(dir.path()),
                 found == QLatin1String("system") ? systemFile() : dir.filePath(found));
    }

    void standardTextsAreJapanese()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QFile::copy(systemFile(), dir.filePath(QStringLiteral("qtbase_ja.qm"))));
        // Built before the install, to show that the Japanese below comes from it and was not
        // there already.
        QDialogButtonBox before(QDialogButtonBox::Yes);
        QCOMPARE(before.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Yes"));

        QCOMPARE(installQtTranslation(dir.path()), dir.filePath(QStringLiteral("qtbase_ja.qm")));
        // once is enough: a second call keeps the file in use
        QCOMPARE(installQtTranslation(QString()), dir.filePath(QStringLiteral("qtbase_ja.qm")));

        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Ok |
                             QDialogButtonBox::Cancel);
        // Drops the mnemonic mark: "はい(&Y)" becomes "はい(Y)", which is why the checks compare only
        // the start.
        const auto text = [&](QDialogButtonBox::StandardButton b) {
            return box.button(b)->text().remove(QLatin1Char('&'));
        };
        QVERIFY2(text(QDialogButtonBox::Yes).startsWith(QStringLiteral("はい")),
                 qPrintable(text(QDialogButtonBox::Yes)));
        QVERIFY2(text(QDialogButtonBox::No).startsWith(QStringLiteral("いいえ")),
                 qPrintable(text(QDialogButtonBox::No)));
        QVERIFY2(text(QDialogButtonBox::Cancel).startsWith(QStringLiteral("キャンセル")),
                 qPrintable(text(QDialogButtonBox::Cancel)));
        // "OK" may stay in Latin letters in Japanese, so only an empty text fails.
        QVERIFY2(!text(QDialogButtonBox::Ok).isEmpty(), "OK has a text");

        QLineEdit edit;
        edit.setText(QStringLiteral("現金"));
        // The caller owns this menu.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList actions;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                actions << a->text().section(QLatin1Char('\t'), 0, 0); // not the shortcut
        // value(0) gives an empty string for an empty list, so a menu without actions fails here
        // instead of reading out of range.
        QCOMPARE(actions.value(0), QStringLiteral("元に戻す(&U)"));
        // Three Latin letters in a row mean an untranslated text; a mnemonic such as "(&U)" has
        // one and passes, while a shortcut's "Ctrl" would not.
        for (const QString &a : std::as_const(actions))
            QVERIFY2(!a.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}"))),
                     qPrintable(actions.join(QLatin1Char('|'))));
    }
};

QTEST_MAIN(tst_qtTranslation)
#include "tst_qtTranslation.moc"

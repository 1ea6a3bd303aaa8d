#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The real program on a system without a Japanese font says so once, in ASCII (on stderr
// and in a message box, which the letters it lacks could not fill), and names the package;
// with Japanese letters but none of the screens' faces it says that, in Japanese.
class tst_noJapaneseFont : public QObject
{
    Q_OBJECT

private slots:
    void toldOnceWithThePackage_data()
    {
        QTest::addColumn<QString>("fonts");
        QTest::newRow("no Japanese font") << QStringLiteral("none");
        QTest::newRow("another Japanese font only") << QStringLiteral("other");
        QTest::newRow("the system's fonts") << QString();
    }
    void toldOnceWithThePackage()
    {
        QFETCH(QString, fonts);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // tomeril or tomeril.exe
        const QString program = dir.filePath(QFileInfo(QStringLiteral(TOMERIL_BINARY)).fileName());
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!fonts.isEmpty()) {
            // fontconfig and Qt's own font folder both pointed at a folder of the test's
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("fonts")));
            QByteArray rename;
            if (fonts == u"other") {
#ifdef Q_OS_WIN
                QSKIP("the family is renamed by fontconfig, which Windows has not");
#endif
                // the IPA font under a family name that no candidate has: Japanese letters,
                // but not one of the faces the screens are drawn in
                const QString ipa =
                    QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");
                if (!QFile::exists(ipa))
                    QSKIP("no IPA Gothic font file to rename");
                QVERIFY(QFile::copy(ipa, dir.filePath(QStringLiteral("fonts/other.ttf"))));
                rename = "<match target=\"scan\"><edit name=\"family\" mode=\"assign_replace\">"
                         "<string>Tomeril Test Mincho</string></edit></match>";
            }
            const QString conf = dir.filePath(QStringLiteral("fonts.conf"));
            QFile f(conf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                    "<fontconfig><dir>" +
                    QFile::encodeName(dir.filePath(QStringLiteral("fonts"))) + "</dir><cachedir>" +
                    QFile::encodeName(dir.filePath(QStringLiteral("cache"))) + "</cachedir>" +
                    rename + "</fontconfig>\n");
            f.close();
            env.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
            env.insert(QStringLiteral("QT_QPA_FONTDIR"), dir.filePath(QStringLiteral("fonts")));
        }
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.start(program, {});
        QVERIFY(p.waitForStarted(10000));
        QByteArray err;
        const QByteArray otherNote = QStringLiteral("画面の書体").toUtf8();
        const auto told = [&] {
            err += p.readAllStandardError();
            return err.contains("fonts-ipafont-gothic") || err.contains(otherNote);
        };
        if (fonts.isEmpty()) {
            QTest::qWait(2000);
            QVERIFY2(!told(), err.constData());
        } else if (fonts == u"other") {
            // said in Japanese, which that font can show, and once
            QTRY_VERIFY_WITH_TIMEOUT(told(), 20000);
            QTest::qWait(300);
            err += p.readAllStandardError();
            QCOMPARE(err.count(otherNote), 1);
            QVERIFY2(!err.contains("No Japanese font"), err.constData());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(told(), 20000);
            // the box waits for its OK: the program runs on
            QTest::qWait(300);
            err += p.readAllStandardError();
            QCOMPARE(err.count("fonts-ipafont-gothic"), 2); // the message names it twice
            const QByteArray line = err.mid(err.indexOf("tomeril: No Japanese font"));
            QVERIFY2(!line.isEmpty(), err.constData());
            for (char c : line.left(line.indexOf('\n')))
                QVERIFY2(uchar(c) < 0x80, line.constData());
        }
        QCOMPARE(p.state(), QProcess::Running);
        p.kill();
        p.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(tst_noJapaneseFont)
#include "tst_noJapaneseFont.moc"

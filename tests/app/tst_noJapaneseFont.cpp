#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The real program on a system without a Japanese font says so once, in ASCII (on stderr
// and in a message box, which the letters it lacks could not fill), and names the package.
class tst_noJapaneseFont : public QObject
{
    Q_OBJECT

private slots:
    void toldOnceWithThePackage_data()
    {
        QTest::addColumn<bool>("fonts");
        QTest::newRow("no Japanese font") << false;
        QTest::newRow("the system's fonts") << true;
    }
    void toldOnceWithThePackage()
    {
        QFETCH(bool, fonts);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // tomeril or tomeril.exe
        const QString program = dir.filePath(QFileInfo(QStringLiteral(TOMERIL_BINARY)).fileName());
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!fonts) {
            // fontconfig and Qt's own font folder both pointed at an empty folder
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("fonts")));
            const QString conf = dir.filePath(QStringLiteral("fonts.conf"));
            QFile f(conf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                    "<fontconfig><dir>" +
                    QFile::encodeName(dir.filePath(QStringLiteral("fonts"))) + "</dir><cachedir>" +
                    QFile::encodeName(dir.filePath(QStringLiteral("cache"))) +
                    "</cachedir></fontconfig>\n");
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
        const auto told = [&] {
            err += p.readAllStandardError();
            return err.contains("fonts-ipafont-gothic");
        };
        if (fonts) {
            QTest::qWait(2000);
            QVERIFY2(!told(), err.constData());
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

#include "xSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The real program of the current edition under a window manager, driven by the keyboard
// alone: from the menu's 模擬試験 through the player selection and the exam's start, where
// 第2問 is chosen, its own start with the time limit, a blank of each form, 終了 and its
// question, to the score and back to the menu.
class tst_booksKeys : public QObject
{
    Q_OBJECT

private slots:
    void menuToScoreByKeys()
    {
        XSession x;
        QString why = x.start();
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString program = dir.filePath(QStringLiteral("tomeril"));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program));
        x.launch(program, dir.path(), {QStringLiteral("--edition"), QStringLiteral("current")});

        const auto activeAs = [&x](const QString &title, int timeoutMs = 10000) {
            const qulonglong w = x.waitForWindow(title, timeoutMs);
            return w ? x.activate(w) : title + QStringLiteral(" is not shown");
        };
        const QString edition = QStringLiteral("（現行範囲）");
        why = activeAs(QStringLiteral("Tomeril") + edition, 20000);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // 模擬試験 is the fifth below the first lit item
        for (int i = 0; i < 5; ++i)
            x.key(QStringLiteral("Down"));
        x.key(QStringLiteral("Return"));
        why = activeAs(QStringLiteral("プレイヤーセレクト") + edition);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::qWait(300);
        x.key(QStringLiteral("Return")); // 決定 for 「-記録しない-」
        why = activeAs(QStringLiteral("模擬試験") + edition);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::qWait(300);
        // the question's list has the focus: 第2問 is the one after 第1問
        x.key(QStringLiteral("Down"));
        x.key(QStringLiteral("alt+s"));
        why = activeAs(QStringLiteral("模擬試験 第2問") + edition);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::qWait(300);
        // its own limit as it is (15 minutes), 開始
        x.key(QStringLiteral("alt+s"));
        QTest::qWait(500);
        // the first blank of each form, whichever it is: the digits fill an amount box, a
        // box or a list lets them pass
        for (int form = 0; form < 2; ++form) {
            x.type(QStringLiteral("1000"));
            x.key(QStringLiteral("Tab"));
            x.key(QStringLiteral("alt+n"));
            QTest::qWait(300);
        }
        x.key(QStringLiteral("alt+e"));
        // blanks left: asked once, Yes is the default
        why = activeAs(QStringLiteral("確認"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::qWait(300);
        x.key(QStringLiteral("Return"));
        // one amount makes no line of any form
        const QString result = QStringLiteral("模擬試験 第2問 結果 0点／20点") + edition;
        why = activeAs(result);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::qWait(300);
        x.key(QStringLiteral("alt+m"));
        QTRY_VERIFY_WITH_TIMEOUT(!x.isShown(result), 10000);
        QVERIFY(x.waitForWindow(QStringLiteral("Tomeril") + edition));
    }
};

QTEST_GUILESS_MAIN(tst_booksKeys)
#include "tst_booksKeys.moc"

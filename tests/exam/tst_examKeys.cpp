#include "xSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The real program under a window manager, driven by the keyboard alone: from the menu's
// 模擬試験 through the player selection and the time limit into a set, one question
// answered, on to the next, 終了 and its question, the score, and back to the menu.
class tst_examKeys : public QObject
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
        x.launch(program, dir.path());

        // the keys go to the window the window manager made active for each screen shown
        const auto activeAs = [&x](const QString &title, int timeoutMs = 10000) {
            const qulonglong w = x.waitForWindow(title, timeoutMs);
            return w ? x.activate(w) : title + QStringLiteral(" is not shown");
        };
        why = activeAs(QStringLiteral("Tomeril"), 20000);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // the first key lights 仕訳開始; 成績表示, 説明, 終了 and then 模擬試験 below it
        for (int i = 0; i < 5; ++i)
            x.key(QStringLiteral("Down"));
        x.key(QStringLiteral("Return"));
        why = activeAs(QStringLiteral("プレイヤーセレクト"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::qWait(300);
        // 決定 for 「-記録しない-」
        x.key(QStringLiteral("Return"));
        why = activeAs(QStringLiteral("模擬試験"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTRY_VERIFY_WITH_TIMEOUT(!x.isShown(QStringLiteral("プレイヤーセレクト")), 10000);
        QTest::qWait(300);
        // the time limit as it is (20 minutes), 開始
        x.key(QStringLiteral("alt+s"));
        QTest::qWait(500);
        // the first account of the list, an amount, then the next question
        x.key(QStringLiteral("Down"));
        x.key(QStringLiteral("Tab"));
        x.type(QStringLiteral("1000"));
        x.key(QStringLiteral("alt+n"));
        QTest::qWait(300);
        x.key(QStringLiteral("alt+e"));
        // fourteen left: asked once, Yes is the default
        why = activeAs(QStringLiteral("確認"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::qWait(300);
        x.key(QStringLiteral("Return"));
        why = activeAs(QStringLiteral("模擬試験 結果 0点／45点"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::qWait(300);
        x.key(QStringLiteral("alt+m"));
        QTRY_VERIFY_WITH_TIMEOUT(!x.isShown(QStringLiteral("模擬試験 結果 0点／45点")), 10000);
        QVERIFY(x.waitForWindow(QStringLiteral("Tomeril")));
    }
};

QTEST_GUILESS_MAIN(tst_examKeys)
#include "tst_examKeys.moc"

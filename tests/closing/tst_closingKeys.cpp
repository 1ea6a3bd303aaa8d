#include "xSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The real program of the current edition under a window manager, by the keyboard alone:
// from the menu's 模擬試験 through the player selection to 第3問, the form and the limit, a
// figure typed into the worksheet, the scoring and its question, the score, and back to the
// menu.
class tst_closingKeys : public QObject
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
        why = activeAs(QStringLiteral("Tomeril（現行範囲）"), 20000);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // 模擬試験 is the fifth item below the first one the first key lights
        for (int i = 0; i < 5; ++i)
            x.key(QStringLiteral("Down"));
        x.key(QStringLiteral("Return"));
        why = activeAs(QStringLiteral("プレイヤーセレクト（現行範囲）"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::qWait(300);
        x.key(QStringLiteral("Return"));
        why = activeAs(QStringLiteral("模擬試験（現行範囲）"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::qWait(300);
        // the question's list has the focus: 第3問 after 第1問 and 第2問, then 開始
        x.key(QStringLiteral("Down"));
        x.key(QStringLiteral("Down"));
        x.key(QStringLiteral("alt+s"));
        why = activeAs(QStringLiteral("第3問（現行範囲）"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTRY_VERIFY_WITH_TIMEOUT(!x.isShown(QStringLiteral("模擬試験（現行範囲）")), 10000);
        QTest::qWait(300);
        // 精算表 and 25 minutes as they are, 開始; the grid's first blank has the focus
        x.key(QStringLiteral("alt+s"));
        QTest::qWait(500);
        x.type(QStringLiteral("1"));
        x.key(QStringLiteral("Return"));
        x.key(QStringLiteral("Tab"));
        x.type(QStringLiteral("2"));
        x.key(QStringLiteral("Tab"));
        x.key(QStringLiteral("alt+e"));
        why = activeAs(QStringLiteral("確認"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::qWait(300);
        x.key(QStringLiteral("Return"));
        // no figure of a problem is below 100: nothing typed scores
        why = activeAs(QStringLiteral("第3問 結果 0点／35点（現行範囲）"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::qWait(300);
        x.key(QStringLiteral("alt+m"));
        QTRY_VERIFY_WITH_TIMEOUT(!x.isShown(QStringLiteral("第3問 結果 0点／35点（現行範囲）")),
                                 10000);
        QVERIFY(x.waitForWindow(QStringLiteral("Tomeril（現行範囲）")));
    }
};

QTEST_GUILESS_MAIN(tst_closingKeys)
#include "tst_closingKeys.moc"

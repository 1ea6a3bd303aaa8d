#include "xSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The real program of the current edition under a window manager, by the keyboard alone:
// from the menu's 模擬試験 to 本試験, its limit, an entry of 第1問 answered, 第2問 and
// 第3問 reached by their tabs' keys, one 終了 and its one question, the total out of 100,
// and back to the menu.
class tst_wholeExamKeys : public QObject
{
    Q_OBJECT

private slots:
    void menuToTotalByKeys()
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
        // 本試験 after 第1問, 第2問 and 第3問
        for (int i = 0; i < 3; ++i)
            x.key(QStringLiteral("Down"));
        x.key(QStringLiteral("alt+s"));
        why = activeAs(QStringLiteral("本試験（現行範囲）"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTRY_VERIFY_WITH_TIMEOUT(!x.isShown(QStringLiteral("模擬試験（現行範囲）")), 10000);
        QTest::qWait(300);
        // 60 minutes as it is, 開始: 第1問's list of questions has the focus; Enter goes to
        // the first account, an account and an amount
        x.key(QStringLiteral("alt+s"));
        QTest::qWait(500);
        x.key(QStringLiteral("Return"));
        x.key(QStringLiteral("Down"));
        x.key(QStringLiteral("Tab"));
        x.type(QStringLiteral("1000"));
        x.key(QStringLiteral("Tab"));
        // the other questions by their tabs' keys, then the one end
        x.key(QStringLiteral("alt+2"));
        QTest::qWait(300);
        x.key(QStringLiteral("alt+3"));
        QTest::qWait(300);
        x.key(QStringLiteral("alt+e"));
        why = activeAs(QStringLiteral("確認"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::qWait(300);
        x.key(QStringLiteral("Return"));
        const QString result = QStringLiteral("本試験 結果 合計 0点／100点（現行範囲）");
        why = activeAs(result);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::qWait(300);
        x.key(QStringLiteral("alt+m"));
        QTRY_VERIFY_WITH_TIMEOUT(!x.isShown(result), 10000);
        QVERIFY(x.waitForWindow(QStringLiteral("Tomeril（現行範囲）")));
    }
};

QTEST_GUILESS_MAIN(tst_wholeExamKeys)
#include "tst_wholeExamKeys.moc"

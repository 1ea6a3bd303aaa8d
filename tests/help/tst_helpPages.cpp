#include "help/helpPages.h"

#include <QStringList>
#include <QTest>

class tst_helpPages : public QObject
{
    Q_OBJECT

private slots:
    void exactTexts_data();
    void exactTexts();
    void paragraphShape_data();
    void paragraphShape();
    void outsideTheBook_data();
    void outsideTheBook();
    void currentEdition();
    void addedPages();
    void recordsFileOnPage4();
};

void tst_helpPages::exactTexts_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("paragraphs");

    QTest::newRow("page 1")
        << 1
        << QStringList{"　このソフトは日本商工会議所主催、簿記検定３級範囲の仕訳問題の"
                       "出題ソフトです。",
                       "　解答するときの勘定科目は2000年2月現在で商工会議所が標準と定"
                       "めている科目で解答してください。許容勘定科目では不正解と見なされ"
                       "ます。",
                       "　この説明には仕訳の解答方法などが記載されていますので必ず一度"
                       "目を通してください。",
                       "　下にある「→」ボタンを押すと次のページを読むことができます。",
                       "　「←」ボタンで前のページに戻ることができ、「終了」を押すとメ"
                       "ニューに戻ります。"};
    QTest::newRow("page 2") << 2
                            << QStringList{"　上の画面が仕訳を解く画面です。",
                                           "　借方、貸方の下にあるテキストボックスに解答を上から順"
                                           "に記入していきます。",
                                           "　余った仕訳欄は空白にしてください。間違えて記入してし"
                                           "まった場合は金額欄に「0」と記入するとその行を削除でき"
                                           "ます。"};
    QTest::newRow("page 3")
        << 3
        << QStringList{"　次の解答欄に答えを記入するとき「Tab」キーを押すことで移ることができます"
                       "。前の解答欄に戻るときは「Shift」キーを押しながら「Tab」キーを押してくださ"
                       "い。借方から貸方へ一気に移動したいときは「Ctrl」キーを押しながら「Tab」キー"
                       "を押してください。",
                       "　答えを記入し終わったら右上にある「正誤確認」を押してください。間違えてい"
                       "る部分が赤で表示され、正解は青く表示されます。",
                       "　押してから２秒たつと正解が表示されます。「次へ >>>」というボタンが表示"
                       "されるのでそのボタンを押すと次の問題が出題されます。",
                       "　仕訳終了を押すと出題を終了しメインメニューへと戻ります。"};
    QTest::newRow("page 4")
        << 4
        << QStringList{"　このソフトではプレイヤーを登録する事で自分の成績を保存することができま"
                       "す。",
                       "　前回正解率や正解率総計などを記録できるので自分の上達を確認することができ"
                       "るようになります。",
                       "　プレイヤーデータは１０人まで登録可能です。不要になったプレイヤーデータは"
                       "プレイヤーセレクト画面でそのデータを選択し、削除ボタンで削除することができ"
                       "ます。"};
}

// The whole text, character for character, with CR LF between the paragraphs.
void tst_helpPages::exactTexts()
{
    QFETCH(int, page);
    QFETCH(QStringList, paragraphs);

    const auto p = helpPage(quint8(page));
    QVERIFY(p.has_value());
    QCOMPARE(p->text.split(QStringLiteral("\r\n")), paragraphs);
    QCOMPARE(p->text, paragraphs.join(QStringLiteral("\r\n")));
}

void tst_helpPages::paragraphShape_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("count");
    QTest::newRow("page 1") << 1 << 5;
    QTest::newRow("page 2") << 2 << 3;
    QTest::newRow("page 3") << 3 << 4;
    QTest::newRow("page 4") << 4 << 3;
    // the closing words: only their shape is fixed
    QTest::newRow("page 5") << 5 << -1;
}

// Paragraphs open with the ideographic space, are joined by CR LF only, and the
// text ends without a line break.
void tst_helpPages::paragraphShape()
{
    QFETCH(int, page);
    QFETCH(int, count);

    const QString text = helpPage(quint8(page))->text;
    QVERIFY(!text.endsWith(QLatin1Char('\n')));
    QVERIFY(!text.endsWith(QLatin1Char('\r')));
    const QStringList paragraphs = text.split(QStringLiteral("\r\n"));
    if (count >= 0)
        QCOMPARE(paragraphs.size(), count);
    else
        QVERIFY(paragraphs.size() >= 2);
    for (const QString &para : paragraphs) {
        QVERIFY2(para.startsWith(QChar(0x3000)), qPrintable(para));
        QVERIFY2(para.size() > 1 && para.at(1) != QChar(0x3000), qPrintable(para));
        // no lone CR or LF inside a paragraph
        QVERIFY2(!para.contains(QLatin1Char('\r')) && !para.contains(QLatin1Char('\n')),
                 qPrintable(para));
    }
}

void tst_helpPages::outsideTheBook_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("0") << 0;
    QTest::newRow("6") << 6;
    QTest::newRow("255") << 255;
}

void tst_helpPages::outsideTheBook()
{
    QFETCH(int, page);
    QVERIFY(!helpPage(quint8(page)).has_value());
}

// The current edition's pages 1 and 5 name it and the revision it follows; every other
// page, title, place and arrow is the seed's.
void tst_helpPages::currentEdition()
{
    for (quint8 page = kFirstHelpPage; page <= kLastHelpPage; ++page) {
        const HelpPage seed = *helpPage(page);
        const HelpPage current = *helpPage(page, Edition::Current);
        QCOMPARE(current.title, seed.title);
        QCOMPARE(current.textTop, seed.textTop);
        QCOMPARE(current.textHeight, seed.textHeight);
        QCOMPARE(int(current.back), int(seed.back));
        // page 5 leads on to the pages the current edition adds
        QCOMPARE(int(current.next), int(page == 5 ? ArrowState::Enabled : seed.next));
        if (page != 1 && page != 5) {
            QCOMPARE(current.text, seed.text);
            continue;
        }
        QVERIFY(current.text.contains(QStringLiteral("現行範囲（2022年度改定以降）")));
        QVERIFY(!seed.text.contains(QStringLiteral("現行範囲")));
    }
    // the seed's accounts of February 2000 are not what the current edition asks for
    QVERIFY(!helpPage(1, Edition::Current)->text.contains(QStringLiteral("2000年2月現在")));
    // the current edition accepts the standard other names; the seed's judgement is exact
    QVERIFY(
        helpPage(1, Edition::Current)->text.contains(QStringLiteral("別名（預り金など）も正解")));
    QVERIFY(!helpPage(1, Edition::Current)->text.contains(QStringLiteral("不正解と見なされます")));
    QVERIFY(helpPage(5, Edition::Current)->text.contains(QStringLiteral("pdata-current.yen")));
    // page 5 lists the edition's topics by the syllabus's headings, the seed's page does not
    for (const char *heading : {"現金・預金", "売上原価の算定", "経過勘定と再振替", "損益振替",
                                "訂正仕訳", "証ひょう・伝票"}) {
        QVERIFY2(helpPage(5, Edition::Current)->text.contains(QString::fromUtf8(heading)), heading);
        QVERIFY(!helpPage(5, Edition::Y2000)->text.contains(QString::fromUtf8(heading)));
    }
}

// The current edition's pages after the seed's five: a chain of full pages, the last one
// closing the way on, each on what was added; the seed has none.
void tst_helpPages::addedPages()
{
    QCOMPARE(lastHelpPage(Edition::Y2000), kLastHelpPage);
    QVERIFY(!helpPage(kLastHelpPage + 1).has_value());
    const quint8 last = lastHelpPage(Edition::Current);
    QVERIFY(last > kLastHelpPage);
    QVERIFY(!helpPage(quint8(last + 1), Edition::Current).has_value());
    QString all;
    for (quint8 page = kLastHelpPage + 1; page <= last; ++page) {
        const std::optional<HelpPage> p = helpPage(page, Edition::Current);
        QVERIFY(p);
        QCOMPARE(p->title.front().digitValue(), int(page));
        QCOMPARE(p->textTop, helpPage(1)->textTop);
        QCOMPARE(int(p->back), int(ArrowState::Enabled));
        QCOMPARE(int(p->next), int(page == last ? ArrowState::Disabled : ArrowState::Enabled));
        all += p->text;
    }
    for (const char *topic : {"模擬試験", "弱点と復習", "今日の復習", "F2", "読み", "送りがな",
                              "Ctrl", "ひらがなのまま確定"})
        QVERIFY2(all.contains(QString::fromUtf8(topic)), topic);
}

// Page 4 ends by naming the file the run keeps its records in; the other pages stay as
// they are.
void tst_helpPages::recordsFileOnPage4()
{
    const QString file = QStringLiteral("/home/someone/.local/share/Tomeril/pdata.yen");
    for (quint8 page = kFirstHelpPage; page <= kLastHelpPage; ++page) {
        const HelpPage plain = *helpPage(page);
        const HelpPage named = *helpPage(page, Edition::Y2000, file);
        if (page != 4) {
            QCOMPARE(named.text, plain.text);
            continue;
        }
        QCOMPARE(named.text.left(plain.text.size()), plain.text);
        QCOMPARE(
            named.text.mid(plain.text.size()),
            QStringLiteral("\r\n　成績は、メインメニューの「終了」で次のファイルに保存されます：") +
                file);
    }
}

QTEST_GUILESS_MAIN(tst_helpPages)
#include "tst_helpPages.moc"

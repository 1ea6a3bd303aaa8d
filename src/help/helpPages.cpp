/*
 * Turns a page number and an edition into the content of one help page, without touching a widget.
 * helpPage() picks the title, the place of the text box and the arrow states, and has a text
 * builder supply the wording, which paragraphs() joins into one string. frmHelp::Page_R() then
 * applies the result to its controls. The arrow states count on pages being turned one at a time,
 * because Unchanged passes on what a neighbouring page has set. Nothing is kept between calls, so
 * the same arguments give the same page.
 */
#include "help/helpPages.h"

#include <QStringList>

namespace {

// The whole upper part of the window, hiding the drill mock-up.
constexpr int kFullTop = 8;
// The box ends at 8 + 273 = 281 pixels, just above the arrows, which frmHelp places at 4320 twips
// (288 pixels at 15 twips to the pixel).
constexpr int kFullHeight = 273;
// Below the navigation row, so that the mock-up shows above the text. The box
// reaches past the bottom of the window; its scroll bar brings up the rest.
constexpr int kLowTop = 360;
// Goes with a top of 360, which clears the 終了 button: its lower edge is at 4920 + 375 = 5295
// twips, 353 pixels.
constexpr int kLowHeight = 113;

// Puts the separator between entries only, so a single paragraph comes back unchanged and an empty
// list gives an empty string. The indent is not added here: each paragraph carries its own
// full-width space.
QString paragraphs(const QStringList &list)
{
    return list.join(QStringLiteral("\r\n"));
}

// The sentence of page 1 that says which accounts the answers use.
QString accountsSentence(Edition edition)
{
    if (edition == Edition::Current)
        return QStringLiteral(
            "　この版は「現行範囲（2022年度改定以降）」です。2022年度に改定された３級の出題範囲"
            "に沿って出題します。解答するときの勘定科目は、問題文に指示があればその科目で、な"
            "ければ現在の標準的な科目名で解答してください。標準的な別名（預り金など）も正解と"
            "します。");
    return QStringLiteral(
        "　解答するときの勘定科目は2000年2月現在で商工会議所が標準と定めている科目で解答"
        "してください。許容勘定科目では不正解と見なされます。");
}

// Only the second paragraph depends on the edition; the others are shared, so a change to them
// shows in both.
QString page1Text(Edition edition)
{
    return paragraphs({
        QStringLiteral(
            "　このソフトは日本商工会議所主催、簿記検定３級範囲の仕訳問題の出題ソフトです。"),
        accountsSentence(edition),
        QStringLiteral(
            "　この説明には仕訳の解答方法などが記載されていますので必ず一度目を通してくださ"
            "い。"),
        QStringLiteral("　下にある「→」ボタンを押すと次のページを読むことができます。"),
        QStringLiteral(
            "　「←」ボタンで前のページに戻ることができ、「終了」を押すとメニューに戻ります。"),
    });
}

// The wording speaks of the screen above the text, so this page has to be shown with the low box,
// which leaves the mock-up visible.
QString page2Text()
{
    return paragraphs({
        QStringLiteral("　上の画面が仕訳を解く画面です。"),
        QStringLiteral(
            "　借方、貸方の下にあるテキストボックスに解答を上から順に記入していきます。"),
        QStringLiteral(
            "　余った仕訳欄は空白にしてください。間違えて記入してしまった場合は金額欄に「0」"
            "と記入するとその行を削除できます。"),
    });
}

// Also read beside the mock-up. The four paragraphs are more than the low box shows at once, and
// the reader scrolls for the rest.
QString page3Text()
{
    return paragraphs({
        QStringLiteral(
            "　次の解答欄に答えを記入するとき「Tab」キーを押すことで移ることができます。前の"
            "解答欄に戻るときは「Shift」キーを押しながら「Tab」キーを押してください。借方か"
            "ら貸方へ一気に移動したいときは「Ctrl」キーを押しながら「Tab」キーを押してくださ"
            "い。"),
        QStringLiteral(
            "　答えを記入し終わったら右上にある「正誤確認」を押してください。間違えている部"
            "分が赤で表示され、正解は青く表示されます。"),
        QStringLiteral(
            "　押してから２秒たつと正解が表示されます。「次へ >>>」というボタンが表示される"
            "のでそのボタンを押すと次の問題が出題されます。"),
        QStringLiteral("　仕訳終了を押すと出題を終了しメインメニューへと戻ります。"),
    });
}

QString page4Text(const QString &recordsFile)
{
    // Not const, because the sentence with the file's path is appended only when there is a path
    // to name.
    QStringList list = {
        QStringLiteral(
            "　このソフトではプレイヤーを登録する事で自分の成績を保存することができます。"),
        QStringLiteral(
            "　前回正解率や正解率総計などを記録できるので自分の上達を確認することができるよう"
            "になります。"),
        QStringLiteral(
            "　プレイヤーデータは１０人まで登録可能です。不要になったプレイヤーデータはプレイ"
            "ヤーセレクト画面でそのデータを選択し、削除ボタンで削除することができます。"),
    };
    // the folder depends on where the program is installed, so the page names it
    if (!recordsFile.isEmpty())
        list << QStringLiteral("　成績は、メインメニューの「終了」で次のファイルに保存されます："
                               "%1")
                    .arg(recordsFile);
    return paragraphs(list);
}

// Five paragraphs for the 2000 edition, seven for the current one, whose two extra paragraphs are
// inserted by position.
QString page5Text(Edition edition)
{
    QStringList list = {
        QStringLiteral(
            "　このソフトは、簿記検定３級の仕訳をくり返し解いて、仕訳に慣れていただくための"
            "練習ソフトです。"),
        QStringLiteral(
            "　間違えた問題は解説をよく読み、仕訳終了のあとの復習でもう一度解いてみてくださ"
            "い。くり返し解くうちに、自然と正しい勘定科目と金額が書けるようになります。"),
        QStringLiteral("　検定試験の合格を心からお祈りしています。がんばってください。"),
        QStringLiteral(
            "　ソフトの不具合や、ご意見・ご要望がありましたら、このソフトを公開しているプロ"
            "ジェクトの課題管理（イシュートラッカー）までお寄せください。"),
        QStringLiteral("　最後までお読みいただき、ありがとうございました。"),
    };
    // Index 1 places this right after the opening paragraph. A paragraph added at the head of the
    // list would shift both insertions.
    if (edition == Edition::Current)
        list.insert(1, QStringLiteral("　いま使っているのは「現行範囲（2022年度改定以降）」の版で"
                                      "す。成績はこの版だけのファイル（pdata-current.yen）に記録"
                                      "され、2000年2月の基準による版の成績とは混ざりません。"));
    // Index 2 counts the paragraph inserted just before, so the list of fields follows the
    // sentence that names the edition. With the two insertions swapped, the paragraph about
    // mistakes would stand between them.
    if (edition == Edition::Current)
        list.insert(
            2, QStringLiteral("　この版で出題する分野は、現金・預金、小口現金、商品売買、売掛金・買"
                              "掛金、手形・電子記録債権債務、その他の債権・債務、有形固定資産、株"
                              "式の発行・剰余金、税金、収益・費用、給料・預り金、現金過不足、貸倒"
                              "れ・貸倒引当金、減価償却、売上原価の算定、経過勘定と再振替、損益振"
                              "替、訂正仕訳、証ひょう・伝票です。"));
    return paragraphs(list);
}

// The current edition's pages on what was added to the drill: they follow page 5, so
// that the seed's five pages stay as they are.
QString examPageText()
{
    // The figures are plain text and must agree with each other: 15 questions at 3 points make the
    // 45 points stated. The shortcuts and captions quoted here have to be kept in step with the
    // exam screen by hand.
    return paragraphs({
        QStringLiteral(
            "　メインメニューの「模擬試験」では、仕訳の問題１５問を本番と同じように時間を"
            "計って解きます。プレイヤーを選んで「決定」を押し、制限時間を選んで「開始」を"
            "押してください。"),
        QStringLiteral(
            "　勘定科目は一覧から選びます。一覧が開いていなくても、読みをひらがなやローマ"
            "字で打つとその科目に移ります。金額は数字だけで入力します。"),
        QStringLiteral(
            "　「次へ」（Alt+N）と「前へ」（Alt+B）で問題を移ると、その問題の借方の最初の"
            "勘定科目から入力できます。「Ctrl」キーを押しながら「Tab」キーを押すと、同じ"
            "行の貸方（貸方からは借方）の勘定科目へ移ります。「後で見直す」（Alt+F）で印"
            "を付けた問題と、まだ解答していない問題は「問題一覧」（Alt+L）でわかります。"),
        QStringLiteral(
            "　「終了」（Alt+E）を押すと、解答していない問題の数と見直しの印の問題を確かめ"
            "てから採点します。１問３点、４５点満点です。結果の「見直し」で問題ごとに"
            "あなたの解答と正解を比べられ、「間違えた問題を練習する」でその問題だけを練"
            "習できます。"),
    });
}

// The review intervals (the next day, then 3, 7, 14 and 30 days) are written out as words, so a
// change to the schedule needs a change to this text too.
QString reviewPageText()
{
    return paragraphs({
        QStringLiteral("　記録するプレイヤーで解いた問題は、学習記録に残ります。「成績表示」の"
                       "「弱点と復習...」で、分野ごとの正解率（弱い順）、まだ間違えたままの問題、"
                       "日ごとの解答数を見ることができます。チェックした分野だけを「選んだ分野を練"
                       "習」で練習でき、記録は「CSVに書き出す」でファイルにできます。"),
        QStringLiteral("　間違えた問題は、次の日にもう一度出題されます（今日の復習）。復習で正解す"
                       "るたびに次の復習までの日数が３日、７日、１４日、３０日とのび、間違えると次"
                       "の日からやり直します。復習では金額を変えて出題します。"),
        QStringLiteral("　「仕訳開始」でプレイヤーを選んだとき、その日に復習する問題があれば「今日"
                       "の復習」を先に解くか、通常の練習をするかを選べます。復習の間は画面の左下に"
                       "「復習 ３／６」のように何問目かが表示され、終わると通常の練習に続きます。"),
        QStringLiteral(
            "　プレイヤーセレクト画面では、前回選んだプレイヤーが最初から選ばれています。"
            "右クリック（またはメニューキー）で「今日の復習」と「分野別練習」も選べます。"),
    });
}

QString typingPageText()
{
    // The doubled backslash in the paragraph on amounts is the C++ escape for a single one, which
    // Japanese fonts such as MS Gothic draw as a yen sign.
    return paragraphs({
        QStringLiteral("　勘定科目の欄に読みをひらがなかローマ字で打つと、その読みの勘定科目の候補"
                       "が出ます。↓キーで選んで「Enter」キーを押すと欄に入ります。"),
        QStringLiteral(
            "　日本語入力（IME）で漢字に変換すると、別の漢字になることがあります（仮受金が"
            "借受金に、備品が美品になるなど）。変換せずにひらがなのまま確定し、候補から選"
            "ぶのが確実です。"),
        QStringLiteral(
            "　勘定科目は送りがなを付けずに書きます（仕入れではなく仕入、貸し倒れ引当金で"
            "はなく貸倒引当金）。送りがなを付けた書き方や半角のカタカナは、欄を離れると"
            "標準の科目名に直ります。勘定科目にない名前は入力中に欄の色が変わり、「正誤"
            "確認」を押すと一度だけ、直すかどうかをたずねます。同じ読みの勘定科目があれ"
            "ばそれを選べます。"),
        QStringLiteral("　金額は数字だけで入力します。「円」や「\\」を付けて入力しても、その金額と"
                       "して読み、欄の色とヒントでそう知らせます。ほかの文字がまじった金額は、「正"
                       "誤確認」のときに確かめます。"),
        QStringLiteral("　正解が表示されたあと「F2」キーを押している間は、自分の解答が判定の色のま"
                       "ま表示されます。離すと正解の表示に戻ります。"),
    });
}

} // namespace

// Has to match the highest page helpPage() answers for the edition, and that page must be the one
// that disables →.
quint8 lastHelpPage(Edition edition)
{
    return edition == Edition::Current ? 8 : kLastHelpPage;
}

// frmHelp::cmdPr_Click() changes its page number before asking for the page and does not test it,
// so the Disabled arrows on the first and last page are what hold paging by button within the
// range.
std::optional<HelpPage> helpPage(quint8 page, Edition edition, const QString &recordsFile)
{
    using A = ArrowState;
    // These five pages exist in both editions. Number 0 and numbers above 5 drop out of the switch
    // to the edition test below.
    switch (page) {
    case 1:
        // The values follow the field order of HelpPage: title, top, height, ←, →, text. The two
        // numbers, like the two arrow states, could be swapped without the compiler noticing.
        return HelpPage{QStringLiteral("１．はじめに"),
                        kFullTop,
                        kFullHeight,
                        A::Disabled,
                        A::Enabled,
                        page1Text(edition)};
    // Switches ← back on after page 1 has disabled it. → needs no change, since page 1 enables it
    // and page 3 leaves it alone.
    case 2:
        return HelpPage{QStringLiteral("２．画面説明"),
                        kLowTop,
                        kLowHeight,
                        A::Enabled,
                        A::Unchanged,
                        page2Text()};
    // Both neighbours leave the two arrows enabled, so there is nothing to set here.
    case 3:
        return HelpPage{QStringLiteral("３．操作説明"),
                        kLowTop,
                        kLowHeight,
                        A::Unchanged,
                        A::Unchanged,
                        page3Text()};
    // → is enabled explicitly for a reader coming back from page 5, which disables it in the 2000
    // edition.
    case 4:
        return HelpPage{QStringLiteral("４．成績管理について"),
                        kFullTop,
                        kFullHeight,
                        A::Unchanged,
                        A::Enabled,
                        page4Text(recordsFile)};
    // The end of the 2000 edition but a middle page of the current one, hence the choice for →.
    case 5:
        return HelpPage{QStringLiteral("５．最後に"),
                        kFullTop,
                        kFullHeight,
                        A::Enabled,
                        edition == Edition::Current ? A::Enabled : A::Disabled,
                        page5Text(edition)};
    default:
        break;
    }
    // Past this point only the current edition has pages, so page 6 of the 2000 edition gives
    // nothing.
    if (edition != Edition::Current)
        return std::nullopt;
    switch (page) {
    case 6:
        return HelpPage{QStringLiteral("６．模擬試験"),
                        kFullTop,
                        kFullHeight,
                        A::Enabled,
                        A::Enabled,
                        examPageText()};
    // Enabling → matters on the way back from page 8, where it was disabled.
    case 7:
        return HelpPage{QStringLiteral("７．弱点と今日の復習"),
                        kFullTop,
                        kFullHeight,
                        A::Enabled,
                        A::Enabled,
                        reviewPageText()};
    case 8:
        return HelpPage{QStringLiteral("８．入力のしかた"),
                        kFullTop,
                        kFullHeight,
                        A::Enabled,
                        A::Disabled,
                        typingPageText()};
    default:
        return std::nullopt;
    }
}

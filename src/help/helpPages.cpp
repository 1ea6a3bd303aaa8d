#include "help/helpPages.h"

#include <QStringList>

namespace {

// The whole upper part of the window, hiding the drill mock-up.
constexpr int kFullTop = 8;
constexpr int kFullHeight = 273;
// Below the navigation row, so that the mock-up shows above the text. The box
// reaches past the bottom of the window; its scroll bar brings up the rest.
constexpr int kLowTop = 360;
constexpr int kLowHeight = 113;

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
    if (edition == Edition::Current)
        list.insert(1, QStringLiteral("　いま使っているのは「現行範囲（2022年度改定以降）」の版で"
                                      "す。成績はこの版だけのファイル（pdata-current.yen）に記録"
                                      "され、2000年2月の基準による版の成績とは混ざりません。"));
    if (edition == Edition::Current)
        list.insert(
            2, QStringLiteral("　この版で出題する分野は、現金・預金、小口現金、商品売買、売掛金・買"
                              "掛金、手形・電子記録債権債務、その他の債権・債務、有形固定資産、株"
                              "式の発行・剰余金、税金、収益・費用、給料・預り金、現金過不足、貸倒"
                              "れ・貸倒引当金、減価償却、売上原価の算定、経過勘定と再振替、損益振"
                              "替、訂正仕訳、証ひょう・伝票です。"));
    return paragraphs(list);
}

} // namespace

std::optional<HelpPage> helpPage(quint8 page, Edition edition, const QString &recordsFile)
{
    using A = ArrowState;
    switch (page) {
    case 1:
        return HelpPage{QStringLiteral("１．はじめに"),
                        kFullTop,
                        kFullHeight,
                        A::Disabled,
                        A::Enabled,
                        page1Text(edition)};
    case 2:
        return HelpPage{QStringLiteral("２．画面説明"),
                        kLowTop,
                        kLowHeight,
                        A::Enabled,
                        A::Unchanged,
                        page2Text()};
    case 3:
        return HelpPage{QStringLiteral("３．操作説明"),
                        kLowTop,
                        kLowHeight,
                        A::Unchanged,
                        A::Unchanged,
                        page3Text()};
    case 4:
        return HelpPage{QStringLiteral("４．成績管理について"),
                        kFullTop,
                        kFullHeight,
                        A::Unchanged,
                        A::Enabled,
                        page4Text(recordsFile)};
    case 5:
        return HelpPage{QStringLiteral("５．最後に"),
                        kFullTop,
                        kFullHeight,
                        A::Enabled,
                        A::Disabled,
                        page5Text(edition)};
    default:
        return std::nullopt;
    }
}

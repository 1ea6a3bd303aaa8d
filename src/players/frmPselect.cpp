#include "players/frmPselect.h"

#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/prompt.h"
#include "common/services.h"
#include "common/studyEvents.h"
#include "common/twips.h"
#include "common/window.h"
#include "players/playerTable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextDocument>

namespace {

const QString kNoRecord = QStringLiteral("-記録しない-");
const QString kAskName = QStringLiteral("名前を入力してください。(８文字まで）");
const QString kNewTitle = QStringLiteral("新規プレイヤー登録");

} // namespace

QString frmPselect::helpText()
{
    return QStringList{
        QStringLiteral("　プレイヤーを登録すると成績が管理できます。"),
        QStringLiteral("　記録しなくて良い場合は「-記録しない-」を選択し決定を押してください。"),
        QStringLiteral("　プレイヤーをまだ登録していない場合は「新規」を押して登録してください。"),
        QStringLiteral("　プレイヤーを削除したい場合は「削除」を押してください。"),
        QStringLiteral("　「キャンセル」を押すとメインメニューに戻ることができます。"),
    }
        .join(QStringLiteral("\r\n"));
}

frmPselect::frmPselect(PlayerTable &players, Services &s, QWidget *parent)
    : QWidget(parent), players_(players), s_(s)
{
    setObjectName(QStringLiteral("frmPselect"));
    setWindowTitle(QStringLiteral("プレイヤーセレクト"));
    setFixedFrame(this);
    setFixedSize(twips(4335), twips(3825));
    // The screen names no font of its own, so its buttons have a form's default on a
    // Japanese system, ＭＳ Ｐゴシック 9 pt: in the fixed-pitch gothic 「キャンセル」 is
    // 59 pixels of ink, and Windows' button style leaves 57 for a caption 65 pixels wide.
    setFont(appFont(kPGothic, 9));

    framPdata = new QGroupBox(this);
    framPdata->setObjectName(QStringLiteral("framPdata"));
    framPdata->setGeometry(twipsRect(120, 0, 4095, 2535));

    txtPSdata = new QPlainTextEdit(framPdata);
    txtPSdata->setObjectName(QStringLiteral("txtPSdata"));
    txtPSdata->setGeometry(twipsRect(120, 240, 3855, 2175));
    txtPSdata->setFrameShape(QFrame::NoFrame);
    txtPSdata->setReadOnly(true);
    txtPSdata->setAccessibleName(QStringLiteral("プレイヤー情報"));
    txtPSdata->setFont(appFont(kGothic, 9.75));
    txtPSdata->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // a plain text box: no scroll bars, a narrow margin
    txtPSdata->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtPSdata->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtPSdata->document()->setDocumentMargin(2);
    {
        QPalette pal = txtPSdata->palette();
        const QColor menu = QApplication::palette("QMenu").color(QPalette::Window);
        pal.setColor(QPalette::Base, menu);
        txtPSdata->setPalette(pal);
    }
    txtPSdata->installEventFilter(this);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(120, 2520, 4095, 735));

    struct ButtonLayout
    {
        const char16_t *text;
        QRect rect;
        const char16_t *tip;
    };
    const std::array<ButtonLayout, 4> buttons = {{
        {u"新規", twipsRect(600, 2760, 1335, 375), u"プレイヤーデータを追加します"},
        {u"削除", twipsRect(2400, 2760, 1335, 375), u"選択されているプレイヤーデータを削除します"},
        {u"決定", twipsRect(2160, 3360, 975, 375), u"仕訳を開始します"},
        {u"キャンセル", twipsRect(3240, 3360, 975, 375), u"メインメニューに戻ります"},
    }};
    for (int k = 0; k < 4; ++k) {
        auto *b = new QPushButton(QString::fromUtf16(buttons[k].text), this);
        b->setObjectName(QStringLiteral("cmdCom_%1").arg(k));
        b->setGeometry(buttons[k].rect);
        b->setToolTip(QString::fromUtf16(buttons[k].tip));
        // a focused button answers Enter itself, as the default button does elsewhere
        b->setAutoDefault(true);
        connect(b, &QPushButton::clicked, this, [this, k] { cmdCom_Click(k); });
        cmdCom[k] = b;
    }
    cmdCom[2]->setDefault(true);

    combPlist = new QComboBox(this);
    combPlist->setObjectName(QStringLiteral("combPlist"));
    combPlist->setEditable(false);
    combPlist->setGeometry(twipsRect(120, 3360, 1935, 345));
    combPlist->setFont(appFont(kPGothic, 11.25));
    combPlist->setToolTip(QStringLiteral("プレイヤーを選択します"));
    combPlist->setAccessibleName(QStringLiteral("プレイヤー"));
    // the list has no menu of its own, and would keep the screen's (the menu key, a right
    // click) from the keyboard where it stands once a player is chosen
    combPlist->setContextMenuPolicy(Qt::NoContextMenu);
    connect(combPlist, &QComboBox::currentIndexChanged, this, &frmPselect::combPlist_Click);

    setTabOrder(txtPSdata, cmdCom[0]);
    setTabOrder(cmdCom[0], cmdCom[1]);
    setTabOrder(cmdCom[1], combPlist);
    setTabOrder(combPlist, cmdCom[2]);
    setTabOrder(cmdCom[2], cmdCom[3]);

    // the Load step
    combPlist->addItem(kNoRecord);
    combPlist->setCurrentIndex(0);
    cmdCom[1]->setEnabled(false);
    showPanel(helpText());
}

void frmPselect::PdataList_R()
{
    combPlist->clear();
    combPlist->addItem(kNoRecord);
    combPlist->setCurrentIndex(0);
    for (int r = 1; r <= players_.PCount; ++r)
        combPlist->addItem(listEntry(players_, r));
    cmdCom[1]->setEnabled(players_.PCount != 0 && combPlist->currentIndex() != 0);
    cmdCom[0]->setEnabled(players_.PCount < kMaxPlayers);
}

void frmPselect::combPlist_Click()
{
    const int i = combPlist->currentIndex();
    if (i <= 0) {
        cmdCom[1]->setEnabled(false);
        showPanel(helpText());
        return;
    }
    cmdCom[1]->setEnabled(true);
    showPanel(recordText(players_, i));
}

void frmPselect::cmdCom_Click(int index)
{
    switch (index) {
    case 0:
        registerNew();
        break;
    case 1:
        deleteSelected();
        break;
    case 2:
        decide();
        break;
    case 3:
        cancel();
        break;
    default:
        break;
    }
}

void frmPselect::showPanel(const QString &text)
{
    // the panel's lines are CR LF joined; the text box wants bare line feeds
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // every refill of the list selects the help text again: lay it out only when it changes
    if (txtPSdata->toPlainText() != shown)
        txtPSdata->setPlainText(shown);
}

void frmPselect::registerNew()
{
    if (players_.PCount >= kMaxPlayers)
        return;
    QString label = kAskName;
    for (;;) {
        const QString name = s_.prompt->inputText(this, kNewTitle, label, QString());
        switch (checkName(name)) {
        case NameCheck::Empty:
            return;
        case NameCheck::TooLong:
            label = kAskName;
            continue;
        case NameCheck::LineEnd:
            label = kAskName + QStringLiteral("\n改行を含む名前は登録できません。");
            continue;
        case NameCheck::NotStorable:
            label = kAskName + QStringLiteral("\n保存できない文字を含む名前は登録できません。");
            continue;
        case NameCheck::Ok:
            registerPlayer(players_, name);
            PdataList_R();
            // the player just registered is the one who practises next: 決定 is for them
            combPlist->setCurrentIndex(players_.PCount);
            cmdCom[2]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void frmPselect::deleteSelected()
{
    const int s = combPlist->currentIndex();
    if (s < 1 || s > players_.PCount)
        return;
    if (!s_.prompt->confirmOkCancel(this, QStringLiteral("削除"),
                                    players_.PInfo[s].Name +
                                        QStringLiteral("を削除してよろしいですか？")))
        return;
    // what the study record kept of them goes only when the user says so
    if (s_.record) {
        const bool history =
            s_.record->hasHistory(s) &&
            s_.prompt->askYesNo(this, QStringLiteral("削除"),
                                players_.PInfo[s].Name +
                                    QStringLiteral("の学習記録（解答の履歴）も削除しますか？"));
        s_.record->playerDeleted(s, history);
    }
    deletePlayer(players_, s);
    PdataList_R();
}

void frmPselect::decide()
{
    hide();
    const int row = qMax(0, combPlist->currentIndex());
    combPlist->setCurrentIndex(0);
    emit decided(row);
}

void frmPselect::chooseStudy(StudyMode mode)
{
    const int row = combPlist->currentIndex();
    if (row < 1 || row > players_.PCount)
        return;
    hide();
    combPlist->setCurrentIndex(0);
    emit studyChosen(row, mode);
}

void frmPselect::contextMenuEvent(QContextMenuEvent *event)
{
    // 今日の復習 and a practice of topics need the record of a player: beside the screen's
    // own buttons, from the context menu (right click, or the menu key)
    if (!s_.record)
        return;
    QMenu menu(this);
    const bool player = combPlist->currentIndex() >= 1;
    QAction *review = menu.addAction(QStringLiteral("今日の復習"));
    QAction *topics = menu.addAction(QStringLiteral("分野別練習..."));
    review->setEnabled(player);
    topics->setEnabled(player);
    QAction *chosen = menu.exec(event->globalPos());
    if (chosen == review)
        chooseStudy(StudyMode::SpacedReview);
    else if (chosen == topics)
        chooseStudy(StudyMode::TopicPractice);
}

void frmPselect::cancel()
{
    hide();
    combPlist->setCurrentIndex(0);
    emit backToMenu();
}

bool frmPselect::eventFilter(QObject *watched, QEvent *event)
{
    // the panel only displays: the focus goes on to "決定", but Tab and Shift+Tab walk on
    // past it, or the keyboard could never reach 新規, 削除 and the list
    if (watched == txtPSdata && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason)
            focusNextChild();
        else if (reason == Qt::BacktabFocusReason)
            focusPreviousChild();
        else
            cmdCom[2]->setFocus(Qt::OtherFocusReason);
    }
    return QWidget::eventFilter(watched, event);
}

void frmPselect::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (cmdCom[2]->isEnabled())
            cmdCom[2]->click();
        return;
    case Qt::Key_Escape:
        cmdCom[3]->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void frmPselect::closeEvent(QCloseEvent *event)
{
    // the program ends only through the menu, which writes the player file
    event->ignore();
}

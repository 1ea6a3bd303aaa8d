// Every text of every screen in a gothic face and whole in its box, in the font the
// system resolves: the real program built in process and driven through its screens (the
// menu, the player selection with and without a player, each help page, the grades
// screen, the drill after a reveal and the result) and the real dialogs, each visible
// control measured with the metrics of its own font against the place the screen gives
// it. Run off screen on Linux and with Qt's Windows platform under Wine.
//
// Across, a text needs its whole advance. Up and down it needs its em, the square every
// glyph of a Japanese face is drawn in: a face's line may be taller than that (IPAゴシック's
// by 8 %), and what lies beyond the em is space, never ink. A text box shows at least as
// many whole lines as it holds with lines 15 % taller than the em: the screens were drawn
// for a gothic set solid (ＭＳ ゴシック's lines are its em), and a face with far taller
// lines (a serif stand-in, 60 % taller) shows fewer than the box was made for.
#include "app/frmMenu.h"
#include "app/qtPrompt.h"
#include "app/startup.h"
#include "common/fonts.h"
#include "common/services.h"
#include "drill/frmMain.h"
#include "drill/frmResalt.h"
#include "grades/frmSeiseki.h"
#include "help/frmHelp.h"
#include "players/frmPselect.h"
#include "quest/randomSource.h"
#include "scriptedPrompt.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace {

QString where(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

QString sizeText(const QSize &s)
{
    return QStringLiteral("%1×%2").arg(s.width()).arg(s.height());
}

// The font's em in pixels.
int em(const QFont &f)
{
    return QFontInfo(f).pixelSize();
}

// The height a text of `height` pixels in the font's lines needs: its last line only its em.
int inkHeight(int height, const QFont &f)
{
    return height - qMax(0, QFontMetrics(f).height() - em(f));
}

// A label's text in its contents rectangle, word-wrapped at the label's width where it
// wraps.
void checkLabel(const QLabel *l, QStringList &misfits)
{
    if (l->text().isEmpty() || l->textFormat() == Qt::RichText)
        return;
    const QFontMetrics fm(l->font());
    const QRect box =
        l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int flags = int(l->alignment());
    if (l->wordWrap())
        flags |= Qt::TextWordWrap;
    const QRect need =
        fm.boundingRect(QRect(0, 0, box.width(), 100000), flags, l->text()).normalized();
    if (need.width() > box.width() || inkHeight(need.height(), l->font()) > box.height())
        misfits << QStringLiteral("%1 「%2」 needs %3 in %4")
                       .arg(where(l), l->text(), sizeText(need.size()), sizeText(box.size()));
}

// A button's caption in the place its style draws the caption.
void checkButton(const QPushButton *b, QStringList &misfits)
{
    if (b->text().isEmpty())
        return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.features = b->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
    const QRect box = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    const QFontMetrics fm(b->font());
    const QSize need = fm.size(Qt::TextShowMnemonic, b->text());
    if (need.width() > box.width() || inkHeight(need.height(), b->font()) > box.height())
        misfits << QStringLiteral("%1 「%2」 needs %3 in %4")
                       .arg(where(b), b->text(), sizeText(need), sizeText(box.size()));
}

// A line box's text on its one line, within the margins QLineEdit keeps (2 pixels on
// either side, 1 above and below).
void checkLineEdit(const QLineEdit *e, QStringList &misfits)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth =
        e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QRect box = e->style()
                          ->subElementRect(QStyle::SE_LineEditContents, &opt, e)
                          .marginsRemoved(e->textMargins())
                          .adjusted(2, 1, -2, -1);
    const QFontMetrics fm(e->font());
    const int width = fm.horizontalAdvance(e->displayText());
    if (width > box.width() || em(e->font()) > box.height())
        misfits << QStringLiteral("%1 「%2」 needs %3 in %4")
                       .arg(where(e), e->displayText(), sizeText(QSize(width, em(e->font()))),
                            sizeText(box.size()));
}

void checkCombo(const QComboBox *c, QStringList &misfits)
{
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.currentText = c->currentText();
    const QRect box =
        c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    const QFontMetrics fm(c->font());
    const QSize need(fm.horizontalAdvance(c->currentText()), em(c->font()));
    if (need.width() > box.width() || need.height() > box.height())
        misfits << QStringLiteral("%1 「%2」 needs %3 in %4")
                       .arg(where(c), c->currentText(), sizeText(need), sizeText(box.size()));
}

void checkList(const QListWidget *list, QStringList &misfits)
{
    const QFontMetrics fm(list->font());
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->item(i)->text();
        const QRect box = list->visualItemRect(list->item(i));
        const int width = fm.horizontalAdvance(text);
        if (width > list->viewport()->width())
            misfits << QStringLiteral("%1 row %2 「%3」 needs %4 pixels in %5")
                           .arg(where(list))
                           .arg(i)
                           .arg(text)
                           .arg(width)
                           .arg(list->viewport()->width());
        if (em(list->font()) > box.height())
            misfits << QStringLiteral("%1 row %2 「%3」 needs %4 pixels high in %5")
                           .arg(where(list))
                           .arg(i)
                           .arg(text)
                           .arg(em(list->font()))
                           .arg(box.height());
    }
}

// A text box's lines as it lays them out: every one within the width; as many whole
// lines shown as it holds at lines 15 % taller than the em; and where it has no scroll
// bar, all of them in its height.
void checkTextBox(const QPlainTextEdit *e, QStringList &misfits)
{
    QAbstractTextDocumentLayout *layout = e->document()->documentLayout();
    const qreal margin = e->document()->documentMargin();
    const qreal available = e->viewport()->width() - 2 * margin;
    const qreal room = e->viewport()->height() - 2 * margin;
    qreal height = 0;
    qreal pitch = 0;
    qreal last = 0;
    int lines = 0;
    for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next()) {
        height += layout->blockBoundingRect(b).height();
        const QTextLayout *tl = b.layout();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            ++lines;
            pitch = qMax(pitch, line.height());
            last = line.height();
            if (line.naturalTextWidth() > available + 0.5)
                misfits << QStringLiteral("%1 line %2 (「%3」) is %4 pixels wide in %5")
                               .arg(where(e))
                               .arg(lines)
                               .arg(b.text().mid(line.textStart(), line.textLength()))
                               .arg(line.naturalTextWidth())
                               .arg(available);
        }
    }
    const int drawnFor = int(room / (1.15 * em(e->font())));
    const int shown = pitch > 0 ? int(room / pitch) : drawnFor;
    if (shown < drawnFor)
        misfits << QStringLiteral("%1 shows %2 whole lines of %3 pixels, made for %4 (its em %5)")
                       .arg(where(e))
                       .arg(shown)
                       .arg(pitch)
                       .arg(drawnFor)
                       .arg(em(e->font()));
    const qreal need = height - qMax(0.0, last - em(e->font()));
    if (e->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && need > room)
        misfits << QStringLiteral("%1: its %2 lines need %3 pixels, it shows %4 (no scroll bar)")
                       .arg(where(e))
                       .arg(lines)
                       .arg(need)
                       .arg(room);
}

// The names a gothic stand-in may go by: every candidate of the font check, in English and
// as a Japanese system lists it.
const QStringList kGothicNames = {
    QStringLiteral("MS Gothic"),        QStringLiteral("ＭＳ ゴシック"),
    QStringLiteral("MS PGothic"),       QStringLiteral("ＭＳ Ｐゴシック"),
    QStringLiteral("IPAGothic"),        QStringLiteral("IPAゴシック"),
    QStringLiteral("IPAPGothic"),       QStringLiteral("IPA Pゴシック"),
    QStringLiteral("Yu Gothic UI"),     QStringLiteral("Meiryo"),
    QStringLiteral("メイリオ"),         QStringLiteral("MS UI Gothic"),
    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans Mono CJK JP"),
};

// Fixed pitch as the screens use it: narrow and wide Latin letters and digits all of one
// advance, so that amounts line up.
bool fixedPitch(const QFont &f)
{
    const QFontMetrics fm(f);
    const int one = fm.horizontalAdvance(QLatin1Char('i'));
    return fm.horizontalAdvance(QLatin1Char('W')) == one &&
           fm.horizontalAdvance(QLatin1Char('1')) == one;
}

// Each control's font as the system resolves it: a gothic face, of fixed pitch where the
// screen names ＭＳ ゴシック and proportional where it names ＭＳ Ｐゴシック.
QString facesOf(QWidget *screen)
{
    QStringList wrong;
    QList<QWidget *> all = screen->findChildren<QWidget *>();
    all.prepend(screen);
    for (QWidget *w : all) {
        const QFont f = w->font();
        const QString resolved = QFontInfo(f).family();
        if (f.family() != kGothic && f.family() != kPGothic)
            wrong << QStringLiteral("%1: the family %2, which the screens do not name")
                         .arg(where(w), f.family());
        else if (!kGothicNames.contains(resolved))
            wrong << QStringLiteral("%1: %2 resolves to %3, not a gothic face")
                         .arg(where(w), f.family(), resolved);
        else if (fixedPitch(f) != (f.family() == kGothic))
            wrong << QStringLiteral("%1: %2 resolves to %3, %4")
                         .arg(where(w), f.family(), resolved,
                              fixedPitch(f) ? QStringLiteral("of fixed pitch")
                                            : QStringLiteral("proportional"));
    }
    wrong.removeDuplicates();
    return wrong.join(QLatin1Char('\n'));
}

// Every visible text of a screen; the misfits one to a line.
QString misfitsOf(QWidget *screen)
{
    QStringList misfits;
    const QList<QWidget *> all = screen->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!w->isVisibleTo(screen))
            continue;
        if (auto *l = qobject_cast<QLabel *>(w))
            checkLabel(l, misfits);
        else if (auto *b = qobject_cast<QPushButton *>(w))
            checkButton(b, misfits);
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            checkLineEdit(e, misfits);
        else if (auto *c = qobject_cast<QComboBox *>(w))
            checkCombo(c, misfits);
        else if (auto *list = qobject_cast<QListWidget *>(w))
            checkList(list, misfits);
        else if (auto *t = qobject_cast<QPlainTextEdit *>(w))
            checkTextBox(t, misfits);
    }
    return misfits.join(QLatin1Char('\n'));
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// ASCII as key strokes, Japanese as an input method commits it; then Tab to the next box.
void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus(Qt::MouseFocusReason);
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        QTest::keyClicks(box, text);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
    }
    QTest::keyClick(box, Qt::Key_Tab);
}

} // namespace

class tst_textFits : public QObject
{
    Q_OBJECT

    // entry 2, third form, 300,000: debit 仕入; credit 現金 and 買掛金 half each
    ScriptedRandom rnd_{drawFor(2, 46), drawFor(2, 3), drawFor(30, 36, 5)};
    ScriptedPrompt prompt_;
    Services services_{&rnd_, &prompt_, [] { return QDate(2026, 12, 20); }};
    QTemporaryDir dir_;
    std::unique_ptr<Tomeril> t_;

    void show(QWidget *screen)
    {
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        settle();
    }

private slots:
    void initTestCase()
    {
        // a folder name as a student's could be, long and with both kinds of letters
        QVERIFY(dir_.isValid());
        const QString folder = dir_.filePath(QStringLiteral("簿記練習 Tomeril"));
        QVERIFY(QDir().mkpath(folder));
        const QString to = QDir(folder).filePath(QStringLiteral("pdata.yen"));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/three.yen"), to));
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        t_ = std::make_unique<Tomeril>(services_);
        QVERIFY(t_->load(folder));
        show(t_->menu.get());
    }

    void gothicFaces_data()
    {
        QTest::addColumn<QWidget *>("screen");
        QTest::newRow("menu") << static_cast<QWidget *>(t_->menu.get());
        QTest::newRow("players") << static_cast<QWidget *>(t_->pselect.get());
        QTest::newRow("drill") << static_cast<QWidget *>(t_->drill.get());
        QTest::newRow("help") << static_cast<QWidget *>(t_->help.get());
        QTest::newRow("grades") << static_cast<QWidget *>(t_->seiseki.get());
        QTest::newRow("result") << static_cast<QWidget *>(t_->resalt.get());
    }
    void gothicFaces()
    {
        QFETCH(QWidget *, screen);
        const QString wrong = facesOf(screen);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // The real dialogs, in the application's font: their captions and buttons as well.
    void dialogs_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("yes or no") << 0;
        QTest::newRow("ok or cancel") << 1;
        QTest::newRow("error") << 2;
        QTest::newRow("a name") << 3;
    }
    void dialogs()
    {
        QFETCH(int, kind);
        QtPrompt prompt;
        QString wrong = QStringLiteral("no dialog was shown");
        QTimer::singleShot(0, this, [&] {
            QWidget *box = nullptr;
            QTRY_VERIFY((box = QApplication::activeModalWidget()) != nullptr);
            // closed however the checks end, so that the dialog's loop ends too
            const auto closeBox = qScopeGuard([box] { box->close(); });
            QTRY_VERIFY(box->windowHandle() && box->windowHandle()->isExposed());
            settle();
            wrong = facesOf(box);
            const QString misfits = misfitsOf(box);
            if (!misfits.isEmpty())
                wrong += (wrong.isEmpty() ? QString() : QStringLiteral("\n")) + misfits;
        });
        const QString title = QStringLiteral("プレイヤーデータ");
        switch (kind) {
        case 0:
            prompt.askYesNo(t_->menu.get(), title, QStringLiteral("佐藤を削除しますか？"));
            break;
        case 1:
            prompt.confirmOkCancel(t_->menu.get(), title,
                                   QStringLiteral("間違えた問題を復習しますか？ ￥1,440,000"));
            break;
        case 2:
            prompt.showError(
                t_->menu.get(), title,
                QStringLiteral("成績を保存できませんでした。Z:\\簿記 練習\\pdata.yen"));
            break;
        default:
            prompt.inputText(t_->menu.get(), QStringLiteral("新規プレイヤー登録"),
                             QStringLiteral("名前を入力してください。(８文字まで）"), QString());
            break;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    void menu()
    {
        const QString misfits = misfitsOf(t_->menu.get());
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits));
    }

    void grades()
    {
        QTest::mouseClick(t_->menu->lblMenu[3], Qt::LeftButton);
        show(t_->seiseki.get());
        const QString misfits = misfitsOf(t_->seiseki.get());
        QTest::mouseClick(t_->seiseki->cmdClose, Qt::LeftButton);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits));
    }

    void helpPages_data()
    {
        QTest::addColumn<int>("page");
        for (int page = 1; page <= 5; ++page)
            QTest::addRow("page %d", page) << page;
    }
    void helpPages()
    {
        QFETCH(int, page);
        if (!t_->help->isVisible()) {
            QTest::mouseClick(t_->menu->lblMenu[1], Qt::LeftButton);
            show(t_->help.get());
        }
        for (int p = 1; p < page; ++p)
            QTest::mouseClick(t_->help->cmdPr[1], Qt::LeftButton);
        settle();
        const QString misfits = misfitsOf(t_->help.get());
        for (int p = 1; p < page; ++p)
            QTest::mouseClick(t_->help->cmdPr[0], Qt::LeftButton);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits));
    }

    void players_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("no player: the help lines") << 0;
        QTest::newRow("佐藤's record") << 1;
        QTest::newRow("たなか's record") << 3;
    }
    void players()
    {
        QFETCH(int, row);
        if (t_->help->isVisible())
            QTest::mouseClick(t_->help->cmdPr[2], Qt::LeftButton);
        if (!t_->pselect->isVisible()) {
            QTest::mouseClick(t_->menu->lblMenu[0], Qt::LeftButton);
            show(t_->pselect.get());
        }
        t_->pselect->combPlist->setCurrentIndex(row);
        settle();
        const QString misfits = misfitsOf(t_->pselect.get());
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits));
    }

    // after a check with one wrong account, and again after the reveal
    void drillAfterReveal()
    {
        QVERIFY(t_->pselect->isVisible());
        t_->pselect->combPlist->setCurrentIndex(1);
        QTest::mouseClick(t_->pselect->cmdCom[2], Qt::LeftButton);
        show(t_->drill.get());
        QVERIFY(QTest::qWaitForWindowActive(t_->drill.get()));
        typeInto(t_->drill->txtKstr[0], QStringLiteral("仕入"));
        typeInto(t_->drill->txtKint[0], QStringLiteral("300000"));
        typeInto(t_->drill->txtKstr[4], QStringLiteral("現金"));
        typeInto(t_->drill->txtKint[4], QStringLiteral("150000"));
        typeInto(t_->drill->txtKstr[5], QStringLiteral("売掛金"));
        typeInto(t_->drill->txtKint[5], QStringLiteral("150000"));
        QTest::mouseClick(t_->drill->cmdMain, Qt::LeftButton);
        settle();
        QString misfits = misfitsOf(t_->drill.get());
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits));
        t_->drill->timSlag_Tick();
        settle();
        QVERIFY(t_->drill->cmdEndOfQ->isVisible());
        misfits = misfitsOf(t_->drill.get());
        t_->drill->TimCount->stop();
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits));
        QCOMPARE(rnd_.remaining(), 0);
    }

    // 仕訳終了 after that one question, its review declined: the result screen
    void result()
    {
        QVERIFY(t_->drill->cmdEndOfQ->isVisible());
        prompt_.answer(false);
        QTest::mouseClick(t_->drill->cmdEndOfQ, Qt::LeftButton);
        show(t_->resalt.get());
        const QString misfits = misfitsOf(t_->resalt.get());
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits));
    }
};

QTEST_MAIN(tst_textFits)
#include "tst_textFits.moc"

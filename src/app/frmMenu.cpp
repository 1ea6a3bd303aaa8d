#include "app/frmMenu.h"

#include "app/menuArt.h"
#include "common/accessible.h"
#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/twips.h"
#include "common/window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

Shape::Shape(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setOpaque(bool opaque)
{
    if (opaque_ == opaque)
        return;
    opaque_ = opaque;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (opaque_)
        p.fillRect(rect(), kBackColor);
    p.setPen(QPen(palette().color(QPalette::WindowText), 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

namespace {

struct Item
{
    const char16_t *caption;
    int labelTop; // twips; the box sits 45 twips above
};

// indexed by k; the rows on screen run 0, 3, 1, 2, 4. The exam set's item stands in the
// free space below 終了, on the same 600-twip step, clear of the cut corner.
constexpr Item kItems[frmMenu::kItemCount] = {
    {u"仕訳開始", 765}, {u"説明", 1965}, {u"終了", 2565}, {u"成績表示", 1365}, {u"模擬試験", 3165},
};

// the rows on screen, top to bottom, by k
constexpr int kRowOrder[frmMenu::kItemCount] = {0, 3, 1, 2, 4};
constexpr int kRows = frmMenu::kItemCount;

// A menu item as a screen reader meets it: a menu item that the keyboard's highlight
// focuses and that can be pressed.
class MenuItemAccessible : public QAccessibleWidget
{
public:
    MenuItemAccessible(QLabel *label, frmMenu *menu, int k)
        : QAccessibleWidget(label, QAccessible::MenuItem), menu_(menu), k_(k)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        s.focused = menu_->hasFocus() && menu_->highlighted() == k_;
        s.hotTracked = menu_->highlighted() == k_;
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &name) override
    {
        if (name == pressAction())
            menu_->choose(k_);
    }

private:
    frmMenu *menu_;
    int k_;
};

QAccessibleInterface *menuItemFactory(const QString &, QObject *object)
{
    auto *label = qobject_cast<QLabel *>(object);
    auto *menu = label ? qobject_cast<frmMenu *>(label->parentWidget()) : nullptr;
    if (!menu)
        return nullptr;
    for (int k = 0; k < frmMenu::kItemCount; ++k) {
        if (menu->lblMenu[k] == label)
            return new MenuItemAccessible(label, menu, k);
    }
    return nullptr;
}

} // namespace

frmMenu::frmMenu(mdlMain &m, QWidget *parent) : QWidget(parent), m_(m)
{
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(QStringLiteral("Tomeril"));
    // the outline leaves no frame or title bar to see, so none is made
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(kMenuSize);
    QFont captions = appFont(kGothic, 9);
    // The captions are the stand-in's letters alone: with no family looked for to stand
    // in for missing letters, their first paint makes one face, not two.
    if (!QFont::substitutes(kGothic).isEmpty())
        captions.setStyleStrategy(QFont::NoFontMerging);
    setFont(captions);
    setMask(QRegion(menuOutline(), Qt::OddEvenFill));
    // the window itself takes the keys; its items are labels
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleDescription(QStringLiteral("メインメニュー"));
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(menuItemFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    for (int k = 0; k < kItemCount; ++k) {
        Shpe[k] = new Shape(this);
        Shpe[k]->setObjectName(QStringLiteral("Shpe_%1").arg(k));
        Shpe[k]->setGeometry(twipsRect(4440, kItems[k].labelTop - 45, 1935, 285));
    }
    // created after the boxes, so the captions lie above them
    for (int k = 0; k < kItemCount; ++k) {
        // known as an item before its text is set: a screen reader asks about it then
        QLabel *l = new QLabel(this);
        lblMenu[k] = l;
        l->setObjectName(QStringLiteral("lblMenu_%1").arg(k));
        l->setText(QString::fromUtf16(kItems[k].caption));
        l->setGeometry(twipsRect(4440, kItems[k].labelTop, 1935, 255));
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setTextFormat(Qt::PlainText);
        l->setMouseTracking(true);
        l->installEventFilter(this);
        settleAccessible(l, QAccessible::MenuItem);
    }
    // the menu shows no title bar: the current edition says its name under the program's
    if (m_.CurEdition == Edition::Current)
        showEditionName(QStringLiteral("現行範囲（2022年度改定以降）"));
}

void frmMenu::showEditionName(const QString &name)
{
    QLabel *e = findChild<QLabel *>(QStringLiteral("labEdition"));
    if (!e) {
        e = new QLabel(this);
        e->setObjectName(QStringLiteral("labEdition"));
        e->setTextFormat(Qt::PlainText);
        e->setGeometry(26, 168, 240, 18);
        QPalette pal = e->palette();
        pal.setColor(QPalette::WindowText, QColor(120, 86, 48)); // the brown of the artwork
        e->setPalette(pal);
    }
    e->setText(name);
}

void frmMenu::centre()
{
    centreOnScreen(this);
}

bool frmMenu::eventFilter(QObject *watched, QEvent *event)
{
    for (int k = 0; k < kItemCount; ++k) {
        if (watched != lblMenu[k])
            continue;
        if (event->type() == QEvent::MouseMove) {
            lblMenu_MouseMove(k);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton &&
                lblMenu[k]->rect().contains(me->position().toPoint())) {
                lblMenu_Click(k);
                return true;
            }
        }
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMenu::lblMenu_MouseMove(int k)
{
    setHighlight(k);
}

void frmMenu::setHighlight(int k)
{
    for (int i = 0; i < kItemCount; ++i)
        Shpe[i]->setOpaque(i == k);
    if (highlighted_ == k)
        return;
    highlighted_ = k;
    // the highlighted item is where a screen reader's focus is while the menu has the keys
    if (hasFocus()) {
        QAccessibleEvent event(lblMenu[k], QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void frmMenu::moveHighlight(int step)
{
    int row = 0;
    if (highlighted_ >= 0) {
        for (int r = 0; r < kRows; ++r) {
            if (kRowOrder[r] == highlighted_)
                row = (r + step + kRows) % kRows;
        }
    }
    setHighlight(kRowOrder[row]);
}

void frmMenu::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        moveHighlight(1);
        break;
    case Qt::Key_Up:
        moveHighlight(-1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // the first key shows where the keyboard is; only a highlighted item is chosen
        if (highlighted_ < 0)
            moveHighlight(1);
        else
            choose(highlighted_);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void frmMenu::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (highlighted_ >= 0) {
        QAccessibleEvent focus(lblMenu[highlighted_], QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

bool frmMenu::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab walk the items as Down and Up do
    moveHighlight(next ? 1 : -1);
    return true;
}

void frmMenu::choose(int k)
{
    lblMenu_Click(k);
}

void frmMenu::lblMenu_Click(int k)
{
    switch (k) {
    case 0:
        emit startPractice();
        break;
    case 1:
        emit openHelp();
        break;
    case 2:
        close();
        break;
    case 3:
        emit openGrades();
        break;
    case 4:
        emit startExam();
        break;
    }
}

void frmMenu::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    // Shown for the first time: the window is being mapped, which takes the window manager
    // and the server a few milliseconds before the first paint is asked for. The picture
    // and the captions' face are made in that time, not before the window was asked for.
    if (visible && background_.isNull()) {
        background_ = menuBackground(devicePixelRatioF());
        for (const QLabel *l : lblMenu)
            QFontMetrics(l->font()).horizontalAdvance(l->text());
    }
}

void frmMenu::paintEvent(QPaintEvent *)
{
    // a screen of another scale gets the picture drawn again for its pixels, and a menu
    // painted before it was shown (a grab) draws it then
    if (background_.isNull() || background_.devicePixelRatio() != devicePixelRatioF())
        background_ = menuBackground(devicePixelRatioF());
    QPainter p(this);
    p.drawImage(0, 0, background_);
    if (!iconQueued_) {
        iconQueued_ = true;
        // after this paint has reached the screen
        QMetaObject::invokeMethod(this, "takeIcon", Qt::QueuedConnection);
    }
}

void frmMenu::takeIcon()
{
    icon();
}

QIcon frmMenu::icon()
{
    if (icon_.isNull()) {
        icon_ = menuIcon();
        setWindowIcon(icon_);
    }
    return icon_;
}

void frmMenu::closeEvent(QCloseEvent *event)
{
    // a file operation is running: the menu stays and nothing is written
    if (m_.FileBusy != 0) {
        event->ignore();
        return;
    }
    if (onExit && !onExit()) {
        event->ignore();
        return;
    }
    event->accept();
    // the program ends here: exit() does not first ask the other windows, as quit()
    // would, and they refuse every close
    QCoreApplication::exit(0);
}

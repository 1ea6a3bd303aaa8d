// The README's screenshots: the real program built in process on a temporary program
// folder, driven through its screens with scripted draws, each screen grabbed to a PNG.
// usage: tomeril_screens OUT_DIR
#include "app/frmMenu.h"
#include "app/startup.h"
#include "common/fonts.h"
#include "common/services.h"
#include "drill/frmMain.h"
#include "drill/frmResalt.h"
#include "exam/accountBox.h"
#include "exam/frmExam.h"
#include "grades/frmSeiseki.h"
#include "help/frmHelp.h"
#include "players/frmPselect.h"
#include "quest/randomSource.h"
#include "scriptedPrompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

QString g_out;
bool g_ok = true;

void fail(const QString &why)
{
    std::fprintf(stderr, "tomeril_screens: %s\n", qPrintable(why));
    g_ok = false;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The widget as it is drawn, cut to its window mask when it has one (the menu's outline).
void save(QWidget *w, const QString &name)
{
    settle();
    const QPixmap shot = w->grab();
    // at a scale above 1 the shot has more pixels than the widget; mask and drawing
    // stay in the widget's own coordinates
    QImage image(shot.size(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(shot.devicePixelRatio());
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        if (!w->mask().isEmpty())
            p.setClipRegion(w->mask());
        p.drawPixmap(0, 0, shot);
    }
    const QString path = QDir(g_out).filePath(name + QStringLiteral(".png"));
    if (!image.save(path))
        fail(QStringLiteral("cannot write ") + path);
    else
        std::printf("%s\n", qPrintable(path));
}

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

// ASCII as key strokes, Japanese as an input method commits it; then Tab to the next box.
void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus(Qt::MouseFocusReason);
    if (!box->hasFocus())
        fail(QStringLiteral("no focus in ") + box->objectName());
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

bool exposed(QWidget *w)
{
    if (!QTest::qWaitForWindowExposed(w)) {
        fail(QStringLiteral("not shown: ") + w->objectName());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tomeril_screens OUT_DIR\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(g_out)) {
        std::fprintf(stderr, "tomeril_screens: cannot make %s\n", argv[1]);
        return 1;
    }
    installFontSubstitutions();

    QTemporaryDir dir;
    if (!dir.isValid() || !QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/three.yen"),
                                       dir.filePath(QStringLiteral("pdata.yen")))) {
        std::fprintf(stderr, "tomeril_screens: cannot set up the program folder\n");
        return 1;
    }
    QFile::setPermissions(dir.filePath(QStringLiteral("pdata.yen")),
                          QFile::ReadOwner | QFile::WriteOwner);

    // entry 2, third form, 300,000: debit 仕入; credit 現金 and 買掛金 half each
    ScriptedRandom rnd{drawFor(2, 46), drawFor(2, 3), drawFor(30, 36, 5)};
    ScriptedPrompt prompt;
    Services services{&rnd, &prompt, [] { return QDate(2026, 12, 20); }};
    Tomeril t(services);
    if (!t.load(dir.path())) {
        std::fprintf(stderr, "tomeril_screens: another copy holds the program folder\n");
        return 1;
    }

    // 1. the menu, the pointer on "成績表示"
    if (exposed(t.menu.get())) {
        QLabel *item = t.menu->lblMenu[3];
        QTest::mouseMove(t.menu->windowHandle(), QPoint(8, 120));
        QTest::mouseMove(t.menu->windowHandle(), item->geometry().center());
        if (t.menu->highlighted() != 3)
            fail(QStringLiteral("the menu item is not highlighted"));
        save(t.menu.get(), QStringLiteral("menu"));
    }

    // 5. the grades screen, player 1's chart
    click(t.menu->lblMenu[3]);
    if (exposed(t.seiseki.get()))
        save(t.seiseki.get(), QStringLiteral("grades"));
    click(t.seiseki->cmdClose);

    // 6. help, page 2
    click(t.menu->lblMenu[1]);
    if (exposed(t.help.get())) {
        click(t.help->cmdPr[1]);
        save(t.help.get(), QStringLiteral("help-2"));
        // page 4, which names the records file
        click(t.help->cmdPr[1]);
        click(t.help->cmdPr[1]);
        save(t.help.get(), QStringLiteral("help-4"));
    }
    click(t.help->cmdPr[2]);

    // 4. the player selection: its help lines, then 佐藤's record
    click(t.menu->lblMenu[0]);
    if (exposed(t.pselect.get())) {
        save(t.pselect.get(), QStringLiteral("players-help"));
        t.pselect->combPlist->setCurrentIndex(1);
        save(t.pselect.get(), QStringLiteral("players"));
    }

    // 2. the drill after a check: the second credit account is wrong
    click(t.pselect->cmdCom[2]);
    if (exposed(t.drill.get()) && QTest::qWaitForWindowActive(t.drill.get())) {
        typeInto(t.drill->txtKstr[0], QStringLiteral("仕入"));
        typeInto(t.drill->txtKint[0], QStringLiteral("300000"));
        typeInto(t.drill->txtKstr[4], QStringLiteral("現金"));
        typeInto(t.drill->txtKint[4], QStringLiteral("150000"));
        typeInto(t.drill->txtKstr[5], QStringLiteral("売掛金"));
        typeInto(t.drill->txtKint[5], QStringLiteral("150000"));
        click(t.drill->cmdMain);
        save(t.drill.get(), QStringLiteral("drill-check"));

        // 3. two seconds later: the expected entry
        t.drill->timSlag_Tick();
        save(t.drill.get(), QStringLiteral("drill-reveal"));
    } else {
        fail(QStringLiteral("the drill screen did not become active"));
    }
    t.drill->TimCount->stop();
    if (rnd.remaining() != 0)
        fail(QStringLiteral("scripted draws left over"));

    // 7. the exam set, the first question answered, the second flagged; then its end
    t.drill->Syuryo_Q();
    t.resalt->hide();
    Mt19937Random examRnd(26);
    services.rnd = &examRnd;
    t.startExam();
    click(t.pselect->cmdCom[2]);
    if (t.exam && exposed(t.exam.get())) {
        save(t.exam.get(), QStringLiteral("exam-start"));
        click(t.exam->cmdStart);
        const ExamItem &first = t.exam->session().items()[0];
        for (size_t i = 0; i < 8; ++i) {
            t.exam->cmbKstr[i]->setAccount(first.question.kstr[i]);
            if (first.question.kint[i] != 0)
                typeInto(t.exam->txtKint[i], QString::number(first.question.kint[i]));
        }
        click(t.exam->cmdNext);
        t.exam->chkFlag->setChecked(true);
        t.exam->cmbKstr[0]->setCurrentIndex(2);
        typeInto(t.exam->txtKint[0], QStringLiteral("１２０００"));
        for (int i = 0; i < 75; ++i)
            t.exam->timExam_Tick();
        save(t.exam.get(), QStringLiteral("exam-set"));
        prompt.answer(true);
        click(t.exam->cmdEnd);
        t.exam->lstReview->setCurrentRow(1);
        save(t.exam.get(), QStringLiteral("exam-end"));
    }
    return g_ok ? 0 : 1;
}

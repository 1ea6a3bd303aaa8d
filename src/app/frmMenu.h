#pragma once

#include <QIcon>
#include <QImage>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
struct mdlMain;

// A rectangle shape: a thin outline in the window-text colour, and when opaque
// a light grey fill. It takes no mouse events; the label above it does.
class Shape : public QWidget
{
    Q_OBJECT

public:
    explicit Shape(QWidget *parent = nullptr);

    void setOpaque(bool opaque);
    bool opaque() const { return opaque_; }

    // light grey, red, green and blue 224 each
    static inline const QColor kBackColor{224, 224, 224};

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool opaque_ = false;
};

// The main menu: a frameless window cut to its outline, the background picture
// and five items: the four of old and, below 終了, 模擬試験 (k = 4). Item k, not its
// place, selects the choice.
class frmMenu : public QWidget
{
    Q_OBJECT

public:
    explicit frmMenu(mdlMain &m, QWidget *parent = nullptr);

    // Centres the menu on its screen; part of start-up.
    void centre();

    // The edition's name under the program's, where the menu, which has no title bar,
    // can say which catalogue runs.
    void showEditionName(const QString &name);

    // The highlighted item, -1 before the pointer or the keyboard first reaches one.
    int highlighted() const { return highlighted_; }

    // Item k's choice, as its click makes it.
    void choose(int k);

    // The program's icon, which the menu draws and every screen shares. The menu takes it
    // as its window icon after its first paint, or when it is first asked for, if sooner:
    // drawing it is no part of the wait for the menu.
    QIcon icon();

    void setVisible(bool visible) override;

    static constexpr int kItemCount = 5;
    std::array<QLabel *, kItemCount> lblMenu{};
    std::array<Shape *, kItemCount> Shpe{};

    // The closing write, run when the menu may close: false keeps the program
    // running (the user chose to stay). Empty: nothing to write.
    std::function<bool()> onExit;

signals:
    void startPractice();
    void openHelp();
    void openGrades();
    void startExam();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private slots:
    void takeIcon();

private:
    void lblMenu_MouseMove(int k);
    void lblMenu_Click(int k);
    void setHighlight(int k);
    // the highlight one row down (step 1) or up (-1) on screen, the top row first
    void moveHighlight(int step);

    mdlMain &m_;
    QImage background_;
    QIcon icon_;
    bool iconQueued_ = false;
    int highlighted_ = -1;
};

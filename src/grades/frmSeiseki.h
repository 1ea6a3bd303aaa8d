#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class PictureBox;
struct PlayerTable;

// The grades screen: each player's record and the chart of the correct rate by difficulty.
class frmSeiseki : public QWidget
{
    Q_OBJECT

public:
    explicit frmSeiseki(const PlayerTable &players, QWidget *parent = nullptr);

    // What the menu runs after it has centred and shown this screen: rebuilds the list
    // and the chart from the player table.
    void openingSteps();
    void List_Refresh();
    // Draws the chart of player row p (the empty chart for p <= 0) and, for a player,
    // sets labData(0..2).
    void PicG_Red(qint16 p);

    QListWidget *lstPlay = nullptr;
    PictureBox *picGwin = nullptr;
    PictureBox *picGraf = nullptr;
    std::array<QLabel *, 4> labData{};
    QPushButton *cmdClose = nullptr;
    // the weak-points screen; shown only where the program keeps a study record
    QPushButton *cmdJakuten = nullptr;

signals:
    void backToMenu();
    void weakPointsRequested(int row);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void lstPlay_Click(int row);
    void cmdClose_Click();

    const PlayerTable &players_;
};

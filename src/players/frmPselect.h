#pragma once

#include "common/studyEvents.h"

#include <QString>
#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
struct PlayerTable;
struct Services;

// The player selection screen: register, delete and choose the player of a practice.
class frmPselect : public QWidget
{
    Q_OBJECT

public:
    frmPselect(PlayerTable &players, Services &s, QWidget *parent = nullptr);

    // Refills the list from the player table and sets "新規" and "削除".
    void PdataList_R();

    std::array<QPushButton *, 4> cmdCom{};
    QComboBox *combPlist = nullptr;
    QPlainTextEdit *txtPSdata = nullptr;
    QGroupBox *framPdata = nullptr;
    QGroupBox *Frame1 = nullptr;

    static QString helpText();

signals:
    void backToMenu();
    // "決定": the practice is for player row `row` (0 for "-記録しない-"); the drill
    // screen takes over
    void decided(int row);
    // the practice of player row `row` is 今日の復習 or a practice of topics instead
    void studyChosen(int row, StudyMode mode);

public slots:
    void combPlist_Click();
    void cmdCom_Click(int index);
    // The chosen player practises in another mode (the context menu's items).
    void chooseStudy(StudyMode mode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showPanel(const QString &text);
    void registerNew();
    void deleteSelected();
    void decide();
    void cancel();

    PlayerTable &players_;
    Services &s_;
};

#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// An inert picture of the drill screen for the help pages: the drill screen's
// controls with their names and sample texts, read-only, with no handlers.
// Its children are placed in the help window's own coordinates, so the
// widget sits at the window's origin.
class DrillMockup : public QWidget
{
    Q_OBJECT

public:
    explicit DrillMockup(QWidget *parent = nullptr);

    QPlainTextEdit *txtQuest = nullptr;
    std::array<QLineEdit *, 8> txtKstr{};
    std::array<QLineEdit *, 8> txtKint{};
    QPushButton *cmdMain = nullptr;
    QPushButton *cmdEndOfQ = nullptr;
    std::array<QLabel *, 3> labPData{};
    QLabel *labDiff = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QWidget *Line1 = nullptr;
    QWidget *Line2 = nullptr;
};

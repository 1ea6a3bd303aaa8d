#pragma once

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
struct ResultLines;

// The result dialog: this practice's rate and the total rate, before and after.
class frmResalt : public QWidget
{
    Q_OBJECT

public:
    explicit frmResalt(QWidget *parent = nullptr);

    // The player's name as the frame's caption and the two lines with their colours.
    void setResult(const QString &name, const ResultLines &lines);

    QGroupBox *framName = nullptr;
    std::array<QLabel *, 2> labData{};
    QPushButton *comOk = nullptr;

signals:
    void backToMenu();

public slots:
    void comOk_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
};

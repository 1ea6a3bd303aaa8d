#pragma once

#include "common/edition.h"

#include <QWidget>

#include <array>

class DrillMockup;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The help screen: five pages of instructions, paged with ← and →.
class frmHelp : public QWidget
{
    Q_OBJECT

public:
    explicit frmHelp(Edition edition, QWidget *parent = nullptr);

    // The file this run keeps its records in, which page 4 names ("" names none).
    void setRecordsFile(const QString &path);

    // Shows that page; a number outside 1 to 5 changes nothing.
    void Page_R(quint8 page);

    // the page shown
    quint8 Page_Num = 1;

    QPlainTextEdit *txtMae = nullptr;
    // ←, →, 終了
    std::array<QPushButton *, 3> cmdPr{};
    QLabel *labPage = nullptr;
    // made at the first showing: the many boxes would only slow the program's start
    DrillMockup *mockup = nullptr;

signals:
    void backToMenu();

public slots:
    void cmdPr_Click(int index);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Edition edition_;
    QString recordsFile_;
    bool pageSet_ = false;
};

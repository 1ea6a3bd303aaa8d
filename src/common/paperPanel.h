#pragma once

#include "common/paperLayout.h"

#include <QFrame>

class QLabel;
class QTableWidget;

// A paper (a voucher, a slip, a statement) drawn as its form: the title, the parties, the
// ruled table with its headings and figures flush right, the totals under it and the notes.
// The panel takes the size its paper needs, so that nothing of it is cut or scrolled; a
// screen reader reads the table as a table, its headings with each cell.
class PaperPanel : public QFrame
{
    Q_OBJECT

public:
    explicit PaperPanel(QWidget *parent = nullptr);

    // Lays out the paper; an empty layout (no title, no columns) empties the panel.
    void setPaper(const PaperLayout &paper);
    const PaperLayout &paper() const { return paper_; }

    QLabel *labTitle = nullptr;
    QLabel *labAmount = nullptr;
    QLabel *labLeft = nullptr;
    QLabel *labRight = nullptr;
    QTableWidget *tblPaper = nullptr;
    QLabel *labNotes = nullptr;

private:
    void fitTable();
    PaperLayout paper_;
};

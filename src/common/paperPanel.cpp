/*
 * Builds the panel's labels and table once, then refills them for each new paper. The constructor
 * makes the widgets and stacks them in one vertical layout; setPaper writes fonts, texts, cells
 * and spans into them, and fitTable then measures the result and fixes the table's size. That
 * order matters: the measuring reads the fonts, items and spans just set. The last layout is kept
 * in paper_, so that the same paper given again costs nothing.
 */
#include "common/paperPanel.h"

#include "common/fonts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QLabel *makePaperLabel(QWidget *parent, const QString &name, Qt::Alignment align)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    // Names and notes reach these labels, so a "<" in one is shown as typed and not read as
    // markup.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align);
    return l;
}

} // namespace

PaperPanel::PaperPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("framPaper"));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    // the paper is white whatever the window's colours
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
    // A child widget does not paint its own background by default; without this the white Window
    // colour would not show.
    setAutoFillBackground(true);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(10, 6, 10, 6);
    v->setSpacing(4);
    labTitle = makePaperLabel(this, QStringLiteral("labPaperTitle"), Qt::AlignCenter);
    v->addWidget(labTitle);
    labAmount = makePaperLabel(this, QStringLiteral("labPaperAmount"), Qt::AlignCenter);
    v->addWidget(labAmount);
    auto *parties = new QHBoxLayout;
    labLeft = makePaperLabel(this, QStringLiteral("labPaperTo"), Qt::AlignLeft | Qt::AlignBottom);
    labRight = makePaperLabel(this, QStringLiteral("labPaperFrom"), Qt::AlignRight | Qt::AlignTop);
    parties->addWidget(labLeft);
    // the addressee and the issuer never run into each other
    parties->addSpacing(24);
    parties->addStretch();
    parties->addWidget(labRight);
    v->addLayout(parties);

    tblPaper = new QTableWidget(this);
    tblPaper->setObjectName(QStringLiteral("tblPaper"));
    tblPaper->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblPaper->setSelectionMode(QAbstractItemView::NoSelection);
    // Nothing can be edited or selected, but the table still takes the focus by Tab, so that it
    // can be reached without a mouse.
    tblPaper->setFocusPolicy(Qt::TabFocus);
    tblPaper->verticalHeader()->hide();
    tblPaper->horizontalHeader()->setSectionsClickable(false);
    tblPaper->horizontalHeader()->setHighlightSections(false);
    // No scroll bars: whatever did not fit would be out of sight, so fitTable must count every
    // column, row and border.
    tblPaper->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblPaper->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Each cell stays on one line, as fitTable assumes when it measures text widths and gives all
    // rows one height.
    tblPaper->setWordWrap(false);
    tblPaper->setFrameShape(QFrame::Box);
    tblPaper->setFrameShadow(QFrame::Plain);
    v->addWidget(tblPaper, 0, Qt::AlignHCenter);

    labNotes = makePaperLabel(this, QStringLiteral("labPaperNotes"), Qt::AlignLeft);
    v->addWidget(labNotes);
}

void PaperPanel::setPaper(const PaperLayout &paper)
{
    // The column count is compared as well, because tblPaper is public and may no longer match
    // paper_.
    if (paper == paper_ && tblPaper->columnCount() == paper.columns.size())
        return;
    paper_ = paper;
    const QFont body = appFont(kGothic, 9.75);
    QFont title = appFont(kGothic, 14);
    title.setBold(true);
    QFont amount = appFont(kGothic, 12);
    amount.setBold(true);
    labTitle->setFont(title);
    labAmount->setFont(amount);
    for (QWidget *w : std::initializer_list<QWidget *>{labLeft, labRight, tblPaper, labNotes})
        w->setFont(body);
    // The headings are measured with the header's own font, so it must be set before fitTable
    // runs.
    tblPaper->horizontalHeader()->setFont(body);

    labTitle->setText(paper.title);
    labAmount->setText(paper.amountLine);
    // A hidden label takes no room in the layout, so a paper without an amount leaves no gap under
    // the title.
    labAmount->setVisible(!paper.amountLine.isEmpty());
    labLeft->setText(paper.left.join(u'\n'));
    labRight->setText(paper.right.join(u'\n'));
    labNotes->setText(paper.notes.join(u'\n'));
    labNotes->setVisible(!paper.notes.isEmpty());

    tblPaper->clear();
    // Spans of the previous paper's totals would otherwise cover cells of this one.
    tblPaper->clearSpans();
    const int columns = int(paper.columns.size());
    tblPaper->setColumnCount(columns);
    tblPaper->setRowCount(int(paper.rows.size()));
    tblPaper->setHorizontalHeaderLabels(paper.columns);
    QFont foot = body;
    foot.setBold(true);
    for (int r = 0; r < int(paper.rows.size()); ++r) {
        const QStringList &row = paper.rows[size_t(r)];
        const bool isFoot = paper.footFrom >= 0 && r >= paper.footFrom;
        // A row shorter than the headings leaves its last cells without an item, which fitTable
        // skips; cells beyond the headings are dropped.
        for (int c = 0; c < columns && c < row.size(); ++c) {
            auto *item = new QTableWidgetItem(row[c]);
            const bool numeric = c < int(paper.numeric.size()) && paper.numeric[size_t(c)];
            item->setTextAlignment((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            if (isFoot) {
                item->setFont(foot);
                // a total's label stands across the empty cells after it
                int span = 1;
                // The last column is never taken into a span, even when empty, so the figure's
                // place stays. With four columns and the row "合計", "", "", "500" the span grows
                // from 1 to 3 and stops before column 3. Cells missing from a short row count as
                // empty.
                while (c + span < columns - 1 && row.value(c + span).isEmpty())
                    ++span;
                // An empty cell starts no span: it may already lie under the label before it, and
                // the two spans would overlap.
                if (!row[c].isEmpty() && span > 1) {
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    tblPaper->setSpan(r, c, 1, span);
                }
            }
            tblPaper->setItem(r, c, item);
        }
    }
    tblPaper->setAccessibleName(paper.title);
    QStringList parties = paper.left + paper.right;
    tblPaper->setAccessibleDescription(parties.join(QStringLiteral("、")));
    // Comes last, once all items, fonts and spans are in place.
    fitTable();
}

void PaperPanel::fitTable()
{
    QHeaderView *h = tblPaper->horizontalHeader();
    const QFontMetrics fm(tblPaper->font());
    // Room around the text of each column: one full-width space and 8 pixels.
    const int pad = fm.horizontalAdvance(QStringLiteral("　")) + 8;
    int width = 0;
    for (int c = 0; c < tblPaper->columnCount(); ++c) {
        const QTableWidgetItem *head = tblPaper->horizontalHeaderItem(c);
        int w = QFontMetrics(h->font()).horizontalAdvance(head ? head->text() : QString());
        for (int r = 0; r < tblPaper->rowCount(); ++r) {
            const QTableWidgetItem *item = tblPaper->item(r, c);
            // a spanning label is measured across its span, not in its first column
            if (!item || tblPaper->columnSpan(r, c) > 1)
                continue;
            w = qMax(w, QFontMetrics(item->font()).horizontalAdvance(item->text()));
        }
        tblPaper->setColumnWidth(c, w + pad);
        width += w + pad;
    }
    // widen the first column for a spanning label that needs more than its columns give
    for (int r = 0; r < tblPaper->rowCount(); ++r) {
        // Just the spans starting in the first column are looked at. With columns of 60 and 50
        // under a label needing 130, across is 110 and the first column grows to 80. A later row
        // measures the widened column, so two long labels do not add up.
        const int span = tblPaper->columnSpan(r, 0);
        const QTableWidgetItem *item = tblPaper->item(r, 0);
        if (span < 2 || !item)
            continue;
        int across = 0;
        for (int c = 0; c < span; ++c)
            across += tblPaper->columnWidth(c);
        const int need = QFontMetrics(item->font()).horizontalAdvance(item->text()) + pad;
        if (need > across) {
            tblPaper->setColumnWidth(0, tblPaper->columnWidth(0) + need - across);
            width += need - across;
        }
    }
    const int rowHeight = fm.height() + 8;
    // The size hint is used because the header may not have been laid out yet when the paper is
    // set.
    int height = h->sizeHint().height();
    for (int r = 0; r < tblPaper->rowCount(); ++r) {
        tblPaper->setRowHeight(r, rowHeight);
        height += rowHeight;
    }
    // The fixed size includes the border, which takes frameWidth on both sides; without it the
    // last row and column would be cut by that much.
    const int frame = 2 * tblPaper->frameWidth();
    tblPaper->setFixedSize(width + frame, height + frame);
}

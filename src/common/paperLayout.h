#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// A paper laid out as its form: the title, who it is to and from, one ruled table with its
// headings and the lines under it. The screens draw it as a table widget, so that it is sharp
// at any scale and a screen reader reads it as a table; this value decides every text and
// where it stands.
struct PaperLayout
{
    QString title;
    QString amountLine; // a receipt's amount in large type (「金額　￥123,000－」), may be empty
    QStringList left;              // to whom, top left
    QStringList right;             // date, issuer, 登録番号, account, period, top right
    QStringList columns;           // the table's headings
    std::vector<bool> numeric;     // per column: figures, set flush right
    std::vector<QStringList> rows; // each as many cells as columns
    // rows from here on are the totals (小計, 消費税, 合計) under the table's rule; a label
    // cell followed by empty cells stands across them
    int footFrom = -1;
    QStringList notes; // 但し書き, the due date, a slip's 摘要

    bool operator==(const PaperLayout &) const = default;
};

#pragma once

#include <QStringList>
#include <QtGlobal>

#include <vector>

class QWidget;

// One question of the whole exam as the whole exam's screen hosts it in a tab: a form drawn
// fresh, with no clock and no end of its own (the whole exam's countdown and 終了 govern).
class WholeExamPart
{
public:
    virtual ~WholeExamPart() = default;
    // A fresh form for the player of `row` (0 records nothing); the page shown in the
    // question's tab, owned by the part.
    virtual QWidget *begin(int row) = 0;
    // what is still empty: entries of 第1問, cells of the forms
    virtual int blanks() const = 0;
    // Judges the form and keeps it in the record; its page then shows the review. The score
    // within the question's points.
    virtual int finish() = 0;
    // the catalogue kinds behind what was missed, for the practice offered at the end
    virtual std::vector<qint16> missed() const = 0;
    // the form or forms it was set in, as the record keeps them: 「精算表」, 「伝票」
    virtual QStringList forms() const = 0;
};

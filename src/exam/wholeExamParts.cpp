/*
 * Lets the books and closing screens serve as questions of the whole exam by passing each
 * WholeExamPart call on to a frmBooks or frmClosing. begin creates the screen and starts it
 * through beginWithin; the other calls read from that same screen, so they have something to
 * report only after begin. The two factory functions are the way in, since the classes are private
 * to this source.
 */
#include "exam/wholeExamParts.h"

#include "books/frmBooks.h"
#include "closing/frmClosing.h"

namespace {

// 第2問: two forms of the books drawn
class BooksPart final : public WholeExamPart
{
public:
    BooksPart(mdlMain &m, Services &s, std::vector<books::FormKind> kinds)
        : m_(m), s_(s), kinds_(std::move(kinds))
    {
    }

    QWidget *begin(int row) override
    {
        screen_ = new frmBooks(m_, s_);
        screen_->beginWithin(row, kinds_);
        return screen_;
    }
    // Before begin there is no screen, so this gives 0, the same answer as for a form with nothing
    // blank.
    int blanks() const override { return screen_ ? screen_->blanks() : 0; }
    int finish() override { return screen_ ? screen_->finishWithin() : 0; }
    std::vector<qint16> missed() const override
    {
        return screen_ ? screen_->missedKinds() : std::vector<qint16>{};
    }
    QStringList forms() const override
    {
        // Read from the session rather than from kinds_, so the list names the forms really set
        // even when kinds_ came in empty.
        QStringList out;
        if (screen_) {
            for (const books::BookForm &f : screen_->session().forms())
                out << f.form;
        }
        return out;
    }

private:
    mdlMain &m_;
    Services &s_;
    std::vector<books::FormKind> kinds_;
    frmBooks *screen_ = nullptr; // owned by its tab
};

// 第3問: one closing problem in a drawn form
class ClosingPart final : public WholeExamPart
{
public:
    ClosingPart(mdlMain &m, Services &s) : m_(m), s_(s) {}

    QWidget *begin(int row) override
    {
        screen_ = new frmClosing(m_, s_);
        screen_->beginWithin(row);
        return screen_;
    }
    int blanks() const override { return screen_ ? screen_->blanks() : 0; }
    int finish() override { return screen_ ? screen_->finishWithin() : 0; }
    std::vector<qint16> missed() const override
    {
        return screen_ ? screen_->session().missedKinds() : std::vector<qint16>{};
    }
    QStringList forms() const override
    {
        // One closing problem has one form, so the list holds a single name, or none before begin.
        return screen_ ? QStringList{closing::formName(screen_->session().form().kind)}
                       : QStringList{};
    }

private:
    mdlMain &m_;
    Services &s_;
    frmClosing *screen_ = nullptr; // owned by its tab
};

} // namespace

std::unique_ptr<WholeExamPart> booksPart(mdlMain &m, Services &s,
                                         std::vector<books::FormKind> kinds)
{
    return std::make_unique<BooksPart>(m, s, std::move(kinds));
}

std::unique_ptr<WholeExamPart> closingPart(mdlMain &m, Services &s)
{
    return std::make_unique<ClosingPart>(m, s);
}

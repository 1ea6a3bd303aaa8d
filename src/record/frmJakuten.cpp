/*
 * Shows one player's weak points: topic rates, kinds still wrong, daily counts, exam scores and
 * the pass forecast. The constructor builds the widgets once; showPlayer empties them and starts a
 * read, and fill puts in the figures when the record answers. Reads and exports finish through
 * callbacks, so these hold guarded pointers in case the form is gone by then. row_ names the
 * player for all the buttons, and practice is not started here but asked for by signals. Closing
 * only hides the form.
 */
#include "record/frmJakuten.h"

#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/prompt.h"
#include "common/twips.h"
#include "common/window.h"
#include "record/csvExport.h"
#include "record/forecast.h"
#include "record/progressPlot.h"
#include "record/ranking.h"
#include "record/studyRecord.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <cmath>

namespace {

// A negative rate means there is nothing to show and becomes a dash; 2 right of 3 reads 66.7%.
QString rateText(int right, int total)
{
    const double r = ranking::rate(right, total);
    return r < 0 ? QStringLiteral("—") : QString::number(r, 'f', 1) + u'%';
}

QString dayText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QStringLiteral("—");
}

QLabel *heading(QWidget *parent, const QString &text, const QRect &r)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(r);
    return l;
}

// The read-only text beside a graph, giving its figures as words. Plain text, so nothing in it is
// taken for markup.
QPlainTextEdit *figures(QWidget *parent, const QString &name, const QString &accessible,
                        const QRect &r)
{
    auto *t = new QPlainTextEdit(parent);
    t->setObjectName(name);
    t->setReadOnly(true);
    t->setAccessibleName(accessible);
    t->setGeometry(r);
    return t;
}

QString percent(double share)
{
    return QString::number(std::lround(100.0 * share)) + u'%';
}

// The whole exams as the weak-points screen lists them: the forecast first, then each
// question's share of its points over the same exams, then every exam, the latest first.
QStringList wholeExamLines(const std::vector<FinishedWholeExam> &exams)
{
    if (exams.empty())
        return {QStringLiteral("本試験の記録はありません"),
                QStringLiteral("%1回受けると、次の本試験の見込みを出します")
                    .arg(forecast::kMinimumExams)};
    std::vector<int> totals;
    totals.reserve(exams.size());
    for (const FinishedWholeExam &e : exams)
        totals.push_back(e.total);
    const forecast::Forecast f = forecast::fromTotals(totals);
    QStringList lines;
    // Below the minimum, this line replaces the mean, the chance and the shares, while the exams
    // taken so far are still listed below it.
    if (!f.available) {
        lines << QStringLiteral("見込みは%1回受けてから出します（いま%2回）")
                     .arg(forecast::kMinimumExams)
                     .arg(f.exams);
    } else {
        lines << QStringLiteral("直近%1回の平均 %2点（ばらつき ±%3点）")
                     .arg(f.used)
                     .arg(f.mean, 0, 'f', 1)
                     .arg(f.spread, 0, 'f', 1);
        lines << QStringLiteral("次の本試験で%1点以上の見込み %2%")
                     .arg(forecast::kPassMark)
                     .arg(f.passChance);
        std::array<double, 3> share{};
        for (auto it = exams.end() - f.used; it != exams.end(); ++it) {
            // Each exam adds its share divided by the number used, so the sum is already the mean.
            // Scores of 45, 36 and 27 out of 45 add up to 0.8, shown as 80%.
            for (size_t p = 0; p < 3; ++p)
                share[p] += double(it->scores[p]) / kExamPartMaxima[p] / f.used;
        }
        lines << QStringLiteral("得点率 第1問 %1・第2問 %2・第3問 %3")
                     .arg(percent(share[0]), percent(share[1]), percent(share[2]));
    }
    for (auto it = exams.rbegin(); it != exams.rend(); ++it) {
        lines << QStringLiteral("%1　%2点 %3（%4・%5・%6）")
                     .arg(it->started.toString(QStringLiteral("yyyy/MM/dd HH:mm")))
                     .arg(it->total)
                     .arg(it->total >= forecast::kPassMark ? QStringLiteral("合格")
                                                           : QStringLiteral("不合格"))
                     .arg(it->scores[0])
                     .arg(it->scores[1])
                     .arg(it->scores[2]);
    }
    return lines;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QString &tip,
                    const QRect &r)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setGeometry(r);
    // Outside a dialog a push button is not auto-default and ignores Enter; with this, Enter
    // presses the button that has the focus.
    b->setAutoDefault(true);
    return b;
}

} // namespace

// Builds the screen without a player: the title is made for row 0 and the figures stay blank until
// showPlayer is called.
frmJakuten::frmJakuten(const PlayerTable &players, StudyRecord &record, Prompt &prompt,
                       QWidget *parent)
    : QWidget(parent), players_(players), record_(record), prompt_(prompt)
{
    setObjectName(QStringLiteral("frmJakuten"));
    setWindowTitle(titleWithPlayer(QStringLiteral("弱点"), players_, 0));
    setFixedFrame(this);
    setFixedSize(twips(11400), twips(9060));
    setFont(appFont(kGothic, 9));

    labPlayer = new QLabel(this);
    labPlayer->setObjectName(QStringLiteral("labPlayer"));
    labPlayer->setTextFormat(Qt::PlainText);
    labPlayer->setGeometry(twipsRect(180, 120, 11040, 300));
    labPlayer->setFont(appFont(kGothic, 11.25));

    heading(this, QStringLiteral("分野別の正解率（弱い順。チェックした分野を練習できます）"),
            twipsRect(180, 480, 7200, 270));
    tvTopics = new QTreeWidget(this);
    tvTopics->setObjectName(QStringLiteral("tvTopics"));
    tvTopics->setAccessibleName(QStringLiteral("分野別の正解率"));
    tvTopics->setGeometry(twipsRect(180, 780, 7200, 3390));
    tvTopics->setRootIsDecorated(false);
    tvTopics->setHeaderLabels({QStringLiteral("分野"), QStringLiteral("30日"),
                               QStringLiteral("全体"), QStringLiteral("解答数"),
                               QStringLiteral("最後に解いた日")});
    // Left on, the last column would take up the rest of the width and not keep the 92 pixels set
    // below.
    tvTopics->header()->setStretchLastSection(false);
    tvTopics->setColumnWidth(0, 196);
    tvTopics->setColumnWidth(1, 56);
    tvTopics->setColumnWidth(2, 56);
    tvTopics->setColumnWidth(3, 56);
    tvTopics->setColumnWidth(4, 92);

    heading(this, QStringLiteral("まだ間違えたままの問題"), twipsRect(7560, 480, 3660, 270));
    lstWrong = new QListWidget(this);
    lstWrong->setObjectName(QStringLiteral("lstWrong"));
    lstWrong->setAccessibleName(QStringLiteral("まだ間違えたままの問題"));
    lstWrong->setGeometry(twipsRect(7560, 780, 3660, 3390));

    heading(this, QStringLiteral("日ごとの解答数（直近30日、青：正解　赤：誤答）"),
            twipsRect(180, 4290, 7200, 270));
    picDays = new ProgressPlot(ProgressPlot::Style::Bars, this);
    picDays->setObjectName(QStringLiteral("picDays"));
    picDays->setAccessibleName(QStringLiteral("日ごとの解答数のグラフ"));
    picDays->setGeometry(twipsRect(180, 4590, 7200, 1860));
    txtDays = figures(this, QStringLiteral("txtDays"), QStringLiteral("日ごとの解答数"),
                      twipsRect(7560, 4590, 3660, 1860));

    // the exam's scores: the 第1問 sets and the whole exams, each a page of their own
    tabScores = new QTabWidget(this);
    tabScores->setObjectName(QStringLiteral("tabScores"));
    tabScores->setAccessibleName(QStringLiteral("模擬試験の点数"));
    tabScores->setGeometry(twipsRect(180, 6510, 11040, 1920));
    // Makes one page of a graph with its text beside it and hands both back through the reference
    // parameters. The page belongs to tabScores, and the names become pic and txt plus `name`,
    // such as picSets and txtSets.
    const auto scorePage = [this](ProgressPlot *&plot, QPlainTextEdit *&text, const QString &name,
                                  const QString &spoken) {
        auto *page = new QWidget(tabScores);
        auto *h = new QHBoxLayout(page);
        h->setContentsMargins(2, 2, 2, 2);
        plot = new ProgressPlot(ProgressPlot::Style::Points, page);
        plot->setObjectName(QStringLiteral("pic") + name);
        plot->setAccessibleName(spoken + QStringLiteral("のグラフ"));
        // The empty rectangle does not matter, as the layout places the text; its width is fixed
        // so that the graph gets the rest.
        text = figures(page, QStringLiteral("txt") + name, spoken, QRect());
        text->setFixedWidth(twips(3660));
        h->addWidget(plot, 1);
        h->addWidget(text);
        return page;
    };
    tabScores->addTab(scorePage(picSets, txtSets, QStringLiteral("Sets"),
                                QStringLiteral("第1問の模擬試験の点数")),
                      QStringLiteral("第1問（45点満点）"));
    tabScores->addTab(
        scorePage(picExams, txtExams, QStringLiteral("Exams"), QStringLiteral("本試験の点数")),
        QStringLiteral("本試験（100点満点）と合格の見込み"));

    cmdReview = button(this, QStringLiteral("cmdReview"), QStringLiteral("今日の復習"),
                       QStringLiteral("復習の日が来た問題を、金額を変えて出題します"),
                       twipsRect(180, 8520, 2550, 420));
    cmdTopics = button(this, QStringLiteral("cmdTopics"), QStringLiteral("選んだ分野を練習"),
                       QStringLiteral("チェックした分野の問題だけを出題します"),
                       twipsRect(2850, 8520, 2550, 420));
    cmdCsv = button(this, QStringLiteral("cmdCsv"), QStringLiteral("CSVに書き出す"),
                    QStringLiteral("このプレイヤーの解答の記録をCSVファイルに書き出します"),
                    twipsRect(5520, 8520, 2250, 420));
    cmdAttach = button(this, QStringLiteral("cmdAttach"), QStringLiteral("記録を引き継ぐ"),
                       QStringLiteral("どのプレイヤーのものか決められなかった記録を、"
                                      "このプレイヤーの記録にします"),
                       twipsRect(7890, 8520, 1710, 420));
    // Stays hidden until fill learns that some histories belong to no player yet.
    cmdAttach->hide();
    cmdClose = button(this, QStringLiteral("cmdClose"), QStringLiteral("閉じる"),
                      QStringLiteral("成績表示に戻ります"), twipsRect(9720, 8520, 1500, 420));

    // An empty name means the user cancelled, and cmdCsv_Click then does nothing. The dialog is
    // held as a function object, so the click handler does not depend on how the name is asked
    // for.
    askSaveName = [](QWidget *p, const QString &suggested) {
        return QFileDialog::getSaveFileName(p, QStringLiteral("CSVに書き出す"), suggested,
                                            QStringLiteral("CSV (*.csv)"));
    };
    connect(cmdReview, &QPushButton::clicked, this, [this] { emit reviewRequested(row_); });
    connect(cmdTopics, &QPushButton::clicked, this, [this] { emit topicPracticeRequested(row_); });
    connect(cmdCsv, &QPushButton::clicked, this, &frmJakuten::cmdCsv_Click);
    connect(cmdAttach, &QPushButton::clicked, this, &frmJakuten::cmdAttach_Click);
    // The way out for the button, Escape and the window's close box alike. loading_ is cleared
    // here because fill, which otherwise clears it, may not run after the cancel.
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        // a read still running is of no use any more
        record_.cancelReads();
        loading_ = false;
        hide();
        emit closed();
    });
}

// Switches the form to a player in two steps: empties it at once, so that no figures of the
// previous player stay under the new name, then asks the record for the new ones. fill completes
// the job.
void frmJakuten::showPlayer(int row)
{
    row_ = row;
    // Players count from 1 to PCount; a row outside that range gives an empty name instead of
    // reading beyond the table.
    const QString name =
        row >= 1 && row <= players_.PCount ? players_.PInfo[size_t(row)].Name : QString();
    setWindowTitle(
        editionTitle(titleWithPlayer(QStringLiteral("弱点"), players_, row), record_.edition()));
    // the frame at once; the figures when the record has them
    labPlayer->setText(QStringLiteral("%1さんの記録を読み込んでいます…").arg(name));
    cmdReview->setText(QStringLiteral("今日の復習"));
    tvTopics->clear();
    lstWrong->clear();
    picDays->setColumns({});
    // The second value is the full mark of the exam, 45 here and 100 for the whole exam, so the
    // empty graph has the same scale as the filled one.
    picSets->setColumns({}, 45);
    txtDays->clear();
    txtSets->clear();
    picExams->setColumns({}, 100);
    txtExams->clear();
    // These three act on figures or a player still being loaded; fill enables them again.
    for (QPushButton *b : {cmdReview, cmdTopics, cmdCsv})
        b->setEnabled(false);
    // Set before the read starts: should the answer come at once, fill would clear the flag first
    // and a later line would leave it set for good.
    loading_ = true;
    // Becomes null when the form is destroyed, so a late answer is dropped.
    QPointer<frmJakuten> self(this);
    record_.readWeakPoints(row, [self](const WeakPoints &w) {
        if (self)
            self->fill(w);
    });
}

// Puts one finished read into every part of the screen. The lists are emptied before they are
// filled, so a second call does not double the rows. Counts and graphs come from the same
// WeakPoints and therefore agree with each other.
void frmJakuten::fill(const WeakPoints &w)
{
    const int row = row_;
    const Edition e = record_.edition();
    const QString name =
        row >= 1 && row <= players_.PCount ? players_.PInfo[size_t(row)].Name : QString();
    // Takes today from the read itself, so the last bar keeps its label even if midnight has
    // passed since; the record's date serves only when there are no days.
    const QDate today = w.days.empty() ? record_.today() : w.days.back().day;
    const size_t due = w.due;
    labPlayer->setText(QStringLiteral("%1さんの記録　解答 %2 問　今日の復習 %3 問")
                           .arg(name)
                           .arg(w.answers)
                           .arg(due));
    cmdReview->setText(QStringLiteral("今日の復習（%1問）").arg(due));
    cmdAttach->setVisible(row >= 1 && row <= players_.PCount && w.historiesApart);
    for (QPushButton *b : {cmdReview, cmdTopics, cmdCsv})
        b->setEnabled(true);

    // every topic: the answered ones ranked, then the rest in the list's order
    tvTopics->clear();
    const std::vector<ranking::TopicStat> &ranked = w.topics;
    std::vector<ranking::TopicStat> all = ranked;
    for (Topic t : allTopics()) {
        // Unanswered topics get zero counts and a null date, which dayText shows as a dash.
        if (std::none_of(ranked.begin(), ranked.end(),
                         [t](const ranking::TopicStat &s) { return s.topic == t; }))
            all.push_back(ranking::TopicStat{t, 0, 0, 0, 0, QDate()});
    }
    for (const ranking::TopicStat &s : all) {
        auto *item = new QTreeWidgetItem(tvTopics);
        item->setText(0, topicName(s.topic));
        item->setText(1, rateText(s.recentRight, s.recentTotal));
        item->setText(2, rateText(s.right, s.total));
        item->setText(3, QString::number(s.total));
        item->setText(4, dayText(s.lastSeen));
        for (int c = 1; c <= 4; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // The topic's number travels with the row, since checkedTopics cannot get it back from the
        // translated name or from the position in a ranked list.
        item->setData(0, Qt::UserRole, int(s.topic));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A tree item shows a check box only once it has a check state. Every refill starts with
        // all boxes empty, so earlier ticks are lost.
        item->setCheckState(0, Qt::Unchecked);
    }

    lstWrong->clear();
    for (const ranking::WrongKind &k : w.wrong) {
        // Only the first line of the question is shown. A line of 24 characters stays as it is;
        // one of 25 is cut to 24 and gets an ellipsis.
        QString first = k.question.section(QLatin1Char('\n'), 0, 0).trimmed();
        if (first.size() > 24)
            first = first.left(24) + u'…';
        lstWrong->addItem(
            QStringLiteral("第%1問（%2）%3　%4")
                .arg(k.kind + 1)
                .arg(topicName(kindInfo(e, k.kind).topic), dayText(k.lastSeen), first));
    }
    // After a fill the list is never empty, so its count is not the number of wrong kinds.
    if (lstWrong->count() == 0)
        lstWrong->addItem(QStringLiteral("なし"));

    QVector<ProgressPlot::Column> days;
    QStringList dayLines;
    int dayTotal = 0;
    for (const ranking::Day &d : w.days) {
        // Just the first day and today carry a date, which keeps thirty labels from crowding under
        // the bars.
        const bool labelled = d.day == today || days.isEmpty();
        days.push_back(
            {d.right, d.wrong, labelled ? d.day.toString(QStringLiteral("M/d")) : QString()});
        // A day without answers keeps its column in the graph, so the days stay evenly spaced, but
        // gets no line in the text.
        if (d.right + d.wrong > 0) {
            dayLines << QStringLiteral("%1　正解 %2　誤答 %3")
                            .arg(d.day.toString(QStringLiteral("MM/dd")))
                            .arg(d.right)
                            .arg(d.wrong);
        }
        dayTotal += d.right + d.wrong;
    }
    picDays->setColumns(days);
    if (dayLines.isEmpty())
        dayLines << QStringLiteral("直近30日の解答はありません");
    else
        dayLines.prepend(QStringLiteral("30日で %1 問").arg(dayTotal));
    txtDays->setPlainText(dayLines.join(u'\n'));
    // The same lines as in the text box, joined with commas, describe the graph to a screen
    // reader.
    picDays->setAccessibleDescription(dayLines.join(QStringLiteral("、")));

    QVector<ProgressPlot::Column> points;
    QStringList setLines;
    const std::vector<HistoryStore::SetScore> &sets = w.sets;
    for (const HistoryStore::SetScore &s : sets) {
        // A score uses the column's first value; the second, the wrong answers of the daily bars,
        // stays 0.
        points.push_back({s.score, 0, QString()});
        setLines << QStringLiteral("%1　%2点")
                        .arg(s.started.toString(QStringLiteral("yyyy/MM/dd HH:mm")))
                        .arg(s.score);
    }
    // front() and back() need at least one element. With a single set both lines write the same
    // date to the same point.
    if (!points.isEmpty()) {
        points.front().label = sets.front().started.toString(QStringLiteral("M/d"));
        points.back().label = sets.back().started.toString(QStringLiteral("M/d"));
    }
    picSets->setColumns(points, 45);
    if (setLines.isEmpty())
        setLines << QStringLiteral("模擬試験の記録はありません");
    txtSets->setPlainText(setLines.join(u'\n'));
    picSets->setAccessibleDescription(setLines.join(QStringLiteral("、")));

    const std::vector<FinishedWholeExam> &exams = w.wholeExams;
    QVector<ProgressPlot::Column> totals;
    for (const FinishedWholeExam &x : exams)
        totals.push_back({x.total, 0, QString()});
    if (!totals.isEmpty()) {
        totals.front().label = exams.front().started.toString(QStringLiteral("M/d"));
        totals.back().label = exams.back().started.toString(QStringLiteral("M/d"));
    }
    picExams->setColumns(totals, 100);
    // Gives lines even when there are no exams, so no separate text for an empty list is needed
    // here as it is for the sets.
    const QStringList examLines = wholeExamLines(exams);
    txtExams->setPlainText(examLines.join(u'\n'));
    picExams->setAccessibleDescription(examLines.join(QStringLiteral("、")));
    // Cleared before the signal, so that whoever hears filled() finds the loading finished.
    loading_ = false;
    emit filled();
}

// Returns the ticked topics in the order shown, weakest first among the answered ones; empty when
// nothing is ticked.
std::vector<Topic> frmJakuten::checkedTopics() const
{
    std::vector<Topic> out;
    for (int i = 0; i < tvTopics->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tvTopics->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            out.push_back(Topic(item->data(0, Qt::UserRole).toInt()));
    }
    return out;
}

// Asks for a file name, then lets the record export in the background of a progress bar. The
// function returns before the export ends; the second callback does the tidying up.
void frmJakuten::cmdCsv_Click()
{
    const QString name =
        row_ >= 1 && row_ <= players_.PCount ? players_.PInfo[size_t(row_)].Name : QString();
    // each edition's own name, so that the two editions' exports never meet in one file
    const QString pattern = record_.edition() == Edition::Current
                                ? QStringLiteral("tomeril-current-%1-%2.csv")
                                : QStringLiteral("tomeril-%1-%2.csv");
    // Name and date go in with one call, so a %2 within a player's name is left alone.
    const QString suggested =
        QDir(QDir::homePath())
            .filePath(pattern.arg(name, record_.today().toString(QStringLiteral("yyyyMMdd"))));
    const QString target = askSaveName(this, suggested);
    if (target.isEmpty())
        return;
    // rows go to the file as they are read; a stopped export leaves no file
    auto *progress = new QProgressDialog(QStringLiteral("CSVに書き出しています…"),
                                         QStringLiteral("キャンセル"), 0, 100, this);
    progress->setObjectName(QStringLiteral("dlgCsvProgress"));
    progress->setWindowTitle(QStringLiteral("CSVに書き出す"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(400);
    // Without these two the dialog would close or reset itself on reaching its maximum; here the
    // end callback removes it.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setValue(0);
    // Cancelling only asks for a stop. exporting_ stays set until the end callback reports the
    // outcome.
    connect(progress, &QProgressDialog::canceled, this, [this] { record_.stopExport(); });
    exporting_ = true;
    QPointer<frmJakuten> self(this);
    QPointer<QProgressDialog> bar(progress);
    record_.exportCsv(
        row_, target,
        [bar](qint64 done, qint64 total) {
            // Capped at 99, since rows read are not yet a finished file: 2048 of 5000 rows show
            // 40, and 5000 of 5000 still show 99. The test for total avoids a division by zero.
            if (bar && total > 0)
                bar->setValue(int(std::min<qint64>(99, done * 100 / total)));
        },
        [self, bar, target](const CsvWriteOutcome &o) {
            // The bar is a child of the form, so either may be gone by now and each is tested on
            // its own.
            if (bar)
                bar->deleteLater();
            if (!self)
                return;
            self->exporting_ = false;
            // A stop was the user's own wish and brings no message; exported() is sent for every
            // outcome.
            if (o.result == CsvWriteOutcome::Result::WriteFailed ||
                o.result == CsvWriteOutcome::Result::ReadFailed) {
                self->prompt_.showError(self, QStringLiteral("CSVに書き出す"),
                                        QStringLiteral("ファイルに書き出せませんでした。\n") +
                                            QDir::toNativeSeparators(target) + u'\n' + o.error);
            }
            emit self->exported();
        });
}

// Gives a history without an owner to the player shown. The user first picks one, then confirms
// it, because the step cannot be undone.
void frmJakuten::cmdAttach_Click()
{
    if (row_ < 1 || row_ > players_.PCount)
        return;
    // Asked for anew at the click, since the button's visibility dates from the last fill.
    const std::vector<StudyRecord::Apart> apart = record_.apart();
    if (apart.empty())
        return;
    const QString title = QStringLiteral("記録を引き継ぐ");
    const QString name = players_.PInfo[size_t(row_)].Name;
    QStringList buttons;
    for (const StudyRecord::Apart &a : apart)
        buttons << QStringLiteral("%1（解答 %2 問）").arg(a.name).arg(a.answers);
    buttons << QStringLiteral("キャンセル");
    const int chosen = prompt_.choose(
        this, title,
        QStringLiteral("次の記録は、どのプレイヤーのものか決められなかったため、"
                       "別に残してあります。\n%1さんの記録にするものを選んでください。")
            .arg(name),
        buttons, int(buttons.size()) - 1);
    // The buttons follow the order of `apart` with cancel last. With two histories, 0 and 1 choose
    // one and 2 is cancel; a negative answer also ends it.
    if (chosen < 0 || chosen >= int(apart.size()))
        return;
    if (!prompt_.askYesNo(this, title,
                          QStringLiteral("%1の記録を%2さんの記録に引き継ぎますか？\n"
                                         "引き継いだ記録は元に戻せません。")
                              .arg(buttons[chosen], name)))
        return;
    // Reads everything again, so the counts include the added answers and the button hides once
    // nothing is left to attach. If attach returns false, the screen stays as it was.
    if (record_.attach(apart[size_t(chosen)].id, row_))
        showPlayer(row_);
}

void frmJakuten::closeEvent(QCloseEvent *event)
{
    // the screens are only hidden; 閉じる goes back to the grades
    event->ignore();
    // Goes through the button so that a running read is cancelled and closed() is sent, which
    // hiding the window alone would not do.
    cmdClose->click();
}

void frmJakuten::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        cmdClose->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

#pragma once

#include "common/edition.h"
#include "quest/document.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

struct mdlMain;
class RandomSource;

// kinds in the seed's catalogue, the default edition
constexpr int kQuestionCount = 46;

// The number of kinds in an edition's catalogue.
int questionCount(Edition edition);

// One posed question: what a catalogue entry produces from its draws.
struct Question
{
    qint16 number = 0;
    quint8 diff = 0;
    QString text;
    std::array<QString, 8> kstr{}; // rows 0-3 debit, 4-7 credit; "" = unused
    std::array<qint32, 8> kint{};
    QString note;
    // the current edition only: other names standard practice accepts for a row's account
    std::array<QStringList, 8> alt{};
    // the current edition only: the voucher or slip the question shows
    std::optional<Document> document;

    bool operator==(const Question &) const = default;
};

// Runs catalogue entry n (0 to 45), taking its draws from rnd in the catalogue's order.
Question makeQuestion(qint16 n, RandomSource &rnd);
// The same for entry n of an edition's catalogue (0 to questionCount - 1).
Question makeQuestion(Edition edition, qint16 n, RandomSource &rnd);

// The number to pose: Int(Rnd * count) in a normal practice, count the number of kinds of
// the run's edition (46 for the seed's); in review the lowest flagged index among the
// first reviewFlagCount flags (the seed's search stops at 100). A review call with no flag set
// draws as normal. Outside review the kinds of m.PoseFirst come first (Syutudai_Q takes each off as
// it poses it), then draws from m.PoseOnly when it is not empty. Once this practice has an
// answer, the current edition's draw leaves out the kind just posed (m.QuestNo).
qint16 pickQuestionNumber(const mdlMain &m, RandomSource &rnd);

// How many review flags a practice of the edition reads, from 0: the seed's search reads
// 0 to 100 (one flag past its 46 kinds, as it always did), the current edition's one flag
// per kind. Never more than mdlMain holds.
size_t reviewFlagCount(Edition edition);

// The caption of labDiff for a difficulty.
QString diffMark(quint8 diff);

// Where Syutudai_Q shows what it posed: the drill screen's txtQuest and labDiff.
class QuestView
{
public:
    virtual ~QuestView() = default;
    virtual void setQuestText(const QString &text) = 0;
    virtual void setDiffMark(const QString &mark) = 0;
    // The question's voucher or slip, shown as its paper beside the question's text; null
    // when the question has none. Views that show no papers ignore it.
    virtual void setQuestDocument(const Document *doc) { Q_UNUSED(doc); }
};

// Poses one question: picks the number, runs the entry, stores the expected entry,
// explanation and difficulty into m, writes the text and the mark into the view.
// Rows the entry does not use are left as the caller's clearing (Syokika_Q) put them.
// The catalogue is the one of m.CurEdition.
void Syutudai_Q(mdlMain &m, RandomSource &rnd, QuestView &view);

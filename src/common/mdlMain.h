#pragma once

#include "common/edition.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <vector>

// AnsState: the drill screen's main button. The numbers are fixed: tests and tools read
// them as 0, 2 and 1.
enum class AnswerState : quint8 {
    Answering = 0, // the button checks
    Revealed = 1,  // the button poses the next question
    Judged = 2,    // the reveal is pending; the button is disabled
};

// ReviewMode: 0 draws at random and counts, 1 replays the wrong answers and counts nothing.
enum class ReviewState : quint8 {
    Off = 0,
    On = 1,
};

struct PlayerInfo
{
    QString Name;
    QString LastDay;
};

// The player table: rows 0..10 (row 0 is no player), columns 0..11. The file codec,
// the selection screen and the grades screen take it alone.
struct PlayerTable
{
    quint8 PCount = 0;
    std::array<PlayerInfo, 11> PInfo{};
    qint32 PData[11][12] = {};
};

// A screen's title with the player whose record it shows, as the drill names them:
// "模擬試験　- ABC -"; the title alone for row 0 (nothing recorded).
inline QString titleWithPlayer(const QString &title, const PlayerTable &t, int row)
{
    if (row < 1 || row > t.PCount)
        return title;
    return title + QStringLiteral("　- ") + t.PInfo[size_t(row)].Name + QStringLiteral(" -");
}

// The review flags held: the seed's 101, and room for every kind of the current edition.
inline constexpr size_t kMissFlagCount = 512;

// The program's shared state: exactly one instance, created by main() and passed by
// reference to every screen. Widths and index ranges are exact; the player file and
// the scoring depend on them. Everything is zero or empty at start. The player table is
// its base, so its members keep their names (m.PCount, m.PData) beside the others.
struct mdlMain : PlayerTable
{
    // environment
    QString AppDir;
    qint16 FileBusy = 0; // -1 true, 0 false
    // the catalogue the run poses from and the player file it keeps; set once at start-up
    Edition CurEdition = Edition::Y2000;

    // current question
    qint16 QuestNo = 0;
    quint8 QuestDiff = 0;
    std::array<QString, 8> AnsKstr{};
    std::array<qint32, 8> AnsKint{};
    QString AnsNote;
    // the current edition's other standard names for each expected row; empty in the seed's
    std::array<QStringList, 8> AnsAlt{};

    // answer being typed
    std::array<qint32, 8> InKint{};
    quint8 CurRow = 0;
    qint16 CtrlDown = 0; // -1 true, 0 false
    AnswerState AnsState = AnswerState::Answering;

    // running practice
    quint8 CurPlayer = 0;
    ReviewState ReviewMode = ReviewState::Off;
    // one review flag per kind: the seed's review reads flags 0 to 100 as it always did, the
    // current edition's one flag for each of its kinds (quest/question.h: reviewFlagCount)
    std::array<quint8, kMissFlagCount> MissFlag{};
    std::array<qint32, 2> SessCount{};
    double SessRate = 0.0;
    quint8 SecCount = 0;
    qint32 MinCount = 0;

    // Which kinds a practice poses. PoseFirst is posed first, front to back, one each time
    // (the kinds due for review); after it, or with it empty, a normal draw takes from
    // PoseOnly when that is not empty (topic practice, an exam set's missed kinds), else
    // from the whole catalogue as always. Both empty in an ordinary practice.
    std::vector<qint16> PoseFirst;
    std::vector<qint16> PoseOnly;
    // Beside PoseFirst, the text each of its kinds was last posed with (empty where none is
    // known): a kind due for review never comes back with the very amounts of last time.
    std::vector<QString> PoseFirstBefore;
};

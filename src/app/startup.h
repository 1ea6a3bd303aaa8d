#pragma once

#include "app/dataPlace.h"
#include "app/onFirstUse.h"
#include "app/singleInstance.h"
#include "common/mdlMain.h"
#include "players/lastPlayer.h"
#include "players/playerFile.h"
#include "quest/kinds.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

struct Services;
class QWidget;
class frmBooks;
class frmExam;
class frmClosing;
class frmWholeExam;
class frmMain;
class frmHelp;
class frmMenu;
class frmPselect;
class frmResalt;
class frmSeiseki;
class frmJakuten;
class StudyRecord;
class QWidget;
enum class StudyMode : quint8;

// The whole program: the shared state and the six screens, which live until the end
// and are only shown and hidden; exactly one of them is visible at a time. The menu is
// made at start-up, every other screen the first time it is used.
class Tomeril : public QObject
{
    Q_OBJECT

public:
    explicit Tomeril(Services &s);
    ~Tomeril() override;

    enum class Start {
        Running,   // the menu is up
        OtherCopy, // this user's copy already runs on the file: nothing shown, exit 0
        Failed,    // the user was told why the program cannot run: exit 1
    };
    // The menu's Load step on the decided place. Unless Running, nothing was created,
    // read or written.
    Start open(const DataPlace &place);
    // The same on the edition's default file in dir (what tests use). False unless Running.
    bool load(const QString &dir, Edition edition = Edition::Y2000);

    // Where this run keeps its records.
    const DataPlace &place() const { return place_; }
    // False when no exit writes anything (the user was told at start).
    bool canSave() const { return canSave_; }

    // "仕訳開始": the practice counters reset, the first question posed while the drill
    // screen stays hidden, then the player selection.
    void startPractice();
    // "模擬試験": the player selection, then the exam set's screen.
    void startExam();

    // The desktop session ends: the same write as the exit, and the program keeps
    // running until the session manager ends it.
    void commitData();

    // The process was asked to end (a signal): the closing write without asking anyone;
    // the caller then ends the event loop. A write that cannot be made as usual leaves the
    // old file and puts the table beside it, with a line on the error output.
    void quitOnRequest();
    // Whether the program is ending that way; then nothing more is shown.
    bool quitting() const { return quitting_; }

    // Whether this run holds the lock on its player file: no other copy, of this user or
    // another, is running on it (what every other record beside the file may rely on).
    bool holdsLock() const { return guard_.excludesEveryone(); }

    // What start-up found in the player file (the closing write relies on it).
    const LoadOutcome &fileAtStart() const { return fileAtStart_; }

    // Whether the run keeps a study record beside the player file (the real program does;
    // set before open). It opens on first use and is given to the screens as
    // Services::record.
    bool keepHistory = false;
    // Whether the edition was asked for by name (a launcher's choice): the 2000 edition's
    // menu then names it too. Started plainly, the menu is the seed's own. Set before open.
    bool editionAsked = false;
    StudyRecord *history() const { return history_.get(); }
    // The weak-points screen; made when first asked for.
    frmJakuten *weakPoints();
    // The topics of a topic practice begun from the player selection; a dialog unless a
    // test sets it.
    std::function<std::vector<Topic>(QWidget *parent)> chooseTopics;
    // 今日の復習 or a practice of topics for player row `row`, begun from `from` (the
    // selection, whose practice is started already, or the weak-points screen).
    void startStudy(int row, StudyMode mode, QWidget *from);

    mdlMain m;
    std::unique_ptr<frmMenu> menu;
    OnFirstUse<frmMain> drill;
    OnFirstUse<frmHelp> help;
    OnFirstUse<frmPselect> pselect;
    OnFirstUse<frmSeiseki> seiseki;
    OnFirstUse<frmResalt> resalt;
    OnFirstUse<frmExam> exam;
    OnFirstUse<frmClosing> closingScreen; // 第3問, from the exam's start (current edition)
    // 第2問, offered on the exam's start in the current edition
    OnFirstUse<frmBooks> books;
    // 本試験: the three questions under one clock (current edition)
    OnFirstUse<frmWholeExam> wholeExam;

private:
    void makeScreensOnFirstUse();
    // What every screen but the menu gets as it is made: the menu's icon, hidden, a window
    // to a screen reader.
    void settleScreen(QWidget *w);
    void showMenu();
    // the player selection shown for a practice or an exam set: in the current edition on
    // the player chosen last time, the keys on 決定
    void showSelection();
    // the choice of the selection kept for the next run (the current edition)
    void rememberPlayer(int row);
    // the current edition offers a player's kinds due today before a normal practice;
    // true when the player took them (the drill is up)
    bool offerDueReview(int row);
    // the question text each kind was last posed with to the player of row (the record's)
    std::vector<QString> lastPosed(int row, const std::vector<qint16> &kinds);
    bool exitWrite();
    // the player is chosen for a practice or for an exam set
    void playerDecided(int row);
    // a practice of an exam set's missed kinds for the player of row
    void practiseMissed(const std::vector<qint16> &kinds, int row);
    void openWeakPoints(int row);

    Services &s_;
    SingleInstance guard_;
    LoadOutcome fileAtStart_;
    bool loaded_ = false;
    // in the closing write's last step, after which the program may end at once
    bool closing_ = false;
    bool quitting_ = false;
    bool examChoosing_ = false;   // the selection screen is up for an exam set
    bool examPractising_ = false; // PoseOnly holds an exam set's missed kinds
    DataPlace place_;
    bool canSave_ = true;
    std::unique_ptr<StudyRecord> history_;
    std::unique_ptr<frmJakuten> jakuten_;
    LastPlayer lastPlayer_;
};

// What main() runs: the program from its start to its end; the exit status.
int tomerilMain(int argc, char **argv);

#include "app/startup.h"

#include "app/commandLine.h"
#include "app/frmMenu.h"
#include "app/platformPaths.h"
#include "app/qtPrompt.h"
#include "app/qtTranslation.h"
#include "app/quitSignals.h"
#include "app/terminalText.h"
#include "books/frmBooks.h"
#include "closing/frmClosing.h"
#include "common/accessible.h"
#include "common/fonts.h"
#include "common/services.h"
#include "common/today.h"
#include "common/window.h"
#include "drill/frmMain.h"
#include "drill/frmResalt.h"
#include "exam/frmExam.h"
#include "exam/frmWholeExam.h"
#include "exam/wholeExam.h"
#include "exam/wholeExamParts.h"
#include "grades/frmSeiseki.h"
#include "help/frmHelp.h"
#include "players/dataFileIo.h"
#include "players/frmPselect.h"
#include "players/playerFile.h"
#include "players/playerTable.h"
#include "players/saveLoad.h"
#include "quest/question.h"
#include "quest/randomSource.h"
#include "record/frmJakuten.h"
#include "record/recordCarry.h"
#include "record/studyRecord.h"
#include "record/topicChoice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSessionManager>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

namespace {

// A message of the start-up, also on stderr for whoever started the program from a terminal.
void tellAtStart(Prompt &prompt, const QString &title, const QString &text)
{
    printToTerminal(QStringLiteral("tomeril: ") +
                        QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')) +
                        QLatin1Char('\n'),
                    true);
    prompt.showError(nullptr, title, text);
}

// The six screens are windows to a screen reader, which says their caption when one
// comes up; as plain widgets they would be nameless panes.
QAccessibleInterface *screenFactory(const QString &, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    if (w && w->isWindow() && w->objectName().startsWith(u"frm"))
        return new QAccessibleWidget(w, QAccessible::Window);
    return nullptr;
}

// The exam start's choices of 第2問: the whole question, and each form alone.
constexpr int kWholeBooks = 2;
constexpr int kBooksFormFirst = 21;
constexpr int kWholeExam = 4;

} // namespace

Tomeril::Tomeril(Services &s) : chooseTopics(chooseTopicsDialog), s_(s) {}

Tomeril::~Tomeril() = default;

bool Tomeril::load(const QString &dir, Edition edition)
{
    return open(dataPlaceIn(dir, edition)) == Start::Running;
}

Tomeril::Start Tomeril::open(const DataPlace &place)
{
    const QString title = QStringLiteral("プレイヤーデータ");
    if (place.status == DataPlace::Status::Fatal) {
        tellAtStart(*s_.prompt, title, place.message);
        return Start::Failed;
    }
    const SingleInstance::Outcome lock = guard_.acquire(place.file, place.folderWritable);
    switch (lock.result) {
    case SingleInstance::Result::OtherCopy:
        return Start::OtherCopy;
    case SingleInstance::Result::Blocked:
        tellAtStart(*s_.prompt, title, lock.message);
        return Start::Failed;
    case SingleInstance::Result::NoLock:
    case SingleInstance::Result::Held:
        break;
    }
    place_ = place;
    canSave_ = place.status == DataPlace::Status::Ok && lock.result == SingleInstance::Result::Held;
    m.AppDir = place.dir;
    // before the screens are made: the drill's completers and every title depend on it
    m.CurEdition = place.edition;
    m.FileBusy = 0;
    switch (installFontSubstitutions()) {
    case JapaneseFont::Substituted:
        break;
    case JapaneseFont::OtherOnly:
        tellAtStart(*s_.prompt, QStringLiteral("Tomeril"),
                    QStringLiteral("画面の書体（ＭＳ ゴシック、IPAゴシックなど）が見つかりません。"
                                   "ほかの日本語の書体で表示するため、文字の幅が変わり、"
                                   "欄に収まらないことがあります。"));
        break;
    case JapaneseFont::None:
        // in ASCII: without the font, Japanese would show as empty boxes here too
        tellAtStart(*s_.prompt, QStringLiteral("Tomeril"),
                    QStringLiteral("No Japanese font is installed: the screens would show empty "
                                   "boxes instead of letters.\nInstall one, for example the "
                                   "package fonts-ipafont-gothic (apt install "
                                   "fonts-ipafont-gothic)."));
        break;
    }
    // the screens' own font for everything they do not set themselves (dialogs, tooltips):
    // the system's default has no Japanese letters and would only be loaded to fall back
    QApplication::setFont(appFont(kGothic, 9));

    static const bool factoryInstalled = [] {
        QAccessible::installFactory(screenFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // the study record beside the player file, only where this copy holds the file: it
    // opens on first use, so start-up never waits for it
    if (keepHistory && canSave_) {
        history_ = std::make_unique<StudyRecord>(m, m.CurEdition, place.dir, s_.today);
        history_->setTell([this](const QString &title, const QString &text) {
            const auto tell = [this, title, text] {
                printToTerminal(QStringLiteral("tomeril: ") +
                                    QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')) +
                                    QLatin1Char('\n'),
                                true);
                // asked to end: nobody to read a dialog
                if (!quitting_)
                    s_.prompt->showError(nullptr, title, text);
            };
            // at the closing write the program may end before a deferred message runs
            if (closing_)
                tell();
            else
                // after the step that met the fault, never in the middle of it
                QTimer::singleShot(0, this, tell);
        });
        s_.record = history_.get();
    }
    menu = std::make_unique<frmMenu>(m);
    menu->centre();
    menu->setWindowTitle(editionTitle(menu->windowTitle(), m.CurEdition));
    if (editionAsked && m.CurEdition == Edition::Y2000)
        menu->showEditionName(QStringLiteral("2000年版（2000年2月の基準）"));
    makeScreensOnFirstUse();

    connect(menu.get(), &frmMenu::startPractice, this, &Tomeril::startPractice);
    connect(menu.get(), &frmMenu::startExam, this, &Tomeril::startExam);
    connect(menu.get(), &frmMenu::openHelp, this, [this] {
        help->Page_Num = 1;
        help->Page_R(1);
        help->show();
        centreOnScreen(help.get());
        menu->hide();
    });
    connect(menu.get(), &frmMenu::openGrades, this, [this] {
        menu->hide();
        seiseki->show();
        centreOnScreen(seiseki.get());
        seiseki->openingSteps();
        // the record opens while the grades are looked at, so that 弱点と復習 reads at once
        if (history_ && m.PCount > 0)
            history_->prepareToRead();
    });
    menu->onExit = [this] { return exitWrite(); };
    settleAccessible(menu.get(), QAccessible::Window);

    if (lock.result == SingleInstance::Result::NoLock)
        tellAtStart(*s_.prompt, title, lock.message);
    // the first run of an installed copy starts from the file beside the program
    if (!place.seed.isEmpty())
        m.AppDir = QFileInfo(place.seed).path();
    Save_Load(
        m, *s_.prompt, pselect.ifMade(),
        [this](const LoadOutcome &found) {
            fileAtStart_ = found;
            loaded_ = true;
            // the rows the record finds its players by, before anything is counted
            if (history_)
                history_->playersRead();
        },
        place.keepDir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                : place.keepDir,
        place.seed.isEmpty(), place.spareDir.isEmpty() ? privateTempFolder() : place.spareDir);
    m.AppDir = place.dir;
    if (m.CurEdition == Edition::Current)
        lastPlayer_ = readLastPlayer(lastPlayerFile(place.file));
    QString notice = place.message;
    // the study record beside a program whose folder can no longer be written goes where
    // the player file now goes, before the record is first opened there
    if (history_ && !place.formerDir.isEmpty()) {
        const QString from = QDir(place.formerDir).filePath(HistoryStore::fileName());
        const RecordCarry carried = carryRecord(from, history_->path());
        if (carried.result != RecordCarry::Result::Apart || !place.seed.isEmpty()) {
            const QString told = recordCarryText(carried, from, history_->path());
            if (!told.isEmpty())
                notice += (notice.isEmpty() ? QString() : QStringLiteral("\n\n")) + told;
        }
    }
    // after the reading, so that a request to end while it is shown keeps the table
    if (lock.result != SingleInstance::Result::NoLock && !notice.isEmpty() && !quitting_)
        tellAtStart(*s_.prompt, title, notice);
    // asked to end while start-up told of a file problem: no menu any more
    if (!quitting_)
        menu->show();
    return Start::Running;
}

void Tomeril::makeScreensOnFirstUse()
{
    // the drill names the edition in its own titles, which change as it runs
    drill.setMaker([this] {
        auto w = std::make_unique<frmMain>(m, s_);
        settleScreen(w.get());
        connect(w.get(), &frmMain::backToMenu, this, &Tomeril::showMenu);
        w->setResultDialog(resalt.get());
        return w;
    });
    help.setMaker([this] {
        auto w = std::make_unique<frmHelp>(m.CurEdition);
        w->setRecordsFile(place_.file);
        settleScreen(w.get());
        connect(w.get(), &frmHelp::backToMenu, this, &Tomeril::showMenu);
        return w;
    });
    pselect.setMaker([this] {
        auto w = std::make_unique<frmPselect>(m, s_);
        w->setWindowTitle(editionTitle(w->windowTitle(), m.CurEdition));
        // the list as the player file filled the table
        w->PdataList_R();
        settleScreen(w.get());
        connect(w.get(), &frmPselect::decided, this, &Tomeril::playerDecided);
        connect(w.get(), &frmPselect::backToMenu, this, &Tomeril::showMenu);
        if (history_) {
            connect(w.get(), &frmPselect::studyChosen, this, [this](int row, StudyMode mode) {
                rememberPlayer(row);
                startStudy(row, mode, pselect.get());
            });
        }
        return w;
    });
    seiseki.setMaker([this] {
        auto w = std::make_unique<frmSeiseki>(m);
        w->setWindowTitle(editionTitle(w->windowTitle(), m.CurEdition));
        settleScreen(w.get());
        connect(w.get(), &frmSeiseki::backToMenu, this, &Tomeril::showMenu);
        if (history_) {
            w->cmdJakuten->show();
            connect(w.get(), &frmSeiseki::weakPointsRequested, this, &Tomeril::openWeakPoints);
        }
        return w;
    });
    exam.setMaker([this] {
        auto w = std::make_unique<frmExam>(m, s_);
        settleScreen(w.get());
        connect(w.get(), &frmExam::backToMenu, this, &Tomeril::showMenu);
        connect(w.get(), &frmExam::practiseMissed, this, &Tomeril::practiseMissed);
        // 第2問 and 第3問 are today's exam: the seed's edition keeps its own start. In the
        // exam's order, the forms of 第2問 alone after them
        if (m.CurEdition == Edition::Current) {
            w->addPart(kWholeBooks, QStringLiteral("第2問"), books::questionIntro());
            w->addPart(3, QStringLiteral("第3問"),
                       QStringLiteral("決算整理前残高試算表と決算整理事項から、精算表・財務諸表・"
                                      "決算整理後残高試算表の\nいずれかを完成させます（３５点満点、"
                                      "目安は２５分）。\n様式と制限時間は次の画面で選びます。"));
            w->addPart(kWholeExam, QStringLiteral("本試験"),
                       QStringLiteral("第1問・第2問・第3問を、本番と同じひとつの制限時間（60分）で"
                                      "解きます。\n100点満点、70点以上で合格です。"
                                      "制限時間は次の画面で選びます。"));
            for (books::FormKind k : books::formKinds()) {
                w->addPart(kBooksFormFirst + int(k),
                           QStringLiteral("第2問（%1のみ）").arg(books::formName(k)),
                           books::formIntro(k));
            }
            connect(w.get(), &frmExam::partChosen, this, [this](int id, int row) {
                if (id == 3) {
                    closingScreen->begin(row);
                } else if (id == kWholeBooks) {
                    books->begin(row);
                } else if (id == kWholeExam) {
                    wholeExam->begin(row);
                } else if (id >= kBooksFormFirst &&
                           id < kBooksFormFirst + int(books::formKinds().size())) {
                    books->begin(row, books::FormKind(id - kBooksFormFirst));
                }
            });
        }
        return w;
    });
    closingScreen.setMaker([this] {
        auto w = std::make_unique<frmClosing>(m, s_);
        settleScreen(w.get());
        connect(w.get(), &frmClosing::backToMenu, this, &Tomeril::showMenu);
        connect(w.get(), &frmClosing::practiseMissed, this, &Tomeril::practiseMissed);
        return w;
    });
    wholeExam.setMaker([this] {
        auto w = std::make_unique<frmWholeExam>(m, s_);
        settleScreen(w.get());
        connect(w.get(), &frmWholeExam::backToMenu, this, &Tomeril::showMenu);
        connect(w.get(), &frmWholeExam::practiseMissed, this, &Tomeril::practiseMissed);
        frmWholeExam *screen = w.get();
        // 第2問's two forms never the pair of the player's exam before (of this run when
        // the record has none)
        w->setPart(2, [this, screen](int row) {
            QStringList last = screen->lastBooksForms();
            if (history_ && row > 0) {
                const std::vector<FinishedWholeExam> kept = history_->wholeExams(row);
                if (!kept.empty())
                    last = kept.back().booksForms;
            }
            const auto forms = whole::drawBooksForms(*s_.rnd, whole::booksFormsNamed(last));
            return booksPart(m, s_, {forms[0], forms[1]});
        });
        w->setPart(3, [this](int) { return closingPart(m, s_); });
        return w;
    });
    books.setMaker([this] {
        auto w = std::make_unique<frmBooks>(m, s_);
        settleScreen(w.get());
        connect(w.get(), &frmBooks::backToMenu, this, &Tomeril::showMenu);
        connect(w.get(), &frmBooks::practiseMissed, this, &Tomeril::practiseMissed);
        return w;
    });
    resalt.setMaker([this] {
        auto w = std::make_unique<frmResalt>();
        w->setWindowTitle(editionTitle(w->windowTitle(), m.CurEdition));
        settleScreen(w.get());
        connect(w.get(), &frmResalt::backToMenu, this, &Tomeril::showMenu);
        return w;
    });
}

void Tomeril::settleScreen(QWidget *w)
{
    w->setWindowIcon(menu->icon());
    w->hide();
    settleAccessible(w, QAccessible::Window);
}

void Tomeril::startPractice()
{
    examChoosing_ = false;
    drill->startPractice();
    centreOnScreen(drill.get());
    showSelection();
    menu->hide();
}

void Tomeril::startExam()
{
    examChoosing_ = true;
    showSelection();
    menu->hide();
}

void Tomeril::showSelection()
{
    pselect->show();
    centreOnScreen(pselect.get());
    // the seed's selection opens on 「-記録しない-」 as it always did
    if (m.CurEdition == Edition::Current)
        pselect->combPlist->setCurrentIndex(rememberedRow(m, lastPlayer_));
    pselect->activateWindow();
    pselect->cmdCom[2]->setFocus(Qt::OtherFocusReason);
}

void Tomeril::rememberPlayer(int row)
{
    if (m.CurEdition != Edition::Current)
        return;
    const LastPlayer chosen{row,
                            row >= 1 && row <= m.PCount ? m.PInfo[size_t(row)].Name : QString()};
    if (chosen == lastPlayer_)
        return;
    lastPlayer_ = chosen;
    // only a copy that saves its records keeps the choice; a choice not kept costs nothing
    if (canSave_)
        writeLastPlayer(lastPlayerFile(place_.file), chosen);
}

bool Tomeril::offerDueReview(int row)
{
    if (m.CurEdition != Edition::Current || !history_ || row < 1 || row > m.PCount)
        return false;
    const std::vector<qint16> due = history_->dueKinds(row);
    if (due.empty())
        return false;
    const int choice = s_.prompt->choose(
        pselect.get(), QStringLiteral("今日の復習"),
        QStringLiteral("今日の復習 %1問\n\n前に間違えた問題のうち、今日が復習の日になった問題"
                       "です。金額を変えて出題します。先に復習しますか？")
            .arg(due.size()),
        {QStringLiteral("今日の復習を始める"), QStringLiteral("通常の練習をする")}, 0);
    if (choice != 0)
        return false;
    m.PoseFirst = due;
    m.PoseFirstBefore = lastPosed(row, due);
    m.PoseOnly.clear();
    drill->beginStudy(row, StudyMode::SpacedReview);
    return true;
}

std::vector<QString> Tomeril::lastPosed(int row, const std::vector<qint16> &kinds)
{
    std::vector<QString> texts(kinds.size());
    if (!history_ || kinds.empty())
        return texts;
    const std::vector<HistoryStore::Answer> answers = history_->answers(row);
    for (size_t i = 0; i < kinds.size(); ++i) {
        for (auto a = answers.rbegin(); a != answers.rend(); ++a) {
            if (a->kind == kinds[i]) {
                texts[i] = a->question;
                break;
            }
        }
    }
    return texts;
}

void Tomeril::playerDecided(int row)
{
    rememberPlayer(row);
    // the record opens while the player reads the first question, not at the first answer
    if (history_ && row >= 1)
        history_->prepare(row);
    if (examChoosing_) {
        examChoosing_ = false;
        exam->begin(row);
        return;
    }
    if (offerDueReview(row))
        return;
    drill->beginDrill(row);
}

void Tomeril::practiseMissed(const std::vector<qint16> &kinds, int row)
{
    if (kinds.empty()) {
        showMenu();
        return;
    }
    // until the practice ends, a normal draw takes only these
    m.PoseOnly = kinds;
    examPractising_ = true;
    drill->startPractice();
    centreOnScreen(drill.get());
    drill->beginDrill(row);
}

frmJakuten *Tomeril::weakPoints()
{
    if (!jakuten_ && history_) {
        jakuten_ = std::make_unique<frmJakuten>(m, *history_, *s_.prompt);
        jakuten_->setWindowTitle(editionTitle(jakuten_->windowTitle(), m.CurEdition));
        settleScreen(jakuten_.get());
        connect(jakuten_.get(), &frmJakuten::closed, this, [this] {
            seiseki->show();
            centreOnScreen(seiseki.get());
            seiseki->activateWindow();
        });
        connect(jakuten_.get(), &frmJakuten::reviewRequested, this,
                [this](int row) { startStudy(row, StudyMode::SpacedReview, jakuten_.get()); });
        connect(jakuten_.get(), &frmJakuten::topicPracticeRequested, this,
                [this](int row) { startStudy(row, StudyMode::TopicPractice, jakuten_.get()); });
    }
    return jakuten_.get();
}

void Tomeril::openWeakPoints(int row)
{
    frmJakuten *w = weakPoints();
    if (!w)
        return;
    seiseki->hide();
    w->showPlayer(row);
    w->show();
    centreOnScreen(w);
    w->activateWindow();
}

void Tomeril::startStudy(int row, StudyMode mode, QWidget *from)
{
    if (!history_)
        return;
    const auto back = [this, from, row] {
        // the selection chose 「-記録しない-」 again as it hid; the player comes back with it
        if (from == pselect.ifMade())
            pselect->combPlist->setCurrentIndex(row);
        from->show();
        centreOnScreen(from);
        from->activateWindow();
    };
    std::vector<qint16> first;
    std::vector<qint16> only;
    if (mode == StudyMode::SpacedReview) {
        first = history_->dueKinds(row);
        const QString title = QStringLiteral("今日の復習");
        if (first.empty()) {
            if (!s_.prompt->askYesNo(from, title,
                                     QStringLiteral("今日復習する問題はありません。\n"
                                                    "通常の練習をしますか？"))) {
                back();
                return;
            }
            mode = StudyMode::Practice;
        } else if (!s_.prompt->askYesNo(from, title,
                                        QStringLiteral("今日復習する問題は %1 問です。\n"
                                                       "金額を変えて出題します。始めますか？")
                                            .arg(first.size()))) {
            back();
            return;
        }
    } else {
        std::vector<Topic> topics;
        if (from == jakuten_.get())
            topics = jakuten_->checkedTopics();
        if (topics.empty())
            topics = chooseTopics(from);
        if (topics.empty()) {
            back();
            return;
        }
        for (int n = 0; n < questionCount(m.CurEdition); ++n) {
            if (std::find(topics.begin(), topics.end(), kindInfo(m.CurEdition, qint16(n)).topic) !=
                topics.end())
                only.push_back(qint16(n));
        }
        if (only.empty()) {
            s_.prompt->showError(from, QStringLiteral("分野別練習"),
                                 QStringLiteral("選んだ分野の問題はありません。"));
            back();
            return;
        }
    }
    from->hide();
    // 仕訳開始 began the practice before its selection showed; 模擬試験's selection did not
    if (from != pselect.ifMade() || examChoosing_) {
        drill->startPractice();
        centreOnScreen(drill.get());
    }
    examChoosing_ = false;
    m.PoseFirst = first;
    m.PoseFirstBefore = lastPosed(row, first);
    m.PoseOnly = only;
    drill->beginStudy(row, mode);
}

void Tomeril::commitData()
{
    if (canSave_ && m.FileBusy == 0 && !quitting_ &&
        closingWrite(m, fileAtStart_, *s_.prompt, menu.get()) == ExitWrite::Saved) {
        guard_.followReplacedFile(place_.file); // the program runs on
        if (history_)
            history_->playersSaved();
    }
}

void Tomeril::quitOnRequest()
{
    if (quitting_)
        return;
    quitting_ = true;
    // before the file was read there is nothing of this run to keep
    if (loaded_ && canSave_) {
        const UnattendedWrite w = closingWriteUnattended(m, fileAtStart_);
        if (w.saved && history_) {
            closing_ = true;
            history_->playersSaved();
        }
        if (!w.saved) {
            std::fputs(qPrintable(w.note + QLatin1Char('\n')), stderr);
            std::fflush(stderr);
        }
    }
}

void Tomeril::showMenu()
{
    examChoosing_ = false;
    if (examPractising_) {
        examPractising_ = false;
        m.PoseOnly.clear();
    }
    menu->show();
    // the keys go to the menu again, as they went to the screen that was left
    menu->activateWindow();
}

bool Tomeril::exitWrite()
{
    if (quitting_ || !canSave_)
        return true;
    switch (closingWrite(m, fileAtStart_, *s_.prompt, menu.get())) {
    case ExitWrite::Saved:
        if (history_) {
            closing_ = true;
            history_->playersSaved();
            closing_ = false;
        }
        return true;
    case ExitWrite::QuitWithoutSaving:
        return true;
    case ExitWrite::StayInProgram:
        break;
    }
    return false;
}

int tomerilMain(int argc, char **argv)
{
    // seeded once, before anything else runs
    Mt19937Random rnd(std::uint64_t(QDateTime::currentMSecsSinceEpoch()) ^
                      std::uint64_t(QCoreApplication::applicationPid()) << 32);
    setApplicationIdentity();
    // --help and --version need no display: read before the application object exists
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    const CommandLine early = parseCommandLine(raw);
    switch (early.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        printToTerminal(early.text, false);
        return 0;
    case CommandLine::Action::Error:
        printToTerminal(early.text + QLatin1Char('\n'), true);
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    // the folder by the bytes it was given, which text may not hold whole
    QByteArray rawDataDir;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--data-dir" && i + 1 < argc)
            rawDataDir = argv[++i];
        else if (a.startsWith("--data-dir="))
            rawDataDir = a.mid(11);
    }

    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // again, as the system spells the arguments (Windows), without Qt's own options
    CommandLine options = parseCommandLine(QCoreApplication::arguments());
    if (!options.dataDir.isEmpty())
        options.dataDir = platformPaths::folderFromArgument(options.dataDir, rawDataDir);
    installQtTranslation(QCoreApplication::applicationDirPath());
    QtPrompt prompt;
    Services services{&rnd, &prompt, systemToday};
    Tomeril program(services);
    program.keepHistory = true;
    program.editionAsked = options.editionGiven;
    // watched from the start, so that no request is lost; handled once the loop runs
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &program, [&program] {
        program.quitOnRequest();
        // every event loop ends, also that of a dialog waiting for an answer
        QCoreApplication::exit(0);
    });
    if (!quitSignals.install())
        std::fputs("tomeril: the handlers for SIGTERM, SIGHUP and SIGINT could not be "
                   "installed\n",
                   stderr);
    switch (
        program.open(decideDataPlace(systemDataPlaceInputs(options.dataDir, options.edition)))) {
    case Tomeril::Start::Running:
        break;
    case Tomeril::Start::OtherCopy:
        return 0;
    case Tomeril::Start::Failed:
        return 1;
    }
    if (program.quitting())
        return 0;

    // logging out must not lose the records
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &program,
                     [&program](QSessionManager &) { program.commitData(); });
    return app.exec();
}

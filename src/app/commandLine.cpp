/*
 * Turns the argument list into one CommandLine value without printing or exiting, so the caller
 * acts on the result. The parser is given the program's four options plus the ones Qt handles,
 * then checks run in a fixed order: syntax, stray arguments, help, version, and last the values of
 * the folder and edition options. The first check that applies decides the outcome, and each error
 * goes through one helper that builds the single line for stderr.
 */
#include "app/commandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>

namespace {

// Options QGuiApplication and QApplication take themselves; they reach this parser
// before the application object removes them.
const char *const kQtValueOptions[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "qwindowicon",
    "qwindowtitle",
    "session",
    "style",
    "stylesheet",
    "display",
    "geometry",
    "title",
    "name",
    "qmljsdebugger",
    "visual",
    "cmap",
    "im",
    "inputstyle",
};
// These take no value. Listed among the value options, one of them would swallow the argument
// after it.
const char *const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

QString helpText()
{
    return QStringLiteral(
        "使い方: tomeril [オプション]\n"
        "日商簿記3級の仕訳を練習するプログラムです。\n"
        "\n"
        "オプション:\n"
        "  -h, --help              この説明を表示して終了します。\n"
        "  -v, --version           バージョンを表示して終了します。\n"
        "  --data-dir <フォルダー>  プレイヤーデータ（pdata.yen）を置くフォルダーを指定します。\n"
        "  --edition <2000|current>\n"
        "                          出題する問題集を選びます。2000 は 2000年2月の基準（既定）、\n"
        "                          current は現行の出題範囲です。問題集ごとに別のファイル\n"
        "                          （pdata.yen、pdata-current.yen）に記録します。\n"
        "\n"
        "プレイヤーデータの場所:\n"
        "  --data-dir がなければ、プログラムのフォルダーに書き込めるときはそのフォルダー、\n"
        "  書き込めないときは利用者ごとのデータフォルダー（~/.local/share/Tomeril）です。\n");
}

CommandLine failure(const QString &line)
{
    CommandLine c;
    c.action = CommandLine::Action::Error;
    c.text = QStringLiteral("tomeril: %1（tomeril --help で使い方を表示します）").arg(line);
    return c;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    // Options must all be registered before parse(), since an unregistered name counts as an
    // error.
    QCommandLineParser parser;
    // Qt's own options are single-dash words (-platform, -session)
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QString(),
                                     QStringLiteral("folder"));
    const QCommandLineOption edition(QStringLiteral("edition"), QString(),
                                     QStringLiteral("edition"));
    parser.addOptions({help, version, dataDir, edition});
    for (const char *name : kQtValueOptions)
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char *name : kQtFlagOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    // parse() only reports errors, whereas process() would print and end the program itself.
    // Syntax is checked before help, so "--help --bogus" is an error.
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            // Single-dash words count as long options, so "-foo" is reported as "--foo", while
            // "-x" keeps its one dash.
            const QString name = parser.unknownOptionNames().constFirst();
            return failure(
                QStringLiteral("%1 というオプションはありません")
                    .arg(name.size() == 1 ? QLatin1Char('-') + name : QStringLiteral("--") + name));
        }
        // the only other failure is an option without its value
        return failure(QStringLiteral("オプションに値がありません（%1）").arg(parser.errorText()));
    }
    if (!parser.positionalArguments().isEmpty())
        return failure(QStringLiteral("余分な引数があります: %1")
                           .arg(parser.positionalArguments().constFirst()));

    CommandLine c;
    // Help wins over version, and both return before option values are checked: "--help --edition
    // 1999" still shows the help.
    if (parser.isSet(help)) {
        c.action = CommandLine::Action::Help;
        c.text = helpText();
        return c;
    }
    if (parser.isSet(version)) {
        c.action = CommandLine::Action::Version;
        c.text = QStringLiteral("Tomeril %1\n").arg(QStringLiteral(TOMERIL_VERSION));
        return c;
    }
    if (parser.isSet(dataDir)) {
        c.dataDir = parser.value(dataDir);
        // "--data-dir=" parses with an empty value. Passed on, it would look like an absent option
        // and the records would silently go to the default place.
        if (c.dataDir.isEmpty())
            return failure(QStringLiteral("--data-dir のフォルダー名が空です"));
    }
    if (parser.isSet(edition)) {
        const QString e = parser.value(edition);
        // Set for an explicit "2000" too, which the edition field alone can't tell from the
        // default.
        c.editionGiven = true;
        if (e == QLatin1String("2000"))
            c.edition = Edition::Y2000;
        else if (e == QLatin1String("current"))
            c.edition = Edition::Current;
        else
            return failure(
                QStringLiteral("--edition は 2000 か current です（%1 は使えません）").arg(e));
    }
    return c;
}

void setApplicationIdentity()
{
    // No organization name is set, so Qt's per-user data path ends in this name alone, as the help
    // text shows (~/.local/share/Tomeril).
    QCoreApplication::setApplicationName(QStringLiteral("Tomeril"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TOMERIL_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kAppId));
}

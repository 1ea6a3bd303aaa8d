/*
 * Picks the folder for the player file and works out whether this run can save there, probing the
 * disk instead of trusting permission bits. The inputs are gathered first, then decideFolder takes
 * the named folder, the program's folder or the per-user folder, in that order of preference. Each
 * candidate it accepts passes through settle, which sets the final status. A file or named folder
 * whose presence can't be determined ends in Fatal, never in a fallback to another place.
 */
#include "app/dataPlace.h"

#include "app/platformPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

using platformPaths::Presence;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Only a file made there proves a folder writable (Windows ACLs, read-only mounts).
bool canCreateIn(const QString &dir)
{
    // The probe gets a unique name, so it can't overwrite a file, and QTemporaryFile deletes it
    // when this function returns.
    QTemporaryFile probe(dir + QStringLiteral("/.tomeril-XXXXXX"));
    return probe.open();
}

DataPlace fatal(DataPlace p, const QString &message)
{
    p.status = DataPlace::Status::Fatal;
    p.message = message;
    return p;
}

// The chosen folder exists: check the file and whether anything can be saved.
DataPlace settle(DataPlace p, const QString &shownDir)
{
    QString why;
    const Presence file = platformPaths::presence(p.file, &why);
    // Unknown is kept apart from Missing: taking an unreachable file for an absent one would start
    // the run without the player's existing records.
    if (file == Presence::Unknown)
        return fatal(p, QStringLiteral("プレイヤーデータのファイル\n%1\nを確かめられませんでした"
                                       "（%2）。\nほかの場所には保存しません。終了します。")
                            .arg(shown(p.file), why));
    // Stays false in the rewrite-in-place case below, although the status there is Ok, so the two
    // fields must be read together.
    p.folderWritable = canCreateIn(p.dir);
    if (p.folderWritable)
        return p;
    // a writable file in a locked folder can still be rewritten in place
    if (file == Presence::Present && platformPaths::canWriteFile(p.file))
        return p;
    // With nothing to read and nowhere to write, the run has no use. A seed still gives it a table
    // to start from, so that case goes on as CannotSave.
    if (file == Presence::Missing && p.seed.isEmpty())
        return fatal(p, QStringLiteral("記録を置くフォルダー\n%1\nに書き込めず、"
                                       "プレイヤーデータもありません。終了します。")
                            .arg(shownDir));
    p.status = DataPlace::Status::CannotSave;
    p.message = QStringLiteral("記録を置くフォルダー\n%1\nに書き込めません。\n"
                               "プレイヤーデータを読んで始めますが、終了しても保存しません。")
                    .arg(shownDir);
    return p;
}

} // namespace

DataPlace dataPlaceIn(const QString &dir, Edition edition)
{
    DataPlace p;
    p.edition = edition;
    p.dir = dir;
    p.file = dir + QLatin1Char('/') + playerFileName(edition);
    return p;
}

namespace {

DataPlace decideFolder(const DataPlaceInputs &in)
{
    if (!in.dataDirOption.isEmpty()) {
        // A relative name is resolved against the current directory once, here: "../rec" given in
        // /home/a becomes /home/rec.
        const QString dir = QDir::cleanPath(QDir(in.dataDirOption).absolutePath());
        DataPlace p = dataPlaceIn(dir, in.edition);
        QString why;
        const Presence there = platformPaths::presence(dir, &why);
        if (there == Presence::Unknown)
            return fatal(p, QStringLiteral("--data-dir のフォルダー\n%1\nを確かめられませんでした"
                                           "（%2）。\nほかの場所には保存しません。終了します。")
                                .arg(shown(dir), why));
        if (there == Presence::Missing)
            return fatal(p,
                         QStringLiteral("--data-dir のフォルダー\n%1\nがありません。終了します。")
                             .arg(shown(dir)));
        // Presence alone doesn't tell a folder from a file of that name.
        if (!QFileInfo(dir).isDir())
            return fatal(p, QStringLiteral("--data-dir の\n%1\nはフォルダーではありません。"
                                           "終了します。")
                                .arg(shown(dir)));
        return settle(p, shown(dir));
    }

    if (in.programDir.isEmpty())
        return fatal(dataPlaceIn(QString(), in.edition),
                     QStringLiteral("プログラムのフォルダーがわかりません（%1）。\n"
                                    "ほかの場所には保存しません。終了します。\n"
                                    "記録の場所は --data-dir で指定できます。")
                         .arg(in.programDirError));
    const QString programShown =
        in.programDirShown.isEmpty() ? shown(in.programDir) : in.programDirShown;
    DataPlace portable = dataPlaceIn(in.programDir, in.edition);
    // a file there that can be written is kept there too, rewritten in place
    if (!in.installed && (canCreateIn(in.programDir) || platformPaths::canWriteFile(portable.file)))
        return settle(portable, programShown);

    // an installed copy: the user's own folder
    DataPlace p = dataPlaceIn(in.userDataDir, in.edition);
    // Set for installed copies as well as for locked program folders, whether or not an old player
    // file is found there.
    p.formerDir = in.programDir;
    // The empty check comes first because an empty folder would turn the file path into
    // "/pdata.yen", at the root. mkpath also succeeds when the folder already exists.
    if (in.userDataDir.isEmpty() || !QDir().mkpath(in.userDataDir))
        return fatal(p, QStringLiteral("記録を置くフォルダー\n%1\nを作れませんでした。終了します。")
                            .arg(shown(in.userDataDir)));
    QString why;
    const Presence own = platformPaths::presence(p.file, &why);
    // The program folder's file matters only until the user has one of their own; after that it is
    // never used as a seed. An Unknown result here falls through to settle, which checks again and
    // returns Fatal.
    if (own == Presence::Missing) {
        const Presence old = platformPaths::presence(portable.file, &why);
        if (old == Presence::Unknown)
            return fatal(
                p, QStringLiteral("プレイヤーデータのファイル\n%1\nを確かめられませんでした"
                                  "（%2）。\nほかの場所には保存しません。終了します。")
                       .arg(programShown + QDir::separator() + playerFileName(in.edition), why));
        if (old == Presence::Present) {
            // Only the path is recorded. p.file still names the per-user file, so the old one is a
            // source for reading and not a target.
            p.seed = portable.file;
            const QString why =
                in.installed ? QStringLiteral("プログラムはインストールされたものなので、")
                             : QStringLiteral("プログラムのフォルダー\n%1\nには書き込めないため、")
                                   .arg(programShown);
            p.message = QStringLiteral("%1これからの記録は\n%2\nに保存します。\n"
                                       "今回は %3 の %4 を読んで始めます。")
                            .arg(why, shown(p.file), programShown, playerFileName(in.edition));
        }
    }
    const QString notice = p.message;
    // If saving turns out to be impossible, settle's message replaces the notice, which would
    // otherwise promise that records go to the new file.
    p = settle(p, shown(in.userDataDir));
    if (p.status == DataPlace::Status::Ok)
        p.message = notice;
    return p;
}

} // namespace

DataPlace decideDataPlace(const DataPlaceInputs &in)
{
    DataPlace p = decideFolder(in);
    // Filled in for every outcome, --data-dir included, since a file rewritten in place may lie in
    // any of the folders.
    p.keepDir = in.userDataDir;
    return p;
}

DataPlaceInputs systemDataPlaceInputs(const QString &dataDirOption, Edition edition)
{
    DataPlaceInputs in;
    in.dataDirOption = dataDirOption;
    in.edition = edition;
    // A named folder makes decideFolder return before it looks at the program's folder, so a
    // failed lookup there can't block the run.
    if (dataDirOption.isEmpty()) {
        in.programDir = platformPaths::programDir(&in.programDirShown, &in.programDirError);
        in.installed =
            !in.programDir.isEmpty() &&
            QFileInfo::exists(in.programDir + QLatin1Char('/') + QLatin1String(kInstalledMark));
    }
    // Depends on the application name, so setApplicationIdentity must have run before this.
    in.userDataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return in;
}

/*
 * Loads the player table at start-up and writes it back at exit, asking before it overwrites
 * content the program has not read. loadPlayerFile fills the table and a LoadOutcome that records
 * what the file held, and offerKeptTables can then replace the table with one an earlier run had
 * to keep elsewhere. At exit closingWrite, or closingWriteUnattended where nobody can be asked,
 * checks the file against that record with unreadContent and saves through savePlayerFile. When
 * saving fails, the table goes to a kept file instead. finishInterruptedRewrite repairs a file
 * whose in-place rewrite was cut short.
 */
#include "players/playerFile.h"

#include "common/prompt.h"
#include "players/dataFileIo.h"
#include "players/pdataCodec.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

const QString kTitle = QStringLiteral("プレイヤーデータ");
constexpr int kMaxCopies = 100;

// The first name carries no number: pdata.yen.bak, then pdata.yen.bak2, up to pdata.yen.bak100.
QString numbered(const QString &path, const QString &suffix, int n)
{
    return path + suffix + (n == 1 ? QString() : QString::number(n));
}

QString copyName(const QString &path, int n)
{
    return numbered(path, QStringLiteral(".bak"), n);
}

// Nothing there, not even a link that leads nowhere (writing through one would land
// somewhere else).
bool nameIsFree(const QString &name)
{
    return readRegularFile(name).status == FileRead::Status::Missing &&
           !QFileInfo(name).isSymLink();
}

// A file too large to read is moved aside whole rather than copied.
QString moveAside(const QString &path, QString *error)
{
    // Takes the first free name. A move that fails there ends the search with its reason in
    // *error, and an empty result means the file is still in its old place.
    for (int n = 1; n <= kMaxCopies; ++n) {
        QString name = copyName(path, n);
        if (!nameIsFree(name))
            continue;
        const QString why = moveFile(path, name);
        if (why.isEmpty())
            return name;
        *error = why;
        return QString();
    }
    *error = QStringLiteral("控えのファイル名が残っていません");
    return QString();
}

// A path as the system writes it (backslashes on Windows).
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString cannotOpenMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("プレイヤーデータのファイル\n%1\nを開けませんでした（%2）。\n"
                          "プレイヤーの登録がない状態で始めます。\n"
                          "終了するときは、このファイルを置き換える前に確認します。")
        .arg(shown(path), reason);
}

} // namespace

QString playerFilePath(const mdlMain &m)
{
    return m.AppDir + QLatin1Char('/') + playerFileName(m.CurEdition);
}

QString keepUnreadableCopy(const QString &path, const QByteArray &bytes, QString *error)
{
    for (int n = 1; n <= kMaxCopies; ++n) {
        QString name = copyName(path, n);
        const FileRead there = readRegularFile(name);
        // A copy with the same bytes is reused, so starting again and again with the same
        // unreadable file does not use up the names.
        if (there.status == FileRead::Status::Ok && there.bytes == bytes)
            return name;
        if (!nameIsFree(name))
            continue;
        // A failed write at a free name is not tried again under the next number, since the folder
        // or disk would be the same.
        const FileWrite w = replaceFile(name, bytes);
        if (w.status == FileWrite::Status::Done)
            return name;
        if (error)
            *error = w.reason;
        return QString();
    }
    if (error)
        *error = QStringLiteral("控えのファイル名が残っていません");
    return QString();
}

LoadOutcome loadPlayerFile(mdlMain &m)
{
    // Marks the file as busy while it is loaded. closingWrite and closingWriteUnattended do
    // nothing unless this is 0, so each return below has to reset it.
    m.FileBusy = -1;
    // Assigning through the base type empties the table alone and leaves the other members of m,
    // such as AppDir, as they are. The paths that fail below rely on this for their empty table.
    PlayerTable &table = m;
    table = PlayerTable{};
    LoadOutcome out;
    const QString path = playerFilePath(m);
    const FileRead file = readRegularFile(path);

    switch (file.status) {
    case FileRead::Status::Missing:
        out.kind = LoadOutcome::Kind::Missing;
        m.FileBusy = 0;
        return out;
    case FileRead::Status::NotRegular:
    case FileRead::Status::Failed:
        out.kind = LoadOutcome::Kind::CannotOpen;
        // a link the user put there is followed, and what it leads to checked, at the end
        out.viaLink = QFileInfo(path).isSymLink();
        // No bytes or identity are recorded on this path, so a readable file found here at exit
        // counts as content that was not read.
        out.reason = file.reason;
        out.message = cannotOpenMessage(path, out.reason);
        m.FileBusy = 0;
        return out;
    case FileRead::Status::TooLarge: {
        out.kind = LoadOutcome::Kind::Unreadable;
        out.reason = QStringLiteral("プレイヤーデータのファイルとしては大きすぎます（%1 KB超）。")
                         .arg(kMaxPlayerFileSize / 1024);
        QString moveError;
        // Once the file is moved, its old name is free and the closing write has nothing to ask
        // about. If the move fails, unreadContent finds the large file still there and the user is
        // asked.
        out.keptCopy = moveAside(path, &moveError);
        QString text =
            QStringLiteral("プレイヤーデータのファイル\n%1\nを読み込めませんでした。\n%2\n\n")
                .arg(shown(path), out.reason);
        if (!out.keptCopy.isEmpty())
            text += QStringLiteral("このファイルは\n%1\nに移しました。\n").arg(shown(out.keptCopy));
        else
            text += QStringLiteral("このファイルを控えに移せませんでした（%1）。\n"
                                   "終了するときは、このファイルを置き換える前に確認します。\n")
                        .arg(moveError);
        out.message = text + QStringLiteral("プレイヤーの登録がない状態で始めます。");
        m.FileBusy = 0;
        return out;
    }
    case FileRead::Status::Ok:
        break;
    }

    // Recorded before decoding, so that unreadContent can recognise this very file at exit even if
    // it turns out to be unreadable.
    out.bytes = file.bytes;
    out.id = file.id;
    out.viaLink = file.viaLink;
    const DecodedPlayers d = decodePlayers(file.bytes);
    if (d.ok) {
        table = d.table;
        out.kind = LoadOutcome::Kind::Read;
        out.extraLine = d.extraLine;
        if (d.extraLine) {
            // the closing write drops those lines: the whole file is kept first
            QString copyError;
            out.keptCopy = keepUnreadableCopy(path, file.bytes, &copyError);
            QString text =
                QStringLiteral(
                    "プレイヤーデータのファイル\n%1\nの%2行目から先は、"
                    "最後のプレイヤーの後の余分な行なので読み込みませんでした。\n"
                    "プレイヤーは読み込みました。次に保存すると余分な行はなくなります。\n\n")
                    .arg(shown(path), QString::number(d.extraLine));
            if (!out.keptCopy.isEmpty())
                text += QStringLiteral("元のファイルは\n%1\nとして残しました。")
                            .arg(shown(out.keptCopy));
            else
                text += QStringLiteral("元のファイルの控えを作れませんでした（%1）。\n"
                                       "終了するときは、このファイルを置き換える前に確認します。")
                            .arg(copyError);
            out.message = text;
        }
        m.FileBusy = 0;
        return out;
    }

    // The decoded table is not copied here, so the one emptied at the top stays in use.
    out.kind = LoadOutcome::Kind::Unreadable;
    out.line = d.line;
    out.reason = d.error;
    QString copyError;
    out.keptCopy = keepUnreadableCopy(path, file.bytes, &copyError);
    QString text = QStringLiteral("プレイヤーデータのファイル\n%1\nを読み込めませんでした。\n"
                                  "%2行目：%3\n\n")
                       .arg(shown(path), QString::number(d.line), d.error);
    if (!out.keptCopy.isEmpty())
        text += QStringLiteral("このファイルは\n%1\nとして残しました。\n").arg(shown(out.keptCopy));
    else
        text += QStringLiteral("このファイルの控えを作れませんでした（%1）。\n"
                               "終了するときは、このファイルを置き換える前に確認します。\n")
                    .arg(copyError);
    text += QStringLiteral("プレイヤーの登録がない状態で始めます。");
    out.message = text;
    m.FileBusy = 0;
    return out;
}

// An empty result means that overwriting loses nothing the user has to be asked about; otherwise
// the result is the reason to show. The checks go from the file's present state to its identity,
// then its bytes, and last to whether content that was not loaded still has a copy.
QString unreadContent(const QString &path, const LoadOutcome &atStart)
{
    const FileRead now = readRegularFile(path);
    switch (now.status) {
    case FileRead::Status::Missing:
    case FileRead::Status::NotRegular: // never replaced: the write itself refuses
        return QString();
    case FileRead::Status::Failed:
        // nothing that can be seen there (a name too long, a folder that cannot be
        // entered): the write fails for the same reason and says so
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return QString();
        return QStringLiteral("今は読めないので、内容を確かめられません（%1）").arg(now.reason);
    case FileRead::Status::TooLarge:
        return QStringLiteral("読み込んでいない大きなファイルです");
    case FileRead::Status::Ok:
        break;
    }
    // Skipped when start-up could not tell the file's identity; the comparison of bytes below then
    // decides alone.
    if (atStart.id.known) {
        // the same bytes in another file, or a link put in the file's place, are not
        // what start-up read
        if (now.viaLink && !atStart.viaLink)
            return QStringLiteral("起動した後でシンボリックリンクに置き換えられています"
                                  "（リンク先：%1）")
                .arg(QDir::toNativeSeparators(QFileInfo(path).symLinkTarget()));
        if (!(now.id == atStart.id))
            return QStringLiteral("起動した後で別のファイルに置き換えられています");
    }
    // The kind is tested as well as the bytes: after a start with no file the recorded bytes are
    // empty, and an empty file that appeared since would otherwise pass as already seen.
    const bool seenAtStart = (atStart.kind == LoadOutcome::Kind::Read ||
                              atStart.kind == LoadOutcome::Kind::Unreadable) &&
                             now.bytes == atStart.bytes;
    if (!seenAtStart) {
        switch (atStart.kind) {
        case LoadOutcome::Kind::Missing:
            return QStringLiteral("起動したときにはなかったファイルです");
        case LoadOutcome::Kind::CannotOpen:
            return QStringLiteral("起動したときには開けなかったファイルです");
        default:
            return QStringLiteral("起動した後で書き換えられています");
        }
    }
    // Everything in the file went into the table, so replacing it drops nothing.
    if (atStart.kind == LoadOutcome::Kind::Read && atStart.extraLine == 0)
        return QString();
    // the file's content lives on only in the copy start-up made
    if (!atStart.keptCopy.isEmpty()) {
        // The copy is read again because it may have been deleted or changed during the run. It
        // counts only if it still equals what start-up read.
        const FileRead copy = readRegularFile(atStart.keptCopy);
        if (copy.status == FileRead::Status::Ok && copy.bytes == atStart.bytes)
            return QString();
    }
    if (atStart.kind == LoadOutcome::Kind::Read)
        return QStringLiteral("最後のプレイヤーの後に読み込んでいない行があり、控えもありません");
    return QStringLiteral("読み込めなかったファイルで、控えもありません");
}

namespace {

// The name a copy kept in another folder carries of the file it belongs to: a key of
// its real path, then its name.
QString keyedName(const QString &path)
{
    const QFileInfo info(path);
    // A link and its target give the same key through the canonical path. That path is empty while
    // the file does not exist, and the absolute path stands in for it.
    const QString real =
        info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    // Sixteen hex digits of the hash keep files of the same name apart: pdata.yen in two data
    // folders gets two different names in one keep folder.
    const QByteArray hash =
        QCryptographicHash::hash(real.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("%1-%2").arg(QLatin1String(hash), info.fileName());
}

// Tries the folders a table goes to when the data folder cannot hold it, in order, each
// made only once it is tried: put(folder) keeps the table there and says where, or ""
// to go on. "" when no folder took it; *why then says the last reason a folder could not
// be had, and *tried whether any could.
QString inKeepFolders(const LoadOutcome &known, const std::function<QString(const QString &)> &put,
                      QString *why, bool *tried = nullptr)
{
    QStringList folders{known.keepFolder};
    if (known.spareFolder != known.keepFolder)
        folders << known.spareFolder;
    for (const QString &folder : std::as_const(folders)) {
        if (folder.isEmpty())
            continue;
        // Compared by value, so a folder that serves as both gets the stricter check, which
        // refuses links. The ordinary keep folder may be a link.
        if (folder == known.spareFolder) {
            const QString refused = makePrivateFolder(folder);
            if (!refused.isEmpty()) {
                *why = QStringLiteral("%1（%2）").arg(QDir::toNativeSeparators(folder), refused);
                continue;
            }
        } else if (!QDir().mkpath(folder)) {
            *why = QStringLiteral("フォルダー\n%1\nを作れません")
                       .arg(QDir::toNativeSeparators(folder));
            continue;
        }
        // Set before the write is attempted, so the caller can tell that no folder was to be had
        // from a folder in which writing failed.
        if (tried)
            *tried = true;
        QString kept = put(folder);
        if (!kept.isEmpty())
            return kept;
    }
    return QString();
}

} // namespace

// The name has no running number, so the next start can work it out from the path alone and find
// the copy.
QString rewriteCopyPath(const QString &keepFolder, const QString &path)
{
    return keepFolder + QStringLiteral("/rewrite-") + keyedName(path);
}

// The number goes at the end after a dot, and n = 1 has none: unsaved-<key>-pdata.yen, then
// unsaved-<key>-pdata.yen.2.
QString unsavedCopyPath(const QString &folder, const QString &path, int n)
{
    const QString first = folder + QStringLiteral("/unsaved-") + keyedName(path);
    return n == 1 ? first : first + QStringLiteral(".%1").arg(n);
}

// Tries beside the player file first, then the keep folder, then the spare folder. Returns the
// path that took the table, or an empty string with the last reason in *why.
QString keepUnsavedTable(const QString &path, const QByteArray &bytes, const LoadOutcome &known,
                         QString *why)
{
    // one try in each folder, at its first free name
    const auto tryIn = [&](const std::function<QString(int)> &name) {
        for (int n = 1; n <= kMaxCopies; ++n) {
            QString candidate = name(n);
            if (!nameIsFree(candidate))
                continue;
            const FileWrite w = replaceFile(candidate, bytes);
            if (w.status == FileWrite::Status::Done)
                return candidate;
            *why = w.reason;
            return QString();
        }
        *why = QStringLiteral("控えのファイル名が残っていません");
        return QString();
    };
    QString kept = tryIn([&](int n) { return numbered(path, QStringLiteral(".unsaved"), n); });
    if (!kept.isEmpty())
        return kept;
    return inKeepFolders(
        known,
        [&](const QString &folder) {
            return tryIn([&](int n) { return unsavedCopyPath(folder, path, n); });
        },
        why);
}

// Replaces the file as a whole if it can, and otherwise rewrites it in place behind a full copy.
// An empty reason in the result means saved. The damaged flag means the file is broken and the
// table is in the copy named beside it.
SaveOutcome savePlayerFile(const QString &path, const QByteArray &bytes, const LoadOutcome &known)
{
    // a link is followed only where start-up found one; one that appeared is replaced
    const FileWrite w = replaceFile(path, bytes, known.viaLink);
    if (w.status == FileWrite::Status::Done)
        return {};
    // a file that can be written in a folder that cannot: rewritten where it is, once
    // the table is kept whole where the program may write
    if (w.status != FileWrite::Status::NoRoomBeside ||
        readRegularFile(path).status != FileRead::Status::Ok)
        return {w.reason, false, {}};
    // the copy in the user's data folder, failing that (a home that cannot be written, a
    // full disk) in the private temporary one
    QString folderWhy;
    bool tried = false;
    QString copy;
    FileWrite kept;
    // copy and kept describe the last folder tried: if the keep folder fails and the spare one
    // works, both speak of the spare one. If both fail, they supply the path and reason for the
    // message below.
    inKeepFolders(
        known,
        [&](const QString &folder) {
            copy = rewriteCopyPath(folder, path);
            kept = replaceFile(copy, bytes);
            return kept.status == FileWrite::Status::Done ? copy : QString();
        },
        &folderWhy, &tried);
    if (!tried)
        return {
            folderWhy.isEmpty()
                ? QStringLiteral("%1。書き換える前の控えを置くフォルダーがありません").arg(w.reason)
                : QStringLiteral("%1。書き換える前の控えを置くフォルダーがありません（%2）")
                      .arg(w.reason, folderWhy),
            false,
            {}};
    if (kept.status != FileWrite::Status::Done)
        return {QStringLiteral("%1。書き換える前の控え\n%2\nを作れませんでした（%3）")
                    .arg(w.reason, QDir::toNativeSeparators(copy), kept.reason),
                false,
                {}};
    // Reached only with a complete copy on disk, since a crash during this call can leave the file
    // half written. The identity makes the rewrite refuse a file that was swapped in since
    // start-up.
    const FileWrite inPlace =
        rewriteInPlace(path, bytes, known.id.known ? known.id : FileId(), known.viaLink);
    if (inPlace.status == FileWrite::Status::Done) {
        // Left in place, the copy would look like an interrupted rewrite to the next start.
        QFile::remove(copy);
        return {};
    }
    // The copy is now the one whole version of the table on disk, so it stays and its path goes
    // back to the caller.
    if (inPlace.damaged)
        return {inPlace.reason, true, copy};
    // The file still has its old content. The copy goes, and the caller decides where to keep the
    // unsaved table.
    QFile::remove(copy);
    return {inPlace.reason, false, {}};
}

// For callers without a record from start-up: with no known identity the in-place rewrite skips
// that comparison. Returns the reason for the failure, or an empty string once saved.
QString writePlayerFile(const QString &path, const QByteArray &bytes, const QString &keepFolder,
                        const QString &spareFolder)
{
    LoadOutcome known;
    known.keepFolder = keepFolder;
    known.spareFolder = spareFolder;
    known.viaLink = true;
    return savePlayerFile(path, bytes, known).why;
}

namespace {

QString finishFromCopy(const QString &path, const QString &copy, const LoadOutcome &known,
                       QString *offer)
{
    // what making the copy left when it was killed
    removeLeftTemporaries(copy);
    const FileRead kept = readRegularFile(copy);
    // A copy that does not decode was perhaps cut short itself, so it is not used to overwrite
    // anything.
    if (kept.status != FileRead::Status::Ok || !decodePlayers(kept.bytes).ok)
        return QString();
    const FileRead now = readRegularFile(path);
    // The rewrite had finished and just the removal of the copy was still due.
    if (now.status == FileRead::Status::Ok && now.bytes == kept.bytes) {
        QFile::remove(copy);
        return QString();
    }
    // An in-place rewrite starts by cutting the file to nothing, so an empty file is treated as
    // interrupted even if it decodes.
    if (now.status == FileRead::Status::Ok && decodePlayers(now.bytes).ok && !now.bytes.isEmpty()) {
        // a whole table there, which the rewrite never reached or someone wrote since
        *offer = copy;
        return QString();
    }
    const QString shownPath = QDir::toNativeSeparators(path);
    const QString shownCopy = QDir::toNativeSeparators(copy);
    // The copy's bytes are already in memory, so savePlayerFile may write to the same copy name
    // again on its way. If it fails, the copy is not removed here and the next start tries again.
    const SaveOutcome put = savePlayerFile(path, kept.bytes, known);
    if (put.why.isEmpty()) {
        QFile::remove(copy);
        return QStringLiteral("前回の終了のとき、プレイヤーデータのファイル\n%1\nの書き換えが"
                              "途中で止まっていました。\n書き換える前に\n%2\nに残した記録から"
                              "元に戻しました。")
            .arg(shownPath, shownCopy);
    }
    return QStringLiteral("前回の終了のとき、プレイヤーデータのファイル\n%1\nの書き換えが"
                          "途中で止まっていました。\n書き換える前に残した記録\n%2\nから"
                          "戻せませんでした（%3）。\nその記録は残してあり、次に起動したときにも"
                          "戻します。")
        .arg(shownPath, shownCopy, put.why);
}

} // namespace

// Returns the text to show the user, empty if there is nothing to tell, and puts in *offer a copy
// the user should decide about.
QString finishInterruptedRewrite(const QString &path, const QString &keepFolder, QString *offer,
                                 const QString &spareFolder)
{
    LoadOutcome known;
    known.keepFolder = keepFolder;
    known.spareFolder = spareFolder;
    known.viaLink = true;
    QString told;
    QStringList folders{keepFolder};
    if (spareFolder != keepFolder)
        folders << spareFolder;
    for (const QString &folder : std::as_const(folders)) {
        if (folder.isEmpty())
            continue;
        QString offered;
        const QString text = finishFromCopy(path, rewriteCopyPath(folder, path), known, &offered);
        // Both folders are worked through even when the first had something to report, but the
        // first message and the first offer win.
        if (told.isEmpty())
            told = text;
        if (offer->isEmpty())
            *offer = offered;
    }
    return told;
}

namespace {

// The players that differ between two tables, by name.
QString differingPlayers(const PlayerTable &now, const PlayerTable &kept)
{
    // Rows are matched by name, so a player who merely moved from row 3 to row 2 is not listed as
    // different. 0 means the name is not there.
    auto row = [](const PlayerTable &t, const QString &name) {
        for (int r = 1; r <= t.PCount && r <= 10; ++r)
            if (t.PInfo[r].Name == name)
                return r;
        return 0;
    };
    QStringList added, gone, changed;
    for (int r = 1; r <= kept.PCount && r <= 10; ++r) {
        const QString &name = kept.PInfo[r].Name;
        const int n = row(now, name);
        if (!n)
            added << name;
        else if (now.PInfo[n].LastDay != kept.PInfo[r].LastDay ||
                 !std::equal(std::begin(now.PData[n]), std::end(now.PData[n]),
                             std::begin(kept.PData[r])))
            changed << name;
    }
    for (int r = 1; r <= now.PCount && r <= 10; ++r)
        if (!row(kept, now.PInfo[r].Name))
            gone << now.PInfo[r].Name;
    QStringList parts;
    if (!added.isEmpty())
        parts << QStringLiteral("控えにだけいる：%1").arg(added.join(QStringLiteral("、")));
    if (!gone.isEmpty())
        parts << QStringLiteral("控えにいない：%1").arg(gone.join(QStringLiteral("、")));
    if (!changed.isEmpty())
        parts << QStringLiteral("記録が違う：%1").arg(changed.join(QStringLiteral("、")));
    return parts.isEmpty() ? QStringLiteral("なし（同じ内容です）")
                           : parts.join(QStringLiteral("\n"));
}

} // namespace

// Needs the outcome and the table of loadPlayerFile, as it compares each kept table with m. A
// table taken in changes memory alone at first: its file is listed in takenIn and deleted once a
// save has succeeded.
void offerKeptTables(mdlMain &m, LoadOutcome &out, Prompt &prompt, const QString &extra)
{
    const QString path = playerFilePath(m);
    const QFileInfo info(path);
    QStringList candidates;
    // pdata.yen.unsaved, .unsaved2, ...: one listing of the folder, its names compared by
    // hand (a name filter or a pattern would be compiled first, which start-up would wait for)
    // stem, then nothing or sep and a number from 2 (without a leading zero)
    const auto collect = [&candidates](const QDir &dir, const QString &stem, QStringView sep) {
        // After the stem pdata.yen.unsaved, nothing, 2 or 12 is accepted, while 1, 02 and a hyphen
        // with a date are not. Tables the user chose to keep under a dated name are therefore not
        // offered again.
        const auto own = [&](const QString &name) {
            if (!name.startsWith(stem))
                return false;
            QStringView n = QStringView(name).mid(stem.size());
            if (n.isEmpty())
                return true;
            if (!n.startsWith(sep))
                return false;
            n = n.mid(sep.size());
            if (n.isEmpty() ||
                !std::all_of(n.begin(), n.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
                return false;
            return n.front() != u'0' && (n.size() > 1 || n.front() != u'1');
        };
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
            if (own(name))
                candidates << dir.filePath(name);
    };
    collect(info.dir(), info.fileName() + QStringLiteral(".unsaved"), QStringView());
    // unsaved-<key>-pdata.yen, .2, ...: where a run kept the table when the data folder had
    // no room for it
    QStringList folders;
    // Equal folders are listed once, or the same kept table would be offered twice.
    for (const QString &f : {out.keepFolder, out.spareFolder})
        if (!f.isEmpty() && !folders.contains(f) && QFileInfo(f).isDir())
            folders << f;
    for (const QString &f : std::as_const(folders))
        collect(QDir(f), QFileInfo(unsavedCopyPath(f, path, 1)).fileName(), u".");
    if (!extra.isEmpty())
        candidates << extra;
    for (const QString &kept : candidates) {
        const FileRead r = readRegularFile(kept);
        if (r.status != FileRead::Status::Ok)
            continue;
        const DecodedPlayers d = decodePlayers(r.bytes);
        const QDateTime when = QFileInfo(kept).lastModified();
        const QString shown = QDir::toNativeSeparators(kept);
        // The file is left under its name, so this message comes back at each start until someone
        // moves or repairs it.
        if (!d.ok) {
            prompt.showError(nullptr, kTitle,
                             QStringLiteral("保存できなかった記録の控え\n%1\nがありますが、"
                                            "読み込めません（%2行目：%3）。\nそのまま残します。")
                                 .arg(shown, QString::number(d.line), d.error));
            continue;
        }
        const int c =
            prompt.choose(nullptr, kTitle,
                          QStringLiteral("%1 に保存できなかった記録が\n%2\nに残っています。\n"
                                         "（%3 に残したもの）\n\n違いのあるプレイヤー：\n%4\n\n"
                                         "この記録を取り込んで始めますか。\n取り込まないときは、"
                                         "ファイル名に日付を付けて残します。")
                              .arg(QDir::toNativeSeparators(path), shown,
                                   when.toString(QStringLiteral("yyyy/MM/dd HH:mm")),
                                   differingPlayers(m, d.table)),
                          {QStringLiteral("取り込む"), QStringLiteral("日付を付けて残す")}, 0);
        if (c == 0) {
            // The base reference again limits the assignment to the table, so paths and settings
            // in m survive.
            PlayerTable &table = m;
            table = d.table;
            out.takenIn << kept;
        } else if (c == 1) {
            const QString base = kept + when.toString(QStringLiteral("-yyyyMMdd-HHmmss"));
            QString why = moveFile(kept, base);
            // Another number is tried only while the dated name exists, which points to a clash:
            // -2, then -3 and so on. A move that fails for another reason ends the loop at once.
            for (int n = 2; !why.isEmpty() && n <= kMaxCopies && QFileInfo::exists(base); ++n)
                why = moveFile(kept, base + QStringLiteral("-%1").arg(n));
            if (!why.isEmpty())
                prompt.showError(nullptr, kTitle,
                                 QStringLiteral("控え\n%1\nの名前を変えられませんでした（%2）。"
                                                "次に起動したときにまた尋ねます。")
                                     .arg(shown, why));
        }
        // closed without a choice: asked again next time
    }
}

// Call this while nothing is being saved to the path: a temporary file in use has the same kind of
// name and would be deleted too.
void removeLeftTemporaries(const QString &path)
{
    for (const QString &temp : leftTemporaries(path))
        QFile::remove(temp);
}

namespace {

// Once the file holds the table: what start-up knew now stands for the new file, and the
// kept tables this run took in are no longer needed.
void noteSaved(const QString &path, const QByteArray &bytes, LoadOutcome &known)
{
    // After this, unreadContent finds the same bytes and identity, so a later closing write in the
    // same run does not ask about the program's own file.
    known.kind = LoadOutcome::Kind::Read;
    known.bytes = bytes;
    known.extraLine = 0;
    // Read anew because replacing puts a different file at the path, with an identity of its own.
    known.id = fileIdOf(path);
    for (const QString &taken : std::as_const(known.takenIn))
        QFile::remove(taken);
    known.takenIn.clear();
}

} // namespace

// FileBusy has to be 0, or nothing is written and the program stays open. Saved and
// QuitWithoutSaving let the caller end the program; StayInProgram means the exit is called off.
ExitWrite closingWrite(mdlMain &m, LoadOutcome &known, Prompt &prompt, QWidget *parent)
{
    if (m.FileBusy != 0)
        return ExitWrite::StayInProgram;
    const QString path = playerFilePath(m);

    const QString unread = unreadContent(path, known);
    if (!unread.isEmpty()) {
        const int c = prompt.choose(
            parent, kTitle,
            QStringLiteral("プレイヤーデータのファイル\n%1\nには、このプログラムが読み込んでいない"
                           "内容があります（%2）。\n上書きすると、その内容は失われます。")
                .arg(shown(path), unread),
            {QStringLiteral("上書きして終了"), QStringLiteral("保存せずに終了"),
             QStringLiteral("キャンセル")},
            2);
        if (c == 1)
            return ExitWrite::QuitWithoutSaving;
        // Anything but the two explicit answers, such as a closed dialog, counts as cancel, so the
        // file is not overwritten by accident.
        if (c != 0)
            return ExitWrite::StayInProgram;
    }

    // Encoded once: each retry and each kept copy in the loop below holds the same bytes.
    const QByteArray bytes = encodePlayers(m);
    // the table kept while the user decides (a full disk, a folder that cannot be written):
    // whoever quits now finds it offered at the next start
    QString unsaved;
    const auto dropUnsaved = [&unsaved] {
        if (!unsaved.isEmpty())
            QFile::remove(unsaved);
    };
    // Goes round again only on a retry. The other ways out are a successful save, quitting and
    // cancelling.
    for (;;) {
        const SaveOutcome saved = savePlayerFile(path, bytes, known);
        if (saved.why.isEmpty()) {
            dropUnsaved();
            noteSaved(path, bytes, known);
            return ExitWrite::Saved;
        }
        if (saved.damaged) {
            // the copy the rewrite made holds the table, and the next start restores it
            dropUnsaved();
            // Cleared along with the file, so that a later retry which fails without damage keeps
            // the table anew instead of naming a deleted file.
            unsaved.clear();
        } else if (unsaved.isEmpty() || readRegularFile(unsaved).bytes != bytes) {
            // Reached when there is no kept file yet or its content no longer matches. Otherwise a
            // retry reuses the one it has, and ten failed retries still leave one file.
            QString notKept;
            unsaved = keepUnsavedTable(path, bytes, known, &notKept);
        }
        // Decides the wording of the second button, so that the user is told of a kept table only
        // when one exists.
        const bool kept = saved.damaged || !unsaved.isEmpty();
        // told as it is: a rewrite that failed half-way left the file broken, and the
        // table lives on only in its copy
        const QString state =
            saved.damaged
                ? QStringLiteral("ファイルは書き換えの途中で壊れたままです。この回の記録は\n%1\n"
                                 "に残してあり、次に起動したときにそこから戻します。\n\n"
                                 "もう一度試すか、記録を控えに残したまま終了するか、"
                                 "終了を取りやめてください。")
                      .arg(QDir::toNativeSeparators(saved.keptAt))
            : kept ? QStringLiteral("ファイルは元のままです。この回の記録は\n%1\nに残しました。"
                                    "次に起動したときに取り込めます。\n\n"
                                    "もう一度試すか、記録を控えに残したまま終了するか、"
                                    "終了を取りやめてください。")
                         .arg(QDir::toNativeSeparators(unsaved))
                   : QStringLiteral(
                         "ファイルは元のままです。\n\n"
                         "もう一度試すか、保存せずに終了するか、終了を取りやめてください。");
        const int c = prompt.choose(
            parent, kTitle,
            QStringLiteral("プレイヤーデータをファイル\n%1\nに保存できませんでした。\n"
                           "理由：%2\n\n%3")
                .arg(shown(path), saved.why, state),
            {QStringLiteral("再試行"),
             kept ? QStringLiteral("控えを残して終了") : QStringLiteral("保存せずに終了"),
             QStringLiteral("キャンセル")},
            0);
        // The kept file stays on disk here, for offerKeptTables to find at the next start.
        if (c == 1)
            return ExitWrite::QuitWithoutSaving;
        if (c != 0) {
            // the run goes on; its next exit writes again
            dropUnsaved();
            return ExitWrite::StayInProgram;
        }
    }
}

// Does what closingWrite does without asking: where that would put a question, this leaves the
// player file alone and keeps the table elsewhere. The record is const and not brought up to date,
// so this suits the last write of a run.
UnattendedWrite closingWriteUnattended(const mdlMain &m, const LoadOutcome &known)
{
    UnattendedWrite out;
    // Nothing is saved or kept while the file is busy, and the outcome goes back as it was
    // created.
    if (m.FileBusy != 0)
        return out;
    const QString path = playerFilePath(m);
    const QByteArray bytes = encodePlayers(m);
    QString why = unreadContent(path, known);
    if (why.isEmpty()) {
        const SaveOutcome saved = savePlayerFile(path, bytes, known);
        if (saved.why.isEmpty()) {
            // The tables taken in at start-up are now part of the saved file, so their own files
            // can go; before a successful save they would still be needed.
            for (const QString &taken : known.takenIn)
                QFile::remove(taken);
            out.saved = true;
            return out;
        }
        // The table is already whole in the copy of the rewrite, which the next start restores, so
        // no second one is made.
        if (saved.damaged) {
            out.unsavedCopy = saved.keptAt;
            out.note = QStringLiteral("tomeril: %1 は書き換えの途中で壊れました（%2）。"
                                      "この回の記録は %3 に残し、次に起動したときに戻します。")
                           .arg(shown(path), saved.why, shown(saved.keptAt));
            return out;
        }
        why = saved.why;
    }
    // Reached with content that may not be overwritten or with a failed save. Either way why holds
    // the reason that goes into the note, while lastError tells why keeping the table failed.
    QString lastError;
    out.unsavedCopy = keepUnsavedTable(path, bytes, known, &lastError);
    if (!out.unsavedCopy.isEmpty())
        out.note =
            QStringLiteral("tomeril: %1 は置き換えず（%2）、この回の記録を %3 に保存しました。")
                .arg(shown(path), why, shown(out.unsavedCopy));
    else
        out.note =
            QStringLiteral("tomeril: %1 "
                           "は置き換えず（%2）、この回の記録はどこにも保存できませんでした（%3）。")
                .arg(shown(path), why,
                     lastError.isEmpty() ? QStringLiteral("控えのファイル名が残っていません")
                                         : lastError);
    return out;
}

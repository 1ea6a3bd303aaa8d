#include "players/playerFile.h"

#include "common/prompt.h"
#include "players/dataFileIo.h"
#include "players/pdataCodec.h"

#include <QFileInfo>
#include <QStringList>

namespace {

const QString kTitle = QStringLiteral("プレイヤーデータ");
constexpr int kMaxCopies = 100;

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

QString cannotOpenMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("プレイヤーデータのファイル\n%1\nを開けませんでした（%2）。\n"
                          "プレイヤーの登録がない状態で始めます。\n"
                          "終了するときは、このファイルを置き換える前に確認します。")
        .arg(path, reason);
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
        if (there.status == FileRead::Status::Ok && there.bytes == bytes)
            return name;
        if (!nameIsFree(name))
            continue;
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
    m.FileBusy = -1;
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
        out.reason = file.reason;
        out.message = cannotOpenMessage(path, out.reason);
        m.FileBusy = 0;
        return out;
    case FileRead::Status::TooLarge: {
        out.kind = LoadOutcome::Kind::Unreadable;
        out.reason = QStringLiteral("プレイヤーデータのファイルとしては大きすぎます（%1 KB超）。")
                         .arg(kMaxPlayerFileSize / 1024);
        QString moveError;
        out.keptCopy = moveAside(path, &moveError);
        QString text =
            QStringLiteral("プレイヤーデータのファイル\n%1\nを読み込めませんでした。\n%2\n\n")
                .arg(path, out.reason);
        if (!out.keptCopy.isEmpty())
            text += QStringLiteral("このファイルは\n%1\nに移しました。\n").arg(out.keptCopy);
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

    out.bytes = file.bytes;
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
                    .arg(path, QString::number(d.extraLine));
            if (!out.keptCopy.isEmpty())
                text += QStringLiteral("元のファイルは\n%1\nとして残しました。").arg(out.keptCopy);
            else
                text += QStringLiteral("元のファイルの控えを作れませんでした（%1）。\n"
                                       "終了するときは、このファイルを置き換える前に確認します。")
                            .arg(copyError);
            out.message = text;
        }
        m.FileBusy = 0;
        return out;
    }

    out.kind = LoadOutcome::Kind::Unreadable;
    out.line = d.line;
    out.reason = d.error;
    QString copyError;
    out.keptCopy = keepUnreadableCopy(path, file.bytes, &copyError);
    QString text = QStringLiteral("プレイヤーデータのファイル\n%1\nを読み込めませんでした。\n"
                                  "%2行目：%3\n\n")
                       .arg(path, QString::number(d.line), d.error);
    if (!out.keptCopy.isEmpty())
        text += QStringLiteral("このファイルは\n%1\nとして残しました。\n").arg(out.keptCopy);
    else
        text += QStringLiteral("このファイルの控えを作れませんでした（%1）。\n"
                               "終了するときは、このファイルを置き換える前に確認します。\n")
                    .arg(copyError);
    text += QStringLiteral("プレイヤーの登録がない状態で始めます。");
    out.message = text;
    m.FileBusy = 0;
    return out;
}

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
    if (atStart.kind == LoadOutcome::Kind::Read && atStart.extraLine == 0)
        return QString();
    // the file's content lives on only in the copy start-up made
    if (!atStart.keptCopy.isEmpty()) {
        const FileRead copy = readRegularFile(atStart.keptCopy);
        if (copy.status == FileRead::Status::Ok && copy.bytes == atStart.bytes)
            return QString();
    }
    if (atStart.kind == LoadOutcome::Kind::Read)
        return QStringLiteral("最後のプレイヤーの後に読み込んでいない行があり、控えもありません");
    return QStringLiteral("読み込めなかったファイルで、控えもありません");
}

QString writePlayerFile(const QString &path, const QByteArray &bytes)
{
    const FileWrite w = replaceFile(path, bytes);
    if (w.status == FileWrite::Status::Done)
        return QString();
    // a file that can be written in a folder that cannot: rewritten where it is
    if (w.status == FileWrite::Status::NoRoomBeside &&
        readRegularFile(path).status == FileRead::Status::Ok) {
        const FileWrite inPlace = rewriteInPlace(path, bytes);
        return inPlace.status == FileWrite::Status::Done ? QString() : inPlace.reason;
    }
    return w.reason;
}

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
                .arg(path, unread),
            {QStringLiteral("上書きして終了"), QStringLiteral("保存せずに終了"),
             QStringLiteral("キャンセル")},
            2);
        if (c == 1)
            return ExitWrite::QuitWithoutSaving;
        if (c != 0)
            return ExitWrite::StayInProgram;
    }

    const QByteArray bytes = encodePlayers(m);
    for (;;) {
        const QString why = writePlayerFile(path, bytes);
        if (why.isEmpty()) {
            known.kind = LoadOutcome::Kind::Read;
            known.bytes = bytes;
            known.extraLine = 0;
            return ExitWrite::Saved;
        }
        const int c = prompt.choose(
            parent, kTitle,
            QStringLiteral("プレイヤーデータをファイル\n%1\nに保存できませんでした。\n"
                           "理由：%2\n\n"
                           "もう一度試すか、保存せずに終了するか、終了を取りやめてください。")
                .arg(path, why),
            {QStringLiteral("再試行"), QStringLiteral("保存せずに終了"),
             QStringLiteral("キャンセル")},
            0);
        if (c == 1)
            return ExitWrite::QuitWithoutSaving;
        if (c != 0)
            return ExitWrite::StayInProgram;
    }
}

UnattendedWrite closingWriteUnattended(const mdlMain &m, const LoadOutcome &known)
{
    UnattendedWrite out;
    if (m.FileBusy != 0)
        return out;
    const QString path = playerFilePath(m);
    const QByteArray bytes = encodePlayers(m);
    QString why = unreadContent(path, known);
    if (why.isEmpty()) {
        why = writePlayerFile(path, bytes);
        if (why.isEmpty()) {
            out.saved = true;
            return out;
        }
    }
    QString lastError;
    for (int n = 1; n <= kMaxCopies && out.unsavedCopy.isEmpty(); ++n) {
        const QString name = numbered(path, QStringLiteral(".unsaved"), n);
        if (!nameIsFree(name))
            continue;
        const FileWrite w = replaceFile(name, bytes);
        if (w.status == FileWrite::Status::Done)
            out.unsavedCopy = name;
        else
            lastError = w.reason;
        break;
    }
    if (!out.unsavedCopy.isEmpty())
        out.note =
            QStringLiteral("tomeril: %1 は置き換えず（%2）、この回の記録を %3 に保存しました。")
                .arg(path, why, out.unsavedCopy);
    else
        out.note =
            QStringLiteral("tomeril: %1 "
                           "は置き換えず（%2）、この回の記録はどこにも保存できませんでした（%3）。")
                .arg(path, why,
                     lastError.isEmpty() ? QStringLiteral("控えのファイル名が残っていません")
                                         : lastError);
    return out;
}

#include "players/playerFile.h"

#include "common/prompt.h"
#include "players/pdataCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <optional>

namespace {

const QString kTitle = QStringLiteral("プレイヤーデータ");
constexpr int kMaxCopies = 100;

QString copyName(const QString &path, int n)
{
    return path + QStringLiteral(".bak") + (n == 1 ? QString() : QString::number(n));
}

std::optional<QByteArray> readAll(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    return bytes;
}

// Whether pdata.yen.bak, .bak2, ... already holds these bytes.
bool hasCopy(const QString &path, const QByteArray &bytes)
{
    for (int n = 1; n <= kMaxCopies; ++n) {
        const QString name = copyName(path, n);
        if (!QFileInfo::exists(name))
            return false;
        if (readAll(name, nullptr) == bytes)
            return true;
    }
    return false;
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    f.setDirectWriteFallback(false);
    // Unbuffered, so that a full disk fails the write itself: a buffered write fails
    // only inside commit(), which then still puts the cut-off file in place.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return f.errorString();
    if (f.write(bytes) != bytes.size()) {
        const QString why = f.errorString();
        f.cancelWriting();
        return why;
    }
    if (!f.commit())
        return f.errorString();
    return QString();
}

} // namespace

QString playerFilePath(const mdlMain &m)
{
    return m.AppDir + QLatin1Char('/') + QStringLiteral("pdata.yen");
}

QString keepUnreadableCopy(const QString &path, const QByteArray &bytes, QString *error)
{
    for (int n = 1; n <= kMaxCopies; ++n) {
        const QString name = copyName(path, n);
        if (QFileInfo::exists(name) || QFileInfo(name).isSymLink()) {
            if (readAll(name, nullptr) == bytes)
                return name;
            continue;
        }
        const QString why = writeFile(name, bytes);
        if (why.isEmpty())
            return name;
        if (error)
            *error = why;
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
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        out.kind = LoadOutcome::Kind::Missing;
        m.FileBusy = 0;
        return out;
    }

    QString openError;
    const auto bytes = info.isDir() ? std::nullopt : readAll(path, &openError);
    if (!bytes) {
        out.kind = LoadOutcome::Kind::CannotOpen;
        out.reason = info.isDir() ? QStringLiteral("フォルダーになっています") : openError;
        out.message = QStringLiteral("プレイヤーデータのファイル\n%1\nを開けませんでした（%2）。\n"
                                     "プレイヤーの登録がない状態で始めます。\n"
                                     "終了するときは、このファイルを置き換える前に確認します。")
                          .arg(path, out.reason);
        m.FileBusy = 0;
        return out;
    }

    const DecodedPlayers d = decodePlayers(*bytes);
    if (d.ok) {
        table = d.table;
        out.kind = LoadOutcome::Kind::Read;
        m.FileBusy = 0;
        return out;
    }

    out.kind = LoadOutcome::Kind::Unreadable;
    out.line = d.line;
    out.reason = d.error;
    QString copyError;
    out.keptCopy = keepUnreadableCopy(path, *bytes, &copyError);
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

ExitWrite closingWrite(mdlMain &m, Prompt &prompt, QWidget *parent)
{
    if (m.FileBusy != 0)
        return ExitWrite::StayInProgram;
    const QString path = playerFilePath(m);

    // A file that could not be read at start (and so was not copied) still holds
    // whatever it held; replacing it would lose that.
    if (QFileInfo(path).isFile()) {
        const auto old = readAll(path, nullptr);
        if (!old || (!decodePlayers(*old).ok && !hasCopy(path, *old))) {
            const int c = prompt.choose(
                parent, kTitle,
                QStringLiteral("プレイヤーデータのファイル\n%1\nは読み込めなかったファイルで、"
                               "控えもありません。\n上書きすると、その内容は失われます。")
                    .arg(path),
                {QStringLiteral("上書きして終了"), QStringLiteral("保存せずに終了"),
                 QStringLiteral("キャンセル")},
                2);
            if (c == 1)
                return ExitWrite::QuitWithoutSaving;
            if (c != 0)
                return ExitWrite::StayInProgram;
        }
    }

    const QByteArray bytes = encodePlayers(m);
    for (;;) {
        const QString why = writeFile(path, bytes);
        if (why.isEmpty())
            return ExitWrite::Saved;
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

// The pdata.yen reader against any bytes. Whatever it accepts must come back the same
// after the closing write's encoding; whatever it refuses, it refuses without touching
// the file. What it accepts keeps the rule of the table's names: 1 to 8 characters.
// Lines after the last player are not read, and the start-up keeps
// a copy of such a file; one above the size limit is moved aside whole. Both the codec
// and the start-up read (loadPlayerFile on a real AppDir) run.
#include "common/mdlMain.h"
#include "players/dataFileIo.h"
#include "players/pdataCodec.h"
#include "players/playerFile.h"
#include "players/playerTable.h"
#include "property.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool sameTable(const PlayerTable &a, const PlayerTable &b)
{
    if (a.PCount != b.PCount)
        return false;
    for (int r = 0; r < 11; ++r) {
        if (a.PInfo[r].Name != b.PInfo[r].Name || a.PInfo[r].LastDay != b.PInfo[r].LastDay)
            return false;
        for (int c = 0; c < 12; ++c) {
            if (a.PData[r][c] != b.PData[r][c])
                return false;
        }
    }
    return true;
}

// Row 0, column 11 and every row above PCount are never read from a file.
bool onlyStoredParts(const PlayerTable &t)
{
    for (int r = 0; r < 11; ++r) {
        const bool stored = r >= 1 && r <= t.PCount;
        if (!stored && (!t.PInfo[r].Name.isEmpty() || !t.PInfo[r].LastDay.isEmpty()))
            return false;
        for (int c = 0; c < 12; ++c) {
            if ((!stored || c == 11) && t.PData[r][c] != 0)
                return false;
        }
    }
    return true;
}

// Names as registration allows them.
bool withinTheRules(const PlayerTable &t)
{
    for (int r = 1; r <= t.PCount; ++r) {
        if (checkName(t.PInfo[r].Name) != NameCheck::Ok)
            return false;
    }
    return true;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail("the player file could not be read back");
    return f.readAll();
}

QTemporaryDir &appDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tomeril-fuzz-XXXXXX"));
    if (!dir.isValid())
        fail("no temporary folder");
    return dir;
}

void emptyFolder(const QString &path)
{
    QDir d(path);
    for (const QString &name : d.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden))
        QFile::remove(d.filePath(name));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    const DecodedPlayers d = decodePlayers(input);
    if (d.ok) {
        EXPECT(d.error.isEmpty());
        EXPECT(d.table.PCount <= 10);
        EXPECT(onlyStoredParts(d.table));
        EXPECT(withinTheRules(d.table));
        EXPECT(d.extraLine == 0 || (d.extraLine >= 2 && d.extraLine <= input.count('\n') + 1));
        const QByteArray written = encodePlayers(d.table);
        const DecodedPlayers again = decodePlayers(written);
        EXPECT(again.ok);
        EXPECT(sameTable(again.table, d.table));
        EXPECT(encodePlayers(again.table) == written);
    } else {
        EXPECT(!d.error.isEmpty());
        EXPECT(d.line >= 1);
        EXPECT(d.line <= input.count('\n') + 2);
        EXPECT(sameTable(d.table, mdlMain{}));
    }

    const QString dir = appDir().path();
    emptyFolder(dir);
    const QString path = dir + QStringLiteral("/pdata.yen");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(input) != input.size())
            fail("the fuzz input could not be written as pdata.yen");
    }

    mdlMain m;
    m.AppDir = dir;
    m.PCount = 3; // anything left over must be gone after the read
    m.PInfo[2].Name = QStringLiteral("old");
    m.PData[1][4] = 9;
    const LoadOutcome out = loadPlayerFile(m);
    EXPECT(m.FileBusy == 0);
    if (input.size() > kMaxPlayerFileSize) {
        EXPECT(out.kind == LoadOutcome::Kind::Unreadable);
        EXPECT(!out.message.isEmpty());
        EXPECT(sameTable(m, mdlMain{}));
        EXPECT(!QFileInfo::exists(path));
        EXPECT(fileBytes(out.keptCopy) == input);
        return 0;
    }
    EXPECT(fileBytes(path) == input);
    if (d.ok) {
        EXPECT(out.kind == LoadOutcome::Kind::Read);
        EXPECT(sameTable(m, d.table));
        EXPECT(out.extraLine == d.extraLine);
        // lines the closing write would drop: told, and the whole file kept
        EXPECT(out.message.isEmpty() == (d.extraLine == 0));
        EXPECT(out.keptCopy.isEmpty() == (d.extraLine == 0));
        if (d.extraLine)
            EXPECT(fileBytes(out.keptCopy) == input);
    } else {
        EXPECT(out.kind == LoadOutcome::Kind::Unreadable);
        EXPECT(out.line == d.line);
        EXPECT(!out.message.isEmpty());
        EXPECT(sameTable(m, mdlMain{}));
        EXPECT(!out.keptCopy.isEmpty());
        EXPECT(fileBytes(out.keptCopy) == input);
    }
    return 0;
}

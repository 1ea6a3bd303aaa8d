/*
 * Measures the player file's codec in memory, then the complete read and closing write on disk,
 * all with one ten-player fixture. Each benchmark checks its setup first and skips with an error
 * if that fails, so that a failed read does not pass for a fast one. The disk benchmarks work on a
 * copy in a temporary folder, which leaves the fixture itself unchanged.
 */
#include "benchPrompt.h"
#include "common/mdlMain.h"
#include "players/pdataCodec.h"
#include "players/playerFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kTen = QStringLiteral(TOMERIL_FIXTURES "/ten.yen");

QByteArray tenBytes()
{
    QFile f(kTen);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace

static void BM_decodePlayers(benchmark::State &state)
{
    const QByteArray bytes = tenBytes();
    if (!decodePlayers(bytes).ok) {
        state.SkipWithError("ten.yen does not decode");
        return;
    }
    for (auto _ : state) {
        DecodedPlayers d = decodePlayers(bytes);
        benchmark::DoNotOptimize(d);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_decodePlayers)->Unit(benchmark::kMicrosecond);

static void BM_encodePlayers(benchmark::State &state)
{
    const DecodedPlayers d = decodePlayers(tenBytes());
    // The table must encode back to the fixture byte for byte, or the loop would time the writing
    // of some other content.
    if (!d.ok || encodePlayers(d.table) != tenBytes()) {
        state.SkipWithError("ten.yen does not read back as it is");
        return;
    }
    for (auto _ : state) {
        QByteArray bytes = encodePlayers(d.table);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_encodePlayers)->Unit(benchmark::kMicrosecond);

// The start-up read of a ten-player file from a temporary program folder.
static void BM_loadPlayerFile(benchmark::State &state)
{
    QTemporaryDir dir;
    mdlMain m;
    m.AppDir = dir.path();
    // AppDir is set before this, because playerFilePath takes its folder from m. QFile::copy does
    // not overwrite, which a new, empty folder satisfies.
    if (!dir.isValid() || !QFile::copy(kTen, playerFilePath(m))) {
        state.SkipWithError("no temporary program folder");
        return;
    }
    for (auto _ : state) {
        LoadOutcome o = loadPlayerFile(m);
        if (o.kind != LoadOutcome::Kind::Read) {
            state.SkipWithError("the file was not read");
            break;
        }
        benchmark::DoNotOptimize(m.PData);
    }
}
BENCHMARK(BM_loadPlayerFile)->Unit(benchmark::kMicrosecond);

// The exit write of the same table over the same file (checked first, then replaced).
static void BM_closingWrite(benchmark::State &state)
{
    QTemporaryDir dir;
    mdlMain m;
    m.AppDir = dir.path();
    LoadOutcome atStart;
    // The order matters: the load runs only once the copy is in place, and its outcome is kept
    // because closingWrite needs it.
    if (!dir.isValid() || !QFile::copy(kTen, playerFilePath(m)) ||
        (atStart = loadPlayerFile(m)).kind != LoadOutcome::Kind::Read) {
        state.SkipWithError("no temporary program folder");
        return;
    }
    BenchPrompt prompt;
    for (auto _ : state) {
        // A dialog counts as a failure even when the result is Saved.
        if (closingWrite(m, atStart, prompt, nullptr) != ExitWrite::Saved || prompt.asked != 0) {
            state.SkipWithError("the file was not written");
            break;
        }
    }
    // Read back once, outside the timing: the loop edits no player, so the last write must still
    // equal the fixture.
    QFile f(playerFilePath(m));
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != tenBytes())
        state.SkipWithError("the written file differs from ten.yen");
}
BENCHMARK(BM_closingWrite)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

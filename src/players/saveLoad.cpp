/*
 * Runs start-up for the player file: finishes an interrupted rewrite, reads the table, offers
 * tables kept by earlier runs, then refreshes the list.
 */
#include "players/saveLoad.h"

#include "common/mdlMain.h"
#include "common/prompt.h"
#include "players/frmPselect.h"
#include "players/playerFile.h"
#include "players/playerTable.h"

LoadOutcome Save_Load(mdlMain &m, Prompt &prompt, frmPselect *screen,
                      const std::function<void(const LoadOutcome &)> &read,
                      const QString &keepFolder, bool ownFile, const QString &spareFolder)
{
    const QString title = QStringLiteral("プレイヤーデータ");
    QString recovered, offer;
    if (ownFile) {
        // Must precede loadPlayerFile, which would otherwise read the half-written file.
        recovered = finishInterruptedRewrite(playerFilePath(m), keepFolder, &offer, spareFolder);
        removeLeftTemporaries(playerFilePath(m));
    }
    LoadOutcome out = loadPlayerFile(m);
    // Set before offerKeptTables, which searches both folders.
    out.keepFolder = keepFolder;
    out.spareFolder = spareFolder;
    if (read)
        read(out);
    if (!recovered.isEmpty())
        prompt.showError(nullptr, title, recovered);
    if (ownFile) {
        offerKeptTables(m, out, prompt, offer);
        // The table changed after the first call, so the callback runs again.
        if (read && !out.takenIn.isEmpty())
            read(out);
    }
    // Comes after the offers, so the list shows the final table.
    if (screen)
        screen->PdataList_R();
    if (!out.message.isEmpty())
        prompt.showError(nullptr, title, out.message);
    return out;
}

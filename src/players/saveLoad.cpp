#include "players/saveLoad.h"

#include "common/mdlMain.h"
#include "common/prompt.h"
#include "players/frmPselect.h"
#include "players/playerFile.h"
#include "players/playerTable.h"

LoadOutcome Save_Load(mdlMain &m, Prompt &prompt, frmPselect *screen,
                      const std::function<void(const LoadOutcome &)> &read)
{
    LoadOutcome out = loadPlayerFile(m);
    if (read)
        read(out);
    if (screen)
        screen->PdataList_R();
    if (!out.message.isEmpty())
        prompt.showError(nullptr, QStringLiteral("プレイヤーデータ"), out.message);
    return out;
}

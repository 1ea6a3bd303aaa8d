#pragma once

#include <QStringList>

// The families that may stand in for ＭＳ ゴシック (monospaced) or ＭＳ Ｐゴシック
// (proportional) where they are missing, best first; one list per platform.
QStringList gothicCandidates(bool proportional);

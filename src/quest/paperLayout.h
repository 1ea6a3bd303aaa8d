#pragma once

#include "common/paperLayout.h"
#include "quest/document.h"

PaperLayout paperLayout(const Document &doc);

// Every text of the paper in reading order, one entry a cell or line: what a check for the
// figures on the paper searches.
QStringList paperTexts(const PaperLayout &p);

#pragma once

#include "common/edition.h"

#include <QStringList>

// The 40 account names that expected entries use, in the order of the account table.
// Names are compared as exact texts, so these are the spellings the user must type.
const QStringList &accountVocabulary();

// The account names of an edition's expected entries: the 40 above for the seed's; for the
// current one the names its table of kinds uses (kindTable.h): every expected account in the
// order the kinds first use them, then the accepted and offered names that no kind expects.
const QStringList &accountVocabulary(Edition edition);

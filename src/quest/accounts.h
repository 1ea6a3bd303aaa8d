#pragma once

#include "common/edition.h"

#include <QStringList>

// The 40 account names that expected entries use, in the order of the account table.
// Names are compared as exact texts, so these are the spellings the user must type.
const QStringList &accountVocabulary();

// The account names of an edition's expected entries: the 40 above for the seed's,
// today's standard names for the current one, in the order its kinds first use them.
const QStringList &accountVocabulary(Edition edition);

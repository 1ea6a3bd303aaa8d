#pragma once

#include <QStringList>

// The 40 account names that expected entries use, in the order of the account table.
// Names are compared as exact texts, so these are the spellings the user must type.
const QStringList &accountVocabulary();

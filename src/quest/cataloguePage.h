#pragma once

#include <QString>

// docs/catalogue-current.md as the current edition's table makes it: every kind's number,
// topic, text, draws, rows at the bottom of its ranges, offered and accepted names. The build
// writes it (the catalogue-page target) and the table's test checks that the page is current.
QString cataloguePage();

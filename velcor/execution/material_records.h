#pragma once
// D5PC.TXT: the general record, then per cable design the constants of its
// custom materials (record types 2 to 19), each written only when the engine
// will read it, which it decides from the design's line in D1PC.TXT.

#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include "velcor/execution/design_deck_source.h"

namespace velcor::execution {

// Record 1: the neutral return fraction (GeneralData item 78); "0.0" for
// the short-circuit deck.
QStringList GeneralMaterialRecord(const QVariantList& generalData, bool shortCircuit);

// The lines of record `recordType` (2 to 19) of the design; record 10 (user
// spacings) gives a count line and one line per pair. Throws DeckRefused for
// a value that cannot be written as a number.
QStringList MaterialRecord(int recordType, const DesignDeckSource& source);

}  // namespace velcor::execution

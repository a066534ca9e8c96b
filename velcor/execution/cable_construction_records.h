#pragma once
// The records of one cable design in D3PC.TXT: title, comments, conductor,
// insulation, sheath and binder tape, coverings, metallic layers, concentric
// wires, armour, overall and duct diameters (record types 1 to 10).

#include <QtCore/QStringList>

#include "velcor/execution/design_deck_source.h"

namespace velcor::execution {

// The lines of record `recordType` of the design: none or one. Record 8 shows
// message 1444 when the flat straps give no wire. Throws DeckRefused when a
// value cannot be written as a number.
QStringList CableConstructionRecord(int recordType, const DesignDeckSource& source);

// The number of concentric wires that record 8 gives the engine: the wire
// count, or for flat straps the equivalent count n x b / d rounded, with 1 in
// place of 0 (`strapsGiveNone` then tells so). The engine reads the armour
// record after it only when the count is at least 1.
int ConcentricWireCount(const DesignDeckSource& source, bool* strapsGiveNone = nullptr);

// The engine reads the armour record of the block (record 9): tape or wire
// armour, except concentric wires with armour when the wire count is 0.
bool HasArmourRecord(const DesignDeckSource& source);

// The engine takes the cable as armoured (its custom armour constants follow
// in D5PC.TXT): tape armour or armour wires alone, tape with wires, or wires
// with armour wires whose count is above 0 in the armour record.
bool EngineSeesArmour(const DesignDeckSource& source);

}  // namespace velcor::execution

#pragma once
// D4PC.TXT: the eleven records of the installation's general data (number
// of cases, time step, convergence, ambient and solar data, heat source,
// backfill or duct-bank box, soil and box resistivities, fixed constants).

#include <QtCore/QString>
#include <QtCore/QVariantList>

#include "velcor/execution/design_deck_source.h"

namespace velcor::execution {

struct InstallationDeckSource {
  QVariantList* generalData = nullptr;  // record 6 of buried ducts fits the box in place
  InstallationKind installation = InstallationKind::DirectlyBuried;
  bool hasDuctbank = false;  // TExecutionForm.HasDuctbank
  bool oracleBackend = false;
  int deckStatus = 0;                 // cables of the first installation positions block
  int cableDesignCount = 0;           // TExecutionForm.CableDesignCount
  double shortCircuitDuration = 0.0;  // settings table; 0 writes 0.1
  double transientStep = 0.0;         // the server parameter set's step (Oracle)
};

// The line of record `recordType` (1 to 11); empty for any other type.
// Throws DeckRefused when a value cannot be written as a number.
QString InstallationRecord(int recordType, const InstallationDeckSource& source);

}  // namespace velcor::execution

#pragma once
// The wording of the cable legend: DETAILS.DBF of the program folder, one row
// per layer material ("CONDMAT1"), construction, dimension template and
// results template, each template with its "_IMP" row in inches and per
// 1000 ft.

#include <QtCore/QString>

namespace velcor::tables {

// Creates "DETAILS.DBF" with its rows in the folder (one trailing "/").
void WriteShippedCableDetails(const QString& folder);

}  // namespace velcor::tables

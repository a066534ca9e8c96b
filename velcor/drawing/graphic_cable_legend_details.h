#pragma once
// The legend's wording read from the open DETAILS table of the current engine.

#include "velcor/drawing/graphic_cable.h"

namespace velcor::tables {
class TDBBaseTableCableDetails;
}

namespace velcor::drawing {

class TableCableDetailTexts : public CableDetailSource {
 public:
  // The table must be open with its DETAILS.NTX order active.
  explicit TableCableDetailTexts(tables::TDBBaseTableCableDetails& details) : details_(details) {}
  QString DetailText(const QString& code, bool pipeType) const override;

 private:
  tables::TDBBaseTableCableDetails& details_;
};

}  // namespace velcor::drawing

/*
 * Passes each legend text request on to the lookup in the open details table.
 */
#include "velcor/drawing/graphic_cable_legend_details.h"

#include "velcor/tables/program_folder_tables.h"

namespace velcor::drawing {

QString TableCableDetailTexts::DetailText(const QString& code, bool pipeType) const {
  return tables::CableDetailLabel(details_, code, pipeType);
}

}  // namespace velcor::drawing

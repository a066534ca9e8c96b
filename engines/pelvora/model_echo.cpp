/*
 * Prints the model that was read as a series of titled tables on the console. ECHO_FE_INPUT picks
 * the blocks by IDTA, and each block writes its title through WriteBlockTitle, then its column
 * heads and one line per record. Nothing is changed or checked here: the tables index the model's
 * arrays directly, so the counts and element numbers must be valid before the echo is called.
 */
#include "engines/pelvora/model_echo.h"

#include <string>

#include "engines/common/record_format.h"
#include "engines/common/run_messages.h"

namespace engines::pelvora {

namespace {

using common::FormattedRecord;
using common::WriteConsoleLine;

std::string Indented(const std::string& text) { return std::string(10, ' ') + text; }
std::string Dashes(int count) { return std::string(static_cast<size_t>(count), '-'); }

// "1", the block's title with its underline, an empty line.
void WriteBlockTitle(const std::string& title) {
  WriteConsoleLine("1");
  WriteConsoleLine(Indented(title));
  // The underline takes its length from the title, so "GENERAL INPUT DATA" gets 18 dashes and a
  // reworded title needs no other change.
  WriteConsoleLine(Indented(Dashes(static_cast<int>(title.size()))));
  WriteConsoleLine("");
}

// These are the limits from the GRID header, not the counts of records read. LRX and LHX show at
// least 1, because READ_FE_GRID_HEADER raises smaller values to that.
void WriteGeneralData(const FeRunOptions& options, const FeModel& model) {
  WriteBlockTitle("GENERAL INPUT DATA");
  WriteConsoleLine(FormattedRecord().X(10).Text("MAXIMUM NUMBER OF NODES,NNX = ").I(model.NNX, 4).Str());
  WriteConsoleLine(FormattedRecord().X(10).Text("MAXIMUM NUMBER OF ELEMENTS,NLX = ").I(model.NLX, 4).Str());
  WriteConsoleLine(FormattedRecord().X(10).Text("MAXIMUM NUMBER OF BOUNDARY ELEMENTS,LRX = ").I(model.LRX, 4).Str());
  WriteConsoleLine(FormattedRecord().X(10).Text("MAXIMUM NUMBER OF HEAT SOURCE ELEMENTS,LHX = ").I(model.LHX, 4).Str());
  WriteConsoleLine(FormattedRecord().X(10).Text("INDEX FOR PRINTING INPUT DATA,IDTA = ").I(options.IDTA, 3).Str());
  WriteConsoleLine(FormattedRecord().X(10).Text("INDEX FOR PRINTING OUTPUT RESULTS, IRSL = ").I(options.IRSL, 3).Str());
}

void WriteNodes(const FeModel& model) {
  WriteBlockTitle("FINITE ELEMENT NODE DATA");
  WriteConsoleLine(FormattedRecord().X(10).Text("TOTAL NUMBER OF NODES,NN = ").I(model.NN, 4).Str());
  WriteConsoleLine("");
  WriteConsoleLine(Indented("NODE NO.   X-COORDINATE   Y-COORDINATE"));
  WriteConsoleLine(Indented(Dashes(8) + "   " + Dashes(12) + "   " + Dashes(12)));
  // Rows follow the node numbers 1 to NN, not the order of the records in GRID. A number in that
  // range that no record gave shows the 0.0 its slot was filled with.
  for (int n = 1; n <= model.NN; ++n)
    WriteConsoleLine(FormattedRecord().X(11).I(n, 4).X(8).F(model.x[n], 8, 3).X(7).F(model.y[n], 8, 3).Str());
}

void WriteElements(const FeModel& model) {
  WriteBlockTitle("MESH ELEMENT DATA");
  WriteConsoleLine(FormattedRecord().X(10).Text("TOTAL NUMBER OF ELEMENTS,NL = ").I(model.NL, 4).Str());
  WriteConsoleLine("");
  WriteConsoleLine(Indented("ELEMENT NO.   ASSOCIATED NODES     TH.CONDUCTIVITY:W/C/M"));
  WriteConsoleLine(Indented(Dashes(11) + "   " + Dashes(16) + "     " + Dashes(21)));
  for (int e = 1; e <= model.NL; ++e) {
    FormattedRecord line;
    // The line is built in steps because the three corners come from a loop; each takes 5 columns,
    // 15 together under the node heading.
    line.X(12).I(e, 5).X(7);
    for (int corner : model.corners[static_cast<size_t>(e)]) line.I(corner, 5);
    WriteConsoleLine(line.X(11).F(model.conductivity[static_cast<size_t>(e)], 8, 3).Str());
  }
}

void WriteBoundaries(const FeModel& model) {
  WriteBlockTitle("BOUNDARY ELEMENT DATA");
  WriteConsoleLine(FormattedRecord().X(10).Text("TOTAL NUMBER OF").Text(" BOUNDARY ELEMENTS,LR = ").I(model.LR, 4).Str());
  WriteConsoleLine("");
  WriteConsoleLine(Indented("SEQUENTIAL  ELEMENT   BOUNDARY           BOUNDARY"));
  WriteConsoleLine(std::string(12, ' ') + "NUMBER    NUMBER  TYPE INDEX          PARAMETERS");
  WriteConsoleLine(std::string(12, ' ') + Dashes(6) + "    " + Dashes(6) + "  " + Dashes(10) + "          " + Dashes(10));
  for (int r = 1; r <= model.LR; ++r) {
    const BoundaryRecord& record = model.boundaries[static_cast<size_t>(r)];
    FormattedRecord line;
    line.X(13).I(r, 4).X(7).I(record.element, 4).X(7).I(record.type, 2).X(2);
    // The three values are printed alike for each type, though their meaning differs: type 1 uses
    // the first two as the temperatures of the edge's ends, and other types use them as flux,
    // transfer coefficient and ambient temperature.
    for (double value : record.values) line.E(value, 10, 3);
    WriteConsoleLine(line.I(record.side, 6).Str());
  }
}

void WriteHeatSources(const FeModel& model) {
  WriteBlockTitle("HEAT SOURCE DATA");
  WriteConsoleLine(FormattedRecord().X(10).Text("TOTAL NUMBER OF HEAT").Text(" SOURCE ELEMENTS,LH = ").I(model.LH, 4).Str());
  WriteConsoleLine("");
  WriteConsoleLine(Indented("SEQUENTIAL  ELEMENT   TH.CONDUCTIVITY   HEAT GENERATED"));
  WriteConsoleLine(std::string(12, ' ') + "NUMBER    NUMBER         (W/C/M)         (W/ELEM)");
  WriteConsoleLine(std::string(12, ' ') + Dashes(6) + "    " + Dashes(6) + "         " + Dashes(7) + "         " + Dashes(8));
  for (int r = 1; r <= model.LH; ++r) {
    const HeatSourceRecord& record = model.heatSources[static_cast<size_t>(r)];
    // A heat record holds no conductivity of its own, so the column is looked up through its
    // element number. That number must lie within the element array, which CheckModelIndices makes
    // sure of when it has run before.
    WriteConsoleLine(FormattedRecord()
                         .X(13).I(r, 4).X(7).I(record.element, 4).X(7)
                         .F(model.conductivity[static_cast<size_t>(record.element)], 8, 3)
                         .X(8).F(record.heat, 10, 3).Str());
  }
}

}  // namespace

void ECHO_FE_INPUT(const FeRunOptions& options, const FeModel& model) {
  // Detail grows with IDTA: 1 gives the general data, 2 adds the nodes, 3 the elements, and 4 or
  // more the boundary and heat-source records. A negative value stops after the general data.
  if (options.IDTA == 0) return;
  WriteGeneralData(options, model);
  if (options.IDTA > 1) {
    WriteConsoleLine("");
    WriteNodes(model);
  }
  if (options.IDTA > 2) {
    WriteConsoleLine("");
    WriteElements(model);
  }
  // A model without records of a kind skips that whole block, so no title stands over an empty
  // table.
  if (options.IDTA > 3 && model.LR > 0) {
    WriteConsoleLine("");
    WriteBoundaries(model);
  }
  if (options.IDTA > 3 && model.LH > 0) {
    WriteConsoleLine("");
    WriteHeatSources(model);
  }
}

}  // namespace engines::pelvora

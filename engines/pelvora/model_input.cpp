/*
 * Loads the model from GRID and refuses one that the solver could not index or store.
 * READ_FE_GRID_HEADER comes first, because it sizes the arrays and resets the counts that
 * READ_FE_GRID then fills record by record from the same channel. CheckModelIndices and
 * CheckBoundaryTemperatures belong after that, when the counts are final. Too many records end in
 * a console message and SolverStop, unusable values throw UnusableModel, and a missing end or a
 * bad record kind goes to the read-error stop.
 */
#include "engines/pelvora/model_input.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "engines/common/channel.h"
#include "engines/common/list_read.h"
#include "engines/common/record_format.h"
#include "engines/common/run_messages.h"
#include "engines/pelvora/solver_stop.h"
#include "platform/os/memory_status.h"

namespace engines::pelvora {

namespace {

using common::FormattedRecord;
using common::WriteConsoleLine;

// The records of one GRID record: the line whose kind was looked at, then,
// for a record that runs on, the following lines of the file.
class GridRecordLines : public common::RecordSource {
 public:
  GridRecordLines(std::string first, common::Channel& grid) : first_(std::move(first)), grid_(grid) {}
  bool NextRecord(std::string& record) override {
    // The first line has already been taken from the channel to see its kind, so it is handed out
    // once from the copy; later calls read on in the file.
    if (!firstTaken_) {
      firstTaken_ = true;
      record = first_;
      return true;
    }
    return grid_.ReadRecord(record);
  }

 private:
  std::string first_;
  bool firstTaken_ = false;
  common::Channel& grid_;
};

// Counts one more record of a kind; one beyond the room writes the limit
// message (the count reached and the room) and stops the run.
void CountRecord(int& count, int room, int emptyLinesBefore, const char* message, const char* roomLabel) {
  // The count is raised before the test, so with room for 5 the sixth record reports 6 against 5.
  // Callers count before they store, because boundary and heat-source records use the new count as
  // their slot.
  if (++count <= room) return;
  for (int i = 0; i < emptyLinesBefore; ++i) WriteConsoleLine("");
  WriteConsoleLine(FormattedRecord().X(3).Text(message).I(count, 6).Text(roomLabel).I(room, 6).Str());
  WriteConsoleLine("");
  WriteConsoleLine("");
  throw SolverStop{};
}

// These numbers become array indices, so 0 and negatives are refused as well. With a room of 0 no
// number passes.
void CheckNumber(const char* what, int number, int room) {
  if (number < 1 || number > room)
    throw UnusableModel(std::string("GRID: ") + what + " number " + std::to_string(number) + " is outside 1 to " +
                        std::to_string(room));
}

// Lines and bytes of the GRID file: no count of records can exceed its lines.
struct GridFileSize {
  std::int64_t lines = 0;
  std::int64_t bytes = 0;
};

GridFileSize SizeOfGrid() {
  std::ifstream file(common::ChannelOf(kGridUnit).Path(), std::ios::binary);
  GridFileSize size;
  char block[65536];
  // The last block is usually shorter than the buffer: read then fails but gcount is above 0, and
  // its bytes still have to be counted.
  while (file.read(block, sizeof block) || file.gcount() > 0) {
    const auto read = file.gcount();
    size.bytes += read;
    size.lines += std::count(block, block + read, '\n');
  }
  ++size.lines;  // a last line without its end
  return size;
}

// The header only sizes the storage; a header that no file of this length
// could fill, or whose storage is beyond the memory there is, comes from a
// damaged GRID and must not take the machine's memory before it fails.
void CheckHeaderAgainstFile(const int header[6]) {
  const GridFileSize file = SizeOfGrid();
  // An element takes at least one line and has three edges, hence three edges per line. Many
  // isotherm levels can share a line, so their limit is the file's bytes. A negative level count
  // is judged by its size, widened to 64 bits first so that the negation cannot overflow.
  const struct {
    const char* what;
    std::int64_t count, limit;
  } counts[] = {{"node", header[0], file.lines},
                {"element", header[1], file.lines},
                {"edge", header[2], 3 * file.lines},
                {"boundary record", header[3], file.lines},
                {"heat-source record", header[4], file.lines},
                {"isotherm level", header[5] < 0 ? -std::int64_t{header[5]} : header[5], file.bytes}};
  for (const auto& c : counts)
    if (c.count > c.limit)
      throw UnusableModel(std::string("GRID: the header's ") + c.what + " count " + std::to_string(c.count) +
                          " is more than its file of " + std::to_string(file.lines) + " lines can hold");

  // Adds the unused slot 0 and allows for at least one record: 0 gives 2 slots, 10 gives 11. The
  // estimate for 100 nodes is 101 * 2 * 8 = 1616 bytes. The edge term stands for the neighbour
  // list of NGDX entries, which is not allocated here.
  const auto slots = [](std::int64_t count) { return static_cast<std::uint64_t>(std::max<std::int64_t>(count, 1) + 1); };
  const std::uint64_t needed = slots(header[0]) * 2 * sizeof(double) +
                               slots(header[1]) * (sizeof(std::array<int, 3>) + 2 * sizeof(double)) +
                               slots(header[3]) * sizeof(BoundaryRecord) + slots(header[4]) * sizeof(HeatSourceRecord) +
                               slots(3 * std::int64_t{header[2]}) * sizeof(int) +
                               slots(header[5] < 0 ? 1 : header[5]) * sizeof(double);
  platform::os::MemoryStatus memory;
  // If the memory status cannot be had, or reports 0 available, the header is let through on the
  // file-size test alone.
  if (platform::os::GetMemoryStatus(memory) && memory.availablePageFile > 0 && needed > memory.availablePageFile)
    throw UnusableModel("GRID: the header's model needs " + std::to_string(needed) + " bytes, more than the " +
                        std::to_string(memory.availablePageFile) + " bytes of memory there are");
}

}  // namespace

int READ_FE_GRID_HEADER(FeModel& model) {
  int header[6] = {};
  common::ReadList(kGridUnit, std::span<int>(header));
  const int edges = header[2];
  // The edge limit keeps 3 * edges within an int for NGDX below.
  if (header[0] < 0 || header[1] < 0 || edges < 0 || edges > INT_MAX / 3)
    throw UnusableModel("GRID: the header's node, element or edge count is negative or too large");
  CheckHeaderAgainstFile(header);
  model.NNX = header[0];
  model.NLX = header[1];
  model.NGDX = 3 * edges;
  // Room is never below 1, so a header count of 0 still accepts one record and only a second one
  // stops the run.
  model.LRX = header[3] < 1 ? 1 : header[3];
  model.LHX = header[4] < 1 ? 1 : header[4];
  model.NC = header[5];
  model.NN = model.NL = model.LR = model.LH = 0;

  model.x.assign(Slot(model.NNX) + 1, 0.0);
  model.y.assign(Slot(model.NNX) + 1, 0.0);
  model.corners.assign(Slot(model.NLX) + 1, {0, 0, 0});
  model.conductivity.assign(Slot(model.NLX) + 1, 0.0);
  model.area.assign(Slot(model.NLX) + 1, 0.0);
  model.boundaries.assign(Slot(model.LRX) + 1, {});
  model.heatSources.assign(Slot(model.LHX) + 1, {});
  model.isothermLevels.assign(Slot(model.NC > 0 ? model.NC : 1) + 1, 0.0);
  return header[5];
}

void READ_FE_GRID(FeModel& model) {
  common::Channel& grid = common::ChannelOf(kGridUnit);
  std::string line;
  for (;;) {
    // The grid must close with an end record; running out of lines before it is a read error.
    if (!grid.ReadRecord(line)) common::StopOnReadError(grid, common::ReadStatus::EndOfFile);
    const char first = line.empty() ? ' ' : line[0];
    if (first != ' ' && (first < '0' || first > '9')) common::StopOnReadError(grid, common::ReadStatus::BadValue);
    // Only the first column selects the kind, and a blank there means a node. The reader then goes
    // over the same line from its start, so each case reads kindAgain just to get past the kind
    // field.
    const int kind = first == ' ' ? 0 : first - '0';

    GridRecordLines lines(line, grid);
    common::ListReader reader(lines, &grid);
    int kindAgain = 0;
    switch (kind) {
      case 0: {
        CountRecord(model.NN, model.NNX, 3, "ERROR***NUMBER OF NODES EXCEEDS NNX, NN=", "  NNX=");
        int n = 0;
        double x = 0.0, y = 0.0;
        reader.Read(kindAgain);
        reader.Read(n);
        reader.Read(x);
        reader.Read(y);
        // The number is checked before it is used as a slot. Records may come in any order, and a
        // repeated number overwrites the earlier values while still adding to the count.
        CheckNumber("node", n, model.NNX);
        model.x[Slot(n)] = x;
        model.y[Slot(n)] = y;
        break;
      }
      case 1: {
        CountRecord(model.NL, model.NLX, 3, "ERROR***NUMBER OF ELEMENTS EXCEEDS NLX, NL=", "  NLX=");
        int e = 0;
        int corners[3] = {};
        double k = 0.0;
        reader.Read(kindAgain);
        reader.Read(e);
        reader.Read(std::span<int>(corners));
        reader.Read(k);
        CheckNumber("element", e, model.NLX);
        model.corners[Slot(e)] = {corners[0], corners[1], corners[2]};
        model.conductivity[Slot(e)] = k;
        break;
      }
      case 2: {
        CountRecord(model.LR, model.LRX, 2, "ERROR***NO OF BOUNDARY ELEMENTS EXCEEDS LRX, LR=", " LRX=");
        // Boundary and heat-source records have no number of their own and are stored in order of
        // arrival, the first in slot 1.
        BoundaryRecord& record = model.boundaries[Slot(model.LR)];
        reader.Read(kindAgain);
        reader.Read(record.element);
        reader.Read(record.type);
        reader.Read(std::span<double>(record.values));
        reader.Read(record.side);
        break;
      }
      case 3: {
        CountRecord(model.LH, model.LHX, 3, "ERROR***NO OF HEAT SOURCE ELEMENTS EXCEEDS LHX LH=", " LHX=");
        HeatSourceRecord& record = model.heatSources[Slot(model.LH)];
        reader.Read(kindAgain);
        reader.Read(record.element);
        reader.Read(record.heat);
        break;
      }
      case 5:
        reader.Read(kindAgain);
        // Levels start at slot 1, so the span skips slot 0. With a count of 0 or less, just the
        // kind is read.
        if (model.NC > 0) reader.Read(std::span<double>(model.isothermLevels).subspan(1, Slot(model.NC)));
        break;
      // Kinds 4 and 6 to 9 end the grid, and whatever follows is left unread.
      default:
        return;
    }
  }
}

void CheckModelIndices(const FeModel& model) {
  // The numbering and the profile hold at least one node.
  if (model.NN < 1) throw UnusableModel("GRID: no node record comes before the end of the grid");
  // This cannot be done while reading, because an element may come before its nodes. It also
  // catches gaps: two records both numbered 1 make NL 2, element 2 keeps its corners 0, 0, 0, and
  // 0 is refused.
  for (int e = 1; e <= model.NL; ++e)
    for (int corner : model.corners[Slot(e)])
      if (corner < 1 || corner > model.NN)
        throw UnusableModel("GRID: element " + std::to_string(e) + " names node " + std::to_string(corner) +
                            ", but nodes run from 1 to " + std::to_string(model.NN));
  for (int r = 1; r <= model.LR; ++r) CheckNumber("boundary record's element", model.boundaries[Slot(r)].element, model.NL);
  for (int r = 1; r <= model.LH; ++r) CheckNumber("heat-source record's element", model.heatSources[Slot(r)].element, model.NL);
}

void CheckBoundaryTemperatures(const FeModel& model) {
  constexpr double kAbsoluteZero = -273.15;  // degC
  // No cable installation comes near it; 1e5 degC gave nodes at 50 490 degC in a run that ended 0.
  constexpr double kHottest = 10000.0;  // degC
  for (int r = 1; r <= model.LR; ++r) {
    const BoundaryRecord& record = model.boundaries[Slot(r)];
    const bool held = record.type == 1;
    // Type 1 holds temperatures in values 0 and 1. Other types hold flux and transfer coefficient
    // there, which are not tested, and the ambient temperature in value 2.
    for (size_t v = held ? 0 : 2; v < (held ? 2u : 3u); ++v) {
      const double temperature = record.values[v];
      // Both limits are themselves allowed. The test asks for what is valid, so a value that is
      // not a number fails it and is refused.
      if (temperature >= kAbsoluteZero && temperature <= kHottest) continue;
      char text[32];
      const std::string value(text, std::to_chars(text, text + sizeof text, temperature).ptr);
      throw UnusableModel("GRID: boundary record " + std::to_string(r) + " holds " +
                          (held ? "a temperature" : "an ambient temperature") + " of " + value +
                          (temperature > kHottest ? " degC, above 10000 degC" : " degC, below absolute zero"));
    }
  }
}

}  // namespace engines::pelvora

#include "engines/pelvora/model_input.h"

#include <climits>
#include <span>
#include <string>

#include "engines/common/channel.h"
#include "engines/common/list_read.h"
#include "engines/common/record_format.h"
#include "engines/common/run_messages.h"
#include "engines/pelvora/solver_stop.h"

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
  if (++count <= room) return;
  for (int i = 0; i < emptyLinesBefore; ++i) WriteConsoleLine("");
  WriteConsoleLine(FormattedRecord().X(3).Text(message).I(count, 6).Text(roomLabel).I(room, 6).Str());
  WriteConsoleLine("");
  WriteConsoleLine("");
  throw SolverStop{};
}

void CheckNumber(const char* what, int number, int room) {
  if (number < 1 || number > room)
    throw UnusableModel(std::string("GRID: ") + what + " number " + std::to_string(number) + " is outside 1 to " +
                        std::to_string(room));
}

}  // namespace

int READ_FE_GRID_HEADER(FeModel& model) {
  int header[6] = {};
  common::ReadList(kGridUnit, std::span<int>(header));
  const int edges = header[2];
  if (header[0] < 0 || header[1] < 0 || edges < 0 || edges > INT_MAX / 3)
    throw UnusableModel("GRID: the header's node, element or edge count is negative or too large");
  model.NNX = header[0];
  model.NLX = header[1];
  model.NGDX = 3 * edges;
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
    if (!grid.ReadRecord(line)) common::StopOnReadError(grid, common::ReadStatus::EndOfFile);
    const char first = line.empty() ? ' ' : line[0];
    if (first != ' ' && (first < '0' || first > '9')) common::StopOnReadError(grid, common::ReadStatus::BadValue);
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
        if (model.NC > 0) reader.Read(std::span<double>(model.isothermLevels).subspan(1, Slot(model.NC)));
        break;
      default:
        return;
    }
  }
}

void CheckModelIndices(const FeModel& model) {
  for (int e = 1; e <= model.NL; ++e)
    for (int corner : model.corners[Slot(e)])
      if (corner < 1 || corner > model.NN)
        throw UnusableModel("GRID: element " + std::to_string(e) + " names node " + std::to_string(corner) +
                            ", but nodes run from 1 to " + std::to_string(model.NN));
  for (int r = 1; r <= model.LR; ++r) CheckNumber("boundary record's element", model.boundaries[Slot(r)].element, model.NL);
  for (int r = 1; r <= model.LH; ++r) CheckNumber("heat-source record's element", model.heatSources[Slot(r)].element, model.NL);
}

}  // namespace engines::pelvora

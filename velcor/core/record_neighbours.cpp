#include "velcor/core/record_neighbours.h"

namespace velcor::core {
namespace {

RecordNeighbours& InstalledNeighbours() {
  static RecordNeighbours neighbours;
  return neighbours;
}

}  // namespace

const RecordNeighbours& GetRecordNeighbours() { return InstalledNeighbours(); }

void SetRecordNeighbours(RecordNeighbours neighbours) { InstalledNeighbours() = std::move(neighbours); }

}  // namespace velcor::core

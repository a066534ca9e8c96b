#include "engines/pelvora/node_numbering.h"

#include <algorithm>
#include <span>
#include <string>

#include "engines/common/channel.h"
#include "engines/common/list_read.h"
#include "engines/common/record_format.h"
#include "engines/pelvora/run_log.h"
#include "engines/pelvora/solver_stop.h"

namespace engines::pelvora {

namespace {

std::span<const int> NeighboursOf(const FeNumbering& numbering, int node) {
  const int begin = numbering.connectionEnd[Slot(node - 1)] + 1;
  const int end = numbering.connectionEnd[Slot(node)];
  return std::span<const int>(numbering.connections).subspan(Slot(begin), Slot(end - begin + 1));
}

void ResetMaps(int NN, FeNumbering& numbering) {
  numbering.userAtPosition.assign(Slot(NN) + 1, 0);
  numbering.positionOfUser.assign(Slot(NN) + 1, 0);
  numbering.columnHeight.assign(Slot(NN) + 1, 1);
  numbering.bandWidth = 0;
}

constexpr int kNumbersPerStructLine = 10;

void WriteStructRecord(std::span<const int> values) {
  for (size_t at = 0; at < values.size(); at += kNumbersPerStructLine) {
    common::FreeFormRecord line;
    for (size_t i = at; i < std::min(values.size(), at + kNumbersPerStructLine); ++i) line.Add(values[i]);
    common::WriteRecord(kStructUnit, line.Str());
  }
}

}  // namespace

// The lists come out as a sweep over all elements for every node would make
// them, but from one pass: each node's elements are gathered first, and a
// stamp per node tells whether a neighbour is already listed.
void BUILD_CONNECTION_ARRAY(const FeModel& model, FeNumbering& numbering) {
  const int NN = model.NN;
  // An element that names a node twice is gathered once for it.
  auto forEachDistinctCorner = [&](int e, auto&& use) {
    const auto& c = model.corners[Slot(e)];
    use(c[0]);
    if (c[1] != c[0]) use(c[1]);
    if (c[2] != c[0] && c[2] != c[1]) use(c[2]);
  };
  std::vector<int> elementsStart(Slot(NN) + 2, 0);
  for (int e = 1; e <= model.NL; ++e) forEachDistinctCorner(e, [&](int corner) { ++elementsStart[Slot(corner) + 1]; });
  for (int node = 1; node <= NN + 1; ++node) elementsStart[Slot(node)] += elementsStart[Slot(node) - 1];
  std::vector<int> elementsOf(Slot(elementsStart[Slot(NN) + 1]) + 1);
  {
    std::vector<int> fill(elementsStart.begin(), elementsStart.end());
    for (int e = 1; e <= model.NL; ++e)
      forEachDistinctCorner(e, [&](int corner) { elementsOf[Slot(fill[Slot(corner)]++)] = e; });
  }

  numbering.connections.assign(Slot(model.NGDX) + 1, 0);
  numbering.connectionEnd.assign(Slot(NN) + 1, 0);
  std::vector<int> listedFor(Slot(NN) + 1, 0);
  int filled = 0;
  auto add = [&](int node, int neighbour) {
    if (listedFor[Slot(neighbour)] == node) return;
    if (filled + 1 > model.NGDX) {
      WriteRunLog(common::FormattedRecord().Text("1").X(10).Text("ERROR-SIZE OF MATRIX, ISP= ").I(filled + 1, 6).Str());
      WriteRunLog(common::FormattedRecord().X(10).Text("EXCEEDS DIMENSION OF MATRIX, NGDX= ").I(model.NGDX, 6).Str());
      throw SolverStop{};
    }
    listedFor[Slot(neighbour)] = node;
    numbering.connections[Slot(++filled)] = neighbour;
  };
  for (int node = 1; node <= NN; ++node) {
    for (int at = elementsStart[Slot(node)]; at < elementsStart[Slot(node) + 1]; ++at) {
      const auto& c = model.corners[Slot(elementsOf[Slot(at)])];
      if (node == c[0]) {
        add(node, c[1]);
        add(node, c[2]);
      } else if (node == c[1]) {
        add(node, c[0]);
        add(node, c[2]);
      } else {
        add(node, c[0]);
        add(node, c[1]);
      }
    }
    numbering.connectionEnd[Slot(node)] = filled;
  }
}

void REORDER_NODES(const FeModel& model, FeNumbering& numbering) {
  const int NN = model.NN;
  ResetMaps(NN, numbering);
  if (NN == 0) return;
  auto place = [&](int node, int position) {
    numbering.userAtPosition[Slot(position)] = node;
    numbering.positionOfUser[Slot(node)] = position;
  };
  place(NN, NN);
  int nextFree = NN - 1;
  for (int p = NN; nextFree > 0; --p) {
    if (p <= nextFree)
      throw UnusableModel("GRID: node " + std::to_string(NN) + " is not joined through elements to every node");
    const int v = numbering.userAtPosition[Slot(p)];
    for (int m : NeighboursOf(numbering, v)) {
      if (nextFree == 0) break;
      if (numbering.positionOfUser[Slot(m)] == 0) place(m, nextFree--);
    }
    numbering.bandWidth = std::max(numbering.bandWidth, p - nextFree);
  }
  for (int k = 1; k <= NN; ++k) {
    const int position = numbering.positionOfUser[Slot(k)];
    int height = 1;
    for (int m : NeighboursOf(numbering, k)) height = std::max(height, position - numbering.positionOfUser[Slot(m)] + 1);
    numbering.columnHeight[Slot(position)] = height;
  }
}

void KEEP_USER_NODE_ORDER(const FeModel& model, FeNumbering& numbering) {
  const int NN = model.NN;
  ResetMaps(NN, numbering);
  for (int p = 1; p <= NN; ++p) {
    numbering.userAtPosition[Slot(p)] = p;
    numbering.positionOfUser[Slot(p)] = p;
    int lowest = p;
    if (p > 1)
      for (int m : NeighboursOf(numbering, p)) lowest = std::min(lowest, m);
    numbering.columnHeight[Slot(p)] = p - lowest + 1;
    numbering.bandWidth = std::max(numbering.bandWidth, numbering.columnHeight[Slot(p)]);
  }
}

void NumberNodes(int numberingOption, const FeModel& model, FeNumbering& numbering) {
  if (numberingOption == 0)
    REORDER_NODES(model, numbering);
  else if (numberingOption == 2)
    KEEP_USER_NODE_ORDER(model, numbering);
  else
    throw UnusableModel("FLAGS: numbering option " + std::to_string(numberingOption) + " is neither 0 nor 2");
}

void WRITE_REORDERING_TABLE(const FeModel& model, const FeNumbering& numbering) {
  using common::FormattedRecord;
  const std::string indent(10, ' ');
  for (const std::string& line :
       {std::string("1"), std::string(), indent + "NODE RE-ORDERING AND MESH" + " CONNECTION ARRAYS",
        indent + std::string(43, '-'), std::string(),
        std::string(FormattedRecord().X(10).Text("THE").Text(" MAXIMUM COLUMN BAND WIDTH OF CONDUCTANCE MATRIX = ")
            .I(numbering.bandWidth, 3).Str()),
        std::string(), indent + "(THE FOLLOWING TABLE ENTRIES DEFINE," + " RESPECTIVELY,NEW NODE INDEX, USER",
        indent + "NODE INDEX" + " BEFORE RE-ORDERING, CORRESPONDING COLUMN BANDWIDTH, NUMBER",
        indent + "OF CONNECTIONS TO THE NODE AND INDICES OF" + " BUSES CONNECTED TO THE NODE)", std::string(),
        std::string()})
    WriteRunLog(line);
  constexpr size_t kPerLine = 22;
  for (int p = 1; p <= model.NN; ++p) {
    const int user = numbering.userAtPosition[Slot(p)];
    std::span<const int> neighbours = NeighboursOf(numbering, user);
    FormattedRecord line;
    line.X(10).I(p, 4).X(2).I(user, 4).X(2).I(numbering.columnHeight[Slot(p)], 4).X(2)
        .I(static_cast<long long>(neighbours.size()), 4).X(5);
    for (size_t i = 0; i < neighbours.size(); ++i) {
      if (i > 0 && i % kPerLine == 0) {
        WriteRunLog(line.Str());
        line = FormattedRecord();
        line.X(31);
      }
      line.I(neighbours[i], 4);
    }
    WriteRunLog(line.Str());
  }
}

void SET_DIAGONAL_ADDRESSES(int NN, FeNumbering& numbering) {
  numbering.MAXA.assign(Slot(NN) + 2, 0);
  numbering.MAXA[1] = 1;
  numbering.MAXA[2] = 2;
  for (int p = 2; p <= NN; ++p)
    numbering.MAXA[Slot(p) + 1] = numbering.MAXA[Slot(p)] + numbering.columnHeight[Slot(p)];
}

void SaveNumbering(int NN, const FeNumbering& numbering) {
  common::RewindChannel(kStructUnit);
  WriteStructRecord(std::span<const int>(numbering.userAtPosition).subspan(1, Slot(NN)));
  WriteStructRecord(std::span<const int>(numbering.MAXA).subspan(1, Slot(NN) + 1));
}

void ReadSavedNumbering(int NN, FeNumbering& numbering) {
  ResetMaps(NN, numbering);
  numbering.MAXA.assign(Slot(NN) + 2, 0);
  common::RewindChannel(kStructUnit);
  common::ReadList(kStructUnit, std::span<int>(numbering.userAtPosition).subspan(1, Slot(NN)));
  common::ReadList(kStructUnit, std::span<int>(numbering.MAXA).subspan(1, Slot(NN) + 1));
  // A STRUCT of another mesh would send the assembly outside the profile.
  for (int p = 1; p <= NN; ++p) {
    const int user = numbering.userAtPosition[Slot(p)];
    if (user < 1 || user > NN || numbering.positionOfUser[Slot(user)] != 0)
      throw UnusableModel("STRUCT: its node order does not fit the " + std::to_string(NN) + " nodes of GRID");
    numbering.positionOfUser[Slot(user)] = p;
    const int height = numbering.MAXA[Slot(p) + 1] - numbering.MAXA[Slot(p)];
    if ((p == 1 && numbering.MAXA[1] != 1) || height < 1 || height > p)
      throw UnusableModel("STRUCT: its diagonal addresses do not fit the " + std::to_string(NN) + " nodes of GRID");
    numbering.columnHeight[Slot(p)] = height;
  }
}

}  // namespace engines::pelvora

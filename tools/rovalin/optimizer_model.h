#pragma once
// The optimiser's picture of the installation, read from the engine deck:
// cables with their circuit, phase, type, position and allowed ducts, cable
// types with the flags that bonding depends on, circuits with their phase
// lists, and the duct bank as a grid of duct centres. Indices are 0-based;
// every file numbers from 1.

#include <string>
#include <vector>

#include "tools/rovalin/grow_vector.h"

namespace rovalin {

struct CPoint {
  // Undefined grid positions keep these.
  double x = -2147483648.0;
  double y = -2147483648.0;

  CPoint operator+(const CPoint& other) const { return {x + other.x, y + other.y}; }
  CPoint operator-(const CPoint& other) const { return {x - other.x, y - other.y}; }
};

struct CGridCell {
  int row = 0;
  int column = 0;
};

class CDuctbank;

class CCable {
 public:
  int circuit = -1;
  // "A", "B", "C", or "ABC" for a three-core cable; upper case.
  std::string phase;
  int cableType = -1;
  CPoint position;
  // The D2PC fields after the fifth, trimmed, written back unchanged.
  std::vector<std::string> extraFields;
  // Empty: every duct allowed.
  CIntVector allowedDucts;
  // Position relative to the centre of the duct holding the cable now.
  CPoint offset;
  int currentDuct = -1;

  // `why`, when given, receives what of the record is refused and its value.
  bool Parse(const std::string& line, int typeCount, std::string* why = nullptr);
  bool ParseConstraint(const std::string& rest, const CDuctbank& ductbank, std::string* why = nullptr);
  const CPoint& GetPosition() const { return position; }
};

struct CCableType {
  int iy4 = 0;
  // The bonding code, raised by one where bonding depends on the placement.
  int iy13 = 0;
  int iy23 = 0;
  // IY(4) not 3 and IY(13) at most 6: IY(13) may depend on the placement.
  bool adjustable = false;
  CIntVector threeCableCircuits;

  bool Parse(const std::string& line, std::string* why = nullptr);
};

class CCableTypeTable : public CGrowVector<CCableType> {
 public:
  // The first D1PC record with a line feed appended, as read.
  std::string header;

  // `why` receives the file, the line and the value refused.
  bool ReadEngineParameters(int& calcKind, int& loadingMode, int& multipleCablesFlag, int& optimizedCircuit,
                            std::string& why);
};

struct CCircuit {
  int firstCable = -1;
  int lastCable = -1;
  // Phase "A" and "ABC" cables in A, "B" in B, "C" in C, in cable order.
  CIntVector phaseA, phaseB, phaseC;
  double ampacity = 0.0;

  int CableCount() const { return lastCable - firstCable + 1; }
  // One cable of each phase, three in all.
  bool IsSingleThreePhaseSet() const {
    return CableCount() == 3 && phaseA.GetSize() == phaseB.GetSize() && phaseB.GetSize() == phaseC.GetSize();
  }
  bool SplitPhases(const std::vector<CCable>& cables, std::string* why = nullptr);
  int GetCableType(const std::vector<CCable>& cables) const { return cables[firstCable].cableType; }
};

class CCircuitTable : public std::vector<CCircuit> {
 public:
  // Cables grouped by consecutive circuit numbers from 1.
  bool Build(const std::vector<CCable>& cables, std::string* why = nullptr);
  bool SplitPhases(const std::vector<CCable>& cables, std::string* why = nullptr);
};

class CDuctbank {
 public:
  int rows = 0;
  int columns = 0;
  // rows x columns, row by row: duct d = row * columns + column.
  std::vector<CPoint> centres;

  // `why` receives the line and the value refused.
  bool Read(class CTextFile& file, std::string* why = nullptr);
  int DuctCount() const { return static_cast<int>(centres.size()); }
  CGridCell GetCell(int duct) const { return {duct / columns, duct % columns}; }
  CPoint GetCentre(int duct) const { return centres[static_cast<std::size_t>(duct)]; }
  // The duct whose centre is nearest; the lower index among equals; -1
  // for a bank without ducts.
  int NearestDuctIndex(const CPoint& point) const;
  CPoint NearestDuct(const CPoint& point) const { return GetCentre(NearestDuctIndex(point)); }
  // The duct of the same row in the mirrored column.
  int MirrorDuct(int duct) const;
  // One row or one column.
  bool InLine(int d0, int d1, int d2) const;
  // Ducts whose centre lies below the surface (y above 0).
  int CountUsableDucts() const;
  static bool IsUsable(const CPoint& centre) { return centre.y > 0.0; }
};

}  // namespace rovalin

#pragma once
// The construction of every cable type of a load case, read from D3PC.TXT and
// the type's custom materials from D5PC.TXT. The deck moves on to the next
// case once read, so the first reading of a case copies every record it reads
// to D3TEMP/D5TEMP and every repeat pass of the case reads those copies.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/first_touch_table.h"

namespace engines::kestw {

struct SteadyStateRun;

inline constexpr int kMaxCrossBondingSections = 10;

// Metallic layer arrangements of record C7.
enum MetallicLayers {
  kNoWiresNoArmour = 1,
  kWiresOnly = 2,
  kWiresAndArmourWires = 3,
  kWiresAndArmourTape = 4,
  kArmourWiresOnly = 5,
  kArmourTapeOnly = 6,
};

// Constants of the custom materials (records M1..M18). Electrical resistivities
// are held in ohm.m; the deck gives them in units of 1e-8 ohm.m.
struct CustomMaterials {
  double RHC = 0, ALFAC = 0;                       // M1 conductor
  double AKS = 0, AKP = 0;                         // M2 skin and proximity coefficients
  double PIPFAC = 0;                               // M3 pipe factor
  double TAND = 0, EPS = 0;                        // M4 dielectric constants
  double RHI = 0;                                  // M5 insulation thermal resistivity
  double RHT = 0, ALFAT = 0;                       // M6 reinforcing tapes
  double RHS = 0, ALFAS = 0;                       // M7 sheath
  double RATIOLONGEST = 0, RATIOLONGER = 0;        // M8 cross-bonding section lengths
  int SECTIONS = 0;                                // M9 count, then the sections
  std::array<double, kMaxCrossBondingSections> SECTION_LENGTH{};
  std::array<double, kMaxCrossBondingSections> SECTION_SPACING{};
  double RHJ = 0;                                  // M10 jacket thermal resistivity
  double RHB = 0;                                  // M11 bedding thermal resistivity
  double RHK = 0, ALFAK = 0;                       // M12 concentric-neutral or skid wires
  double RHA = 0, ALFAA = 0;                       // M13 armour
  double AME = 0, AMT = 0, GAMMA = 0;              // M14 armour magnetic constants
  double RHAS = 0;                                 // M15 serving thermal resistivity
  double RHD = 0;                                  // M16 duct thermal resistivity
};

// The custom constants of a type as the deck gave them on the first reading of
// the case (resistivities in 1e-8 ohm.m); the short-circuit ratings use them.
struct StoredCustomConstants {
  double conductor = 0, conductorAlpha = 0;
  double insulation = 0;
  double tape = 0, tapeAlpha = 0;
  double sheath = 0, sheathAlpha = 0;
  double jacket = 0;
  double bedding = 0;
  double wires = 0, wiresAlpha = 0;
  double armour = 0, armourAlpha = 0;
  double serving = 0;
};

// The type's 60-character title, held in place so that a construction record
// is plain values and its table starts from zero pages.
class ConstructionTitle {
 public:
  static constexpr std::size_t kWidth = 60;
  ConstructionTitle& operator=(std::string_view text) {
    length_ = static_cast<unsigned char>(std::min(text.size(), kWidth));
    std::copy_n(text.data(), length_, text_.data());
    return *this;
  }
  std::string Str() const { return std::string(text_.data(), length_); }

 private:
  std::array<char, kWidth> text_{};
  unsigned char length_ = 0;
};

struct CableConstruction {
  ConstructionTitle CABTITLE;
  // C3: conductor
  int NUMBCON = 0;
  double CONAREA = 0, CONDIAM = 0, CONSHDI = 0, CONSPAC = 0, CONINDI = 0, CONEQDI = 0;
  double CENTRDIS = 0, RADCIRC = 0;
  double RDCINC = 0;  // internal-inductance constant K of the conductor (mH/km)
  // C4: insulation
  double VOLTAGE = 0, INSUDIA = 0, INSHIDI = 0, INSBETW = 0, INSTOSH = 0, INSSCRT = 0, CORESDI = 0;
  // C5: sheath and reinforcing tapes
  double SHEATHDI = 0, SHETHIC = 0;
  double TAPBIND = 0, TAPBINTH = 0, TAPBINWI = 0, LAYLENG = 0;
  int TAPENUM = 0;
  // C6: coverings
  double JACKDIA = 0, JACKTHI = 0, ARMBEDTH = 0, ARMSERTH = 0;
  // C7, C8: metallic layers
  int METLAYERS = 0;
  double SKINEUDI = 0, SKNEWIDI = 0, SKNEWILE = 0;
  int SKNEWINU = 0;
  double WIARMDIA = 0, ARMWIRDI = 0, ARMWIRLE = 0;
  int ARMWIRNU = 0;
  double TAPARMDI = 0, TAPARMAR = 0;
  int TAPE_LAY_CODE = 0;  // 0..3
  // C9: overall and duct
  double OVERDIAM = 0, DUPIINDI = 0, DUPIOTDI = 0;

  CustomMaterials materials;
  double LLFCOEF = 0;  // M17: coefficient k of the loss-load factor

  // Cleared on every pass; the parameter step of the type fills them.
  double jacketBeddingThermalResistance = 0;
  double servingThermalResistance = 0;

  double SheathMeanDiameter() const { return SHEATHDI - SHETHIC; }
  // Insulation between a core's conductor and the sheath of a three-core cable:
  // a 0 means not given, and half the insulation between two conductors stands in.
  double ConductorToSheathInsulation() const { return INSTOSH != 0 ? INSTOSH : INSBETW / 2; }
  // The insulation's thickness t1: over the conductor screen of a single core
  // (the deck's INSTOSH of a single core holds the insulation screen's), the
  // conductor-to-sheath insulation of a three-core cable.
  double InsulationThickness() const {
    return NUMBCON == 3 ? ConductorToSheathInsulation() : (INSUDIA - CONSHDI) / 2;
  }
  // Mean diameter of the armour: of its wires, else of its tapes.
  double ArmourMeanDiameter() const;
  bool HasArmour() const;
};

// Types 1..400 (index 0 unused).
struct CableConstructionState {
  FirstTouchTable<CableConstruction, kMaxDesigns + 1> CABLE_CONSTRUCTION{};
  FirstTouchTable<StoredCustomConstants, kMaxDesigns + 1> STORED_CUSTOM_CONSTANTS{};
};

// The repeat marks of the caller: all 0 on the first reading of a case.
struct ConstructionRepeatMarks {
  int loadStepRepeat = 0;
  int optimiserRepeat = 0;
  int PASSFLAG = 0;  // dry-out pass
  bool FirstReading() const { return loadStepRepeat == 0 && optimiserRepeat == 0 && PASSFLAG == 0; }
};

// Reads types 1..typeCount of the case; 0 when done, 1 when a routine that
// derives a type's parameters refused its input (the case ends).
int READ_CABLE_CONSTRUCTION(SteadyStateRun& run, int typeCount, const ConstructionRepeatMarks& repeat);

// Reads past the deck records of types fromType..typeCount of the case, keeping
// none of them: a case that ended early leaves the next case at its own records.
void SKIP_CABLE_CONSTRUCTION(SteadyStateRun& run, int fromType, int typeCount);

}  // namespace engines::kestw

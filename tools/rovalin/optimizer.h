#pragma once
// The cable position optimiser: one run in the current folder, from the
// deck the main program wrote to the sorted placements it waits for. The
// outcome is the exit code (0 to 7) and the last line of "Rovalin.err".

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/rovalin/configuration.h"
#include "tools/rovalin/optimizer_model.h"
#include "tools/rovalin/tokens.h"
#include "velcor/texts/optimizer_run_bound.h"

namespace rovalin {

// Exit codes of a run.
enum RunResult {
  kCompleted = 0,
  kLoadFailed = 1,
  kTokenSetsFailed = 2,
  kConfigurationsFailed = 3,
  kEngineInputFailed = 4,
  kEngineFailed = 5,
  kResultsFailed = 6,
  kSaveFailed = 7,
};

// The largest deck the steady-state engine reads (its D2PC.TXT): a bank whose
// configurations would not fit in it cannot be rated in one run.
inline constexpr long long kLargestEngineDeckBytes = 256LL * 1024 * 1024;
// The most one run writes: the deck and the engine's results, the largest of
// them its report SSTATE.TAB. The engine writes about these many bytes for each
// configuration (a little more than it does, with its line reports and the
// optimiser's list of ratings).
inline constexpr long long kLargestRunBytes = velcor::texts::kOptimizerRunBytes;
inline constexpr long long kEngineBytesPerConfiguration = 2500;
inline constexpr long long kEngineBytesPerCable = 560;

// A count with thousands apart: "20 281 350".
std::string CountText(double count);

// "Rovalin.err": deleted at the start of a run, then only appended to, one
// line per message.
void ClearErrorLog();
void AppendErrorLog(const std::string& message);

class COptimizer {
 public:
  virtual ~COptimizer() = default;

  // 10 lowest and 11 highest overall ampacity, 12 lowest and 13 highest of
  // one circuit.
  int calcKind = 0;
  // 1: equally loaded.
  int loadingMode = 0;
  int multipleCablesFlag = 0;
  // 1-based, for kinds 12 and 13; -1 otherwise.
  int optimizedCircuit = -1;
  // The circuit whose ampacity ranks the placements; -1 for their sum.
  int selectedCircuit = -1;
  bool sortAscending = false;

  bool eliminateDuplicates = true;
  bool writeTokenSetReport = false;
  bool phasesNotDistinguishable = false;
  bool skipEngineRun = false;
  bool keepUnsorted = false;
  bool writeExtendedReport = false;

  std::vector<CCable> cables;
  CCableTypeTable cableTypes;
  CDuctbank ductbank;
  CCircuitTable circuits;
  // A set's position is its level in the enumeration; a deque keeps tokens
  // where they are, so masters and groups may point at them.
  std::deque<CTokenSet> tokenSets;
  CDuctOccupancy occupancy;
  CConfigurationList configurations;
  // The engine's name in messages; the program run is "kestw" of
  // engineFolder (the optimiser's own folder, with "/").
  std::string engineName = "kestw.exe";
  std::string engineFolder;
  CIntVector placementKey, cableDucts, typeValues;
  bool twoPointBonded = false;
  std::vector<CTokenGroup> tokenGroups;
  // The fewest bytes a configuration takes in the deck and the engine's
  // results, and how many configurations one run rates at most (0: not counted).
  long long configurationBytes = 0;
  long long mostConfigurations = 0;
  // The placements whose tokens all get an allowed duct; negative: not counted.
  double placementCount = -1.0;
  // Where they were not counted, how many there are at most; negative otherwise.
  double placementBound = -1.0;
  // The enumeration stopped at mostConfigurations.
  bool tooManyConfigurations = false;
  // From when the run's files are written (the deck on): what the engine
  // run may write is measured from here.
  std::filesystem::file_time_type writingSince;

  // The words of the command line (the program name not among them).
  int Run(const std::vector<std::string>& words);
  void ParseOptions(const std::vector<std::string>& words);

  bool LoadParameters();
  bool ReadCablePositions();
  bool ReadOptimizerInput();
  bool ComputeDuctOffsets();
  bool BuildTokens();
  bool BuildTokenSets();
  bool CheckBondingFlags();
  void BuildTokenGroups();
  bool WriteTokenSetReport() const;
  // Counts the placements before any is built: false, with the count in the
  // log, when they cannot be rated within the deck the engine takes.
  bool CheckPlacementCount();
  // Why a run holds no more configurations, with the advice.
  std::string RunBoundText() const;
  // The token's cable may lie in the duct (an empty list allows every duct).
  bool TokenAccepts(const CToken& token, int duct) const;
  // The ducts some token of the set may take, one flag per duct of the grid.
  std::vector<char> OpenDucts(const CTokenSet& set) const;
  bool EnumerateConfigurations();
  bool PlaceTokenSet(int level);
  bool StoreConfiguration();
  bool ValidatePlacement();
  void BuildKey();
  void MirrorKey();
  void StorePlacement();
  void ExpandPhaseOrders(const std::vector<int>& circuitList, std::size_t k);
  // IY(13) of the type for the placement whose cable ducts are cableDucts.
  int GetPlacementValue(const CCableType& type) const;
  bool IsInLine(const CCircuit& circuit) const;

  bool WriteEngineInput() const;
  std::string FormatEngineRecord(const CCable& cable, int duct) const;
  bool RunEngine();
  bool LoadResults();
  // False, with the engine's reason in the log, when its status file gives a
  // code for every configuration (none rated).
  bool CheckEngineRatings() const;
  bool SaveResults(int order, bool extended) const;
  bool WriteExtendedReport(const std::vector<const CConfiguration*>& saved) const;

  // Pieces of the token-set report.
  std::string FormatTokenSets() const;
  std::string FormatTokenGroups() const;
  std::string FormatDependentCables(const CCableType& type) const;
  std::string FormatCables(const CCircuit& circuit) const;
  bool AnyAdjustedType() const;

 private:
  void AddTokenSet(std::vector<CToken> tokens);
  bool AssignDucts(CTokenSet& set, int level);
  bool AssignToken(CTokenSet& set, std::size_t k);
  void AddConfiguration();
  // Steps around the engine run: the main program's D2PC.TXT set aside
  // and put back.
  bool SetMainDeckAside();
  bool PutMainDeckBack();
};

// Splits a command line at white space, as the program receives it: at
// most 31 words, no quoting.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

}  // namespace rovalin

#pragma once
// The cable position optimiser: one run in the current folder, from the
// deck the main program wrote to the sorted placements it waits for. The
// outcome is the exit code (0 to 7) and the last line of "Rovalin.err".

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/rovalin/configuration.h"
#include "tools/rovalin/optimizer_model.h"
#include "tools/rovalin/placed_tokens.h"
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

// The most a run's files hold at once: the deck of a batch and the engine's
// results of it (its report SSTATE.TAB the largest), then the sorted list.
// The engine writes about these many bytes for each configuration (a little
// more than it does, with its line reports and the optimiser's list of
// ratings); what files of a run hold beside them is within the margin.
inline constexpr long long kLargestRunBytes = velcor::texts::kOptimizerRunBytes;
inline constexpr long long kEngineBytesPerConfiguration = 2500;
inline constexpr long long kEngineBytesPerCable = 560;
inline constexpr long long kRunMarginBytes = 1024 * 1024;
// The engine's time for a configuration, measured on banks of 3 to 45 cables
// (0.06 ms for 3, 0.17 ms for 12, 0.49 ms for 45 cables), and the longest a
// bank's configurations may take it: what it rates in that time is rated,
// more is refused with the count and the time. Unequally loaded cables each
// find their own current against every other, so their time grows with the
// square of their number (0.18 to 0.27 ms for 12, 0.43 for 24, 1.2 for 45).
inline constexpr double kEngineMicrosecondsPerConfiguration = 50.0;
inline constexpr double kEngineMicrosecondsPerCable = 10.0;
inline constexpr double kEngineMicrosecondsPerUnequallyLoadedPair = 0.5;
inline constexpr double kLongestRunSeconds = velcor::texts::kOptimizerRunMinutes * 60.0;

// Last lines of the log shared by several steps.
inline constexpr const char* kEngineInputFailedLine = "Failed to create input file for the engine. Program aborted.";
inline constexpr const char* kEngineFailedLine = "Error reported by the engine. Program aborted.";

// A count with thousands apart ("20 281 350"); past 10^15 its size ("about
// 2.5 x 10^17", rounded down to a lower bound's digits without "about").
std::string CountText(double count, bool roundDown = false);
// A time by its largest unit: "about 12 minutes", "about 3 hours"; "at
// least 3 hours" for a lower bound.
std::string DurationText(double seconds, bool atLeast = false);

// "Rovalin.err": deleted at the start of a run, then only appended to, one
// line per message. A line that cannot be written (a full disk) is kept and
// written before the next one, or by FlushErrorLog, once there is room.
void ClearErrorLog();
void AppendErrorLog(const std::string& message);
// False while some line is still kept unwritten.
bool FlushErrorLog();
// The lines still kept unwritten.
const std::vector<std::string>& UnwrittenErrorLines();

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
  CIntVector cableDucts, typeValues;
  bool twoPointBonded = false;
  std::vector<CTokenGroup> tokenGroups;
  // The tokens that take a duct, with the ducts each may take.
  CPlacedTokens placedTokens;
  // How many configurations a run rates at most (0: not counted).
  long long mostConfigurations = 0;
  // The placements whose tokens all get an allowed duct; negative: not counted.
  double placementCount = -1.0;
  // Where they were not counted, how many there are at most; negative otherwise.
  double placementBound = -1.0;
  // The enumeration stopped at mostConfigurations.
  bool tooManyConfigurations = false;
  // No placement fits the allowed ducts.
  bool noPlacement = false;
  // Why the deck could not be read: the file, the line and the value.
  std::string loadProblem;
  // From when the run's files are written (the deck on): what the engine
  // run may write is measured from here.
  std::filesystem::file_time_type writingSince;
  // How many configurations are rated so far.
  long long ratedCount = 0;
  // How many configurations were no rating and are left out of the list; empty when none.
  std::string unratedNote;
  // Told while the configurations are rated (rated so far, all of them):
  // after each batch and every 200 ms while the engine runs.
  std::function<void(long long, long long)> onProgress;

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
  // Counts the placements before any is built: false, with the reason in the
  // log, when none fits the allowed ducts or more than a run rates.
  bool CheckPlacementCount();
  // The most configurations a run rates, and why a run holds no more, with the advice.
  long long MostConfigurations() const;
  std::string RunBoundText() const;
  // The engine's time for so many configurations of these cables.
  double EngineSeconds(double configurationCount) const;
  double FewestConfigurations(double placements) const;
  // Bounds of the placements where they are not counted.
  double PlacementLowerBound() const;
  double PlacementUpperBound() const;
  bool EnumerateConfigurations();
  // Every cable's current duct from its token.
  void WriteCableDucts();
  void StorePlacement();
  void ExpandPhaseOrders(const std::vector<int>& circuitList, std::size_t k);
  // IY(13) of the type for the placement whose cable ducts are cableDucts.
  int GetPlacementValue(const CCableType& type) const;
  bool IsInLine(const CCircuit& circuit) const;

  // How many configurations one batch of the engine rates: the batch's files
  // and the list saved at the end within the bound of a run.
  long long BatchSize() const;
  // The engine input of configurations first to first + count - 1.
  bool WriteEngineInput(long long first, long long count) const;
  std::string FormatEngineRecord(const CCable& cable, int duct) const;
  // The record of cable c in a duct, formatted once (a run writes it for many configurations).
  const std::string& EngineRecord(int cable, int duct) const;
  bool RunEngine();
  // The ratings of configurations first to first + count - 1, and whether each is one.
  bool LoadResults(long long first, long long count);
  bool SaveResults(int order, bool extended) const;
  bool WriteExtendedReport(const std::vector<long long>& saved) const;

  // Pieces of the token-set report.
  std::string FormatTokenSets() const;
  std::string FormatTokenGroups() const;
  std::string FormatDependentCables(const CCableType& type) const;
  std::string FormatCables(const CCircuit& circuit) const;
  bool AnyAdjustedType() const;

 private:
  mutable std::vector<std::vector<std::string>> engineRecords_;
  void AddTokenSet(std::vector<CToken> tokens);
  void AddConfiguration();
  // Every batch of configurations rated by the engine, or listed with -D;
  // kCompleted, else the failure's exit code with its lines in the log and
  // the main program's deck back.
  int RateConfigurations();
  // A failure after the deck was set aside: the deck back, then the message.
  int Fail(RunResult result, const char* message);
  // Steps around the engine run: the main program's D2PC.TXT set aside
  // and put back.
  bool SetMainDeckAside();
  bool PutMainDeckBack();
};

// Splits a command line at white space, as the program receives it: at
// most 31 words, no quoting.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

}  // namespace rovalin

/*
 * Writes the engine's input deck for one execution window as a set of text files in the deck
 * folder. WriteInputDeck drives the run: it binds the window and program state, writes the
 * transient defaults and settings, opens the remaining files, writes the installation blocks, then
 * the records that depend on their status, and closes everything. The steps share members such as
 * Window, Program, DeckStatus and TransientStep, so binding and resetting come before any record
 * is written.
 */
#include "velcor/execution/simulation.h"

#include <stdexcept>

#include "velcor/core/current_engine.h"
#include "velcor/core/folders.h"
#include "velcor/core/number_format.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/deck_folder.h"
#include "velcor/execution/deck_refusal.h"
#include "velcor/execution/deck_values.h"
#include "velcor/execution/execution_record.h"
#include "velcor/execution/settings_file_line.h"

namespace velcor::execution {

namespace {

constexpr int kUnequallyLoaded = 2;
// Stays in force unless a server parameter set supplies its own step.
constexpr double kDefaultTransientStep = 5.0;
constexpr int kLeastTransientStep = 1;     // deg C, of the resistance table
constexpr int kLargestTransientStep = 50;  // deg C
constexpr int kExecutionNumberWidth = 7;

bool IsOracleEngine() { return core::CurrentEngineKind() == core::EngineKind::Oracle; }

}  // namespace

// The static local is built on the first call, and later callers get the same instance.
core::WiredService<ActiveExecutionWindowSource>& ActiveExecutionWindowService() {
  static core::WiredService<ActiveExecutionWindowSource> service("ActiveExecutionWindowSource");
  return service;
}

core::WiredService<DeckProgramState>& DeckProgramStateService() {
  static core::WiredService<DeckProgramState> service("DeckProgramState");
  return service;
}

TSimulation::TSimulation() = default;

TSimulation::~TSimulation() {
  // Null after a finished deck; still set when an error left WriteInputDeck between allocating the
  // list and deleting it.
  delete DuctPositionList;
  // A deck abandoned by an error leaves its files as far as they were written.
  for (DeckFile& file : files_) {
    // The catch sits inside the loop so that one failed close neither escapes the destructor nor
    // keeps the remaining files from being closed.
    try {
      file.Close();
    } catch (const DeckFileError&) {
    }
  }
}

// A folder set in deckFolder_ wins over the user's folder. Before Program is bound, the user id
// passed on is empty.
QString TSimulation::DeckFolder() const {
  if (!deckFolder_.isEmpty()) return deckFolder_;
  return execution::DeckFolder(Program ? Program->CurrentUserId() : QString());
}

// The enum value is the index into files_, so each identifier needs a slot of its own there.
void TSimulation::OpenDeckFile(DeckFileId file, const QString& name) {
  files_[static_cast<int>(file)].Open(DeckFolder() + name);
}

void TSimulation::WriteDeckLine(DeckFileId file, const QString& text) {
  files_[static_cast<int>(file)].WriteLine(text);
}

void TSimulation::CloseDeckFile(DeckFileId file) { files_[static_cast<int>(file)].Close(); }

// Dereferences Window, so a window must be bound first.
TExecutionRecord& TSimulation::Record() const { return Window->Record(); }

void TSimulation::UseActiveExecutionWindow() {
  DeckExecutionWindow* active = ActiveExecutionWindowService()->ActiveExecutionWindow();
  if (!active) throw std::logic_error("A deck needs an execution window");
  UseExecutionWindow(*active);
}

// Keeps only a pointer, so the window must outlive the writing of the deck.
void TSimulation::UseExecutionWindow(DeckExecutionWindow& window) {
  Window = &window;
  Program = &*DeckProgramStateService();
}

void TSimulation::WriteInputDeck(int runCode, const QStringList& contingencies) {
  UseActiveExecutionWindow();
  WriteInputDeck(*Window, runCode, contingencies);
}

void TSimulation::WriteInputDeck(DeckExecutionWindow& window, int runCode, const QStringList& contingencies) {
  UseExecutionWindow(window);
  // These members are reset because an earlier deck written by the same object may have changed
  // them. The step must be reset before the server defaults are read, since they can replace it.
  TransientStep = kDefaultTransientStep;
  SingleContingency = false;
  TransientContingency = false;
  SegmentCircuits.clear();
  ReferenceCircuitForced = false;
  RunCode = runCode;

  // The fixed defaults go first because the server step writes nothing for index -1; with a valid
  // set it writes DFLT1MT.DAT a second time.
  if (IsOracleEngine()) {
    WriteFixedTransientDefaults();
    WriteServerTransientDefaults(ParameterSetIndex);
  } else {
    WriteLocalTransientDefaults();
  }
  WriteSettingsFile();
  OpenDeckFiles(contingencies);
  if (IsOptimizerDeck()) ForceReferenceCircuitForOptimizer();

  // Read once, so that the allocation and the release of the list below follow the same answer.
  const bool multipleDuctbanks = Window->IsMultipleDuctbankButtonDown();
  if (multipleDuctbanks) DuctPositionList = new QStringList;
  WriteInstallationBlocks(contingencies);
  if (multipleDuctbanks) {
    WriteFiniteElementFile();
    delete DuctPositionList;
    DuctPositionList = nullptr;
  }
  if (WritesOptimizerInput()) WriteOptimizerInput();

  // A status of -1 leaves out these records, yet the load curves are still considered and the
  // files are still closed.
  if (DeckStatus != -1) {
    WriteMaterialRecord(1, 0, false, false, 0);
    WriteCableCircuitRecord(1, contingencies);
    WriteCaseTitleRecord(1);
    WriteCableCircuitRecord(2, contingencies);
    WriteCaseTitleRecord(2);
    WriteCaseTitleRecord(3);
    for (int record = 1; record <= 11; ++record) WriteInstallationRecord(record, DeckStatus);
    if (WritesTransientFiles()) WriteTransientOptionSets();
  }
  if (WritesTransientFiles()) WriteLoadCurves();
  CloseDeckFiles();
}

bool TSimulation::WritesCrpFile() const {
  return deck::Integer(deck::Item(Record().GeneralData, general::Print)) < 6;
}

// Asked once when the files are opened and again before the optimizer input is written; both
// answers must agree, or D2PCOPT.TXT would not be open for its data.
bool TSimulation::WritesOptimizerInput() const {
  return Window->IsDuctbankButtonDown() && Record().IsStandardDuctbank() && IsOptimizerDeck();
}

// The mere presence of compare.ok in the data folder turns the reference file on; its content is
// not read here.
bool TSimulation::WritesReferenceFile() const {
  return core::FileExists(core::AddTrailingBackslash(Program->DataFolder()) + "compare.ok");
}

void TSimulation::OpenDeckFiles(const QStringList&) {
  if (Window->IsMultipleDuctbankButtonDown()) OpenDeckFile(DeckFileId::Q7Rova, "Q7ROVA.DAT");
  OpenDeckFile(DeckFileId::D10P, "D10P.TXT");
  OpenDeckFile(DeckFileId::D1PC, "D1PC.TXT");
  if (WritesCrpFile()) OpenDeckFile(DeckFileId::D1PCCrp, "D1PC.CRP");
  OpenDeckFile(DeckFileId::D2PC, "D2PC.TXT");
  if (WritesOptimizerInput()) OpenDeckFile(DeckFileId::D2PCOpt, "D2PCOPT.TXT");
  if (WritesReferenceFile()) OpenDeckFile(DeckFileId::D2PCRef, "D2PCREF.TXT");
  OpenDeckFile(DeckFileId::D3PC, "D3PC.TXT");
  OpenDeckFile(DeckFileId::D4PC, "D4PC.TXT");
  OpenDeckFile(DeckFileId::D5PC, "D5PC.TXT");
  OpenDeckFile(DeckFileId::D6PC, "D6PC.TXT");
  OpenDeckFile(DeckFileId::D8P, "D8P.TXT");
  OpenDeckFile(DeckFileId::D9P, "D9P.TXT");
}

// The list also names the files that are opened only under a condition, so Close is called on some
// that this run never opened. SETTINGS.ASC and DFLT1MT.DAT are absent because their writers close
// them.
void TSimulation::CloseDeckFiles() {
  for (DeckFileId file : {DeckFileId::D10P, DeckFileId::D9P, DeckFileId::D1PC, DeckFileId::D1PCCrp, DeckFileId::D2PC,
                          DeckFileId::Q7Rova, DeckFileId::D2PCOpt, DeckFileId::D2PCRef, DeckFileId::D3PC,
                          DeckFileId::D4PC, DeckFileId::D5PC, DeckFileId::D6PC, DeckFileId::D8P})
    CloseDeckFile(file);
}

// Does nothing in the unequally loaded mode. Otherwise the first design that is found among the
// cables and is multi-circuit bonded sets the reference circuit to 0, and the search stops there.
void TSimulation::ForceReferenceCircuitForOptimizer() {
  if (deck::Integer(deck::Item(Record().GeneralData, general::ModeCalc)) == kUnequallyLoaded) return;
  for (const QVariant& design : Record().CableDesigns) {
    const QString id = deck::Text(deck::Item(design.toList(), design::IdCab));
    int offset = -1;
    if (Record().FindCable(id, offset) && Record().IsMultiCircuitBondedDesign(id)) {
      Window->SetReferenceCircuit(0);
      ReferenceCircuitForced = true;
      return;
    }
  }
}

// With two or more contingencies, each gets its own block and both contingency flags stay false.
// With one or none, a single block is written for 0.0, and a positive transient option takes
// precedence over the CONTINGENCY marker.
void TSimulation::WriteInstallationBlocks(const QStringList& contingencies) {
  if (contingencies.size() > 1) {
    bool first = true;
    for (const QString& item : contingencies) {
      // An item "3" becomes "3.0" and is passed as 3.0; text that is no number converts to 0.0.
      const int status = WriteInstallationPositions((item + ".0").toDouble());
      // Only the first block's status decides whether the later records are written.
      if (first) DeckStatus = status;
      first = false;
    }
    return;
  }
  if (deck::Integer(deck::Item(Record().GeneralData, general::TransientOption)) > 0)
    TransientContingency = true;
  else if (contingencies.size() == 1 && contingencies.first() == QLatin1String("CONTINGENCY"))
    SingleContingency = true;
  DeckStatus = WriteInstallationPositions(0.0);
}

// Opens and closes its own file, so the short-circuit deck can call it too; it needs Program but
// no window.
void TSimulation::WriteSettingsFile() {
  OpenDeckFile(DeckFileId::Settings, "SETTINGS.ASC");
  const QString units = core::IsMetricUnits() ? "M" : "I";
  WriteDeckLine(DeckFileId::Settings, SettingsFileLine(units, Program->SettingsFrequency()));
  CloseDeckFile(DeckFileId::Settings);
}

// With the fixed values the first line reads "0.0  1.0  0.5  25 50000.".
void TSimulation::WriteTransientDefaults(const QString& tolerance, const QString& iterations) {
  OpenDeckFile(DeckFileId::Dflt1mt, "DFLT1MT.DAT");
  WriteDeckLine(DeckFileId::Dflt1mt, "0.0  1.0  " + tolerance + "  " + iterations + " 50000.");
  WriteDeckLine(DeckFileId::Dflt1mt, "0  2000  0.1");
  WriteDeckLine(DeckFileId::Dflt1mt, QString());
  CloseDeckFile(DeckFileId::Dflt1mt);
}

void TSimulation::WriteFixedTransientDefaults() { WriteTransientDefaults("0.5", "25"); }

// Index -1 leaves the file as it is, and an index not found falls back to the fixed values; in
// both cases TransientStep keeps its 5.0.
void TSimulation::WriteServerTransientDefaults(int index) {
  if (index == -1) return;
  double tolerance = 0.0;
  int iterations = 0;
  int temperatureSteps = 0;
  if (!Program->FindParameterSet(index, tolerance, iterations, temperatureSteps)) {
    WriteFixedTransientDefaults();
    return;
  }
  // The engine takes a step of 0 (its usual 5 deg C) or 1 to 50 deg C; a set
  // edited on the server beyond that is said here, not by an engine error code.
  if (temperatureSteps != 0 && (temperatureSteps < kLeastTransientStep || temperatureSteps > kLargestTransientStep))
    throw DeckRefused(QStringLiteral("The engine input deck was not written: the server's engine parameter set %1 has a "
                                     "temperature step (TEMPSTEPS) of %2 deg. C; the step must be 0 or from %3 to %4 "
                                     "deg. C. Ask the administrator to correct the set.")
                          .arg(index)
                          .arg(temperatureSteps)
                          .arg(kLeastTransientStep)
                          .arg(kLargestTransientStep));
  // Reached only with an accepted step, so a refused set leaves the earlier defaults file in
  // place. A step of 0 is stored as 0, not turned into 5.
  WriteTransientDefaults(core::FormatNumber(tolerance, 1), QString::number(iterations));
  TransientStep = static_cast<double>(temperatureSteps);
}

// Takes tolerance and iterations from the record's general data; the step is not read from there
// and stays at 5.0.
void TSimulation::WriteLocalTransientDefaults() {
  const QVariantList& general = Record().GeneralData;
  WriteTransientDefaults(core::FormatNumber(deck::Number(deck::Item(general, general::TrTol)), 1),
                         QString::number(deck::Integer(deck::Item(general, general::TrMaxNit))));
}

// The caller writes types 1, 2 and 3 in that order, one D8P line each; any other type writes
// nothing.
void TSimulation::WriteCaseTitleRecord(int type) {
  switch (type) {
    case 1: {
      const QString label = Program->StudyLabelText();
      if (label.trimmed().isEmpty())
        WriteDeckLine(DeckFileId::D8P, "NO TITLE GIVEN");
      else
        WriteDeckLine(DeckFileId::D8P, IsOracleEngine() ? Program->ExecutionFeederNetworks(Window->DeckStudyId(), Window->StoredExecutionNumber())
                                           : label);
      break;
    }
    // Number 42 is written as five spaces and 42. The width pads but never cuts, so the title
    // starts in column 8 only while the number fits seven characters.
    case 2:
      // The engine reads the number right-aligned in columns 1 to 7 and the title from column 8.
      WriteDeckLine(DeckFileId::D8P, QString("%1").arg(Window->DeckExecutionNumber(), kExecutionNumberWidth) +
                                         Window->GetExecutionTitle());
      break;
    case 3:
      WriteDeckLine(DeckFileId::D8P, "0,0,0");
      break;
    default:
      break;
  }
}

}  // namespace velcor::execution

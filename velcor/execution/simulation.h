#pragma once
// TSimulation turns the execution of the active execution window into the
// engine input deck: fixed-name text files in the deck folder that kestw,
// lornw and rovalin read. One object per deck: create it, set the parameter
// set, call WriteInputDeck, read the deck status, free it. Each file has its
// own record writer; they share the open files and the line buffer here.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <array>

#include "velcor/execution/deck_file.h"
#include "velcor/execution/design_deck_source.h"

namespace velcor::execution {

class DeckExecutionWindow;
class DeckProgramState;
class TExecutionRecord;

// The files a deck may open, each kept open while several writers append to it.
enum class DeckFileId {
  Settings,
  D1PC,
  D1PCCrp,
  D2PC,
  D2PCOpt,
  D2PCRef,
  D3PC,
  D4PC,
  D5PC,
  D6PC,
  D8P,
  D9P,
  D10P,
  Q7Rova,
  Dflt1mt,
};
inline constexpr int kDeckFileCount = static_cast<int>(DeckFileId::Dflt1mt) + 1;

class TSimulation {
 public:
  TSimulation();
  ~TSimulation();
  TSimulation(const TSimulation&) = delete;
  TSimulation& operator=(const TSimulation&) = delete;

  void SetParameterSetIndex(int index) { ParameterSetIndex = index; }
  // RunCode: the print level of a solve (below 10) or the optimiser's
  // calculation type (10 to 13). Contingencies: "0", "1" ..., or the one
  // item "CONTINGENCY"; read, never changed.
  void WriteInputDeck(int runCode, const QStringList& contingencies);
  // The deck of this window, not of the active one: Solve All solves each
  // open window while another frame is active.
  void WriteInputDeck(DeckExecutionWindow& window, int runCode, const QStringList& contingencies);
  int GetDeckStatus() const { return DeckStatus; }
  int GetLoadIntervalCount() const { return LoadIntervalCount; }

  // The deck folder: the program folder, in a common installation followed by the user id.
  QString DeckFolder() const;
  // A deck of its own elsewhere (a server-side run per section): the folder
  // with a trailing separator; empty gives the deck folder.
  void SetDeckFolder(const QString& folder) { deckFolder_ = folder; }
  // Control item 17 of the deck: 0 none, 1 a temperature and 2 an ampacity
  // network study, whose per-cable result records the engine writes.
  void SetNetworkStudyMode(int mode) { networkStudyMode_ = mode; }
  void OpenDeckFile(DeckFileId file, const QString& name);
  void WriteDeckLine(DeckFileId file, const QString& text);
  void CloseDeckFile(DeckFileId file);

  // SETTINGS.ASC and DFLT1MT.DAT.
  void WriteSettingsFile();
  void WriteFixedTransientDefaults();
  void WriteServerTransientDefaults(int index);
  void WriteLocalTransientDefaults();
  // D8P.TXT record 1 (run title), 2 (execution) or 3 (case tags).
  void WriteCaseTitleRecord(int type);
  // D1PC.TXT: record type 1 the control line, 2 the design lines (Part of the
  // file's own writer: cable_circuit_record.cpp).
  void WriteCableCircuitRecord(int recordType, const QStringList& contingencies);
  // D2PC.TXT: one block; the number of lines written, or -1 after a missing design.
  int WriteInstallationPositions(double contingency);
  // The D2PC.TXT lines of the cable row at `offset`, each a cable the engines
  // read: one per cable of its phase, three for a trefoil group written as
  // three lines, else one.
  int CableLineCount(const QVariantList& cableTable, int offset);
  // D2PCOPT.TXT from the duct positions and the position lists of the last block.
  void WriteOptimizerInput();
  // D3PC.TXT: record 1 to 10 of the design at `designIndex` of CableDesigns
  // (in short-circuit mode of ShortCircuitCable; both indexes ignored).
  void WriteCableConstructionRecord(int recordType, int designIndex, bool shortCircuit, int specificIndex);
  // D4PC.TXT: record 1 to 11.
  void WriteInstallationRecord(int recordType, int deckStatus);
  // The backfill box of buried ducts fitted around the cables (GeneralData items 25 to 28).
  void FitBackfillBox();
  // D5PC.TXT: record 1 once, then records 2 to 19 of a design.
  void WriteMaterialRecord(int recordType, int designIndex, bool shortCircuit, bool standardLayer, int specificIndex);
  // D9P.TXT, one part of a curve: 1 its title line, 2 its distinct portion
  // count, 3 the point count of shape `index`, 4 that shape's points (each
  // value times `factor` over `divisor`), 5 its day portion count, 6 its
  // portion sequence. Part 3 precedes part 4 of the same shape.
  void WriteLoadCurveRecord(int part, int index, double divisor, const QVariantList& curves, double factor);
  // D10P.TXT record 1 to 4 of a set; `circuit` is the circuit solved alone
  // (1 to N, `CircuitNumbersOf`), or -1.
  void WriteTransientOptionRecord(int recordType, int circuit);
  // The circuit (its number in the cable table) that each set of D10P.TXT
  // rates, in set order, when option 1 solves the circuits one at a time:
  // the engine's segment k rates the k-th; empty otherwise.
  const QList<int>& TransientSegmentCircuits() const { return SegmentCircuits; }
  // Q7ROVA.DAT: the two entries of cable position `position`. `duct` is the
  // duct counter, advanced after a cable in a duct of its own; `count` the
  // cables of the position; `sharedDuct` set for a trefoil's further cables.
  void WriteFiniteElementCable(int& duct, int position, bool inDuct, int count, bool sharedDuct, double y, double x,
                               int cableOffset);
  // Q7ROVA.DAT: the globals, ducts and backfills after the cables.
  void WriteFiniteElementFile();

  // The short-circuit deck of one cable design (`cable`, a 128-item cable
  // record): the shipped templates copied over the deck files and patched,
  // SETTINGS.ASC, and D3PC.TXT and D5PC.TXT for the cable. Mode 2: `value` is
  // the short-circuit current; mode 1: the final temperature. Component: 1
  // conductor, 2 concentric neutral or skid wires, 3 sheath, 4 sheath
  // reinforcement, 5 armour.
  void WriteShortCircuitDeck(int mode, int component, double time, double initialTemperature, double value,
                             const QVariant& cable);
  void PatchShortCircuitCableFile(int component);
  void PatchShortCircuitPositions(double initialTemperature, double value);
  void PatchShortCircuitInstallation(int mode, double time);

  // Fields of the deck (all zero when created).
  int DeckStatus = 0;
  int ParameterSetIndex = 0;
  double TransientStep = 0.0;
  int LoadPointCount = 0;
  float DuctInsideDiameter = 0.0f;
  float DuctOutsideDiameter = 0.0f;
  QStringList* DuctPositionList = nullptr;
  unsigned char LoadCurveFlag = 0;
  QVariant ShortCircuitCable;
  bool ReferenceCircuitForced = false;

  // State shared by the record writers of one deck.
  DeckExecutionWindow* Window = nullptr;
  DeckProgramState* Program = nullptr;
  int RunCode = 0;
  QString LineBuffer;
  int LoadIntervalCount = 0;
  bool SingleContingency = false;
  bool TransientContingency = false;
  QList<int> SegmentCircuits;

  bool IsOptimizerDeck() const { return RunCode > 9; }
  // A transient run asked for by a solve: D9P.TXT and D10P.TXT are written.
  bool WritesTransientFiles() const;
  // The external heat source takes part in the transient run with its curve.
  bool UsesTransientHeatSource() const;
  // The deck's execution: the working record of its window.
  TExecutionRecord& Record() const;
  // "compare.ok" in the data folder asks for D2PCREF.TXT.
  bool WritesReferenceFile() const;

 private:
  // The installation code of a design line in a multiple duct-bank
  // installation, and whether its layer is a standard duct bank.
  struct DesignInstallation {
    int code = 0;
    bool standardLayer = false;
  };
  void WriteControlLine();
  void WriteDesignLines(const QStringList& contingencies);
  void WriteDesignLine(const QString& id, int designIndex, int layerIndex, const QStringList& contingencies);
  // Also takes the layer's duct diameters, which the D3PC writer reads.
  DesignInstallation LayerInstallation(const QVariantList& layer, const QVariantList& specific, bool pipeType);
  void UseActiveExecutionWindow();
  void UseExecutionWindow(DeckExecutionWindow& window);
  void WriteTransientDefaults(const QString& tolerance, const QString& iterations);
  void OpenDeckFiles(const QStringList& contingencies);
  void ForceReferenceCircuitForOptimizer();
  void WriteInstallationBlocks(const QStringList& contingencies);
  void CloseDeckFiles();
  void WriteLoadCurves();
  void WriteLoadCurve(const QVariantList& curves, int index, double divisor);
  void WriteTransientOptionSets();
  // The option-1 segments of the case (the sets of D10P.TXT the transient
  // engine reads), for D1PC's design lines; 0 outside option 1.
  int TransientSegmentCount();
  bool WritesCrpFile() const;
  bool WritesOptimizerInput() const;
  // The installation tool button that is down.
  InstallationKind DeckInstallationKind() const;
  // What the construction and material writers read of one design.
  DesignDeckSource DeckDesign(int designIndex, bool shortCircuit, bool standardLayer, int specificIndex) const;

  std::array<DeckFile, kDeckFileCount> files_;
  QString deckFolder_;
  int networkStudyMode_ = 0;
};

}  // namespace velcor::execution

#pragma once
// The files of one steady-state run and the channels they are opened on; the
// channel numbers tie each file to the routines that read or write it.

namespace engines::kestw {

struct SteadyStateRun;

namespace unit {
inline constexpr int kProcessId = 1;  // only while the process-id file is written
inline constexpr int kControlFlags = 1;     // D1PC.TXT
inline constexpr int kInstallation = 2;     // D2PC.TXT
inline constexpr int kConstruction = 3;     // D3PC.TXT
inline constexpr int kGeneralData = 4;      // D4PC.TXT
inline constexpr int kMaterials = 5;        // D5PC.TXT
inline constexpr int kTitles = 6;           // D8P.TXT
inline constexpr int kSummaryPrint = 7;     // D7PC
inline constexpr int kTransientBase = 8;    // BASEF.DAT
inline constexpr int kDiagnosticPrint = 9;  // D9PC
inline constexpr int kSettings = 12;        // SETTINGS.ASC, only while it is read
inline constexpr int kTransientOptions = 12;  // D10P.TXT, once SETTINGS.ASC is closed
inline constexpr int kInstallationCopy = 14;  // D2TEMP
inline constexpr int kConstructionCopy = 15;  // D3TEMP
inline constexpr int kGeneralDataCopy = 16;   // D4TEMP
inline constexpr int kMaterialsCopy = 17;     // D5TEMP
inline constexpr int kReport = 19;            // SSTATE.TAB
inline constexpr int kResistanceTable = 20;   // RESTNCE.DAT
inline constexpr int kWarnings = 21;          // SSTATE.WRN
inline constexpr int kFiniteElementResults = 25;  // Q7_OUT.DAT, with MULTIBANK = 1
inline constexpr int kMessages = 26;          // KESTX.MSG, open from the first progress record on
inline constexpr int kReportList1 = 31;       // REPORT1.DAT .. REPORT3.DAT on 31..33
inline constexpr int kNetworkTemperatureResults = 51;  // SRA_TEMP.DAT
inline constexpr int kNetworkTemperatureStatus = 53;   // SST_TEMP.DAT
inline constexpr int kNetworkAmpacityDetails = 54;     // SR_AMP.DAT
inline constexpr int kNetworkAmpacityResults = 55;     // SRA_AMP.DAT
inline constexpr int kNetworkAmpacityStatus = 57;      // SST_AMP.DAT
inline constexpr int kTemperatureSolutions = 58;       // fort.58, made by its first record
inline constexpr int kAmpacitySolutions = 59;          // fort.59, made by its first record
inline constexpr int kReferenceNotes = 60;             // MULTIREF.TXT
inline constexpr int kOptimiserConfigurations = 80;    // D2PCOPT.DAT, optimiser mode
inline constexpr int kOptimiserResults = 88;           // AMPRES.TXT, optimiser mode
inline constexpr int kOptimiserStatus = 89;            // AMPSTAT.TXT, optimiser mode
inline constexpr int kXmlReport = 101;                 // XMLREPORT_KEST.TXT
}  // namespace unit

inline constexpr const char* kProcessIdFile = "kestx.pid";
inline constexpr const char* kMessageFile = "KESTX.MSG";
inline constexpr const char* kSettingsFile = "SETTINGS.ASC";
inline constexpr const char* kWarningFile = "SSTATE.WRN";
inline constexpr const char* kReportFile = "SSTATE.TAB";
inline constexpr const char* kTransientBaseFile = "BASEF.DAT";

// Ends the run (21009, the console naming the file) when SETTINGS.ASC or a
// deck file is far larger than any deck, before any of them is read.
void RefuseOversizedDecks(SteadyStateRun& run);
// Opens the deck, report, hand-over and scratch files of the run (after SETTINGS.ASC).
void OpenRunFiles(SteadyStateRun& run);
// Closes the scratch copies D2TEMP..D5TEMP, which only this run reads back and
// which therefore live in memory.
void RemoveScratchFiles();

}  // namespace engines::kestw

#pragma once
// The files of a transient run and the channels they are opened on.

namespace engines::lornw {

namespace unit {
inline constexpr int kLoadCurves = 1;        // D9P.TXT
inline constexpr int kDefaults = 2;          // DFLT1MT.DAT
inline constexpr int kOptions = 3;           // D10P.TXT
inline constexpr int kBaseData = 4;          // BASEF.DAT
inline constexpr int kTemperatureRows = 5;   // PRTF.DAT
inline constexpr int kReport = 6;            // TRANS.TAB
inline constexpr int kTitles = 7;            // D8P.TXT
inline constexpr int kResistances = 8;       // RESTNCE.DAT
inline constexpr int kWarnings = 21;         // TRANS.WRN
inline constexpr int kResults = 30;          // TRANS.DAT
inline constexpr int kXmlReport = 101;       // XMLREPORT_LORN.TXT
inline constexpr int kTraceFlags = 120;      // LumeraTraceFlags.cfg
inline constexpr int kProcessId = 121;       // lornx.pid
inline constexpr int kMessages = 122;        // lornx.msg
inline constexpr int kCaseReport = 130;      // TrnsReport.csv
inline constexpr int kCableReport = 131;     // TrnsReport2.csv
inline constexpr int kEmergencyExposure = 132;  // TrnsEmergencyExposureReport.csv
inline constexpr int kPexalExposure = 133;   // TrnsPexalExposureReport.csv
inline constexpr int kOption6Table = 139;    // TOPT6.TXT
}  // namespace unit

inline constexpr const char* kLoadCurveFile = "D9P.TXT";
inline constexpr const char* kDefaultsFile = "DFLT1MT.DAT";
inline constexpr const char* kOptionsFile = "D10P.TXT";
inline constexpr const char* kBaseDataFile = "BASEF.DAT";
inline constexpr const char* kTemperatureRowsFile = "PRTF.DAT";
inline constexpr const char* kReportFile = "TRANS.TAB";
inline constexpr const char* kTitlesFile = "D8P.TXT";
inline constexpr const char* kResistancesFile = "RESTNCE.DAT";
inline constexpr const char* kWarningFile = "TRANS.WRN";
inline constexpr const char* kResultsFile = "TRANS.DAT";
inline constexpr const char* kXmlReportFile = "XMLREPORT_LORN.TXT";
inline constexpr const char* kProcessIdFile = "lornx.pid";
inline constexpr const char* kMessageFile = "lornx.msg";
inline constexpr const char* kMultiUserMarker = "MULTIUSER.OK";

}  // namespace engines::lornw

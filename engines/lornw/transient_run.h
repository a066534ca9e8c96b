#pragma once
// The state of one transient run, shared by all its routines: run mode and
// trace flags, the engine defaults, the titles and header of the current case,
// the network-study record that the row writers read, and the parts that the
// computation's routines keep (the base data of the installation).

#include <array>
#include <string>

#include "engines/lornw/load_curves.h"
#include "engines/lornw/network_study_case.h"
#include "engines/lornw/soil_base_data.h"
#include "engines/lornw/trace_flags.h"
#include "engines/lornw/transient_case.h"

namespace engines::lornw {

inline constexpr int kStatusFieldLength = 40;
inline constexpr int kMaxLoadEntries = 200;
inline constexpr int kTitleLength = 60;  // study and section titles

// Components of a cable, indexed 1 to 4.
inline constexpr std::array<const char*, 5> kComponentNames = {"", "CONDUCTOR", "SHEATH   ", "ARMOUR   ", "EXTERNAL "};

namespace status_text {
inline constexpr const char* kError = "ERROR     ";
inline constexpr const char* kSolved = "SOLVED    ";
inline constexpr const char* kSolvedWithWarning = "SOLVED(W) ";
}  // namespace status_text

struct TransientRun : SoilAndCableDataState {
  std::string STATUS_FIELD = std::string(kStatusFieldLength, ' ');

  bool BATCH = true;
  TraceFlags TRACE_FLAGS;

  // Network-study level (0, or 3 and 4 for a network study) and the case header.
  int NETWORK_LEVEL = 0;
  int OPTION = 0;
  int STUDY_KIND = 0;
  int STUDY_CODE = 0;
  int XML_FLAG = 0;
  double AMBIENT_TEMPERATURE = 0.0;

  // Failure record inputs.
  std::string STATUS_TEXT = "          ";
  int LAST_CODE = 0;

  // DFLT1MT.DAT, record 1 (the load-scale searches; the time offset is the
  // pre-load time) and record 2 (the ladder step response of the core).
  double INITIAL_SCALE = 0.0;
  double SCALE_STEP = 0.0;
  double TOLERANCE = 0.0;
  int MAX_ITERATIONS = 0;
  double TIME_OFFSET = 0.0;
  int LADDER_PRINT_FLAG = 0;
  int LADDER_ITERATION_LIMIT = 0;
  double LADDER_TOLERANCE = 0.0;

  double LOAD_SCALE_WEIGHT = 1.0;

  // Cases and titles (D8P.TXT).
  int CASE_COUNT = 0;
  int CASE_INDEX = 0;
  std::string STUDY_TITLE;        // 60 characters
  int EXECUTION_NUMBER = 0;
  double CASE_NUMBER = 0.0;
  std::string SECTION_TITLE;      // 60
  std::string STUDY_ID;           // 20
  std::string SECTION_ID;         // 10
  std::string CONTINGENCY_NAME;   // 30

  double START_SECONDS = 0.0;

  NetworkStudyCase NETWORK_CASE;

  TransientCaseState CASE;
  LoadCurveTables LOAD_CURVES;
};

}  // namespace engines::lornw

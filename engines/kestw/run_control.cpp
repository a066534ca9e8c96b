#include "engines/kestw/run_control.h"

namespace engines::kestw {

int REPORT_UNIT = 0;
int METRIC_FLAG = 1;
double SYSTEM_FREQUENCY = 60.0;
int CASE_COUNT = 0;
int MULTI_DECK_FLAG = 0;
std::string RUN_TITLE(60, ' ');
int CASE_ID = 0;
std::string CASE_TITLE(60, ' ');
std::string CASE_TAG20(20, ' ');
std::string CASE_TAG10(10, ' ');
std::string CASE_TAG30(30, ' ');
int CASE_INDEX = 0;

void ResetRunControl() {
  MULTI_USER = false;
  REPORT_UNIT = 0;
  METRIC_FLAG = 1;
  SYSTEM_FREQUENCY = 60.0;
  CASE_COUNT = 0;
  MULTI_DECK_FLAG = 0;
  RUN_TITLE.assign(60, ' ');
  CASE_ID = 0;
  CASE_TITLE.assign(60, ' ');
  CASE_TAG20.assign(20, ' ');
  CASE_TAG10.assign(10, ' ');
  CASE_TAG30.assign(30, ' ');
  CASE_INDEX = 0;
}

}  // namespace engines::kestw

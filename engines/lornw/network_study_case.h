#pragma once
// One row's worth of a network-study result: what the options and the driver
// fill before they call a row writer of the network-study files.

#include <string>

namespace engines::lornw {

inline constexpr int kExposureTrackingLoadType = 20;

struct NetworkStudyCase {
  int CASEID = 0;
  int LOADTYPEID = 0;
  int EXECUNO = 0;
  int TR_OPTION = 0;
  int ERRCODE = 0;
  int CABINDEX = 0;
  int SEGMENTNO911ERR = 0;
  int CIRCUITNO_ICCT = 0;
  int ITERNO_SOLSEQNO = 0;
  std::string IDSTUDY;          // 10 characters
  std::string CONTINGID;        // 30
  std::string USERID;           // 20
  std::string STATUS;           // 10
  std::string PHASEID;          // 3
  std::string ERRMSGSOLSTATUS;  // 14
  std::string ROW_TEXT;         // 180
  double CAB911TEMP = 0.0;
  double MAXFACT = 0.0;
  double SCALEFACT = 0.0;
  double TIME = 0.0;
  double AMPACITY = 0.0;
  double TEMPERATURE = 0.0;
  double RATIOMAX911TEMP = 0.0;
};

}  // namespace engines::lornw

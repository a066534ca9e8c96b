#pragma once
// The Access data module: the three connections of the program, the data
// sets the table objects re-point with SetDataPath, one command per
// connection, and one table component per table (the second ones on the
// second data connection, for the merge and copy-tagged windows).

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/sql/access_data_connections.h"
#include "platform/sql/access_table.h"

namespace velcor::tables {

class TDAOData : public platform::sql::AccessDataConnections {
 public:
  TDAOData();
  TDAOData(const TDAOData&) = delete;
  TDAOData& operator=(const TDAOData&) = delete;

  // A data set stands for the connection whose string it carries.
  platform::sql::AccessConnection* const ADOVelcorDataSet = &ADOVelcorConnection;
  platform::sql::AccessConnection* const ADOSystemDataSet = &ADOSystemConnection;

  platform::sql::AccessCommand ADOVelcorCommand{ADOVelcorConnection};
  platform::sql::AccessCommand ADOVelcorCommand2{ADOVelcorConnection2};
  platform::sql::AccessCommand ADOSystemCommand{ADOSystemConnection};

  platform::sql::AccessTable ADOStudyTable{ADOVelcorConnection};
  platform::sql::AccessTable ADOStudCabTable{ADOVelcorConnection};
  platform::sql::AccessTable ADOAlsssTable{ADOVelcorConnection};
  platform::sql::AccessTable ADOCalctypeTable{ADOVelcorConnection};
  platform::sql::AccessTable ADOCablesInstTable{ADOVelcorConnection};
  platform::sql::AccessTable ADOMultiLayerInstallationTable{ADOVelcorConnection};
  platform::sql::AccessTable ADOTransientTable{ADOVelcorConnection};
  platform::sql::AccessTable ADOCableTable{ADOVelcorConnection};
  platform::sql::AccessTable ADOLoadWinTable{ADOVelcorConnection};
  platform::sql::AccessTable ADODayWinTable{ADOVelcorConnection};
  platform::sql::AccessTable ADOShapeWinTable{ADOVelcorConnection};
  platform::sql::AccessTable ADODuctbankTable{ADOVelcorConnection};
  platform::sql::AccessTable ADOHeatSourceTable{ADOVelcorConnection};
  platform::sql::AccessTable ADOSettingsTable{ADOSystemConnection};
  platform::sql::AccessTable ADOCableFilterTable{ADOSystemConnection};

  platform::sql::AccessTable ADOStudyTable2{ADOVelcorConnection2};
  platform::sql::AccessTable ADOStudCabTable2{ADOVelcorConnection2};
  platform::sql::AccessTable ADOCalctypeTable2{ADOVelcorConnection2};
  platform::sql::AccessTable ADOCablesInstTable2{ADOVelcorConnection2};
  platform::sql::AccessTable ADOTransientTable2{ADOVelcorConnection2};
  platform::sql::AccessTable ADOMultiLayerInstallationTable2{ADOVelcorConnection2};
  platform::sql::AccessTable ADOAlsssTable2{ADOVelcorConnection2};
  platform::sql::AccessTable ADOCableTable2{ADOVelcorConnection2};
  platform::sql::AccessTable ADODuctbankTable2{ADOVelcorConnection2};
  platform::sql::AccessTable ADOHeatSourceTable2{ADOVelcorConnection2};
  platform::sql::AccessTable ADOLoadWinTable2{ADOVelcorConnection2};
  platform::sql::AccessTable ADODayWinTable2{ADOVelcorConnection2};
  platform::sql::AccessTable ADOShapeWinTable2{ADOVelcorConnection2};
};

}  // namespace velcor::tables

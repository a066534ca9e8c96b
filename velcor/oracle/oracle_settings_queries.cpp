// The main data module's settings queries and administrator test.
#include "velcor/core/data/velcor_data.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/network_configuration_tables.h"
#include "velcor/tables/settings_table.h"

namespace velcor::oracle {
namespace {

// Gives null when there is no VelcorData, no current engine, or an engine of another kind; the
// functions below turn that null into their fallback answers.
tables::TDBBaseEngine* ServerEngine() {
  tables::TDBBaseEngine* engine = core::VelcorData ? core::VelcorData->CurrentEngine : nullptr;
  return engine && engine->GetKind() == tables::OracleKind ? engine : nullptr;
}

// The cast also gives null when the Settings field is empty or holds another class of settings
// table.
tables::TDBOracleTableSettings* ServerSettings() {
  tables::TDBBaseEngine* engine = ServerEngine();
  return engine ? dynamic_cast<tables::TDBOracleTableSettings*>(engine->Settings) : nullptr;
}

}  // namespace

QString TOracleDataModule::GetSettingsUnits() const {
  tables::TDBOracleTableSettings* settings = ServerSettings();
  return settings ? settings->QueryUnits() : QString();
}

// A 0 can mean that no server settings are at hand, so it is not proof of a stored value.
int TOracleDataModule::GetSettingsF() const {
  tables::TDBOracleTableSettings* settings = ServerSettings();
  return settings ? settings->QueryF() : 0;
}

int TOracleDataModule::GetSettingsCableResis() const {
  tables::TDBOracleTableSettings* settings = ServerSettings();
  return settings ? settings->QueryCableResis() : 0;
}

int TOracleDataModule::GetSettingsDuctFill() const {
  tables::TDBOracleTableSettings* settings = ServerSettings();
  return settings ? settings->QueryDuctFill() : 0;
}

// The tests run left to right, so ListsUser is never called through a null table; without a server
// engine the answer is false.
bool TOracleDataModule::IsAdministrator(const QString& userId) const {
  tables::TDBBaseEngine* engine = ServerEngine();
  return engine && engine->ParvoAdmin && engine->ParvoAdmin->ListsUser(userId);
}

}  // namespace velcor::oracle

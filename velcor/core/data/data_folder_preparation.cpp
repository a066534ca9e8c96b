/*
 * Makes a data folder ready for use and points the data object's tables at it.
 * PrepareDatabaseFolder runs the steps in order: upgrade the xBase structure, fetch missing
 * library tables, set each component's folder, create missing load tables and build indexes, then
 * set up the tables of the program folder. The first two steps can refuse the folder with false.
 * Index building swallows xBase errors, so a table that cannot be indexed now does not stop the
 * preparation.
 */
#include "velcor/core/data/data_folder_preparation.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/ui/message_service.h"
#include "platform/xbase/table.h"
#include "platform/xbase/xbase_error.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/file_copy.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/units.h"
#include "velcor/core/words.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::core {
namespace {

using tables::ApolloTable;

constexpr int kAlreadyLoaded = 1326;
constexpr int kConversionFailedAtStart = 1255;
constexpr int kConversionFailedLater = 1256;

// Holds bare pointers, so the strings must outlive it; the callers pass literals.
struct IndexFile {
  const char* file;
  const char* expression;
  bool unique;
};

QString DataFolderOf(const TVelcorData& data) { return AddTrailingBackslash(data.DataFolder); }

std::string NativeIn(const QString& folder, const char* file) {
  return platform::os::NativePath((folder + QLatin1String(file)).toStdString());
}

// Builds the group's index files in the table's folder, all of them when
// any is missing (or always); a table the folder lacks has none. An index
// that cannot be built now (another user holds the table) is built when
// the table is opened.
void BuildIndexes(ApolloTable& component, std::initializer_list<IndexFile> group, bool always = false) {
  const QString folder = AddTrailingBackslash(component.DatabaseName);
  if (!FileExists(component.FilePath())) return;
  bool anyMissing = always;
  for (const IndexFile& index : group) anyMissing = anyMissing || !FileExists(folder + QLatin1String(index.file));
  if (!anyMissing) return;
  try {
    // The flag stays set on the component after the closing below; whoever wants the table shared
    // must clear it before opening, as OpenWithIndex does.
    component.Exclusive = true;
    component.OpenTable();
    for (const IndexFile& index : group) {
      const std::string path = NativeIn(folder, index.file);
      // Only a forced rebuild removes the old file first.
      if (always) platform::os::DeleteFile(path);
      component.CreateIndex(path, index.expression, {}, false, index.unique);
    }
    component.CloseIndexes();
    component.Close();
  } catch (const platform::xbase::XBaseError&) {
    // The error may have come after the opening, so the table is closed here and is not left held
    // exclusively.
    if (component.Active()) component.Close();
  }
}

// Each index of the list on its own, when missing.
void BuildEachIndex(ApolloTable& component, std::initializer_list<IndexFile> indexes) {
  // Groups of one: a missing CABLETIT.NTX does not cause CABLE.NTX to be built again.
  for (const IndexFile& index : indexes) BuildIndexes(component, {index});
}

// A library table the data folder lacks comes from the program folder; a
// missing source is a failed start, named by the copy's message.
bool CopyLibraryTableIfMissing(const QString& dataFolder, const char* file) {
  const QString target = dataFolder + QLatin1String(file);
  if (FileExists(target)) return true;
  return CopyFileWithOptions(ProgramFolder() + QLatin1String(file), target, false, true, true, false);
}

// Opens a program-folder table with its index, built first when missing.
void OpenWithIndex(ApolloTable& component, const IndexFile& index) {
  // A table that is already open stays as it is, so a later change of data folder does not reopen
  // it.
  if (component.Active() || !FileExists(component.FilePath())) return;
  // Has to run first: it opens the table exclusively and closes it again, while the opening below
  // is shared and stays open.
  BuildIndexes(component, {index});
  try {
    component.Exclusive = false;
    component.OpenTable();
    component.OpenIndex(NativeIn(AddTrailingBackslash(component.DatabaseName), index.file));
  } catch (const platform::xbase::XBaseError&) {
    if (component.Active()) component.Close();
  }
}

// The first record decides: "M" in UNITS means metric, any other value does not. With no file, no
// record or an xBase error the unit setting is left unchanged.
void ReadUnitSystem(ApolloTable& settings) {
  if (settings.Active() || !FileExists(settings.FilePath())) return;
  try {
    settings.Exclusive = false;
    settings.OpenTable();
    settings.First();
    if (!settings.Eof()) SetMetricUnits(settings.GetFieldAsString("UNITS") == "M");
    settings.Close();
  } catch (const platform::xbase::XBaseError&) {
    if (settings.Active()) settings.Close();
  }
}

// Whether "DBF.VER" says the tables are of structure version 3 or later.
bool HasCurrentStructure(const QString& dataFolder) {
  // Each doubt counts as an old structure: no file, fewer than three lines, no "=" or no number
  // behind it.
  QFile version(QString::fromStdString(NativeIn(dataFolder, "DBF.VER")));
  if (!version.open(QIODevice::ReadOnly)) return false;
  const QStringList lines = QString::fromLatin1(version.readAll()).split(QLatin1Char('\n'));
  enum { kVersionLine = 2 };
  if (lines.size() <= kVersionLine) return false;
  // Trimming also removes the CR of a CR LF line end. A third line "X=4.2" gives 4.2 and true,
  // "X=2.9" gives false.
  const QString line = lines.at(kVersionLine).trimmed();
  const int equals = line.indexOf(QLatin1Char('='));
  if (equals < 0) return false;
  bool isNumber = false;
  const double number = line.mid(equals + 1).trimmed().toDouble(&isNumber);  // "." whatever the locale
  return isNumber && number >= 3;
}

void MakeUntouchedCopies(const QString& dataFolder) {
  for (const char* table : {"DUCTLIB", "ALSSS", "STUDYHED", "CALCTYPE", "STUDCAB", "TRANSIEN", "CABLES", "LOADWIN",
                            "DAYWIN", "SHAPEWIN", "UNDELETE"}) {
    const QString base = dataFolder + QLatin1String(table);
    // An .ORG that is already there is kept, so a repeated upgrade does not replace the first copy
    // with a table changed since.
    if (!FileExists(base + QStringLiteral(".ORG")) && FileExists(base + QStringLiteral(".DBF")))
      platform::os::CopyFile(platform::os::NativePath((base + QStringLiteral(".DBF")).toStdString()),
                             platform::os::NativePath((base + QStringLiteral(".ORG")).toStdString()), true);
  }
}

// Another standalone copy keeps the study table open for itself.
bool HeldByAnotherCopy(const QString& dataFolder) {
  const std::string study = NativeIn(dataFolder, "STUDYHED.DBF");
  if (!platform::os::FileExists(study)) return false;
  try {
    platform::xbase::Table table;
    // The opening itself is the test: only TableInUseError means that another copy holds the
    // table.
    table.Open(study, platform::xbase::OpenMode::Shared, true);
    table.Close();
    return false;
  } catch (const platform::xbase::TableInUseError&) {
    return true;
  } catch (const platform::xbase::XBaseError&) {
    // A table that fails for another reason is not taken as held, and the upgrade goes on.
    return false;
  }
}

}  // namespace

QString TDataFolderPreparation::UpdateArgumentLine(const QString& programFolder, const QString& dataFolder) {
  // Trailing separators are cut, so "D:/data//" becomes "D:/data", but a lone "/" stays.
  QString folder = dataFolder;
  while (folder.size() > 1 && (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))) folder.chop(1);
  // Blanks separate the arguments, so both folders go through ReplaceSpacesWithBars before they
  // are put in.
  return QStringLiteral("2 ") + ReplaceSpacesWithBars(AddTrailingBackslash(programFolder)) + QStringLiteral("update.dat ") +
         ReplaceSpacesWithBars(folder) + QStringLiteral(" 4.2 0 1 0");
}

// True lets the preparation go on, also under Oracle, where nothing is done. False comes after a
// message to the user: another copy holds the study table, or the update failed.
bool TDataFolderPreparation::UpgradeXBaseStructure(TVelcorData& data, bool atStart) {
  if (CurrentEngineKind() == EngineKind::Oracle) return true;
  const QString dataFolder = DataFolderOf(data);
  const QString argumentLine = UpdateArgumentLine(ProgramFolder(), data.DataFolder);
  if (!SharedDatabaseMode && HeldByAnotherCopy(dataFolder)) {
    // At start the data object ends the start; a change of folder is only
    // refused and the program stays on the folder it has.
    platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
                                      kAlreadyLoaded);
    return false;
  }
  // Has to come before the loop below, which deletes the DBF.VER read here, and before the update,
  // so that the copies hold the tables as they were.
  if (!HasCurrentStructure(dataFolder)) MakeUntouchedCopies(dataFolder);
  for (const char* marker : {"DBF.VER", "UPDDBF.RUN"}) {
    const std::string path = NativeIn(dataFolder, marker);
    if (platform::os::FileExists(path)) platform::os::DeleteFile(path);
  }
  // Zero is the failure value here; any other result counts as success.
  if (update_.UpdateDbf_Init(argumentLine) != 0) return true;
  platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                    atStart ? kConversionFailedAtStart : kConversionFailedLater);
  return false;
}

// Only sets the folder and the mode; the table is not opened here.
void AttachCalcTypeTable(TVelcorData& data) {
  data.ApolloCalcType.DatabaseName = DataFolderOf(data);
  data.ApolloCalcType.Exclusive = true;
}

void AttachTransientTable(TVelcorData& data) {
  data.ApolloTransient.DatabaseName = DataFolderOf(data);
  data.ApolloTransient.Exclusive = true;
}

void RebuildStudyCableIndexes(TVelcorData& data) {
  // STR pads the number on the left to a fixed width, so within one IDSTUDY 2 sorts before 10.
  BuildIndexes(data.ApolloStudCab,
               {{"STUDCAB.NTX", "IDSTUDY+STR(EXECUNO)+IDCAB", false}, {"STUDCAB2.NTX", "IDCAB", false}});
}

void RebuildLoadIndexes(TVelcorData& data) {
  BuildIndexes(data.ApolloLoad, {{"LOADTIT.NTX", "upper(TITLE)", true}, {"LOADKEY.NTX", "upper(KEYLOAD)", true}});
  BuildIndexes(data.ApolloDay, {{"DAYSHAPE.NTX", "upper(KEYSHAPE)", false},
                                {"DAYLOAD.NTX", "upper(KEYLOAD)", false},
                                {"DAYBOTH.NTX", "upper(KEYLOAD+KEYSHAPE)", false}});
  // Unlike the load and day indexes, these are built anew at each call, even when both files are
  // there.
  BuildIndexes(data.ApolloShape, {{"SHAPEKEY.NTX", "upper(KEYSHAPE)", true}, {"SHAPETIT.NTX", "upper(TITLE)", true}},
               true);
}

void RebuildHeatSourceIndexes(TVelcorData& data) {
  BuildIndexes(data.ApolloHeatSource,
               {{"HSRCTIT.NTX", "upper(TITLE)", true}, {"HSRCKEY.NTX", "upper(HEATSRC_ID)", true}});
}

// Gives the target folder those load tables that it lacks and the source folder has, then decides
// whether old loads wait for conversion.
void CreateMissingLoadTables(TVelcorData& data, const QString& sourceFolder, const QString& targetFolder) {
  const QString source = AddTrailingBackslash(sourceFolder);
  const QString target = AddTrailingBackslash(targetFolder);
  data.ConvertOldLoadsPending = false;
  for (const char* file : {"LOADWIN.DBF", "daywin.dbf", "SHAPEWIN.DBF"}) {
    if (FileExists(target + QLatin1String(file)) || !FileExists(source + QLatin1String(file))) continue;
    platform::xbase::Table model;
    model.Open(NativeIn(source, file), platform::xbase::OpenMode::Shared, true);
    // Only the field definitions are taken over. The new table starts empty, which the record
    // count below relies on.
    platform::xbase::Table::Create(NativeIn(target, file), model.Fields());
    model.Close();
  }
  if (FileExists(target + QStringLiteral("LOADS.DBF")) && FileExists(target + QStringLiteral("LOADWIN.DBF"))) {
    platform::xbase::Table loads;
    loads.Open(NativeIn(target, "LOADWIN.DBF"), platform::xbase::OpenMode::Shared, true);
    // Old loads are pending only when LOADS.DBF lies beside a LOADWIN.DBF without records; once
    // LOADWIN.DBF has any, the flag stays false.
    data.ConvertOldLoadsPending = loads.RecCount() == 0;
    loads.Close();
  }
}

bool TDataFolderPreparation::PrepareDatabaseFolder(TVelcorData& data, bool atStart) {
  const QString dataFolder = DataFolderOf(data);
  const QString programFolder = ProgramFolder();
  // Depends on what the folder holds, not on the engine: under Access too, a folder with xBase
  // tables is upgraded. UpgradeXBaseStructure itself steps aside for Oracle.
  if (FolderHasXBaseDatabase(dataFolder) && !UpgradeXBaseStructure(data, atStart)) return false;
  // Every refusal comes before a component is pointed at the folder, so a
  // refused change of folder leaves the tables on the one they had.
  const bool xbase = CurrentEngineKind() == EngineKind::XBase;
  if (xbase && !CopyLibraryTableIfMissing(dataFolder, "DUCTLIB.DBF")) return false;
  // Fetched only at start; on a later change of folder a missing HEATLIB.DBF is no reason to
  // refuse.
  if (xbase && atStart && !CopyLibraryTableIfMissing(dataFolder, "HEATLIB.DBF")) return false;

  // Runs before the program folder's components get their own folder further down, so it cannot
  // overwrite that.
  for (ApolloTable* component : data.ApolloTables()) component->DatabaseName = dataFolder;
  if (xbase) {
    AttachCalcTypeTable(data);
    BuildIndexes(data.ApolloCalcType, {{"CALCTYPE.NTX", "IDSTUDY+STR(EXECUNO)", false}});
    BuildIndexes(data.ApolloStudy, {{"STDHDU.NTX", "IDSTUDY", true},
                                    {"STDEXEC.NTX", "IDSTUDY+STR(EXECUNO)", false},
                                    {"STDTITLE.NTX", "UPPER(STUDYTITLE)+IDSTUDY+STR(EXECUNO)", false},
                                    {"STDDUCT.NTX", "UPPER(DUCTBANKID)", false}});
    // CABLE.NTX is unique and CABLETIT.NTX is not; built one by one, a failure of the first does
    // not keep the second from being tried.
    BuildEachIndex(data.ApolloCable, {{"CABLE.NTX", "IDCAB", true}, {"CABLETIT.NTX", "CABTITLE", false}});
    RebuildStudyCableIndexes(data);
    AttachTransientTable(data);
    BuildIndexes(data.ApolloTransient, {{"TRANSIEN.NTX", "IDSTUDY+STR(EXECUNO)", false}});
    BuildIndexes(data.ApolloAlsss, {{"ALSSS.NTX", "IDSTUDY+STR(EXECUNO)+IDCAB", false}});
    // Forced, so this index is built from the table's present records at each preparation.
    BuildIndexes(data.ApolloDuctbank, {{"DUCTLIB.NTX", "DUCTBANK", false}}, true);
    // Has to come before RebuildLoadIndexes, which skips a table whose file does not exist.
    CreateMissingLoadTables(data, programFolder, dataFolder);
    RebuildLoadIndexes(data);
    RebuildHeatSourceIndexes(data);
  }

  data.ApolloUndelete.DatabaseName = dataFolder;
  data.ApolloCableDetails.DatabaseName = programFolder;
  OpenWithIndex(data.ApolloCableDetails, {"DETAILS.NTX", "upper(KEYCOD)", true});

  // Under Access the filter and settings tables only get their folder: neither is opened, and the
  // unit system is not read from here.
  if (CurrentEngineKind() != EngineKind::Access) {
    data.ApolloCableFilter.DatabaseName = programFolder;
    OpenWithIndex(data.ApolloCableFilter, {"CABFLTR.NTX", "upper(FILTERNAME)", true});
    data.ApolloSettings.DatabaseName = programFolder;
    ReadUnitSystem(data.ApolloSettings);
  } else {
    data.ApolloCableFilter.DatabaseName = programFolder;
    data.ApolloSettings.DatabaseName = programFolder;
  }
  for (ApolloTable* installationWide : {&data.ApolloImpLoad, &data.ApolloImpReport, &data.ApolloDefault,
                                        &data.ApolloLpof, &data.ApolloPipe, &data.ApolloConcXlpe})
    installationWide->DatabaseName = programFolder;

  data.SetHideDeleted(true);
  return true;
}

}  // namespace velcor::core

/*
 * Moves the navigator's desktop choices between a settings struct and the registry. A small key
 * wrapper turns stored texts into flags and integers and back, and supplies a default when nothing
 * readable is found. Read and Write must keep the same names and text forms, or a choice written
 * at the end of one run is lost at the next. The quality-assurance lookup uses the same wrapper on
 * a second key and only reads.
 */
#include "velcor/navigator/ui/navigator_desktop_settings.h"

#include "platform/os/registry.h"

namespace velcor::navigator {
namespace {

const std::string kDesktopKey = "Software\\Quom\\Lumera\\Desktop";
const std::string kQaKey = "Software\\Quom\\Lumera\\QA";

class DesktopKey {
 public:
  explicit DesktopKey(const std::string& key = kDesktopKey) : key_(key) {}
  QString Text(const char* name, const QString& fallback) const {
    // The setting's name becomes the last part of the key path, and the empty value name addresses
    // that key's default value. "Design run" is thus a key of its own below Desktop, not a named
    // value in it.
    const auto value = registry_.ReadString(key_ + "\\" + name, "");
    return value ? QString::fromStdString(*value) : fallback;
  }
  bool Flag(const char* name, bool fallback) const {
    // The fallback goes through the same comparison, so a missing value yields it unchanged. A
    // stored text other than exactly "1", such as "true" or " 1", reads as false.
    return Text(name, fallback ? QStringLiteral("1") : QStringLiteral("0")) == QLatin1String("1");
  }
  int Integer(const char* name, int fallback) const {
    bool ok = false;
    // A stored " 5 " reads as 5 after trimming; "abc", an empty text or a number beyond the range
    // of int clears ok and gives the fallback.
    const int value = Text(name, QString::number(fallback)).trimmed().toInt(&ok);
    return ok ? value : fallback;
  }
  void Put(const char* name, const QString& value) {
    registry_.WriteString(key_ + "\\" + name, "", value.toStdString());
  }
  // A plain string literal given as the value would pick this overload, because a pointer converts
  // to bool in preference to QString. Pass a QString for text.
  void Put(const char* name, bool value) { Put(name, value ? QStringLiteral("1") : QStringLiteral("0")); }
  void Put(const char* name, int value) { Put(name, QString::number(value)); }

 private:
  std::string key_;
  platform::os::Registry registry_;
};

}  // namespace

void TNavigatorDesktopSettings::Read(bool prototypeEdition) {
  const DesktopKey key;
  ShowFeeders = key.Flag("Show feeders", false);
  ShowNumberOfSections = key.Flag("Show number of sections", false);
  ModeOfAnalysis = key.Integer("Mode of analysis", 1);
  DesignRun = key.Flag("Design run", true);
  // The space at the end of the name is part of the key and matches the one in Write. A stored
  // "90,100" gives the two entries "90" and "100".
  DesignRunTemperatures = key.Text("Pct temp for Design run ", QStringLiteral("100")).split(u',');
  TemperatureRun = key.Flag("Temperature run", true);
  ContingencyOption = key.Integer("Contingency option", 0);
  TransientRun = key.Flag("Transient run", false);
  AnalysisReportViewOption = key.Integer("Analysis report view option", 1);
  SteadyStateViewOption = key.Integer("Steady state view option", 1);
  TransientViewOption = key.Integer("Transient view option", 5);
  XBaseVelcorDirectory = key.Text("XBASE Velcor directory", {});
  XBaseCopyDirectory = key.Text("XBASE Copy Directory", {});
  XBaseCopyMode = key.Integer("Copy mode for XBASE destination", 1);
  XBaseCopyAllLibraries = key.Flag("Copy all libraries for XBASE destination", true);
  OracleUserName = key.Text("User name for Oracle destination", {});
  // A password left by an older run is not taken: none is kept on disk.
  OraclePassword.clear();
  OracleDatabaseName = key.Text("Database name for Oracle destination", {});
  OracleCopyMode = key.Integer("Copy mode for Oracle destination", 1);
  OracleCopyAllResults = key.Flag("Copy all results for Oracle destination", true);
  // Outside the prototype edition these three fields keep the values they already hold, and Write
  // leaves their keys alone as well.
  if (prototypeEdition) {
    TavoroSimulationMethod = key.Integer("Tavoro simulation method", 999);
    TavoroRangeFrom = key.Text("Tavoro range from", QStringLiteral("0.9"));
    TavoroRangeTo = key.Text("Tavoro range to", QStringLiteral("1.5"));
  }
  LumeraInputDirectory = key.Text("Lumera directory for input data files", {});
}

QString QualityAssuranceDataFolder() {
  const DesktopKey key(kQaKey);
  const QString pc = key.Text("QA directory where to create data files of PC oracle database", {});
  const QString unixFolder = key.Text("QA directory where to create data files of UNIX oracle database", {});
  // PC wins when both databases are chosen, and it is the one that is on when no flag is stored. A
  // chosen PC database without a folder falls through to the UNIX test.
  if (key.Flag("Make QA on PC oracle database", true) && !pc.isEmpty()) return pc;
  if (key.Flag("Make QA on UNIX oracle database", false) && !unixFolder.isEmpty()) return unixFolder;
  return {};
}

void TNavigatorDesktopSettings::Write(bool prototypeEdition) const {
  DesktopKey key;
  key.Put("Show feeders", ShowFeeders);
  key.Put("Show number of sections", ShowNumberOfSections);
  key.Put("Mode of analysis", ModeOfAnalysis);
  key.Put("Design run", DesignRun);
  key.Put("Pct temp for Design run ", DesignRunTemperatures.join(u','));
  key.Put("Temperature run", TemperatureRun);
  key.Put("Contingency option", ContingencyOption);
  key.Put("Transient run", TransientRun);
  key.Put("Analysis report view option", AnalysisReportViewOption);
  key.Put("Steady state view option", SteadyStateViewOption);
  key.Put("Transient view option", TransientViewOption);
  key.Put("XBASE Velcor directory", XBaseVelcorDirectory);
  key.Put("XBASE Copy Directory", XBaseCopyDirectory);
  key.Put("Copy mode for XBASE destination", XBaseCopyMode);
  key.Put("Copy all libraries for XBASE destination", XBaseCopyAllLibraries);
  key.Put("User name for Oracle destination", OracleUserName);
  // Puts an empty text in the place where an older run may have left a password; OraclePassword
  // itself is not used here.
  key.Put("Password name for Oracle destination", QString());
  key.Put("Database name for Oracle destination", OracleDatabaseName);
  key.Put("Copy mode for Oracle destination", OracleCopyMode);
  key.Put("Copy all results for Oracle destination", OracleCopyAllResults);
  if (prototypeEdition) {
    key.Put("Tavoro simulation method", TavoroSimulationMethod);
    key.Put("Tavoro range from", TavoroRangeFrom);
    key.Put("Tavoro range to", TavoroRangeTo);
  }
}

}  // namespace velcor::navigator

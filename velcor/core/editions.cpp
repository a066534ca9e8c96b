/*
 * Answers which edition and version is running from two process-wide flags and marker files in the
 * program folder. The override flag makes the edition tests answer as the event-driven edition
 * without touching the stored network setting, so switching it off brings the former answers back.
 */
#include "velcor/core/editions.h"

#include "velcor/core/edition_override.h"

#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"

namespace velcor::core {
namespace {

bool networkEdition = false;
bool dynamicRatingOverride = false;

// Looks at the disk on each call, so a marker file added or removed while the program runs takes
// effect at once.
bool ProgramFolderHas(const QString& marker) { return FileExists(ProgramFolder() + marker); }

}  // namespace

bool IsNetworkEdition() { return networkEdition || dynamicRatingOverride; }
void SetNetworkEdition(bool edition) { networkEdition = edition; }
void SetDynamicRatingEditionOverride(bool on) { dynamicRatingOverride = on; }

bool IsTavoroEdition() {
  return dynamicRatingOverride || (networkEdition && ProgramFolderHas(QStringLiteral("TAVORO.OK")));
}

bool IsTavoroPrototypeEdition() {
  return networkEdition && ProgramFolderHas(QStringLiteral("TAVORO_PROTOTYPE.OK"));
}

bool IsDynamicRatingEdition() { return IsTavoroEdition() || IsTavoroPrototypeEdition(); }

QString GetVersionString() {
  // Tests the stored setting, not IsNetworkEdition(), so the override alone leaves the standalone
  // version in place.
  if (!networkEdition) return QStringLiteral("4.2 rev. 3");
  return IsTavoroEdition() ? QStringLiteral("2.0") : QStringLiteral("2.25");
}

int GetVersionNumber() {
  if (!networkEdition) return 423;
  return IsTavoroEdition() ? 200 : 225;
}

QString VersionFromFileName(const QString& fileName) {
  QString version = fileName.mid(fileName.lastIndexOf(QLatin1Char('_')) + 1);
  const qsizetype point = version.indexOf(QLatin1Char('.'));
  // Drops the point and three extension characters: "run_225.txt" is cut to "225.txt", then "225",
  // and becomes "2.25".
  if (point >= 0) version.remove(point, 4);
  if (!version.isEmpty()) version.insert(1, QLatin1Char('.'));
  return version;
}

QString RemoveDecimalPoint(const QString& text) {
  QString result = text;
  const qsizetype point = result.indexOf(QLatin1Char('.'));
  if (point >= 0) result.remove(point, 1);
  return result;
}

}  // namespace velcor::core

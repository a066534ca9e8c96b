/*
 * Holds the records of comparison outputs in memory and moves them to and from a text file with
 * one line per record. Loading empties the list and passes each usable line through Add, so the
 * unique file names hold for loaded records too; saving writes the records back in list order. The
 * list owns its records, and the finders hand out plain pointers that end with Clear or the next
 * load.
 */
#include "velcor/network/qa_version_files.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include "platform/os/paths.h"
#include "velcor/core/delimited_lists.h"
#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/text_files.h"

namespace velcor::network {
namespace {

// The fields of a line: "file|section|contingency|kind|version".
enum LineField { kOutputField, kSectionField, kContingencyField, kKindField, kVersionField, kFieldCount };

QString PathIn(const QString& folder, const QString& fileName) {
  return core::AddTrailingBackslash(folder) + fileName;
}

}  // namespace

// Dropping the folder lets a record be checked against whichever folder is given to LoadFromFile.
TParvoQASectionVersionFile::TParvoQASectionVersionFile(const QString& fileName, QString sectionTitle,
                                                       QString contingencyTag, QString kind, QString version)
    : FileName(QString::fromStdString(platform::os::FileNamePart(fileName.toStdString()))),
      SectionTitle(std::move(sectionTitle)),
      ContingencyTag(std::move(contingencyTag)),
      Kind(std::move(kind)),
      Version(std::move(version)) {}

// The order must match LineField, by which LoadFromFile picks the values out again.
QString TParvoQASectionVersionFile::AsLine() const {
  return QStringList{FileName, SectionTitle, ContingencyTag, Kind, Version}.join(u'|');
}

void TParvoQASectionVersionFileList::Clear() {
  while (!records_.empty()) records_.pop_back();
}

// The record must not be null, since its name is read first. The record already present wins over
// a later one of the same name.
bool TParvoQASectionVersionFileList::Add(std::unique_ptr<TParvoQASectionVersionFile> record) {
  if (FindByFileName(record->GetFileName())) return false;
  records_.push_back(std::move(record));
  return true;
}

const TParvoQASectionVersionFile* TParvoQASectionVersionFileList::FindByFileName(const QString& fileName) const {
  for (const auto& record : records_)
    if (record->GetFileName().compare(fileName, Qt::CaseInsensitive) == 0) return record.get();
  return nullptr;
}

// Several outputs may share all four values, as only file names are unique; the one added first is
// returned.
const TParvoQASectionVersionFile* TParvoQASectionVersionFileList::Find(const QString& sectionTitle,
                                                                       const QString& contingencyTag,
                                                                       const QString& kind,
                                                                       const QString& version) const {
  for (const auto& record : records_)
    if (record->GetSectionTitle().compare(sectionTitle, Qt::CaseInsensitive) == 0 &&
        record->GetContingencyTag().compare(contingencyTag, Qt::CaseInsensitive) == 0 && record->GetKind() == kind &&
        record->GetVersion() == version)
      return record.get();
  return nullptr;
}

void TParvoQASectionVersionFileList::LoadFromFile(const QString& folder, const QString& fileName) {
  // Cleared before anything can return or throw, so records of an earlier file never remain.
  Clear();
  const QString path = PathIn(folder, fileName);
  // A missing file is a normal case and ends here; one that exists but cannot be opened throws
  // below.
  if (!core::FileExists(path)) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw core::FileIoError("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
  for (const QString& line : core::ReadReportLines(file)) {
    // Passes over lines that hold no record, such as the empty one SaveToFile ends with.
    if (!line.contains(u'|')) continue;
    QVariantList fields;
    core::SplitQuotedToVariantArray(line, u'|', kFieldCount, fields);
    // value() gives an empty text for a field the line lacks, so a short line loads with its last
    // fields empty instead of failing.
    const QString output = fields.value(kOutputField).toString();
    // An output removed since: the record goes with it.
    if (output.isEmpty() || !core::FileExists(PathIn(folder, output))) continue;
    // The result is ignored: of two lines naming the same output, the first stays.
    Add(std::make_unique<TParvoQASectionVersionFile>(
        output, fields.value(kSectionField).toString(), fields.value(kContingencyField).toString(),
        fields.value(kKindField).toString(), fields.value(kVersionField).toString()));
  }
}

void TParvoQASectionVersionFileList::SaveToFile(const QString& folder, const QString& fileName) const {
  // Must come before the open, because Truncate would wipe the existing file.
  if (records_.empty()) return;
  const QString path = PathIn(folder, fileName);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw core::FileIoError("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
  QString written;
  for (const auto& record : records_) core::WriteReportLine(file, record->AsLine(), written);
  core::WriteReportLine(file, QString(), written);
  // Writes are buffered, so a full disk may show only here; without the flush the error would pass
  // unnoticed when the file closes.
  if (!file.flush())
    throw core::FileIoError("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}

// The version number is the extension, which gives each program version a file of its own.
QString QAVersionFileName() { return QStringLiteral("QAVersionFiles.") + QString::number(core::GetVersionNumber()); }

}  // namespace velcor::network

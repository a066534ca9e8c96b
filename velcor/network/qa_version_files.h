#pragma once
// The QA version file of one program version: which comparison output file
// belongs to which section, contingency and analysis kind, one line
// "file|section|contingency|kind|version" per output, so that the outputs
// of two versions can be paired.

#include <QtCore/QString>
#include <memory>
#include <vector>

namespace velcor::network {

class TParvoQASectionVersionFile {
 public:
  // Only the name part of `fileName` is kept.
  TParvoQASectionVersionFile(const QString& fileName, QString sectionTitle, QString contingencyTag, QString kind,
                             QString version);
  const QString& GetFileName() const { return FileName; }
  const QString& GetSectionTitle() const { return SectionTitle; }
  const QString& GetContingencyTag() const { return ContingencyTag; }
  const QString& GetKind() const { return Kind; }
  const QString& GetVersion() const { return Version; }
  QString AsLine() const;

 private:
  QString FileName;
  QString SectionTitle;
  QString ContingencyTag;
  QString Kind;
  QString Version;
};

// Records with file names unique ignoring case.
class TParvoQASectionVersionFileList {
 public:
  void Clear();
  // False, dropping the record, when one with its file name is present.
  bool Add(std::unique_ptr<TParvoQASectionVersionFile> record);
  int Count() const { return static_cast<int>(records_.size()); }
  const TParvoQASectionVersionFile* GetItem(int index) const { return records_.at(index).get(); }
  // Nullptr when absent.
  const TParvoQASectionVersionFile* FindByFileName(const QString& fileName) const;
  // Title and tag ignoring case, kind and version exactly; nullptr when absent.
  const TParvoQASectionVersionFile* Find(const QString& sectionTitle, const QString& contingencyTag,
                                         const QString& kind, const QString& version) const;

  // Replaces the list with the file's records whose output still exists in
  // the folder; a missing file gives an empty list. Throws
  // core::FileIoError when the file cannot be read.
  void LoadFromFile(const QString& folder, const QString& fileName);
  // Writes every record and one empty line; an empty list leaves the file
  // alone. Throws core::FileIoError when the file cannot be written.
  void SaveToFile(const QString& folder, const QString& fileName) const;

 private:
  std::vector<std::unique_ptr<TParvoQASectionVersionFile>> records_;
};

// "QAVersionFiles." and the program's version number.
QString QAVersionFileName();

}  // namespace velcor::network

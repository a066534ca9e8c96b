#pragma once
// The versioned block file: a header, blocs found again by id through a
// master index written last. QuomFileWrite creates a file, appends blocs and
// commits; QuomFileRead opens a committed file (formats 100, 200 and 210).

#include <cstdint>
#include <memory>
#include <string>

#include "libs/vessomir/api_file.h"
#include "libs/vessomir/quom_file_header.h"
#include "libs/vessomir/quom_file_index.h"

namespace vessomir {

class QuomFile {
 public:
  enum FileType { NotOpen = 0, Read = 1, Write = 2 };

  QuomFile() = default;
  virtual ~QuomFile();
  QuomFile(const QuomFile&) = delete;
  QuomFile& operator=(const QuomFile&) = delete;

  virtual int open(const char* name) = 0;
  virtual int open(const std::string& name) = 0;
  virtual int close();
  virtual void setHeader(const QuomFileHeader& header);
  virtual void setIndex(const QuomFileIndex& index);

  APIFile* getFile() const { return file.get(); }
  void setFile(std::unique_ptr<APIFile> newFile) { file = std::move(newFile); }
  QuomFileHeader* getHeader() const { return header.get(); }
  QuomFileIndex* getIndex() const { return index.get(); }
  FileType getFileType() const { return fileType; }
  void setFileType(FileType type) { fileType = type; }
  int canRead() const { return fileType == Read; }
  int canWrite() const { return fileType == Write; }
  int isOpen() const { return fileType != NotOpen; }
  void freeHeader() { header.reset(); }
  void freeIndex() { index.reset(); }

 private:
  std::unique_ptr<APIFile> file;
  std::unique_ptr<QuomFileHeader> header;
  std::unique_ptr<QuomFileIndex> index;
  FileType fileType = NotOpen;
};

class QuomFileRead : public virtual QuomFile {
 public:
  QuomFileRead() = default;
  ~QuomFileRead() override;

  int open(const char* name) override;
  int open(const std::string& name) override { return open(name.c_str()); }
  // Into a fresh bloc, assigned to `bloc` on success.
  int getBloc(std::uint32_t id, QuomBlocFile& bloc);
  int close() override { return QuomFile::close(); }
};

class QuomFileWrite : public virtual QuomFile {
 public:
  QuomFileWrite() = default;
  ~QuomFileWrite() override;

  // Keeps a backup of an existing file; when that backup cannot be made the
  // file is left as it was and nothing is opened.
  int open(const char* name) override;
  int open(const std::string& name) override { return open(name.c_str()); }
  virtual int commit();
  virtual int writeBloc(QuomBlocFile& bloc);
  int close() override;
  std::string getFileName() const { return fileName; }

 private:
  std::string fileName;
};

}  // namespace vessomir

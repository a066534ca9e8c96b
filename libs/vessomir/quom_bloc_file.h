#pragma once
// A bloc of the block file: a record with an id, a description, a bloc
// version and the record's version, closed by an end marker.

#include <cstdint>
#include <string>

#include "libs/vessomir/var_record.h"

namespace vessomir {

class QuomFile;

class QuomBlocFile : public VarRecord {
 public:
  static constexpr std::uint32_t kFixedLength = 148;

  QuomBlocFile() = default;
  QuomBlocFile(const QuomBlocFile&) = default;
  ~QuomBlocFile() override = default;
  virtual QuomBlocFile& operator=(const QuomBlocFile& other);

  // The bloc `id` at `offset`, else, when `search` is 1, found by scanning from the start.
  virtual int read(std::uint32_t id, QuomFile& file, std::uint32_t offset, int search);
  // At the file's current position; 1 or 0.
  virtual int write(QuomFile& file);
  virtual std::uint32_t getBlocLen() const { return getLen() + kFixedLength; }
  // The position just after the id, 0 when no bloc of that id follows an end marker.
  virtual std::uint32_t findBloc(std::uint32_t id, QuomFile& file, std::uint32_t start);
  // The bloc's body, positioned just after its id.
  virtual int readBloc(QuomFile& file);

  std::string getDescription() const { return description; }
  void setDescription(const std::string& text) { description = text; }
  std::uint32_t getVersion() const { return blocVersion; }
  void setVersion(std::uint32_t value) { blocVersion = value; }
  std::uint32_t getVersionVarrec() const { return VarRecord::getVersion(); }
  void setVersionVarrec(std::uint32_t value) { VarRecord::setVersion(value); }

 private:
  std::uint32_t blocVersion = 210;
  std::string description;
};

}  // namespace vessomir

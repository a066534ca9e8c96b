/*
 * Holds the header's values in memory between reading and writing. The setters only change this
 * copy, so nothing reaches the file until write is called. The format version has no setter: read
 * fills it in, and the bloc reader then chooses its layout by it.
 */
#pragma once
// The block file's header: content version, mask, description, three dates,
// the master index's offset and the format version it was read with.

#include <cstdint>
#include <string>

#include "libs/vessomir/quom_date.h"

namespace vessomir {

// Declared here because quom_file.h includes this header itself.
class QuomFile;

class QuomFileHeader {
 public:
  static constexpr std::uint32_t kLength = 160;

  QuomFileHeader() = default;
  QuomFileHeader(const QuomFileHeader&) = default;
  QuomFileHeader& operator=(const QuomFileHeader&) = default;
  virtual ~QuomFileHeader() = default;

  // At the file's current position; 1 or 0.
  virtual int read(QuomFile& file);
  virtual int write(QuomFile& file);
  virtual std::uint32_t getLen() const { return kLength; }

  // The dates come back by reference into this header, so they must not be kept longer than it
  // lives.
  const QuomDate& getdateCreation() const { return dateCreation; }
  void setdateCreation(const QuomDate& date) { dateCreation = date; }
  const QuomDate& getnetDate() const { return netDate; }
  void setnetDate(const QuomDate& date) { netDate = date; }
  const QuomDate& getTimeStamp() const { return timeStamp; }
  void setTimeStamp(const QuomDate& date) { timeStamp = date; }
  std::string getDescription() const { return description; }
  void setDescription(const std::string& text) { description = text; }
  std::uint32_t getVersion() const { return version; }
  void setVersion(std::uint32_t value) { version = value; }
  std::uint32_t getMask() const { return mask; }
  void setMask(std::uint32_t value) { mask = value; }
  std::uint32_t getOffsetMasterNdx() const { return offsetMasterNdx; }
  void setOffsetMasterNdx(std::uint32_t value) { offsetMasterNdx = value; }
  std::uint32_t getVersionFile() const { return versionFile; }

 private:
  std::uint32_t mask = 0;
  // A new header starts with today's local date in all three dates, through QuomDate's default
  // constructor.
  QuomDate dateCreation;
  std::string description;
  QuomDate netDate;
  QuomDate timeStamp;
  std::uint32_t version = 0;
  // 0 until an index has been committed, as the header itself lies at offset 0.
  std::uint32_t offsetMasterNdx = 0;
  // Not used by write, which puts down format 210 whatever stands here.
  std::uint32_t versionFile = 100;
};

}  // namespace vessomir

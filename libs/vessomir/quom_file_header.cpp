/*
 * Writes and reads the header that stands at the start of a block file. The order of the fields in
 * write is the file's layout, and read must follow it step by step. Dates travel as day numbers in
 * one word each.
 */
#include "libs/vessomir/quom_file_header.h"

#include "libs/vessomir/block_file_fields.h"
#include "libs/vessomir/quom_file.h"

namespace vessomir {

namespace {

int WriteDate(QZFile& file, const QuomDate& date) {
  return block_file::WriteWord(file, static_cast<std::uint32_t>(static_cast<long>(date)));
}

int ReadDate(QZFile& file, QuomDate& date) {
  std::uint32_t dayNumber = 0;
  if (!block_file::ReadWord(file, dayNumber)) return 0;
  // The step through a signed 32-bit value brings back -1, stored for an invalid date, where long
  // is wider. Day number -1 gives a year below 1, so the date stays invalid.
  date = QuomDate(static_cast<long>(static_cast<std::int32_t>(dayNumber)));
  return 1;
}

}  // namespace

int QuomFileHeader::write(QuomFile& quomFile) {
  APIFile* file = quomFile.getFile();
  if (file == nullptr) return 0;
  return block_file::WriteWord(*file, version) && block_file::WriteWord(*file, mask) &&
                 block_file::WriteDescription(*file, description, block_file::kWideDescription) &&
                 WriteDate(*file, dateCreation) && WriteDate(*file, timeStamp) &&
                 WriteDate(*file, netDate) && block_file::WriteWord(*file, offsetMasterNdx) &&
                 block_file::WriteWord(*file, block_file::kFormat210) && block_file::WriteWord(*file, block_file::kEndMarker)
             ? 1
             : 0;
}

// Fields are filled in as they arrive, so a failed read leaves the header partly changed.
int QuomFileHeader::read(QuomFile& quomFile) {
  APIFile* file = quomFile.getFile();
  if (file == nullptr) return 0;
  std::uint32_t word = 0;
  if (!(block_file::ReadWord(*file, version) && block_file::ReadWord(*file, mask) &&
        block_file::ReadDescription(*file, description, block_file::kWideDescription) && ReadDate(*file, dateCreation) &&
        ReadDate(*file, timeStamp) && ReadDate(*file, netDate) &&
        block_file::ReadWord(*file, offsetMasterNdx) && block_file::ReadWord(*file, word)))
    return 0;
  // Format 100 has no version word: its end marker stands in that place.
  if (word == block_file::kEndMarker) {
    versionFile = block_file::kFormat100;
    return 1;
  }
  versionFile = word;
  return block_file::ReadWord(*file, word) && word == block_file::kEndMarker ? 1 : 0;
}

}  // namespace vessomir

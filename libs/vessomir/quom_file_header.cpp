#include "libs/vessomir/quom_file_header.h"

#include "libs/vessomir/block_file_fields.h"
#include "libs/vessomir/quom_file.h"

namespace vessomir {

using namespace block_file;

namespace {

int WriteDate(QZFile& file, const QuomDate& date) {
  return WriteWord(file, static_cast<std::uint32_t>(static_cast<long>(date)));
}

int ReadDate(QZFile& file, QuomDate& date) {
  std::uint32_t dayNumber = 0;
  if (!ReadWord(file, dayNumber)) return 0;
  date = QuomDate(static_cast<long>(static_cast<std::int32_t>(dayNumber)));
  return 1;
}

}  // namespace

int QuomFileHeader::write(QuomFile& quomFile) {
  APIFile* file = quomFile.getFile();
  if (file == nullptr) return 0;
  return WriteWord(*file, version) && WriteWord(*file, mask) &&
                 WriteDescription(*file, description, kWideDescription) &&
                 WriteDate(*file, dateCreation) && WriteDate(*file, timeStamp) &&
                 WriteDate(*file, netDate) && WriteWord(*file, offsetMasterNdx) &&
                 WriteWord(*file, kFormat210) && WriteWord(*file, kEndMarker)
             ? 1
             : 0;
}

int QuomFileHeader::read(QuomFile& quomFile) {
  APIFile* file = quomFile.getFile();
  if (file == nullptr) return 0;
  std::uint32_t word = 0;
  if (!(ReadWord(*file, version) && ReadWord(*file, mask) &&
        ReadDescription(*file, description, kWideDescription) && ReadDate(*file, dateCreation) &&
        ReadDate(*file, timeStamp) && ReadDate(*file, netDate) &&
        ReadWord(*file, offsetMasterNdx) && ReadWord(*file, word)))
    return 0;
  if (word == kEndMarker) {
    versionFile = kFormat100;
    return 1;
  }
  versionFile = word;
  return ReadWord(*file, word) && word == kEndMarker ? 1 : 0;
}

}  // namespace vessomir

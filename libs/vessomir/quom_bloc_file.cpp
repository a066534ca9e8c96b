#include "libs/vessomir/quom_bloc_file.h"

#include <memory>
#include <new>

#include "libs/vessomir/block_file_fields.h"
#include "libs/vessomir/quom_file.h"

namespace vessomir {

using namespace block_file;

QuomBlocFile& QuomBlocFile::operator=(const QuomBlocFile& other) {
  if (this != &other) {
    VarRecord::operator=(other);
    description = other.description;
    blocVersion = other.blocVersion;
  }
  return *this;
}

int QuomBlocFile::write(QuomFile& quomFile) {
  APIFile* file = quomFile.getFile();
  if (file == nullptr) return 0;
  if (!(WriteWord(*file, getID()) && WriteDescription(*file, description, kWideDescription) &&
        WriteWord(*file, getLen())))
    return 0;
  if (getLen() != 0 && !file->Write(getPData(), getLen())) return 0;
  return WriteWord(*file, blocVersion) && WriteWord(*file, VarRecord::getVersion()) &&
                 WriteWord(*file, kEndMarker)
             ? 1
             : 0;
}

int QuomBlocFile::readBloc(QuomFile& quomFile) {
  APIFile* file = quomFile.getFile();
  if (file == nullptr) return 0;
  std::uint32_t format = quomFile.getHeader() ? quomFile.getHeader()->getVersionFile() : kFormat210;
  std::uint32_t readBlocVersion = 0;
  std::uint32_t recordVersion = 0;
  std::string readDescription;
  std::uint32_t dataLength = 0;
  if (!ReadDescription(*file, readDescription, format < kFormat210 ? kNarrowDescription : kWideDescription) ||
      !ReadWord(*file, dataLength))
    return 0;
  std::unique_ptr<char[]> bytes;
  if (dataLength != 0) {
    // A damaged length fails here instead of asking for more than the file holds.
    std::uint32_t left = 0;
    if (!BytesLeft(*file, left) || dataLength > left) return 0;
    bytes.reset(new (std::nothrow) char[dataLength]);
    if (!bytes || !file->Read(bytes.get(), dataLength)) return 0;
  }
  if (format >= kFormat200 && !ReadWord(*file, readBlocVersion)) return 0;
  if (format >= kFormat210 && !ReadWord(*file, recordVersion)) return 0;
  std::uint32_t marker = 0;
  if (!ReadWord(*file, marker) || marker != kEndMarker) return 0;
  blocVersion = readBlocVersion;
  description = readDescription;
  setData(dataLength, bytes.get());
  VarRecord::setVersion(recordVersion);
  return 1;
}

int QuomBlocFile::read(std::uint32_t id, QuomFile& quomFile, std::uint32_t offset, int search) {
  APIFile* file = quomFile.getFile();
  if (file == nullptr) return 0;
  int found = 0;
  // Offset 0 is the header, never a bloc: it stands for "not in the index".
  std::uint32_t word = 0;
  if (offset != 0 && offset <= 0x7FFFFFFFu && file->SeekTo(static_cast<std::int32_t>(offset)) &&
      ReadWord(*file, word) && word == id)
    found = readBloc(quomFile);
  if (!found && search == 1 && findBloc(id, quomFile, 0) != 0) found = readBloc(quomFile);
  if (found) setID(id);
  return found;
}

std::uint32_t QuomBlocFile::findBloc(std::uint32_t id, QuomFile& quomFile, std::uint32_t start) {
  APIFile* file = quomFile.getFile();
  if (file == nullptr || start > 0x7FFFFFFFu || !file->SeekTo(static_cast<std::int32_t>(start)))
    return 0;
  std::uint32_t word = 0;
  while (ReadWord(*file, word)) {
    if (word != kEndMarker) continue;
    if (!ReadWord(*file, word)) return 0;
    std::uint32_t here = file->CurOffset();
    if (here == 0xFFFFFFFFu) return 0;
    if (word == id) return here;
    // The word after a marker may itself be a marker.
    if (!file->SeekTo(static_cast<std::int32_t>(here - 4))) return 0;
  }
  return 0;
}

}  // namespace vessomir

/*
 * Stores one bloc as a run of fields and loads it back. write puts down id, description, data
 * length, data, two version words and an end marker, starting at the file's current position. read
 * first tries the offset it is given and can fall back on findBloc, which scans for the id behind
 * an end marker. Both ways leave the file just after the id, which is where readBloc has to start.
 */
#include "libs/vessomir/quom_bloc_file.h"

#include <memory>
#include <new>

#include "libs/vessomir/block_file_fields.h"
#include "libs/vessomir/quom_file.h"

namespace vessomir {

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
  if (!(block_file::WriteWord(*file, getID()) && block_file::WriteDescription(*file, description, block_file::kWideDescription) &&
        block_file::WriteWord(*file, getLen())))
    return 0;
  // An empty bloc has no data bytes at all; its length word of 0 is followed directly by the
  // versions.
  if (getLen() != 0 && !file->Write(getPData(), getLen())) return 0;
  return block_file::WriteWord(*file, blocVersion) && block_file::WriteWord(*file, VarRecord::getVersion()) &&
                 block_file::WriteWord(*file, block_file::kEndMarker)
             ? 1
             : 0;
}

// Every field goes into a local first, and the members change after the end marker has matched, so
// a failed read leaves this bloc as it was.
int QuomBlocFile::readBloc(QuomFile& quomFile) {
  APIFile* file = quomFile.getFile();
  if (file == nullptr) return 0;
  // The file's header decides the layout, so it must have been read before any bloc. Without one
  // the 210 layout is assumed.
  std::uint32_t format = quomFile.getHeader() ? quomFile.getHeader()->getVersionFile() : block_file::kFormat210;
  std::uint32_t readBlocVersion = 0;
  std::uint32_t recordVersion = 0;
  std::string readDescription;
  std::uint32_t dataLength = 0;
  if (!block_file::ReadDescription(*file, readDescription, format < block_file::kFormat210 ? block_file::kNarrowDescription : block_file::kWideDescription) ||
      !block_file::ReadWord(*file, dataLength))
    return 0;
  std::unique_ptr<char[]> bytes;
  if (dataLength != 0) {
    // A damaged length fails here instead of asking for more than the file holds.
    std::uint32_t left = 0;
    if (!block_file::BytesLeft(*file, left) || dataLength > left) return 0;
    bytes.reset(new (std::nothrow) char[dataLength]);
    if (!bytes || !file->Read(bytes.get(), dataLength)) return 0;
  }
  // Format 100 has neither version word, format 200 has the first and format 210 has both. A
  // missing word leaves its version at 0.
  if (format >= block_file::kFormat200 && !block_file::ReadWord(*file, readBlocVersion)) return 0;
  if (format >= block_file::kFormat210 && !block_file::ReadWord(*file, recordVersion)) return 0;
  std::uint32_t marker = 0;
  if (!block_file::ReadWord(*file, marker) || marker != block_file::kEndMarker) return 0;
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
      block_file::ReadWord(*file, word) && word == id)
    found = readBloc(quomFile);
  // This also runs when the offset led to the right id but the body could not be read. findBloc
  // leaves the file just after the id, so readBloc can go on from there.
  if (!found && search == 1 && findBloc(id, quomFile, 0) != 0) found = readBloc(quomFile);
  if (found) setID(id);
  return found;
}

std::uint32_t QuomBlocFile::findBloc(std::uint32_t id, QuomFile& quomFile, std::uint32_t start) {
  APIFile* file = quomFile.getFile();
  if (file == nullptr || start > 0x7FFFFFFFu || !file->SeekTo(static_cast<std::int32_t>(start)))
    return 0;
  std::uint32_t word = 0;
  // The scan moves in 4-byte steps from start, so it meets markers that lie a multiple of 4 bytes
  // from there.
  while (block_file::ReadWord(*file, word)) {
    if (word != block_file::kEndMarker) continue;
    if (!block_file::ReadWord(*file, word)) return 0;
    std::uint32_t here = file->CurOffset();
    if (here == 0xFFFFFFFFu) return 0;
    if (word == id) return here;
    // The word after a marker may itself be a marker.
    if (!file->SeekTo(static_cast<std::int32_t>(here - 4))) return 0;
  }
  return 0;
}

}  // namespace vessomir

/*
 * Creates, fills and reads the block file. A writer puts down a header, appends blocs while noting
 * their offsets in the index, and commit then writes the index and goes back to store its position
 * in the header. A reader follows the same links the other way: header, index, bloc. Closing or
 * destroying a writer does not commit, so commit must come before either.
 */
#include "libs/vessomir/quom_file.h"

#include "libs/vessomir/block_file_fields.h"
#include "libs/vessomir/gmsg.h"

namespace vessomir {

namespace {

constexpr unsigned short kIndexDescriptionText = 1019;
// Mask bit telling readers that a bloc missing from the index may be looked for by a word scan.
constexpr std::uint32_t kScannableMask = 1;

}  // namespace

QuomFile::~QuomFile() {
  if (isOpen()) QuomFile::close();
}

// Pointers taken earlier from getFile, getHeader or getIndex are dead after this.
int QuomFile::close() {
  file.reset();
  header.reset();
  index.reset();
  fileType = NotOpen;
  return 1;
}

void QuomFile::setHeader(const QuomFileHeader& newHeader) {
  header = std::make_unique<QuomFileHeader>(newHeader);
}

void QuomFile::setIndex(const QuomFileIndex& newIndex) {
  index = std::make_unique<QuomFileIndex>(newIndex);
}

QuomFileRead::~QuomFileRead() = default;

int QuomFileRead::open(const char* name) {
  if (isOpen()) return 1;
  setFileType(Read);
  bool opened = true;
  // A file handed over with setFile beforehand is used as it is, and name is then ignored.
  if (getFile() == nullptr)
    setFile(std::make_unique<APIFile>(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
  opened = getFile()->isValid();
  if (opened) {
    if (getHeader() == nullptr) setHeader(QuomFileHeader());
    opened = getFile()->SeekTo(0) && getHeader()->read(*this);
  }
  if (opened) {
    if (getIndex() == nullptr) setIndex(QuomFileIndex());
    // The header comes first because it gives both the index's offset and the format readBloc
    // needs. If the offset does not lead to the index, it is searched for whatever the mask says.
    opened = getIndex()->read(block_file::kIndexId, *this, getHeader()->getOffsetMasterNdx(), 1);
  }
  if (!opened) {
    QuomFile::close();
    return 0;
  }
  return 1;
}

int QuomFileRead::getBloc(std::uint32_t id, QuomBlocFile& bloc) {
  if (!canRead() || getFile() == nullptr || getHeader() == nullptr || getIndex() == nullptr) return 0;
  QuomBlocFile fresh;
  // getOffset gives 0 for an unknown id, which leaves the scan as the one way to find it.
  if (!fresh.read(id, *this, getIndex()->getOffset(id), (getHeader()->getMask() & kScannableMask) ? 1 : 0))
    return 0;
  bloc = fresh;
  return 1;
}

QuomFileWrite::~QuomFileWrite() = default;

int QuomFileWrite::open(const char* name) {
  if (getFileType() != NotOpen || getFile() != nullptr) return 0;
  fileName = name;
  setFileType(Write);
  // Recreating the file without a backup would lose what it holds.
  if (APIFile::Exists(fileName) && APIFile::createBak(fileName) != 0) return 0;
  setFile(std::make_unique<APIFile>(fileName, GENERIC_WRITE, 0, CREATE_ALWAYS));
  QuomFileHeader header;
  header.setVersion(1);
  header.setMask(kScannableMask);
  setHeader(header);
  QuomFileIndex index;
  std::string indexDescription;
  GMSG::getString(kIndexDescriptionText, indexDescription);
  index.setDescription(indexDescription);
  setIndex(index);
  if (!getFile()->isValid()) return 0;
  // Takes up the start of the file; commit writes over it once the index's offset is known.
  return getHeader()->write(*this);
}

int QuomFileWrite::writeBloc(QuomBlocFile& bloc) {
  if (!canWrite() || getFile() == nullptr || !getFile()->isValid()) return 0;
  // The scan goes in 4-byte steps, so 5 data bytes (148 + 5 = 153) would put later markers out of
  // step. The bit stays off for the rest of this file.
  if (bloc.getBlocLen() % 4 != 0) getHeader()->setMask(getHeader()->getMask() & ~kScannableMask);
  // The reserved ids would be taken for the index or an end marker.
  if (bloc.getID() == block_file::kIndexId || bloc.getID() == block_file::kEndMarker) return 0;
  std::uint32_t position = getFile()->CurOffset();
  // A duplicate id is refused here, before any byte of the bloc is written.
  if (position == 0xFFFFFFFFu || !getIndex()->addBloc(bloc.getID(), position)) return 0;
  return bloc.write(*this);
}

int QuomFileWrite::commit() {
  if (!canWrite() || getFile() == nullptr || !getFile()->isValid()) return 0;
  std::uint32_t position = getFile()->CurOffset();
  // The index goes out before the header that points to it. A later commit appends a new, complete
  // index and moves the header's offset there.
  if (position == 0xFFFFFFFFu || !getIndex()->write(*this)) return 0;
  getHeader()->setOffsetMasterNdx(position);
  int result = getFile()->SeekTo(0) && getHeader()->write(*this);
  // Blocs written after a commit go after the index, not over the first blocs.
  getFile()->SeekToEnd();
  return result;
}

int QuomFileWrite::close() {
  bool wasWriting = canWrite();
  QuomFile::close();
  return wasWriting ? 1 : 0;
}

}  // namespace vessomir

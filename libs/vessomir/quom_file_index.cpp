/*
 * Keeps the list of bloc ids and offsets and turns it into the data of an ordinary bloc and back.
 * Writers add entries with addBloc and write packs them; read unpacks them for getOffset. One
 * cursor, shared by the four stepping methods, remembers the current entry.
 */
#include "libs/vessomir/quom_file_index.h"

#include <algorithm>
#include <cstring>

#include "libs/vessomir/block_file_fields.h"

namespace vessomir {

QuomFileIndex::QuomFileIndex() {
  entries.reserve(64);
  setID(block_file::kIndexId);
}

int QuomFileIndex::read(std::uint32_t id, QuomFile& file, std::uint32_t offset, int search) {
  if (!QuomBlocFile::read(id, file, offset, search)) return 0;
  entries.clear();
  // Eight bytes make an entry, and a shorter rest is dropped: 20 bytes give 2 entries.
  itemCount = getLen() / 8;
  const char* bytes = getPData();
  for (std::uint32_t i = 0; i < itemCount; ++i) {
    BlocItem item;
    // Copied byte by byte, since the data need not be aligned for 32-bit words. The words are
    // taken in the machine's own byte order.
    std::memcpy(&item.id, bytes + 8 * i, 4);
    std::memcpy(&item.offset, bytes + 8 * i + 4, 4);
    entries.push_back(item);
  }
  cursor = 0;
  return 1;
}

int QuomFileIndex::write(QuomFile& file) {
  setData();
  return QuomBlocFile::write(file);
}

int QuomFileIndex::setData() {
  if (entries.empty()) return 1;
  std::vector<std::uint32_t> words;
  words.reserve(2 * entries.size());
  for (const BlocItem& item : entries) {
    words.push_back(item.id);
    words.push_back(item.offset);
  }
  // Three entries make 6 words, so 24 bytes.
  return setData(static_cast<std::uint32_t>(4 * words.size()), words.data());
}

// Ids stay unique because getOffset stops at the first match.
int QuomFileIndex::addBloc(std::uint32_t id, std::uint32_t offset) {
  if (std::any_of(entries.begin(), entries.end(), [id](const BlocItem& item) { return item.id == id; }))
    return 0;
  entries.push_back({id, offset});
  itemCount = static_cast<std::uint32_t>(entries.size());
  return 1;
}

// 0 means the id is absent; no bloc can start there, as the header does.
std::uint32_t QuomFileIndex::getOffset(std::uint32_t id) const {
  for (const BlocItem& item : entries)
    if (item.id == id) return item.offset;
  return 0;
}

int QuomFileIndex::flushIndex() {
  entries.clear();
  itemCount = 0;
  cursor = 0;
  return 1;
}

int QuomFileIndex::getFirstID(std::uint32_t& id) {
  if (entries.empty()) return 0;
  cursor = 0;
  id = entries[cursor].id;
  return 1;
}

// The cursor stands on the first entry after a read, so a first call without getFirstID gives the
// second one. At the end it stays where it is.
int QuomFileIndex::getNextID(std::uint32_t& id) {
  if (entries.empty() || cursor + 1 >= entries.size()) return 0;
  id = entries[++cursor].id;
  return 1;
}

int QuomFileIndex::getPrevID(std::uint32_t& id) {
  if (entries.empty() || cursor == 0) return 0;
  id = entries[--cursor].id;
  return 1;
}

int QuomFileIndex::getLastID(std::uint32_t& id) {
  if (entries.empty()) return 0;
  cursor = static_cast<std::uint32_t>(entries.size() - 1);
  id = entries[cursor].id;
  return 1;
}

}  // namespace vessomir

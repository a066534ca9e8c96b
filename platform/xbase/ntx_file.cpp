/*
 * Turns the bytes of a whole index file into an entry list and back again. Decoding checks the
 * header page first, because the tree walk trusts its key and page sizes, then visits the pages in
 * key order and appends each entry to the result. Encoding lays out the header, appends the tree
 * pages behind it children first, and puts the root's offset into the header last, when it is
 * known. Entries are taken in the order given and key order is not checked in either direction:
 * callers pass them sorted, and IndexOrder::Load checks what was read.
 */
#include "platform/xbase/ntx_file.h"

#include <set>

#include "platform/xbase/little_endian.h"
#include "platform/xbase/xbase_error.h"

namespace platform::xbase {

namespace {

// The field runs from 22 up to 278, right where the unique flag stands, so a longer expression
// would overwrite the flags.
constexpr std::size_t kExpressionOffset = 22;
constexpr std::size_t kExpressionSize = 256;
constexpr std::size_t kUniqueOffset = 278;
constexpr std::size_t kDescendingOffset = 280;
constexpr std::size_t kConditionOffset = 282;

// Text that fills the whole field without a zero byte is returned at its full size.
std::string CString(const std::string& bytes, std::size_t at, std::size_t size) {
  std::string text = bytes.substr(at, size);
  return text.substr(0, text.find('\0'));
}

[[noreturn]] void Broken(const std::string& why) { throw IndexError("Damaged index file: " + why); }

// An item is a 4-byte child page offset, a 4-byte record number and the key, so itemSize is
// keySize + 8.
struct Geometry {
  std::size_t itemSize;
  std::size_t keySize;
  std::size_t maxItem;
};

class TreeReader {
 public:
  TreeReader(const std::string& bytes, Geometry geometry, std::vector<NtxEntry>& out)
      : bytes_(bytes), g_(geometry), out_(out) {}

  // Each key's child holds the keys that come before it, so the child is walked before the entry
  // is added. The slot after the last key has only a child, for the keys after them all.
  void Walk(std::uint32_t page, int depth) {
    if (depth > kNtxMaxDepth) Broken("tree too deep");
    if (page == 0 || page % kNtxPage != 0 || page + kNtxPage > bytes_.size()) Broken("bad page offset");
    // Stops loops, and also a page shared by two parents, whose entries would be listed twice.
    if (!visited_.insert(page).second) Broken("page reached twice");
    std::size_t count = GetLittleEndian(bytes_, page, 2);
    if (count > g_.maxItem) Broken("too many keys in a page");
    for (std::size_t i = 0; i <= count; ++i) {
      std::size_t item = GetLittleEndian(bytes_, page + 2 + 2 * i, 2);
      // The last slot needs just its 4-byte child offset; the check keeps every read of an item
      // within its page.
      std::size_t needed = i < count ? g_.itemSize : 4;
      if (item < 2 || item + needed > kNtxPage) Broken("bad item offset");
      std::uint32_t child = GetLittleEndian(bytes_, page + item, 4);
      if (child != 0) Walk(child, depth + 1);
      if (i < count) {
        NtxEntry entry;
        entry.record = GetLittleEndian(bytes_, page + item + 4, 4);
        entry.key = bytes_.substr(page + item + 8, g_.keySize);
        out_.push_back(std::move(entry));
      }
    }
  }

 private:
  const std::string& bytes_;
  Geometry g_;
  std::vector<NtxEntry>& out_;
  std::set<std::uint32_t> visited_;
};

class TreeWriter {
 public:
  TreeWriter(const std::vector<NtxEntry>& entries, Geometry geometry, std::string& file)
      : entries_(entries), g_(geometry), file_(file) {}

  std::uint32_t Build() {
    // No entries still give height 1, so an empty index gets one empty leaf as its root.
    int height = 1;
    while (Capacity(height) < entries_.size()) ++height;
    return Node(0, entries_.size(), height);
  }

 private:
  // Keys that a subtree of this height can hold.
  std::uint64_t Capacity(int height) const {
    // With m keys a page, height h holds (m + 1)^h - 1 keys: for m = 50 that is 50, then 2600. The
    // loop stops at 2^40, before the product can overflow.
    std::uint64_t capacity = 1;
    for (int i = 0; i < height && capacity < (1ull << 40); ++i) capacity *= g_.maxItem + 1;
    return capacity - 1;
  }

  std::uint32_t Node(std::size_t first, std::size_t end, int height) {
    std::size_t n = end - first;
    std::vector<std::uint32_t> children;
    std::vector<std::size_t> keys;
    if (height == 1) {
      for (std::size_t i = first; i < end; ++i) keys.push_back(i);
    } else {
      std::uint64_t childCapacity = Capacity(height - 1);
      // Rounds up (n + 1) / (childCapacity + 1), since each child but the last is followed by one
      // key kept in this page. For 120 keys and a capacity of 50 that makes 3 children; the 118
      // keys left are spread as 40, 39 and 39, with keys 40 and 80 between them.
      std::size_t childCount = static_cast<std::size_t>((n + 1 + childCapacity) / (childCapacity + 1));
      if (childCount < 1) childCount = 1;
      std::size_t spread = n - (childCount - 1);
      std::size_t base = spread / childCount, extra = spread % childCount;
      std::size_t at = first;
      for (std::size_t c = 0; c < childCount; ++c) {
        std::size_t size = base + (c < extra ? 1 : 0);
        children.push_back(Node(at, at + size, height - 1));
        at += size;
        if (c + 1 < childCount) keys.push_back(at++);
      }
    }
    return WritePage(keys, children);
  }

  std::uint32_t WritePage(const std::vector<std::size_t>& keys, const std::vector<std::uint32_t>& children) {
    std::string page(kNtxPage, '\0');
    PutLittleEndian(page, 0, static_cast<std::uint32_t>(keys.size()), 2);
    std::size_t itemsStart = 2 + 2 * (g_.maxItem + 1);
    // Unused slots get their offsets too, so the table covers every item the page has room for.
    for (std::size_t i = 0; i <= g_.maxItem; ++i)
      PutLittleEndian(page, 2 + 2 * i, static_cast<std::uint32_t>(itemsStart + i * g_.itemSize), 2);
    for (std::size_t i = 0; i <= keys.size(); ++i) {
      std::size_t item = itemsStart + i * g_.itemSize;
      // A leaf has no children, so its offsets stay 0, which Walk takes as no child.
      if (i < children.size()) PutLittleEndian(page, item, children[i], 4);
      if (i < keys.size()) {
        const auto& entry = entries_[keys[i]];
        PutLittleEndian(page, item + 4, entry.record, 4);
        // The key must have at least keySize bytes: a longer one is cut, a shorter one would
        // shrink the page and shift what follows.
        page.replace(item + 8, g_.keySize, entry.key.substr(0, g_.keySize));
      }
    }
    auto offset = static_cast<std::uint32_t>(file_.size());
    file_ += page;
    return offset;
  }

  const std::vector<NtxEntry>& entries_;
  Geometry g_;
  std::string& file_;
};

}  // namespace

NtxContent DecodeNtx(const std::string& bytes) {
  if (bytes.size() < 2 * kNtxPage || bytes.size() % kNtxPage != 0) Broken("bad file size");
  std::uint32_t signature = GetLittleEndian(bytes, 0, 2);
  if (signature != 3 && signature != 6 && signature != 7) Broken("unknown signature");
  NtxContent content;
  content.version = static_cast<std::uint16_t>(GetLittleEndian(bytes, 2, 2));
  std::uint32_t root = GetLittleEndian(bytes, 4, 4);
  Geometry g{GetLittleEndian(bytes, 12, 2), GetLittleEndian(bytes, 14, 2), GetLittleEndian(bytes, 18, 2)};
  // The count, the offsets and maxItem + 1 items must fit in a page: keys of 10 bytes with maxItem
  // 50 take 2 + 51 * 20 = 1022 bytes.
  if (g.keySize < 1 || g.keySize > 256 || g.itemSize != g.keySize + 8 || g.maxItem < 2 ||
      2 + (g.maxItem + 1) * (g.itemSize + 2) > kNtxPage)
    Broken("bad key geometry");
  auto& def = content.definition;
  def.keySize = static_cast<int>(g.keySize);
  def.keyDecimals = static_cast<int>(GetLittleEndian(bytes, 16, 2));
  def.keyExpression = CString(bytes, kExpressionOffset, kExpressionSize);
  def.unique = bytes[kUniqueOffset] != 0;
  def.descending = bytes[kDescendingOffset] != 0;
  def.condition = CString(bytes, kConditionOffset, kExpressionSize);
  // Only reported here; IndexOrder::Load refuses such a file.
  content.unsaved = bytes[kNtxUnsavedMark] != 0;
  content.tableChange = GetLittleEndian(bytes, kNtxTableChangeOffset, 4);
  if (def.keyExpression.empty()) Broken("no key expression");
  TreeReader(bytes, g, content.entries).Walk(root, 0);
  return content;
}

std::string EncodeNtx(const NtxDefinition& definition, const std::vector<NtxEntry>& entries,
                      std::uint16_t version, std::uint32_t tableChange) {
  Geometry g;
  g.keySize = static_cast<std::size_t>(definition.keySize);
  g.itemSize = g.keySize + 8;
  // One slot is held back for the last child. A 10-byte key gives 1022 / 20 - 1 = 50; an 8-byte
  // key gives 55, lowered to 54.
  g.maxItem = (kNtxPage - 2) / (g.itemSize + 2) - 1;
  if (g.maxItem % 2 != 0) --g.maxItem;  // an even page splits into two equal halves
  if (g.keySize < 1 || g.keySize > 250 || g.maxItem < 2) throw IndexError("Index key too long");
  // At most 255 bytes, so a zero byte always ends the text for CString.
  if (definition.keyExpression.size() >= kExpressionSize || definition.condition.size() >= kExpressionSize)
    throw IndexError("Index expression too long");

  // The zero fill also leaves the unsaved mark clear, so writing this page takes off the mark set
  // by IndexOrder::Touch.
  std::string file(kNtxPage, '\0');
  PutLittleEndian(file, 0, 6, 2);
  PutLittleEndian(file, 2, version, 2);
  PutLittleEndian(file, 8, 0, 4);  // no free pages
  PutLittleEndian(file, 12, static_cast<std::uint32_t>(g.itemSize), 2);
  PutLittleEndian(file, 14, static_cast<std::uint32_t>(g.keySize), 2);
  PutLittleEndian(file, 16, static_cast<std::uint32_t>(definition.keyDecimals), 2);
  PutLittleEndian(file, 18, static_cast<std::uint32_t>(g.maxItem), 2);
  PutLittleEndian(file, 20, static_cast<std::uint32_t>(g.maxItem / 2), 2);
  file.replace(kExpressionOffset, definition.keyExpression.size(), definition.keyExpression);
  file[kUniqueOffset] = definition.unique ? 1 : 0;
  file[kDescendingOffset] = definition.descending ? 1 : 0;
  file.replace(kConditionOffset, definition.condition.size(), definition.condition);
  PutLittleEndian(file, kNtxTableChangeOffset, tableChange, 4);
  // The header page must already be in the string: page offsets are taken from its length, so the
  // first tree page lands at 1024.
  std::uint32_t root = TreeWriter(entries, g, file).Build();
  PutLittleEndian(file, 4, root, 4);
  return file;
}

}  // namespace platform::xbase

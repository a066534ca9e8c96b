/*
 * Edits an index tree page by page through a descriptor the caller supplies. The constructor takes
 * the layout from the header, and both Insert and Erase walk down from root_ with Read and
 * Compare, then put changed pages back with Write. A root split changes root_ in memory alone, so
 * Finish must follow the edits to record it in the header. A false result can come after some
 * pages were already written, so the file must then be rewritten whole.
 */
#include "platform/xbase/ntx_pages.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/xbase/little_endian.h"
#include "platform/xbase/table_files.h"
#include "platform/xbase/xbase_error.h"

namespace platform::xbase {

namespace {

// A failed page write makes the caller rewrite the whole file.
bool WriteBytes(int fd, const std::string& bytes, off_t offset) {
  try {
    WriteAt(fd, bytes, offset, "index");
    return true;
  } catch (const XBaseError&) {
    return false;
  }
}

}  // namespace

NtxPages::NtxPages(int fd, int keySize, bool descending) : fd_(fd), descending_(descending) {
  std::string header = ReadAt(fd_, kNtxPage, 0);
  struct stat info;
  // Returning here leaves usable_ false, so Insert and Erase refuse to work.
  if (header.size() != kNtxPage || ::fstat(fd_, &info) != 0 || info.st_size % kNtxPage != 0) return;
  version_ = static_cast<std::uint16_t>(GetLittleEndian(header, 2, 2));
  root_ = GetLittleEndian(header, 4, 4);
  itemSize_ = GetLittleEndian(header, 12, 2);
  keySize_ = GetLittleEndian(header, 14, 2);
  maxItem_ = GetLittleEndian(header, 18, 2);
  fileEnd_ = static_cast<std::uint32_t>(info.st_size);
  // A full page must fit: count, maxItem_ + 1 offsets and as many item slots, the last for the
  // rightmost child. With 10-byte keys an item takes 18 bytes, so maxItem_ 50 needs 2 + 51 * 20 =
  // 1022 bytes.
  usable_ = keySize_ == static_cast<std::size_t>(keySize) && itemSize_ == keySize_ + 8 && maxItem_ >= 2 &&
            2 + (maxItem_ + 1) * (itemSize_ + 2) <= kNtxPage && root_ >= kNtxPage && root_ % kNtxPage == 0 &&
            root_ < fileEnd_;
}

int NtxPages::Compare(const std::string& key, std::uint32_t record, const Item& item) const {
  int c = key.compare(item.key);
  // Descending order turns only the keys round; equal keys still go by rising record number.
  if (c != 0) return descending_ ? -c : c;
  return record < item.record ? -1 : record > item.record ? 1 : 0;
}

bool NtxPages::Read(std::uint32_t offset, Page& page) const {
  // Offset 0 means no child and the first page is the header, so neither is read as a tree page.
  if (offset < kNtxPage || offset % kNtxPage != 0 || offset >= fileEnd_) return false;
  std::string bytes = ReadAt(fd_, kNtxPage, offset);
  if (bytes.size() != kNtxPage) return false;
  std::size_t count = GetLittleEndian(bytes, 0, 2);
  if (count > maxItem_) return false;
  page.offset = offset;
  page.items.clear();
  for (std::size_t i = 0; i <= count; ++i) {
    // Items are found through the offset table, so they may lie in the page in any order.
    std::size_t at = GetLittleEndian(bytes, 2 + 2 * i, 2);
    if (at < 2 || at + (i < count ? itemSize_ : 4) > kNtxPage) return false;
    if (i == count) {
      page.lastChild = GetLittleEndian(bytes, at, 4);
    } else {
      page.items.push_back({GetLittleEndian(bytes, at, 4), GetLittleEndian(bytes, at + 4, 4), bytes.substr(at + 8, keySize_)});
    }
  }
  return true;
}

// Lays the items out afresh in key order and fills every offset slot, used or not. The caller must
// pass no more than maxItem_ items, which is why Insert splits first.
bool NtxPages::Write(const Page& page) {
  std::string bytes(kNtxPage, '\0');
  PutLittleEndian(bytes, 0, static_cast<std::uint32_t>(page.items.size()), 2);
  std::size_t itemsStart = 2 + 2 * (maxItem_ + 1);
  for (std::size_t i = 0; i <= maxItem_; ++i)
    PutLittleEndian(bytes, 2 + 2 * i, static_cast<std::uint32_t>(itemsStart + i * itemSize_), 2);
  for (std::size_t i = 0; i < page.items.size(); ++i) {
    std::size_t at = itemsStart + i * itemSize_;
    PutLittleEndian(bytes, at, page.items[i].child, 4);
    PutLittleEndian(bytes, at + 4, page.items[i].record, 4);
    bytes.replace(at + 8, keySize_, page.items[i].key);
  }
  PutLittleEndian(bytes, itemsStart + page.items.size() * itemSize_, page.lastChild, 4);
  return WriteBytes(fd_, bytes, page.offset);
}

// Reserves the page in memory only; the file grows when that page is written.
std::uint32_t NtxPages::Allocate() {
  std::uint32_t offset = fileEnd_;
  fileEnd_ += kNtxPage;
  return offset;
}

bool NtxPages::Insert(const std::string& key, std::uint32_t record) {
  if (!usable_ || key.size() != keySize_) return false;
  std::vector<std::pair<Page, std::size_t>> path;
  Page page;
  if (!Read(root_, page)) return false;
  while (true) {
    // Stops at the first item not below the new one; the child at that place covers the gap before
    // it, or lastChild past the end.
    std::size_t pos = 0;
    while (pos < page.items.size() && Compare(key, record, page.items[pos]) > 0) ++pos;
    std::uint32_t child = page.ChildAt(pos);
    if (child == 0) {
      page.items.insert(page.items.begin() + static_cast<std::ptrdiff_t>(pos), Item{0, record, key});
      break;
    }
    // The depth limit also ends a walk through child links that form a loop.
    if (path.size() >= kNtxMaxDepth) return false;
    path.emplace_back(page, pos);
    if (!Read(child, page)) return false;
  }
  // Split full pages upwards: the middle key moves into the parent.
  while (page.items.size() > maxItem_) {
    // With maxItem_ 4, five items split at 2: items 0 and 1 stay, item 2 goes up, 3 and 4 go
    // right.
    std::size_t middle = page.items.size() / 2;
    Item up = page.items[middle];
    Page right;
    right.offset = Allocate();
    right.items.assign(page.items.begin() + static_cast<std::ptrdiff_t>(middle) + 1, page.items.end());
    right.lastChild = page.lastChild;
    page.items.resize(middle);
    // The middle key's left child holds keys between item middle - 1 and it, so it becomes the
    // left half's rightmost child.
    page.lastChild = up.child;
    if (!Write(page) || !Write(right)) return false;
    up.child = page.offset;
    if (path.empty()) {
      Page top;
      top.offset = Allocate();
      top.items.push_back(up);
      top.lastChild = right.offset;
      // The old root keeps its offset as the left half; the header names the new root only after
      // Finish.
      root_ = top.offset;
      page = top;
      break;
    }
    auto [parent, pos] = path.back();
    path.pop_back();
    parent.items.insert(parent.items.begin() + static_cast<std::ptrdiff_t>(pos), up);
    // This link still led to the page just split; the left half now hangs from the inserted key,
    // so it must lead to the right half.
    parent.ChildAfter(pos) = right.offset;
    page = parent;
  }
  return Write(page);
}

// Tries the rightmost subtree first and falls back on this page's last item when that yields no
// key, as emptied pages do.
bool NtxPages::Greatest(std::uint32_t offset, Page& page, std::size_t& index, int depth) const {
  if (offset == 0 || depth > kNtxMaxDepth || !Read(offset, page)) return false;
  if (page.lastChild != 0) {
    Page below;
    if (Greatest(page.lastChild, below, index, depth + 1)) {
      page = below;
      return true;
    }
  }
  if (page.items.empty()) return false;
  index = page.items.size() - 1;
  return true;
}

bool NtxPages::Erase(const std::string& key, std::uint32_t record) {
  if (!usable_ || key.size() != keySize_) return false;
  Page page;
  if (!Read(root_, page)) return false;
  for (int depth = 0; depth <= kNtxMaxDepth; ++depth) {
    std::size_t pos = 0;
    while (pos < page.items.size() && Compare(key, record, page.items[pos]) > 0) ++pos;
    if (pos < page.items.size() && Compare(key, record, page.items[pos]) == 0) {
      Page lower;
      std::size_t index = 0;
      if (!Greatest(page.items[pos].child, lower, index, 0)) {
        // Nothing below on the left: the key and its empty left side go.
        page.items.erase(page.items.begin() + static_cast<std::ptrdiff_t>(pos));
        return Write(page);
      }
      // The greatest key below takes the place; its right side is empty, so
      // its left child takes over that side.
      page.items[pos].key = lower.items[index].key;
      page.items[pos].record = lower.items[index].record;
      // Must come before pop_back, which drops the item holding this link.
      lower.lastChild = lower.items[index].child;
      lower.items.pop_back();
      return Write(lower) && Write(page);
    }
    std::uint32_t child = page.ChildAt(pos);
    if (child == 0 || !Read(child, page)) return false;
  }
  return false;
}

bool NtxPages::Finish(std::uint32_t tableChange) {
  std::string header = ReadAt(fd_, 8, 0);
  if (header.size() != 8) return false;
  PutLittleEndian(header, 2, static_cast<std::uint16_t>(version_ + 1), 2);
  PutLittleEndian(header, 4, root_, 4);
  ++version_;
  // The change count is written after the header, and not at all if the header write fails.
  std::string change(4, '\0');
  PutLittleEndian(change, 0, tableChange, 4);
  return WriteBytes(fd_, header, 0) && WriteBytes(fd_, change, static_cast<off_t>(kNtxTableChangeOffset));
}

}  // namespace platform::xbase

#pragma once
// Changes made in place in the pages of an NTX file, so that a shared open
// writes one key through in a few page writes instead of rewriting the file:
// a key goes into its leaf (pages split upwards when full); a key leaves its
// page, an inner key giving way to the greatest key below it. Pages are not
// merged again: an emptied page stays in the tree, which readers accept.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::xbase {

class NtxPages {
 public:
  // Reads the file's header; Usable() is false when its layout is not one we edit.
  NtxPages(int fd, int keySize, bool descending);

  bool Usable() const { return usable_; }
  // Each returns false when the tree is not as expected; the caller then rewrites the file.
  bool Insert(const std::string& key, std::uint32_t record);
  bool Erase(const std::string& key, std::uint32_t record);
  // Writes the header (root and a new version number), then the table's change
  // count that the file now holds.
  bool Finish(std::uint32_t tableChange);

 private:
  struct Item {
    std::uint32_t child = 0;
    std::uint32_t record = 0;
    std::string key;
  };
  struct Page {
    std::uint32_t offset = 0;
    std::vector<Item> items;
    std::uint32_t lastChild = 0;
    std::uint32_t& ChildAfter(std::size_t i) { return i + 1 < items.size() ? items[i + 1].child : lastChild; }
    std::uint32_t ChildAt(std::size_t i) const { return i < items.size() ? items[i].child : lastChild; }
  };

  int Compare(const std::string& key, std::uint32_t record, const Item& item) const;
  bool Read(std::uint32_t offset, Page& page) const;
  bool Write(const Page& page);
  std::uint32_t Allocate();
  // The page and position of the greatest key below a page, when there is one.
  bool Greatest(std::uint32_t offset, Page& page, std::size_t& index, int depth) const;

  int fd_;
  bool usable_ = false;
  bool descending_;
  std::size_t keySize_ = 0, itemSize_ = 0, maxItem_ = 0;
  std::uint32_t root_ = 0, fileEnd_ = 0;
  std::uint16_t version_ = 0;
};

}  // namespace platform::xbase

#pragma once
// A ZIP archive of stored (uncompressed) entries, as a workbook's package
// needs: names and contents in, the archive's bytes out.

#include <string>
#include <vector>

namespace sorvik {

class ZipWriter {
 public:
  void Add(const std::string& name, const std::string& content);
  // The whole archive: local entries, central directory and its end record.
  std::string Bytes() const;

 private:
  struct Entry {
    std::string name, content;
  };
  std::vector<Entry> entries_;
};

}  // namespace sorvik

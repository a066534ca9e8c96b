#pragma once
// The block file's master index: a bloc whose data is one (id, offset) pair
// of 32-bit words per bloc written, in writing order.

#include <cstdint>
#include <vector>

#include "libs/vessomir/quom_bloc_file.h"

namespace vessomir {

struct BlocItem {
  std::uint32_t id = 0;
  std::uint32_t offset = 0;
};

class QuomFileIndex : public QuomBlocFile {
 public:
  QuomFileIndex();
  QuomFileIndex(const QuomFileIndex&) = default;
  QuomFileIndex& operator=(const QuomFileIndex&) = default;
  ~QuomFileIndex() override = default;

  using QuomBlocFile::operator=;
  using VarRecord::setData;

  int read(std::uint32_t id, QuomFile& file, std::uint32_t offset, int search) override;
  // Builds the data from the entries, then writes the bloc.
  int write(QuomFile& file) override;
  // The entries as data; with no entries the data is left as it is.
  virtual int setData();
  virtual int getFirstID(std::uint32_t& id);
  virtual int getNextID(std::uint32_t& id);
  virtual int getPrevID(std::uint32_t& id);
  virtual int getLastID(std::uint32_t& id);

  int addBloc(std::uint32_t id, std::uint32_t offset);
  std::uint32_t getOffset(std::uint32_t id) const;
  int flushIndex();
  std::uint32_t getBlocLen() const override { return kFixedLength + 8 * itemCount; }
  std::uint32_t getNbrItem() const { return itemCount; }
  void setNbrItem(std::uint32_t count) { itemCount = count; }
  const std::vector<BlocItem>& getItems() const { return entries; }

 private:
  std::uint32_t cursor = 0;
  std::vector<BlocItem> entries;
  std::uint32_t itemCount = 0;
};

}  // namespace vessomir

#pragma once
// The Clipper NTX index file: a 1024-byte header page, then B-tree pages of
// 1024 bytes. Each page holds a key count, an offset table and items of
// (left page, record number, key); the item after the last key carries only
// the rightmost child. Every key sits in exactly one page, in key order.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::xbase {

struct NtxDefinition {
  std::string keyExpression;
  std::string condition;  // empty: every record
  bool unique = false;
  bool descending = false;
  int keySize = 0;
  int keyDecimals = 0;
};

struct NtxEntry {
  std::string key;
  std::uint32_t record = 0;
};

struct NtxContent {
  NtxDefinition definition;
  std::vector<NtxEntry> entries;  // in index order
  std::uint16_t version = 0;
  bool unsaved = false;  // left with changes it does not hold (see kNtxUnsavedMark)
  std::uint32_t tableChange = 0;  // see kNtxTableChangeOffset
};

// Reads a whole index file; throws IndexError when the bytes are no sound NTX tree.
NtxContent DecodeNtx(const std::string& bytes);
// A whole index file holding the entries (already in index order) as a balanced tree.
std::string EncodeNtx(const NtxDefinition& definition, const std::vector<NtxEntry>& entries,
                      std::uint16_t version, std::uint32_t tableChange = 0);

}  // namespace platform::xbase

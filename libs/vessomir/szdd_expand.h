#pragma once
// Files packed in the "SZDD" compressed form (the form COMPRESS.EXE writes and
// EXPAND reads) are expanded while copied; every other file is copied as it is.

#include <cstdio>

namespace vessomir {

// Result codes of a failed copy, as the expansion library gives them.
constexpr long LZERROR_BADINHANDLE = -1;
constexpr long LZERROR_BADOUTHANDLE = -2;
constexpr long LZERROR_READ = -3;
constexpr long LZERROR_WRITE = -4;

// Copies `source` to `target`, expanding an "SZDD" file; the bytes written,
// or a negative code above.
long ExpandingCopy(std::FILE* source, std::FILE* target);

}  // namespace vessomir

#pragma once
// The file copy of the navigator's restore: a file copied into a folder or
// onto a file name, in blocks of 8192 bytes.

#include <QtCore/QString>
#include <stdexcept>

class QIODevice;

namespace velcor::core {

// "Cannot open file %s" with the source; "Cannot create file %s" with the destination.
class FileOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class FileCreateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// File attribute bits as the copy tests them.
enum FileAttribute : unsigned {
  faReadOnly = 0x01,
  faHidden = 0x02,
  faDirectory = 0x10,
};

// True when the file has every bit of `attributes`; a missing file has none.
bool HasFileAttribute(const QString& fileName, unsigned attributes);

// Copies `sourceFile` to `destination`; when the destination is an existing
// folder the file keeps its name inside it. An existing file is replaced.
// Throws FileOpenError or FileCreateError.
void CopyFileTo(const QString& sourceFile, const QString& destination);

// Copies `source` to `target` in blocks until a read returns less than a
// block; answers the number of reads.
int CopyBlocks(QIODevice& source, QIODevice& target);

}  // namespace velcor::core

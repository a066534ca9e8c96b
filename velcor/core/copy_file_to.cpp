/*
 * Copies a file block by block. CopyFileTo settles the target's name, opens both files and leaves
 * the transfer to CopyBlocks, whose error texts use the object names set on the two devices.
 * Failures are thrown, not returned.
 */
#include "velcor/core/copy_file_to.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <vector>

namespace velcor::core {
namespace {

constexpr qint64 kBlockSize = 8192;

}  // namespace

bool HasFileAttribute(const QString& fileName, unsigned attributes) {
  unsigned held = 0;
  const QFileInfo info(fileName);
  if (info.exists()) {
    if (info.isDir()) held |= faDirectory;
    if (!info.isWritable()) held |= faReadOnly;
    if (info.isHidden()) held |= faHidden;
  }
  // Asking for 0 is true even for a missing file.
  return (held & attributes) == attributes;
}

int CopyBlocks(QIODevice& source, QIODevice& target) {
  std::vector<char> buffer(kBlockSize);
  int reads = 0;
  qint64 got = 0;
  // Only a short read ends the loop, so a length that is a multiple of the block costs one empty
  // read more: 16384 bytes take 3 reads, 10000 bytes take 2.
  do {
    got = source.read(buffer.data(), kBlockSize);
    ++reads;
    if (got < 0) throw FileOpenError("Cannot read file " + source.objectName().toStdString());
    if (got > 0 && target.write(buffer.data(), got) != got)
      throw FileCreateError("Cannot write file " + target.objectName().toStdString());
  } while (got == kBlockSize);
  return reads;
}

void CopyFileTo(const QString& sourceFile, const QString& destination) {
  QString target = QFileInfo(destination).absoluteFilePath();
  if (HasFileAttribute(target, faDirectory)) {
    if (!target.endsWith(u'/')) target += u'/';
    target += QFileInfo(sourceFile).fileName();
  }
  QFile source(sourceFile);
  source.setObjectName(sourceFile);
  // Opened before the target, so a missing source does not truncate an existing target file.
  if (!source.open(QIODevice::ReadOnly)) throw FileOpenError("Cannot open file " + sourceFile.toStdString());
  QFile copy(target);
  copy.setObjectName(target);
  if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw FileCreateError("Cannot create file " + target.toStdString());
  CopyBlocks(source, copy);
}

}  // namespace velcor::core

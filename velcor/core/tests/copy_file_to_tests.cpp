// The block copy of the navigator's restore.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>

#include "testing/temp_folder.h"
#include "velcor/core/copy_file_to.h"

namespace velcor::core {
namespace {

// Counts the reads and what each one returned.
class CountingBuffer : public QBuffer {
 public:
  QList<qint64> reads;

 protected:
  // Notes the count after the real read, so a read at the end of the data is listed as 0.
  qint64 readData(char* data, qint64 size) override {
    const qint64 got = QBuffer::readData(data, size);
    reads.append(got);
    return got;
  }
};

// A full block of 8192 bytes calls for another read and a shorter one ends the copy. So 8192 bytes
// take a second read that returns 0, 8193 bytes one that returns 1, and 100 bytes a single read.
TEST(CopyFileTo, ReadsBlocksUntilAShortOne) {
  const struct {
    int size;
    QList<qint64> reads;
  } cases[] = {
      {8192, {8192, 0}},
      {8193, {8192, 1}},
      {100, {100}},
      {0, {0}},
  };
  for (const auto& c : cases) {
    QByteArray bytes(c.size, 'x');
    // A different last byte shows up a lost or misplaced tail; the empty case has no last byte to
    // set.
    if (c.size > 0) bytes[c.size - 1] = 'z';
    CountingBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    CopyBlocks(source, target);
    EXPECT_EQ(source.reads, c.reads) << c.size;
    EXPECT_EQ(target.data(), bytes) << c.size;
  }
}

// 9000 bytes need more than one 8192-byte block. An existing folder as target takes the source's
// file name, while an existing file is replaced, whatever its length was.
TEST(CopyFileTo, CopiesIntoAFolderOrOntoAFileName) {
  velcor::testing::TempFolder folder("velcor-copy");
  folder.Write("restore/STUDYHED.DBF", std::string(9000, 'a'));
  folder.Write("target/old.dbf", "old");
  const QString root = QString::fromStdString(folder.Path().string());
  const QString source = root + "/restore/STUDYHED.DBF";

  CopyFileTo(source, root + "/target");  // no final separator
  QFile inside(root + "/target/STUDYHED.DBF");
  ASSERT_TRUE(inside.open(QIODevice::ReadOnly));
  EXPECT_EQ(inside.readAll(), QByteArray(9000, 'a'));

  CopyFileTo(source, root + "/target/old.dbf");
  QFile replaced(root + "/target/old.dbf");
  ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
  EXPECT_EQ(replaced.size(), 9000);
}

TEST(CopyFileTo, NamesTheFileItCannotOpenOrCreate) {
  velcor::testing::TempFolder folder("velcor-copy");
  folder.Write("source.dbf", "x");
  const QString root = QString::fromStdString(folder.Path().string());
  try {
    CopyFileTo(root + "/missing.dbf", root);
    // Reached when nothing was thrown; an exception of another type is not caught here and fails
    // the test as well.
    FAIL() << "a missing source was copied";
  } catch (const FileOpenError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file " + (root + "/missing.dbf").toStdString());
  }
  try {
    CopyFileTo(root + "/source.dbf", root + "/no/such/folder/copy.dbf");
    FAIL() << "a copy was created in a missing folder";
  } catch (const FileCreateError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot create file " + (root + "/no/such/folder/copy.dbf").toStdString());
  }
  // The attribute test answers false for a missing path just as for a plain file, so false does
  // not prove that the file exists.
  EXPECT_TRUE(HasFileAttribute(root, faDirectory));
  EXPECT_FALSE(HasFileAttribute(root + "/source.dbf", faDirectory));
  EXPECT_FALSE(HasFileAttribute(root + "/missing.dbf", faDirectory));
}

}  // namespace
}  // namespace velcor::core

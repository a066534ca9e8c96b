#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "libs/vessomir/var_record.h"

namespace vessomir {
namespace {

TEST(VariableRecords, GrowByHalfTheOldCapacity) {
  VarRecord record;
  EXPECT_EQ(record.getCapacity(), 1024u);
  EXPECT_EQ(record.getVersion(), 200u);
  EXPECT_EQ(static_cast<int>(record), 0);
  std::string bytes(1025, 'x');
  bytes[1024] = 'y';
  record.write(bytes.data(), 1025);
  EXPECT_EQ(record.getCapacity(), 1537u);
  EXPECT_EQ(record.getLen(), 1025u);
  EXPECT_EQ(std::string(record.getPData(), 1025), bytes);
}

TEST(VariableRecords, ValuesReadBackInOrderAndNotPastTheEnd) {
  VarRecord record;
  record << 7 << 2.5 << 'c';
  EXPECT_EQ(record.getLen(), 13u);
  int i = 0;
  double d = 0;
  char c = 0;
  record >> i >> d >> c;
  EXPECT_EQ(i, 7);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(c, 'c');
  EXPECT_THROW(record >> c, VarRecord::VarRecordException);
  EXPECT_EQ(record.getOffset(), 13u);

  VarRecord four;
  four << 1;
  double wide = 0;
  EXPECT_THROW(four >> wide, VarRecord::VarRecordException);
  EXPECT_EQ(four.getOffset(), 0u);

  VarRecord longDouble;
  longDouble << static_cast<long double>(1.25);
  long double back = 0;
  longDouble >> back;
  EXPECT_EQ(longDouble.getLen(), 8u);
  EXPECT_EQ(back, 1.25L);
}

TEST(VariableRecords, TailCopiesAndStrings) {
  VarRecord record;
  record.setID(42);
  record.setVersion(7);
  record.writeString("0123456789", 10);
  char head[4];
  record.read(head, 4);
  VarRecord rest = record.tail();
  EXPECT_EQ(std::string(rest.getPData(), rest.getLen()), "456789");
  EXPECT_EQ(rest.getID(), 42u);
  EXPECT_EQ(rest.getVersion(), 7u);

  char more[2];
  record.read(more, 2);
  VarRecord copy(record);
  EXPECT_EQ(copy.getOffset(), 0u);
  EXPECT_EQ(copy.getID(), 42u);
  char first = 0;
  copy >> first;
  EXPECT_EQ(first, '0');

  char untouched[2] = {'a', 'b'};
  VarRecord empty;
  empty.readString(untouched, 0);
  empty.readString(untouched, -3);
  EXPECT_EQ(untouched[0], 'a');

  VarRecord joined;
  joined.append(rest);
  joined.append(rest);
  EXPECT_EQ(std::string(joined.getPData(), joined.getLen()), "456789456789");
}

}  // namespace
}  // namespace vessomir

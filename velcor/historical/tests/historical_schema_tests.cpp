// The historical-load database's script, as shipped in the program folder.
#include <gtest/gtest.h>

#include <QtCore/QFile>

#include "velcor/historical/historical_columns.h"

namespace velcor::historical {
namespace {

// Compares two SQL scripts in the source tree with the text their generator functions return. The
// files are opened without text mode, so line endings are compared as they stand. A change to the
// generated schema has to be followed by writing both files again.
TEST(HistoricalSchema, TheShippedScriptIsWhatTheGeneratorWrites) {
  QFile file(QStringLiteral(VELCOR_SOURCE_DIR "/data/server/velcor-historical-schema.sql"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  EXPECT_EQ(QString::fromUtf8(file.readAll()), HistoricalSchemaScript())
      << "data/server/velcor-historical-schema.sql differs from what make_historical_schema writes: run it on that file";
}

TEST(HistoricalSchema, TheShippedUpgradeScriptIsWhatTheGeneratorWrites) {
  QFile file(QStringLiteral(VELCOR_SOURCE_DIR "/data/server/velcor-historical-schema-upgrade.sql"));
  // Stopping here keeps a file that did not open from being read as empty and reported as a
  // difference.
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  EXPECT_EQ(QString::fromUtf8(file.readAll()), HistoricalSchemaUpgradeScript())
      << "data/server/velcor-historical-schema-upgrade.sql differs from what make_historical_schema --upgrade writes: "
         "run it on that file";
}

}  // namespace
}  // namespace velcor::historical

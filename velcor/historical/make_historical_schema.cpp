// Writes the historical-load database's script from the tables' column lists:
//   make_historical_schema data/server/velcor-historical-schema.sql
#include <QtCore/QFile>
#include <cstdio>

#include "velcor/historical/historical_columns.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SCHEMA_FILE\n", argv[0]);
    return 2;
  }
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  file.write(velcor::historical::HistoricalSchemaScript().toUtf8());
  return 0;
}

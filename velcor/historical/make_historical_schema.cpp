// Writes the historical-load database's script from the tables' column
// lists, or with --upgrade the script that brings an existing one up to it:
//   make_historical_schema data/server/velcor-historical-schema.sql
//   make_historical_schema --upgrade data/server/velcor-historical-schema-upgrade.sql
#include <QtCore/QFile>
#include <cstdio>
#include <cstring>

#include "velcor/historical/historical_columns.h"

int main(int argc, char** argv) {
  const bool upgrade = argc == 3 && std::strcmp(argv[1], "--upgrade") == 0;
  if (argc != 2 && !upgrade) {
    std::fprintf(stderr, "usage: %s [--upgrade] SCHEMA_FILE\n", argv[0]);
    return 2;
  }
  QFile file(QString::fromLocal8Bit(argv[argc - 1]));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[argc - 1]);
    return 1;
  }
  const QString script = upgrade ? velcor::historical::HistoricalSchemaUpgradeScript()
                                 : velcor::historical::HistoricalSchemaScript();
  file.write(script.toUtf8());
  return 0;
}

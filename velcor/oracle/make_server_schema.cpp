// Writes the server schema script from the column catalogues:
//   make_server_schema data/server/velcor-schema.sql
#include <QtCore/QFile>
#include <cstdio>

#include "velcor/oracle/server_schema.h"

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
  file.write(velcor::oracle::ServerSchemaScript().toUtf8());
  return 0;
}

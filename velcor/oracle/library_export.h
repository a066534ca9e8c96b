#pragma once
// The server's libraries (cables, heat sources, loads with their day
// portions, shapes, duct banks) copied into the local xBase tables, so that
// a user can work on them without the server. A row whose key the local
// table holds is rewritten in place and a load's day portions are replaced,
// so exporting twice leaves one row per key.

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::oracle {

class TServiceProgress;

void ExportLibrariesToXBase(tables::TDBBaseEngine& server, tables::TDBBaseEngine& xbase, TServiceProgress* progress);

}  // namespace velcor::oracle

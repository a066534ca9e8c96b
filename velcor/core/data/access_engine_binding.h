#pragma once
// The Access engine's table objects attached to the Access data module's
// components (the first and second data connections, the system database).

namespace velcor::tables {
class TDAOData;
class TDBBaseEngine;
}  // namespace velcor::tables

namespace velcor::core {

void AttachAccessComponents(tables::TDBBaseEngine& engine, tables::TDAOData& ado);

}  // namespace velcor::core

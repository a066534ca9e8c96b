/*
 * Answers the added operations for backends that lack them, and builds the backend for a table
 * object's kind. Each default body calls Require, which tests the capability bits given to the
 * constructor and throws when the bit is not set. A backend that declares a capability must
 * therefore override its methods too, or the call passes the test and does nothing.
 */
#include "velcor/tables/table_backend.h"

#include "velcor/tables/access_backend.h"
#include "velcor/tables/oracle_backend.h"
#include "velcor/tables/table_kind.h"
#include "velcor/tables/xbase_backend.h"

namespace velcor::tables {

// The name is kept as a pointer, not copied, so it must outlive the backend, as a string literal
// does.
TableBackend::TableBackend(TDBBaseTable& table, int kind, const char* name, ComponentFamily components,
                           unsigned storedIn, unsigned capabilities)
    : table_(table), kind_(kind), name_(name), components_(components), storedIn_(storedIn),
      capabilities_(capabilities) {}

TableBackend::~TableBackend() = default;

// A backend with Seek and Indexes holds 1 + 4 = 5; asked for Sql, which is 64, 5 & 64 gives 0 and
// the error is thrown.
void TableBackend::Require(TableCapability capability, const char* operation) const {
  if (!Can(capability))
    throw TableCapabilityError(std::string("the ") + name_ + " backend cannot serve " + operation);
}

bool TableBackend::LocateWithQuery(const QString&) {
  Require(TableCapability::FilterLocate, "a filter locate (LocateWithQuery)");
  return false;
}

void TableBackend::BindSQLParameter(const QString&, const QVariant&) {
  Require(TableCapability::Sql, "a bound statement parameter (BindSQLParameter)");
}

void TableBackend::DeclareParameters() { Require(TableCapability::PreparedStatements, "prepared row statements"); }
void TableBackend::PrepareInsert() { Require(TableCapability::PreparedStatements, "a prepared INSERT"); }
void TableBackend::PrepareUpdate() { Require(TableCapability::PreparedStatements, "a prepared UPDATE"); }

void TableBackend::PreparePartialUpdate(const QStringList&, const QStringList&) {
  Require(TableCapability::PreparedStatements, "a partial UPDATE");
}

void TableBackend::PrepareDeleteWhere(const QStringList&) {
  Require(TableCapability::PreparedStatements, "a prepared DELETE");
}

bool TableBackend::PostStatement() {
  Require(TableCapability::PreparedStatements, "posting a prepared statement");
  return false;
}

// The backend keeps a reference to the table, which must outlive it.
std::unique_ptr<TableBackend> MakeTableBackend(int kind, TDBBaseTable& table) {
  switch (kind) {
    case XBaseKind: return std::make_unique<XBaseBackend>(table);
    case AccessKind: return std::make_unique<AccessBackend>(table);
    case OracleKind: return std::make_unique<OracleBackend>(table);
    default: throw std::invalid_argument("no table backend of kind " + std::to_string(kind));
  }
}

}  // namespace velcor::tables

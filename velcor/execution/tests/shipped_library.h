#pragma once
// The shipped cable library of the program folder, copied into a test folder
// and opened as the program opens it, so that decks are written for real designs.

#include <gtest/gtest.h>

#include <filesystem>

#include <QtCore/QVariantList>

#include "testing/program_run.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/fixed_width.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/xbase_table_cables.h"

namespace velcor::execution::testing {

// A shipped table of the program folder, opened where it lies, read only.
template <class Table>
struct ProgramTable {
  explicit ProgramTable(const char* name) {
    file.DatabaseName = QString::fromStdString(velcor::testing::ProgramPath(name).parent_path().string()) + "/";
    file.TableName = QString::fromLatin1(name);
    table.SetXBaseApolloTableConnect(&file);
    table.SetExclusive(false);
    table.Open();
  }
  ~ProgramTable() { table.Close(); }
  velcor::tables::ApolloTable file;
  Table table;
};

// The shipped cable library of the program folder, opened as the program opens it.
class ShippedLibrary {
 public:
  explicit ShippedLibrary(const std::filesystem::path& folder) {
    std::filesystem::copy_file(velcor::testing::ProgramPath("CABLES.DBF"), folder / "CABLES.DBF");
    file_.DatabaseName = QString::fromStdString(folder.string()) + "/";
    file_.TableName = QStringLiteral("CABLES.DBF");
    cables_.SetXBaseApolloTableConnect(&file_);
    cables_.SetExclusive(false);
    cables_.Open();
    cables_.CreateIndex(file_.DatabaseName + "CABLE.NTX", QStringLiteral("IDCAB"), QString(), false, 1);
  }
  QVariantList Design(const QString& id) {
    EXPECT_TRUE(cables_.Locate(velcor::core::LeftJustify(id, velcor::core::KeyWidth))) << id.toStdString();
    QVariantList record = velcor::core::NewCableRecord();
    velcor::core::CopyCableToVariant(cables_, record);
    return record;
  }

 private:
  velcor::tables::ApolloTable file_;
  velcor::tables::TDBXBaseTableCables cables_;
};

}  // namespace velcor::execution::testing

/*
 * Gives tests a fixture that puts the network edition, its databases and the solver's import root
 * in place, and free functions that drive the program's pages. SetUp creates the databases and
 * passes their names to the solver process, so the other fixture methods depend on it having run
 * through. A test can then seed rows as owner, register the networks and hand Run a callback, in
 * which the page helpers act on the navigator.
 */
#pragma once
// The network edition on the private cluster with a running netsolver: the
// program folder's networks below an import root that the solver registers,
// the database's owner for seeds and checks, and the Import and Network pages
// driven as a person does.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"
#include "testing/program_run.h"
#include "testing/server_databases.h"
#include "testing/temp_folder.h"
#include "tools/netsolver/tests/solver_process.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/network/ui/network_import_page.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/tests/network_edition_session.h"
#include "velcor/tests/program_session.h"

namespace velcor::testing {

// The seed's statement that starts with `start`, e.g. the one library cable
// the example's sections are made of ("INSERT INTO CABLES ").
inline QString SolvedNetworkSeedRow(const std::string& start) {
  std::ifstream seed(SOLVED_NETWORK_SEED);
  std::string line;
  // Asking rfind for position 0 only makes this a prefix test, so the first line that begins with
  // `start` wins. A statement must therefore stand on one line of the seed; no match, or a seed
  // that can't be opened, gives a null string.
  while (std::getline(seed, line))
    if (line.rfind(start, 0) == 0) return QString::fromStdString(line);
  return {};
}
// The trailing space keeps out tables whose names merely begin with CABLES.
inline QString LibraryCableRow() { return SolvedNetworkSeedRow("INSERT INTO CABLES "); }

class NetworkSolverProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = velcor::testing::ServerEnvironmentMissing();
    // A skip returns from SetUp here, so `databases` is still null and the test body does not run.
    if (!missing.isEmpty())
      GTEST_SKIP() << missing.toStdString() << " is not set: start the test cluster with scripts/pg-test-cluster";
    databases = std::make_unique<velcor::testing::ServerDatabases>();
    folders.UseNetworkEditionOnTheTestCluster();
    // These are static members that outlive the fixture, so each SetUp has to overwrite them with
    // its own databases' names.
    network::SolverProcess::main_ = databases->Main().toStdString();
    network::SolverProcess::destination_ = databases->Synchronise().toStdString();
    // Copies the contents of the networks folder, not the folder itself, so each network's folder
    // lies directly below the import root.
    std::filesystem::copy(velcor::testing::ProgramPath("networks"), root.Path(), std::filesystem::copy_options::recursive);
    KeepReportFoldersIn(reports.Path());
  }

  // Runs the statements in list order in one session and commits once after the last. An empty
  // `database` means the main one.
  void RunAsOwner(const QStringList& statements, const QString& database = {}) {
    platform::sql::OracleSession owner;
    velcor::testing::ServerDatabases::LogOn(owner, database.isEmpty() ? databases->Main() : database);
    for (const QString& statement : statements) owner.Execute(statement, {});
    owner.Commit();
  }
  // Returns the first column of the result as text. Nothing is committed here, so statements that
  // change rows belong in RunAsOwner.
  QString Owner(const QString& statement, const QString& database = {}) {
    platform::sql::OracleSession owner;
    velcor::testing::ServerDatabases::LogOn(owner, database.isEmpty() ? databases->Main() : database);
    return owner.Execute(statement, {}).AsString(0);
  }

  // What an administrator runs after placing the network's folder below the import root.
  void RegisterNetworks() {
    velcor::testing::TempFolder logon("register");
    logon.Write("services.conf", "[velcor_main]\nhost=" + network::Env("VELCOR_PG_HOST") +
                                     "\nport=" + network::Env("VELCOR_PG_PORT") + "\ndbname=" + databases->Main().toStdString() +
                                     "\n");
    // The password file's fields are host, port, database, user and password; the asterisk lets
    // the entry match whichever database is opened.
    logon.Write("pgpass", network::Env("VELCOR_PG_HOST") + ":" + network::Env("VELCOR_PG_PORT") + ":*:" +
                              network::Env("VELCOR_PG_SOLVER_LOGIN") + ":" + network::Env("VELCOR_PG_SOLVER_PASSWORD") + "\n");
    // libpq ignores a password file that group or others can access, so the logon would find no
    // password without this.
    std::filesystem::permissions(logon / "pgpass", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    velcor::testing::ProgramRequest request;
    request.program = velcor::testing::ProgramPath("netsolver");
    request.arguments = {"--database", "velcor_main", "--import-root", root.Path().string(), "--register-networks"};
    // The service section names no user, so PGUSER supplies it; the offscreen platform lets the
    // solver start without a display.
    request.environment = {{"PGSERVICEFILE", (logon / "services.conf").string()},
                           {"PGPASSFILE", (logon / "pgpass").string()},
                           {"PGUSER", network::Env("VELCOR_PG_SOLVER_LOGIN")},
                           {"QT_QPA_PLATFORM", "offscreen"}};
    const velcor::testing::ProgramResult result = velcor::testing::RunProgram(request);
    EXPECT_EQ(result.exitStatus, 0) << result.standardOutput << result.standardError;
    EXPECT_NE(result.standardOutput.find("network E01 registered"), std::string::npos) << result.standardOutput;
  }

  // `administrator` is read at this call, so a test that wants another role sets it beforehand.
  bool Run(const std::function<void()>& whileRunning) {
    return velcor::testing::RunNetworkEdition(databases->Main(), administrator, 180, whileRunning);
  }

  std::vector<std::string> ImportRoot() const { return {"--import-root", root.Path().string()}; }

  // Declared first, so its registry and environment variables are set before the other members
  // exist and are withdrawn only after those are destroyed.
  velcor::testing::ProgramFolders folders;
  velcor::testing::TempFolder root{"import-root"};
  velcor::testing::TempFolder reports{"session-reports"};
  std::unique_ptr<velcor::testing::ServerDatabases> databases;
  bool administrator = true;
};

inline network::TNetworkImportPage* ShowImportPage(navigator::TNavigatorForm& navigator) {
  navigator.show();
  navigator.PageControl1->setCurrentIndex(navigator::kImportPage);
  return dynamic_cast<network::TNetworkImportPage*>(navigator.ImportPage);
}

// Imports the tagged network with the page's passes: the messages shown.
inline QStringList ImportTagged(network::TNetworkImportPage& page, const QString& network, bool results, bool optimiser) {
  const QList<QTreeWidgetItem*> found = page.ImportTreeView->findItems(network, Qt::MatchExactly | Qt::MatchRecursive);
  EXPECT_EQ(found.size(), 1) << network.toStdString();
  if (found.size() != 1) return {};
  page.ImportTreeView->setCurrentItem(found.first());
  // Only an untagged item gets the click; a network already tagged is left as it stands.
  if (navigator::TNavigatorForm::StateIndex(found.first()) != navigator::kTaggedImage) page.ImportTreeViewClick();
  page.ImportCommandRG.SetItemIndex(0);
  page.ImportInputDataCB->setChecked(true);
  page.ImportLoadFlowResultsCB->setChecked(results);
  page.ImportDuctbankOptimizerCB->setChecked(optimiser);
  // Must exist before the click, because message boxes can open while mouseClick is still running.
  dialogs::testing::MessageBoxesAnswered answered;
  QTest::mouseClick(page.ImportButton, Qt::LeftButton);
  return answered.Texts();
}

// The Network page with a network loaded from its tree item.
inline network::TNetworkPage* ShowNetworkLoaded(navigator::TNavigatorForm& navigator, const QString& network) {
  navigator.show();
  navigator.PageControl1->setCurrentIndex(navigator::kNetworkPage);
  auto* page = dynamic_cast<network::TNetworkPage*>(navigator.NetworkPageView());
  if (!page) return nullptr;
  // The load command is triggered with the network's node already current; whether the load
  // succeeded is left to the caller to check.
  page->NetworkTreeView->setCurrentItem(page->FindNetworkNode(network));
  page->NetworkLoadMenuItem->trigger();
  return page;
}

inline QStringList Lines(const QListWidget& list) {
  QStringList lines;
  for (int line = 0; line < list.count(); ++line) lines << list.item(line)->text();
  return lines;
}

}  // namespace velcor::testing

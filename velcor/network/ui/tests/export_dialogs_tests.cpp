// The export dialogs, offscreen.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/network/ui/export_oracle_form.h"
#include "velcor/network/ui/export_xbase_form.h"

namespace velcor::network {
namespace {

TEST(ExportORACLEForm, ABlankEntryIsRefusedInOrderAndAFullLogonCloses) {
  platform::ui::MessageAnswerer answerer;
  TExportORACLEForm form;
  EXPECT_EQ(form.GetCopyMode(), 1);
  EXPECT_TRUE(form.GetCopyAllResults());
  form.SetUserName("dest");
  form.SetPassword("   ");
  form.SetDatabaseName("");
  form.show();
  form.ExportButton->click();
  ASSERT_EQ(answerer.Count(), 1u);
  EXPECT_EQ(answerer.Last().number, 1030);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.focusWidget(), form.PasswordEdit);
  form.SetPassword(" secret ");
  form.ExportButton->click();
  EXPECT_EQ(form.focusWidget(), form.DatabaseNameEdit);
  form.SetDatabaseName("other");
  form.ExportButton->click();
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(form.GetPassword(), " secret ");  // as typed
  EXPECT_EQ(answerer.Count(), 2u);
}

TEST(ExportXBASEForm, RefusedFoldersKeepItOpenAndExportPreparesTheTargetBeforeOpeningIt) {
  platform::ui::MessageAnswerer answerer;
  velcor::testing::TempFolder temp("xbase-dialog");
  temp.Write("App/velcor", "x");
  temp.Write("Program/STUDYHED.DBF", "empty");
  const QString root = QString::fromStdString(temp.Path().string());
  TExportXBASEForm form;
  form.ProgramFolder = root + "/Program";
  QStringList opened;
  form.OpenExportDatabase = [&](const QString& target, bool overwrite, bool libraries) {
    opened << target << QString::number(overwrite) << QString::number(libraries)
           << (QFile::exists(target + "LumeraToVelcor.ok") ? "marked" : "unmarked");
  };
  form.show();
  form.ExportButton->click();
  EXPECT_EQ(answerer.Last().number, 1030);
  EXPECT_EQ(form.focusWidget(), form.VelcorDirEdit);
  form.SetApplicationFolder(" " + root + "/App ");
  form.SetTargetFolder(root + "/app/");
  form.ExportButton->click();
  EXPECT_EQ(answerer.Last().text,
            "Entry error! Target directory cannot be identical has the VELCOR application directory. Correct please...");
  EXPECT_TRUE(opened.isEmpty());
  form.SetTargetFolder(root + "/Out");
  form.SetCopyAllLibraries(false);
  form.ExportButton->click();
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(opened, (QStringList{root + "/Out/", "1", "0", "marked"}));
  EXPECT_TRUE(QFile::exists(root + "/Out/STUDYHED.DBF"));
  EXPECT_EQ(form.GetApplicationFolder(), root + "/App");
}

}  // namespace
}  // namespace velcor::network

// The export dialogs, offscreen.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/message_answerer.h"
#include "velcor/network/ui/export_oracle_form.h"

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

}  // namespace
}  // namespace velcor::network

// The about box, the short-circuit time dialog and the help commands of the
// main window on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>

#include "platform/os/memory_status.h"
#include "platform/ui/help_window.h"
#include "platform/ui/message_answerer.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/ui/about_box.h"
#include "velcor/core/ui/closing_notice.h"
#include "velcor/core/ui/short_circuit_time_dialog.h"
#include "velcor/core/ui/tests/main_window_run.h"

namespace velcor::core {
namespace {

// Keys as the user types them into the edit.
void Type(QLineEdit* edit, const QString& keys) {
  for (const QChar key : keys) {
    QKeyEvent press(QEvent::KeyPress, key.unicode(), Qt::NoModifier, QString(key));
    QCoreApplication::sendEvent(edit, &press);
  }
}

void Retype(QLineEdit* edit, const QString& keys) {
  edit->selectAll();
  Type(edit, keys);
}

TEST(ShortCircuitTimeDialog, EnablesOkOnlyForAChangedPositiveNumber) {
  platform::ui::MessageAnswerer answerer;
  TGlobalShortCircuitTimeForm dialog;
  dialog.SetShortCircuitTime(0.1);
  dialog.show();
  EXPECT_EQ(dialog.SCTEdit->text(), "0.10");
  EXPECT_FALSE(dialog.OkButton->isEnabled());

  Retype(dialog.SCTEdit, QStringLiteral("0,25"));
  EXPECT_EQ(dialog.SCTEdit->text(), "0.25");
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  // A second decimal point, a letter and a minus inside the number are dropped.
  Type(dialog.SCTEdit, QStringLiteral(".x-"));
  EXPECT_EQ(dialog.SCTEdit->text(), "0.25");

  Retype(dialog.SCTEdit, QStringLiteral("0.1"));
  EXPECT_FALSE(dialog.OkButton->isEnabled());  // the value it was opened with

  Retype(dialog.SCTEdit, QStringLiteral("-2"));
  ASSERT_TRUE(dialog.OkButton->isEnabled());
  dialog.OkButton->click();
  EXPECT_EQ(answerer.Numbers(), std::vector<int>{1174});
  EXPECT_TRUE(dialog.isVisible());

  // "." is on its way to ".5": no message breaks into the typing.
  Retype(dialog.SCTEdit, QStringLiteral("."));
  EXPECT_EQ(answerer.Numbers(), std::vector<int>{1174});
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  dialog.SCTEdit->setText(QStringLiteral("1-"));  // pasted: no key makes it a number
  EXPECT_EQ(answerer.Numbers(), (std::vector<int>{1174, 1030}));
  EXPECT_FALSE(dialog.OkButton->isEnabled());

  Retype(dialog.SCTEdit, QStringLiteral("1.5\r"));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(dialog.GetShortCircuitTime(), 1.5);
}

TEST(ClosingNotice, SaysOneMomentWithoutACloseBox) {
  TClosingVelcorForm notice;
  EXPECT_EQ(notice.windowTitle(), "Closing VELCOR program");
  EXPECT_EQ(notice.Panel->text(), "One moment please...");
  EXPECT_EQ(notice.size(), QSize(313, 118));
  EXPECT_FALSE(notice.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST(AboutBox, ShowsDebugModeOnceHoweverOftenItOpens) {
  StartFolders folders;
  DebugMode = false;
  TAboutForm first;
  first.show();
  EXPECT_EQ(first.NameLabel->text(), "Velcor");
  EXPECT_TRUE(first.Label4->text().startsWith("version "));
  EXPECT_FALSE(first.Label4->text().contains("debug"));
  first.Image1DblClick();
  EXPECT_TRUE(DebugMode);
  first.hide();
  first.show();
  first.hide();
  TAboutForm second;
  second.show();
  EXPECT_TRUE(second.Label4->text().endsWith("version " + GetVersionString() + " (debug)"));
  EXPECT_EQ(first.Label4->text(), second.Label4->text());
  second.Image1DblClick();
  EXPECT_FALSE(DebugMode);
  EXPECT_FALSE(second.Label4->text().contains("debug"));
}

TEST(AboutBox, TheCreditsNeedADoubleClickThenTheAltKeyAlone) {
  TAboutForm about;
  about.show();
  about.FormKeyDown(Qt::Key_Alt, Qt::AltModifier);
  EXPECT_FALSE(about.CreditsMemo->isVisible());
  about.CreditsPanelDblClick();
  about.FormKeyDown(Qt::Key_Alt, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_FALSE(about.CreditsMemo->isVisible());
  about.FormKeyDown(Qt::Key_Alt, Qt::AltModifier);
  EXPECT_TRUE(about.CreditsMemo->isVisible());
  EXPECT_FALSE(about.LogoImage->isVisible());
}

TEST(AboutBox, MemoryGaugesShowKilobytesAndTenthsOfTotalsBeyond32Bits) {
  TAboutForm about;
  platform::os::MemoryStatus status;
  status.memoryLoad = 37;
  status.totalPhysical = 1024ull * 1024 * 1024;  // 1 GiB
  status.availablePhysical = 256ull * 1024 * 1024;
  status.totalPageFile = 6ull * 1024 * 1024 * 1024;  // beyond a signed 32-bit value
  status.availablePageFile = 2ull * 1024 * 1024 * 1024;
  status.totalVirtual = 3ull * 1024 * 1024 * 1024;
  status.availableVirtual = 3ull * 1024 * 1024 * 1024;
  about.ShowMemoryStatus(status);
  EXPECT_EQ(about.LabelML->text(), "37%");
  EXPECT_EQ(about.GaugeML->value(), 37);
  EXPECT_EQ(about.LabelTPM->text(), "1048576 Kb");
  EXPECT_EQ(about.LabelPMIU->text(), "786432 Kb");
  EXPECT_EQ(about.GaugePM->maximum(), 1024 * 1024 * 1024);
  EXPECT_EQ(about.GaugePM->value(), 768 * 1024 * 1024);
  EXPECT_EQ(about.LabelPFIU->text(), "4194304 Kb");
  EXPECT_EQ(about.GaugePF->maximum(), static_cast<int>(6ull * 1024 * 1024 * 1024 / 10));
  EXPECT_EQ(about.GaugePF->value(), static_cast<int>(4ull * 1024 * 1024 * 1024 / 10));
  EXPECT_EQ(about.LabelVMIU->text(), "0 Kb");
}

TEST(HelpMenu, OpensTheShippedBookAtTheTopicAskedFor) {
  StartFolders folders;
  std::filesystem::copy(std::filesystem::path(SHIPPED_DATA_FOLDER) / "VELCOR42", folders.program / "VELCOR42");
  MainWindowRun run;
  const auto shown = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* help = qobject_cast<platform::ui::HelpWindow*>(w); help && help->isVisible())
        return QFileInfo(help->CurrentTopic()).fileName();
    return QString();
  };
  VelcorForm->HelpContents->trigger();
  EXPECT_EQ(shown(), "index.htm");
  VelcorForm->HowtoUseHelp->trigger();
  EXPECT_EQ(shown(), "how_to_use_help.htm");
  platform::ui::ShowHelp(nullptr, QString(), platform::ui::HelpCommand::CloseAll);
}

}  // namespace
}  // namespace velcor::core

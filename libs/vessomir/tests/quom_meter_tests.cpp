#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/quom_meter.h"
#include "libs/vessomir/tests/toolbox_fixture.h"

namespace vessomir::testing {
namespace {

class CountingMeter : public QuomMeter {
 public:
  void cancelMeter() const override { ++cancels; }
  mutable int cancels = 0;
};

std::time_t fakeNow = 1000000;
std::time_t FakeClock() { return fakeNow; }

class MeterTest : public ToolboxTest {
 protected:
  MeterTest() : owner_(std::make_unique<QDialog>()) {
    host_.SetDialogTemplate("DLG_METER", [this](QWidget* parent) {
      ++windowsMade_;
      auto* dialog = new QDialog(parent);
      auto* layout = new QVBoxLayout(dialog);
      const std::pair<unsigned, QWidget*> controls[] = {
          {QuomMeter::kLine0, new QLabel(dialog)},        {QuomMeter::kLine1, new QLabel(dialog)},
          {QuomMeter::kBar, new QProgressBar(dialog)},     {QuomMeter::kElapsed, new QLabel(dialog)},
          {QuomMeter::kCancel, new QPushButton("Cancel", dialog)}};
      for (const auto& [id, control] : controls) {
        SetControlId(control, id);
        layout->addWidget(control);
      }
      return dialog;
    });
    QuomMeter::setInstance(&host_);
    QuomMeter::setClock(FakeClock);
    meter_.setParentWindow(owner_.get());
  }
  ~MeterTest() override {
    meter_.deleteMeter();
    QuomMeter::setInstance(nullptr);
    QuomMeter::setEnable(1);
    QuomMeter::setClock(nullptr);
  }

  QProgressBar* Bar() { return qobject_cast<QProgressBar*>(FindControl(meter_.getMeterHandle(), QuomMeter::kBar)); }

  std::unique_ptr<QDialog> owner_;
  CountingMeter meter_;
  int windowsMade_ = 0;
};

TEST_F(MeterTest, NoModuleNoTemplateOrDisabledMakesNoWindow) {
  QuomMeter::setInstance(nullptr);
  EXPECT_EQ(meter_.createMeter("Update", 1), 0);
  EXPECT_EQ(meter_.isMeterCreated(), 0);

  ResourceModule bare;
  QuomMeter::setInstance(&bare);
  EXPECT_EQ(meter_.createMeter("Update", 1), 0);
  EXPECT_TRUE(owner_->isEnabled());

  QuomMeter::setInstance(&host_);
  QuomMeter::setEnable(0);
  EXPECT_EQ(meter_.createMeter("Update", 1), 0);
  EXPECT_EQ(windowsMade_, 0);
  // Operations without a window are harmless.
  meter_.setPartsComplete(5);
  meter_.setMeterString(0, "x");
  EXPECT_EQ(meter_.getPartsComplete(), 0);
  EXPECT_EQ(meter_.getPartsInJob(), 0);
}

TEST_F(MeterTest, OwnerIsDisabledWhileTheMeterExists) {
  ASSERT_EQ(meter_.createMeter("Update", 0), 1);
  EXPECT_FALSE(owner_->isEnabled());
  EXPECT_EQ(meter_.createMeter("Again", 0), 1);
  EXPECT_EQ(windowsMade_, 1);
  char caption[8];
  meter_.getCaption(caption, sizeof caption);
  EXPECT_STREQ(caption, "Update");
  EXPECT_EQ(meter_.isCancelEnabled(), 0);
  EXPECT_EQ(meter_.isMeterVisible(), 0);  // shown only when asked

  meter_.setMeterVisibility(1);
  EXPECT_EQ(meter_.isMeterVisible(), 1);
  meter_.deleteMeter();
  EXPECT_TRUE(owner_->isEnabled());
  EXPECT_EQ(meter_.isMeterCreated(), 0);
}

TEST_F(MeterTest, PartsCompleteOnlyGrow) {
  ASSERT_EQ(meter_.createMeter("Update", 1), 1);
  EXPECT_EQ(meter_.getPartsComplete(), 0);  // created with parts complete 0
  meter_.setPartsInJob(100);
  EXPECT_EQ(meter_.getPartsInJob(), 100);
  meter_.setPartsComplete(30);
  const int bar = Bar()->value();
  EXPECT_GE(bar, 30);
  meter_.setPartsComplete(20);
  EXPECT_EQ(meter_.getPartsComplete(), 30);
  EXPECT_EQ(Bar()->value(), bar);
  meter_.setPartsComplete(0);
  EXPECT_EQ(meter_.getPartsComplete(), 0);

  meter_.setRange(5, 300);
  EXPECT_EQ(meter_.getRange(), (300L << 16) | 5);
  EXPECT_EQ(Bar()->minimum(), 5);
  EXPECT_EQ(Bar()->maximum(), 300);
}

TEST_F(MeterTest, LinesAreSetAndRead) {
  ASSERT_EQ(meter_.createMeter("Update", 1), 1);
  meter_.setMeterString(0, "CABLES");
  meter_.setMeterString(1, "Record 3 of 9");
  meter_.setMeterString(2, "ignored");
  char line[8];
  meter_.getMeterString(0, line, sizeof line);
  EXPECT_STREQ(line, "CABLES");
  meter_.getMeterString(1, line, sizeof line);
  EXPECT_STREQ(line, "Record ");  // cut to the buffer
  meter_.getMeterString(2, line, sizeof line);
  EXPECT_STREQ(line, "");
  meter_.setMeterString(1, nullptr);
  meter_.getMeterString(1, line, sizeof line);
  EXPECT_STREQ(line, "");
}

TEST_F(MeterTest, CancelSetsTheFlagOnceAndDisablesTheButton) {
  ASSERT_EQ(meter_.createMeter("Update", 1), 1);
  meter_.setMeterVisibility(1);
  auto* cancel = qobject_cast<QPushButton*>(FindControl(meter_.getMeterHandle(), QuomMeter::kCancel));
  ASSERT_TRUE(cancel->isEnabled());
  cancel->click();
  EXPECT_EQ(meter_.isMeterCancelled(), 1);
  EXPECT_FALSE(cancel->isEnabled());
  EXPECT_EQ(meter_.cancels, 1);
  meter_.resetMeterCancelledFlag();
  EXPECT_EQ(meter_.isMeterCancelled(), 0);
}

TEST_F(MeterTest, ClockShowsTheElapsedTimeAndNeverGoesBack) {
  fakeNow = 1000000;
  ASSERT_EQ(meter_.createMeter("Update", 1), 1);
  const auto elapsed = [this] { return GetControlText(meter_.getMeterHandle(), QuomMeter::kElapsed, 16); };
  const auto tick = [this] { QuomMeter::QuomMeterProc(meter_.getMeterHandle(), WM_TIMER, 1, 0); };
  fakeNow += 1;
  tick();
  EXPECT_EQ(elapsed(), "00:00:01");
  fakeNow += 3600;
  tick();
  EXPECT_EQ(elapsed(), "01:00:01");
  fakeNow -= 10;
  tick();
  EXPECT_EQ(elapsed(), "01:00:01");
}

TEST_F(MeterTest, AQuitWhileTheMeterPumpsEndsTheHostsLoop) {
  bool jobEnded = false;
  QTimer::singleShot(0, [&] {
    meter_.createMeter("Update", 1);
    meter_.setMeterVisibility(1);
    meter_.setPartsInJob(1000);
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    for (unsigned part = 1; part <= 1000 && meter_.cancels == 0; ++part) meter_.setPartsComplete(part);
    meter_.deleteMeter();
    jobEnded = true;
  });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
  guard.start(10000);
  EXPECT_EQ(QCoreApplication::exec(), 0);  // ended by the quit, not by the guard
  EXPECT_TRUE(jobEnded);
  EXPECT_EQ(meter_.cancels, 1);
}

}  // namespace
}  // namespace vessomir::testing

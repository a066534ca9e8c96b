// main() of every test program that creates windows: one QApplication on the
// offscreen platform for the whole program, so widgets are real but invisible,
// and the locale the programs of the build run under.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/os/number_locale.h"
#include "testing/private_user_config.h"

int main(int argc, char** argv) {
  const velcor::testing::PrivateUserConfig userConfig;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  platform::os::KeepCNumbers();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

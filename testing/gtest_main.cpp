// main() of every test program without windows. The locale is what a program
// of the build has once its application object is made: the user's, with the
// numbers in the C format.
#include <gtest/gtest.h>

#include <clocale>

#include "platform/os/number_locale.h"
#include "testing/private_user_config.h"

int main(int argc, char** argv) {
  const velcor::testing::PrivateUserConfig userConfig;
  std::setlocale(LC_ALL, "");
  platform::os::KeepCNumbers();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

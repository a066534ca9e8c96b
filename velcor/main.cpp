// The main program: the application object, then the wired program runs everything.
#include "platform/ui/application.h"
#include "velcor/wired_program.h"

int main(int argc, char** argv) {
  platform::ui::Application application(argc, argv);
  return velcor::RunWiredProgram();
}

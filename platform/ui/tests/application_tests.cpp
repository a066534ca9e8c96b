// The program's application object reports an exception that leaves an event
// handler and goes on. Its own test program: only one application may exist.
#include <gtest/gtest.h>

#include <QEvent>
#include <stdexcept>

#include "platform/ui/application.h"
#include "platform/ui/message_answerer.h"

namespace platform::ui {
namespace {

class Throwing : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::runtime_error("Service used before it was wired: picture");
    return QObject::event(event);
  }
};

TEST(Application, AnExceptionOfAnEventHandlerIsShownAndTheProgramGoesOn) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "application_tests";
  char* argv[] = {name, nullptr};
  Application application(argc, argv);
  MessageAnswerer answerer;
  Throwing object;
  QEvent event(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
  ASSERT_EQ(answerer.Count(), 1u);
  EXPECT_EQ(answerer.Last().text, "Service used before it was wired: picture");
  QEvent plain(QEvent::None);
  EXPECT_NO_THROW(QCoreApplication::sendEvent(&object, &plain));
  EXPECT_EQ(answerer.Count(), 1u);
}

}  // namespace
}  // namespace platform::ui

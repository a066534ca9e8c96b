#include "libs/vessomir/tests/command_host.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/window_classes.h"
#include "libs/vessomir/window_messages.h"

namespace vessomir::testing {

int RecordingTool::tag = 0;

int RecordingTool::setCommandCheckStatus(int commandId, int check) {
  log_.push_back({getID(), 'c', commandId, check});
  return 1;
}

int RecordingTool::setCommandEnableStatus(int commandId, int enable) {
  log_.push_back({getID(), 'e', commandId, enable});
  return 1;
}

namespace {

long FrameProcedure(WindowHandle window, unsigned msg, unsigned wParam, long lParam) {
  if (msg == WM_COMMAND) {
    RecordingFrame::Commands().push_back({msg, wParam, lParam});
    return 7;
  }
  return DefWindowProc(window, msg, wParam, lParam);
}

}  // namespace

std::vector<FrameMessage>& RecordingFrame::Commands() {
  static std::vector<FrameMessage> commands;
  return commands;
}

RecordingFrame::RecordingFrame() {
  WindowClass frame;
  frame.name = "RecordingFrame";
  frame.procedure = &FrameProcedure;
  RegisterClass(frame);
  Commands().clear();
  window_ = CreateWindowEx(0, "RecordingFrame", "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                           nullptr, nullptr);
}

RecordingFrame::~RecordingFrame() {
  DestroyWindow(window_);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AddToolDialogTemplate(ResourceModule& host) {
  host.SetDialogTemplate("#" + std::to_string(kToolTemplate), [](QWidget* owner) {
    auto* dialog = new QDialog(owner);
    auto* check = new QCheckBox("Grid", dialog);
    auto* button = new QPushButton("Zoom", dialog);
    SetControlId(check, kCheckControl);
    SetControlId(button, kButtonControl);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(check);
    layout->addWidget(button);
    return dialog;
  });
}

}  // namespace vessomir::testing

#pragma once
// What the command tests stand on: a tool that records what its commands
// tell it, a frame window that records its messages, and the host's tool
// dialog template 500 (check box 110, push button 120).

#include <vector>

#include "libs/vessomir/resource_module.h"
#include "libs/vessomir/tool.h"
#include "libs/vessomir/window_handle.h"

namespace vessomir::testing {

struct Told {
  unsigned long tool;
  char what;  // 'c' check, 'e' enable
  int command;
  int state;
  bool operator==(const Told&) const = default;
};

class RecordingTool : public Tool {
 public:
  RecordingTool(unsigned long id, std::vector<Told>& log) : Tool(id), log_(log) {}

  int* getClassType() override { return &tag; }
  int setVisibleStatus(int visible, int) override {
    visible_ = visible;
    return 1;
  }
  int isVisible() override { return visible_; }
  int setCommandCheckStatus(int commandId, int check) override;
  int setCommandEnableStatus(int commandId, int enable) override;

  static int tag;

 private:
  std::vector<Told>& log_;
  int visible_ = 0;
};

struct FrameMessage {
  unsigned msg;
  unsigned wParam;
  long lParam;
  bool operator==(const FrameMessage&) const = default;
};

// A top-level window whose WM_COMMANDs land in `Commands()`.
class RecordingFrame {
 public:
  RecordingFrame();
  ~RecordingFrame();
  WindowHandle handle() const { return window_; }
  static std::vector<FrameMessage>& Commands();

 private:
  WindowHandle window_;
};

constexpr int kToolTemplate = 500;
constexpr unsigned kCheckControl = 110;
constexpr unsigned kButtonControl = 120;
void AddToolDialogTemplate(ResourceModule& host);

}  // namespace vessomir::testing

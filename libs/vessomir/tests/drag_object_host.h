#pragma once
// A host for drag objects and tags: a shown 200 x 100 parent window with a
// mapping of 2 pixels per world unit, the world origin at its lower-left
// corner, and a module holding the move cursor, the tag menu, the editor
// template, its bitmaps and the edit menu texts.

#include <gtest/gtest.h>

#include "libs/vessomir/resource_module.h"
#include "libs/vessomir/win_win_2d_gen.h"
#include "platform/ui/canvas_widget.h"

namespace vessomir::testing {

class DragObjectHost : public ::testing::Test {
 protected:
  DragObjectHost();
  ~DragObjectHost() override;

  // Lets the windows paint.
  static void Settle();

  ResourceModule host_;
  platform::ui::CanvasWidget* parent_ = nullptr;
  WinWin2DGen<double> map_;
};

}  // namespace vessomir::testing

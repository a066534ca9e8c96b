/*
 * Replaces or frees the one shared window table; deleting null lets either function run first.
 */
#include "libs/vessomir/window_dict.h"

namespace vessomir {

WindowDict::Dictionary* WindowDict::winDict = nullptr;

void WindowDict::initStaticVars() {
  delete winDict;
  winDict = new Dictionary;
}

void WindowDict::destroyStaticVars() {
  delete winDict;
  winDict = nullptr;
}

}  // namespace vessomir

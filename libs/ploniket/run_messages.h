#pragma once
// The run's message boxes: a numbered text of the library formatted with
// printf arguments, under a caption of its own, owned by the toolbox's
// current dialog owner (the job window while a folder runs).

#include <string>

#include "libs/vessomir/gmsg.h"

namespace ploniket {

// A text of the library without arguments; empty when it has none.
std::string LoadText(unsigned short id);

// Shows the composed text; the button that closed the box.
int ShowComposedMessage(unsigned short textId, const std::string& text, const std::string& caption, unsigned style);

// printf arguments: numbers and C texts.
template <class... Arguments>
int ShowRunMessage(unsigned short textId, const std::string& caption, unsigned style, Arguments... arguments) {
  std::string text;
  vessomir::GMSG::getString(textId, text, arguments...);
  return ShowComposedMessage(textId, text, caption, style);
}

template <class... Arguments>
int ShowRunMessage(unsigned short textId, unsigned short captionId, unsigned style, Arguments... arguments) {
  return ShowRunMessage(textId, LoadText(captionId), style, arguments...);
}

}  // namespace ploniket

// The rule every text box whose text the game saves follows as it is typed:
// the sheet's and the name shop's name boxes and the talk line.
#pragma once

#include <string_view>

#include "pages/form/form.h"

namespace ostrel {

class Form1;

// The change event of a text box whose text the game saves: refuses the
// characters the saved files' code page cannot hold and control characters
// such as a line break ("「X」は<what>に使えない文字です。", a control
// character named "改行", "タブ" or "制御文字") and cuts the text to
// `maxChars` ("<maxChars>文字までです。"), each with its message, and leaves
// the caret at the end of what is kept.
void KeepTextStorable(Form1& app, ControlId textBox, int maxChars, std::string_view what);
// A name box: at most kMaxNameChars characters.
void KeepNameStorable(Form1& app, ControlId textBox);

}  // namespace ostrel

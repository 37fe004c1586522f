// The story's text: every step's lines, and the afterword. The text is
// written in plain UTF-8 files (content/story/), compiled into the program,
// and read here once.
//
// A file is a list of steps: "@N" (or "@N label" for a variant of step N)
// starts one, the lines after it up to the next "@" are its text, "~" is an
// intentionally empty line, and lines starting with "#" are comments.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

// The texts of one file by key ("101", "230 poor"), lines joined by the
// label line break (character 13). Trailing blank lines of a step are
// dropped; a malformed "@" line is skipped with its text.
std::map<std::string, std::string, std::less<>> ParseStoryText(std::string_view file);

// The text of a story step (key "1065", or "230 poor" for a variant), from
// the scenes and the dialogues; nothing when the step has no text.
std::optional<std::string> StoryText(std::string_view key);
std::optional<std::string> StoryText(long step);

// The afterword, its lines joined by CR LF, ending as the file ends.
std::string AfterwordText();

}  // namespace ostrel

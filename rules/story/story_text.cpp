/*
 * Parses the embedded story files into maps from step key to text, and answers lookups from them.
 * Lines splits a file on LF and drops a trailing CR. ParseStoryText groups the lines under "@"
 * headers. AllTexts builds the combined scenes and dialogues map once, on first use. AfterwordText
 * turns the embedded afterword's line ends into CR LF.
 */
#include "story/story_text.h"

#include <vector>

#include "core/text.h"

namespace ostrel {

extern const std::string_view kStoryScenesText;
extern const std::string_view kStoryDialoguesText;
extern const std::string_view kAfterwordText;

namespace {

std::vector<std::string_view> Lines(std::string_view file) {
    std::vector<std::string_view> lines;
    while (!file.empty()) {
        const auto end = file.find('\n');
        std::string_view line = file.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        file.remove_prefix(end + 1);
    }
    return lines;
}

// "@123" -> "123", "@230 poor" -> "230 poor"; empty for anything else.
std::string KeyOf(std::string_view line) {
    line.remove_prefix(1);
    // After the "@", digits must follow, then either nothing or a space and at least one more
    // character: "@12 x" keeps "12 x", while "@12x", "@12 " and "@x" give an empty key.
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    if (digits == 0) return {};
    std::string_view label = line.substr(digits);
    if (label.empty()) return std::string(line);
    if (label[0] != ' ' || label.size() < 2) return {};
    return std::string(line);
}

}  // namespace

std::map<std::string, std::string, std::less<>> ParseStoryText(std::string_view file) {
    std::map<std::string, std::string, std::less<>> texts;
    std::string key;
    std::vector<std::string> body;
    auto finish = [&] {
        while (!body.empty() && body.back().empty()) body.pop_back();
        // An empty key, from a malformed header or text before the first header, discards its
        // body.
        if (!key.empty()) {
            std::string text;
            for (std::size_t i = 0; i < body.size(); ++i) {
                if (i > 0) text += kCR;
                // A "~" line joins as empty, so it keeps a blank line that the trimming of
                // trailing empty lines would otherwise remove.
                if (body[i] != "~") text += body[i];
            }
            texts[key] = text;
        }
        body.clear();
    };
    for (std::string_view line : Lines(file)) {
        // A "#" line is skipped anywhere, even inside a step's text.
        if (!line.empty() && line[0] == '#') continue;
        if (!line.empty() && line[0] == '@') {
            finish();
            key = KeyOf(line);
            continue;
        }
        body.emplace_back(line);
    }
    finish();
    return texts;
}

namespace {
const std::map<std::string, std::string, std::less<>>& AllTexts() {
    static const auto texts = [] {
        auto all = ParseStoryText(kStoryScenesText);
        // merge keeps the scenes' entry when both files use the same key, and leaves the dialogue
        // text for that key out.
        all.merge(ParseStoryText(kStoryDialoguesText));
        return all;
    }();
    return texts;
}
}  // namespace

std::optional<std::string> StoryText(std::string_view key) {
    const auto& texts = AllTexts();
    auto it = texts.find(key);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> StoryText(long step) { return StoryText(std::to_string(step)); }

std::string AfterwordText() {
    std::string text;
    for (char c : kAfterwordText) {
        if (c == '\r') continue;
        if (c == '\n') text += "\r\n";
        else text += c;
    }
    return text;
}

}  // namespace ostrel

// A Host for page tests: records every message box and beep, answers boxes
// from a script, and serves pictures from memory.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "pages/form/form1.h"
#include "pages/form/host.h"

namespace ostrel::testing {

struct Box {
    std::string title;
    std::string text;
    MsgIcon icon;
    MsgButtons buttons;
};

class ScriptedHost : public Host {
public:
    MsgResult MessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                         MsgButtons buttons) override {
        boxes.push_back({title, text, icon, buttons});
        if (buttons == MsgButtons::Ok) return MsgResult::Ok;
        if (answers.empty()) return MsgResult::No;
        MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    void Beep() override { ++beeps; }
    void DoEvents() override {
        ++doEvents;
        if (onDoEvents) onDoEvents();
    }
    void Quit() override { quit = true; }
    std::optional<Picture> LoadPicture(const std::string& path, PictureSize size = {}) override {
        loads.push_back(path);
        sizes[path] = size;
        if (tooBig.count(path)) throw std::bad_alloc();
        auto it = pictures.find(path);
        if (it == pictures.end()) return std::nullopt;
        return it->second;
    }
    std::string ProgramFolder() override { return folder; }

    std::vector<Box> boxes;
    std::deque<MsgResult> answers;
    std::map<std::string, Picture> pictures;  // by full path
    std::set<std::string> tooBig;             // paths whose loading runs out of memory
    std::vector<std::string> loads;
    std::string folder = "/nonexistent-ostrel-folder";
    std::map<std::string, PictureSize> sizes;  // the size each path was last asked for
    int beeps = 0;
    int doEvents = 0;
    std::function<void()> onDoEvents;  // looks at the form while it is painted
    bool quit = false;
};

}  // namespace ostrel::testing

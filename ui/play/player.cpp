#include "ui/play/player.h"

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "battle/spells.h"
#include "core/random.h"
#include "world/equipment.h"
#include "world/opponents.h"
#include "ui/image/bitmap_file.h"
#include "ui/play/json.h"
#include "ui/play/record_json.h"

namespace ostrel {

namespace {
std::pair<std::string, std::string> SplitFirst(const std::string& s) {
    auto start = s.find_first_not_of(' ');
    if (start == std::string::npos) return {"", ""};
    auto end = s.find(' ', start);
    if (end == std::string::npos) return {s.substr(start), ""};
    auto rest = s.find_first_not_of(' ', end);
    return {s.substr(start, end - start), rest == std::string::npos ? "" : s.substr(rest)};
}

const char* IconName(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical: return "critical";
        case MsgIcon::Exclamation: return "exclamation";
        default: return "none";
    }
}
}  // namespace

Player::Player(const Options& options, std::ostream& out) : out_(out), folder_(options.folder) {
    app_ = std::make_unique<Form1>(*this);
    AddCatalogueCommands();
    if (options.seed) {
        Random().Seed(*options.seed);
        app_->FormLoad(false);
    } else {
        app_->FormLoad(true);
    }
}

Player::~Player() = default;

void Player::Print(const std::string& jsonLine) {
    out_ << jsonLine << "\n";
    out_.flush();
    ++printed_;
}

void Player::Error(const std::string& message) { Print(json::Object().Str("error", message).str()); }

MsgResult Player::MessageBox(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons) {
    MsgResult answer = buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::No;
    if (buttons == MsgButtons::YesNo) {
        if (!answers_.empty() && answers_.front() != MsgResult::Ok) {
            answer = answers_.front();
            answers_.pop_front();
        } else {
            Error("a Yes/No box came with no answer queued; answering No");
        }
    } else if (!answers_.empty() && answers_.front() == MsgResult::Ok) {
        answers_.pop_front();
    }
    const char* answerName = answer == MsgResult::Yes ? "yes" : answer == MsgResult::No ? "no" : "ok";
    Print(json::Object()
              .Field("msgbox", json::Object()
                                   .Str("title", title)
                                   .Str("text", text)
                                   .Str("icon", IconName(icon))
                                   .Str("buttons", buttons == MsgButtons::Ok ? "ok" : "yesno")
                                   .Str("answer", answerName)
                                   .str())
              .str());
    return answer;
}

void Player::Beep() { Print(json::Object().Bool("beep", true).str()); }

std::optional<Picture> Player::LoadPicture(const std::string& path, int fillWidth, int fillHeight) {
    return LoadBitmapFile(path, fillWidth, fillHeight);
}

bool Player::Reachable(const std::string& control, std::string* why) {
    const Control* c = app_->form.Find(control);
    if (!c) {
        *why = "no control " + control;
        return false;
    }
    // A player can only reach what is on screen.
    for (const Control* p = c; p; p = p->parent.empty() ? nullptr : app_->form.Find(p->parent)) {
        if (!p->visible) {
            *why = (p == c ? control : p->name) + " is not visible";
            return false;
        }
        if (!p->enabled) {
            *why = p->name + " is not enabled";
            return false;
        }
    }
    return true;
}

void Player::Action(const std::function<void()>& action) {
    int before = printed_;
    action();
    if (printed_ == before && !quit_) Print(json::Object().Bool("ok", true).str());
}

void Player::Get(const std::string& args) {
    auto [name, prop] = SplitFirst(args);
    const Control* c = app_->form.Find(name);
    if (!c) return Error("no control " + name);
    if (prop.empty() || prop == "caption" || prop == "text") return Print(json::Quote(c->caption));
    if (prop == "visible") return Print(c->visible ? "true" : "false");
    if (prop == "enabled") return Print(c->enabled ? "true" : "false");
    if (prop == "locked") return Print(c->locked ? "true" : "false");
    if (prop == "left") return Print(std::to_string(c->left));
    if (prop == "top") return Print(std::to_string(c->top));
    if (prop == "width") return Print(std::to_string(c->width));
    if (prop == "height") return Print(std::to_string(c->height));
    if (prop == "back") return Print(std::to_string(c->backColor));
    if (prop == "fore") return Print(std::to_string(c->foreColor));
    if (prop == "selstart") return Print(std::to_string(c->selStart));
    if (prop == "picture") return Print(json::Quote(PictureSummary(c->picture)));
    Error("no property " + prop);
}

bool Player::Execute(const std::string& rawLine) {
    std::string line = rawLine;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto [cmd, args] = SplitFirst(line);
    if (cmd.empty() || cmd[0] == '#') return true;

    if (cmd == "quit") {
        quit_ = true;
    } else if (cmd == "click" || cmd == "dblclick" || cmd == "move") {
        std::string why;
        if (!Reachable(args, &why)) {
            Error(why);
        } else {
            Event ev = cmd == "click" ? Event::Click : cmd == "dblclick" ? Event::DblClick : Event::MouseMove;
            Action([&] { app_->Dispatch(args, ev); });
        }
    } else if (cmd == "type") {
        auto [name, text] = SplitFirst(args);
        std::string why;
        if (!Reachable(name, &why)) Error(why);
        else if (app_->form[name].kind != ControlKind::TextBox) Error(name + " is not a text box");
        else if (app_->form[name].locked) Error(name + " is locked");
        else Action([&] { app_->Type(name, text); });
    } else if (cmd == "tick") {
        long n = args.empty() ? 1 : std::strtol(args.c_str(), nullptr, 10);
        Action([&] {
            for (long i = 0; i < n && !quit_; ++i)
                for (const auto& c : app_->form.controls())
                    if (c->kind == ControlKind::Timer && c->enabled) app_->Dispatch(c->name, Event::Timer);
        });
    } else if (cmd == "menu") {
        Action([&] {
            if (!app_->Menu(args)) Error("no menu command " + args);
        });
    } else if (cmd == "answer") {
        if (args == "ok") answers_.push_back(MsgResult::Ok);
        else if (args == "yes") answers_.push_back(MsgResult::Yes);
        else if (args == "no") answers_.push_back(MsgResult::No);
        else return Error("answer takes ok, yes or no"), true;
        Print(json::Object().Bool("ok", true).str());
    } else if (cmd == "get") {
        Get(args);
    } else if (cmd == "pages") {
        std::string arr = "[";
        for (const auto& p : app_->form.VisiblePages()) arr += (arr.size() > 1 ? ", " : "") + json::Quote(p);
        Print(arr + "]");
    } else if (cmd == "state") {
        const Game& g = app_->game;
        Print(json::Object()
                  .Field("hero", ToJson(g.hero))
                  .Field("heroProgress", ToJson(g.heroProgress))
                  .Field("combatants", "[" + ToJson(g.combatants[0]) + ", " + ToJson(g.combatants[1]) + "]")
                  .str());
    } else if (cmd == "rnd") {
        std::istringstream in(args);
        std::string token;
        bool ok = true;
        while (in >> token) {
            char* end = nullptr;
            double r = std::strtod(token.c_str(), &end);
            if (end == token.c_str() || *end != '\0' || !(r >= 0.0 && r < 1.0)) {
                ok = false;
                break;
            }
            Random().Queue(static_cast<float>(r));
        }
        if (ok) Print(json::Object().Bool("ok", true).str());
        else Error("rnd takes numbers r with 0 <= r < 1");
    } else if (auto it = commands_.find(cmd); it != commands_.end()) {
        it->second(args);
    } else {
        Error("unknown command " + cmd);
    }

    if ((quit_ || app_->ended()) && !printedQuit_) {
        printedQuit_ = true;
        Print(json::Object().Bool("quit", true).str());
    }
    return !(quit_ || app_->ended());
}

void Player::AddCatalogueCommands() {
    // Look-ups in the game's catalogues, one record per line. Kinds and ids
    // are whole numbers; the opponent is built from the current game state.
    auto number = [this](const std::string& args, Long* out) {
        char* end = nullptr;
        long long v = std::strtoll(args.c_str(), &end, 10);
        if (args.empty() || *end != '\0' || v < -2147483648LL || v > 2147483647LL) {
            Error("a whole number is needed");
            return false;
        }
        *out = static_cast<Long>(v);
        return true;
    };
    AddCommand("opponent", [this, number](const std::string& args) {
        Long kind;
        if (number(args, &kind)) Print(ToJson(MakeOpponent(app_->game, kind)));
    });
    AddCommand("spell", [this, number](const std::string& args) {
        Long id;
        if (number(args, &id)) Print(ToJson(GetSpell(id)));
    });
    AddCommand("weapon", [this, number](const std::string& args) {
        Long id;
        if (number(args, &id)) Print(ToJson(WeaponCatalogue(app_->game.hero, id)));
    });
    AddCommand("armour", [this, number](const std::string& args) {
        Long id;
        if (number(args, &id)) Print(ToJson(ArmourCatalogue(id)));
    });
    AddCommand("effect", [this, number](const std::string& args) {
        Long id;
        if (number(args, &id)) Print(json::Quote(EffectText(GetSpell(id))));
    });
}

void Player::Run(std::istream& in) {
    std::string line;
    while (!printedQuit_ && std::getline(in, line))
        if (!Execute(line)) break;
}

}  // namespace ostrel

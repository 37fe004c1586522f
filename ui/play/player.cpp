/*
 * Runs the game without a display for line-based scripts: Player acts as the game's Host,
 * answering message boxes from a queue that the answer command fills, and printing each box, beep
 * and reply as one compact JSON line. Execute splits a line into a command and its arguments,
 * looks the command up in the table AddCommands fills, and runs it inside a trap that turns any
 * thrown error into an error line. Action prints {"ok":true} after a command that printed nothing
 * else, telling this from the printed_ count. Once the player quits or the game ends, one quit
 * line is printed and Run stops reading.
 */
#include "ui/play/player.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "core/random.h"
#include "persist/receive.h"
#include "ui/image/bitmap_file.h"
#include "ui/play/record_json.h"
#include "world/equipment.h"
#include "world/opponents.h"
#include "world/spells.h"

namespace ostrel {

namespace {
// Splits at the first run of spaces after any leading ones: "  get  Lab 1" gives {"get", "Lab 1"};
// a blank line gives two empty strings, and later spaces stay in the rest.
std::pair<std::string, std::string> SplitFirst(const std::string& s) {
    auto start = s.find_first_not_of(' ');
    if (start == std::string::npos) return {"", ""};
    auto end = s.find(' ', start);
    if (end == std::string::npos) return {s.substr(start), ""};
    auto rest = s.find_first_not_of(' ', end);
    return {s.substr(start, end - start), rest == std::string::npos ? "" : s.substr(rest)};
}

// Text from the game or the input as a JSON string: invalid UTF-8 becomes
// U+FFFD, so every answer line is valid JSON.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Every icon other than these two is reported as "none".
const char* IconName(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical: return "critical";
        case MsgIcon::Exclamation: return "exclamation";
        default: return "none";
    }
}

QJsonValue Ok() { return QJsonObject{{"ok", true}}; }

// The command that sends an event: "click", "dblclick", ...
const char* EventCommand(Event e) {
    switch (e) {
        case Event::Click: return "click";
        case Event::DblClick: return "dblclick";
        case Event::MouseMove: return "move";
        case Event::Change: return "change";
        case Event::Timer: return "timer";
    }
    return "";
}

const char* KindName(ControlKind k) {
    switch (k) {
        case ControlKind::Page: return "page";
        case ControlKind::Label: return "label";
        case ControlKind::Button: return "button";
        case ControlKind::TextBox: return "textbox";
        case ControlKind::Image: return "image";
        case ControlKind::PictureBox: return "picturebox";
        case ControlKind::Shape: return "shape";
        case ControlKind::Line: return "line";
        case ControlKind::Timer: return "timer";
    }
    return "";
}
}  // namespace

// The Form1 gets this Player as its host, and the commands are registered before FormLoad runs.
// With a seed, the random source is seeded first and FormLoad is told not to seed it from the
// clock, so one seed and one script give one game.
Player::Player(const Options& options, std::ostream& out) : out_(out), folder_(options.folder) {
    app_ = std::make_unique<Form1>(*this);
    AddCommands();
    if (options.seed) {
        Random().Seed(*options.seed);
        app_->FormLoad(false);
    } else {
        app_->FormLoad(true);
    }
}

Player::~Player() = default;

void Player::AddCommands() {
    // Every command of the player, by its name.
    AddCommand("quit", [this](const std::string&) { quit_ = true; });
    AddCommand("click", [this](const std::string& args) { Click(args, Event::Click); });
    AddCommand("dblclick", [this](const std::string& args) { Click(args, Event::DblClick); });
    AddCommand("move", [this](const std::string& args) { Click(args, Event::MouseMove); });
    AddCommand("type", [this](const std::string& args) { Type(args); });
    AddCommand("tick", [this](const std::string& args) { Tick(args); });
    AddCommand("menu", [this](const std::string& args) {
        Action([&] {
            if (!app_->Menu(args)) Error("no menu command " + args);
        });
    });
    AddCommand("answer", [this](const std::string& args) { Answer(args); });
    AddCommand("get", [this](const std::string& args) { Get(args); });
    AddCommand("pages", [this](const std::string&) { Pages(); });
    AddCommand("state", [this](const std::string&) { State(); });
    AddCommand("controls", [this](const std::string&) { Controls(); });
    AddCommand("rnd", [this](const std::string& args) { Rnd(args); });
    AddCommand("receive", [this](const std::string& args) { Receive(args); });

    // Look-ups in the game's catalogues, one record per line. The opponent
    // is built from the current game state.
    AddCommand("opponent", [this](const std::string& args) {
        Long kind;
        if (Number(args, &kind)) Print(ToJson(MakeOpponent(app_->game, kind)));
    });
    AddCommand("spell", [this](const std::string& args) {
        Long id;
        if (Number(args, &id)) Print(ToJson(GetSpell(id)));
    });
    AddCommand("weapon", [this](const std::string& args) {
        Long id;
        if (Number(args, &id)) Print(ToJson(WeaponCatalogue(app_->game.hero, id)));
    });
    AddCommand("armour", [this](const std::string& args) {
        Long id;
        if (Number(args, &id)) Print(ToJson(ArmourCatalogue(id)));
    });
    AddCommand("effect", [this](const std::string& args) {
        Long id;
        if (Number(args, &id)) Print(Q(EffectText(GetSpell(id))));
    });
}

// Each answer is one line, since compact output has no line breaks; flushing after it lets a
// reader of the pipe see it at once, and printed_ counts it for Action.
void Player::Print(const QJsonValue& value) {
    QByteArray line;
    if (value.isObject()) {
        line = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    } else if (value.isArray()) {
        line = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    } else {
        // A lone value: written inside an array, then unwrapped.
        line = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        // mid drops the first and last byte, the array's brackets: [true] becomes true and ["x"]
        // becomes "x".
        line = line.mid(1, line.size() - 2);
    }
    out_ << line.toStdString() << "\n";
    out_.flush();
    ++printed_;
}

void Player::Error(const std::string& message) { Print(QJsonObject{{"error", Q(message)}}); }

// An Ok box answers Ok without the queue, but uses up an ok at its front. A Yes/No box takes the
// front answer only when it is yes or no; with an empty queue, or an ok at the front (which stays
// there), it answers No and prints an error line before the box's own line.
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
    Print(QJsonObject{{"msgbox", QJsonObject{{"title", Q(title)},
                                             {"text", Q(text)},
                                             {"icon", IconName(icon)},
                                             {"buttons", buttons == MsgButtons::Ok ? "ok" : "yesno"},
                                             {"answer", answerName}}}});
    return answer;
}

void Player::Beep() { Print(QJsonObject{{"beep", true}}); }

std::optional<Picture> Player::LoadPicture(const std::string& path, PictureSize size) {
    return LoadBitmapFile(path, size);
}

// Walks from the control up through its parents by name until one has no parent; the first hidden
// or disabled one becomes the reason in why, so a visible button on a hidden page is still out of
// reach.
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

// Takes only a whole decimal number in the signed 32-bit range: "", "12 " and "3000000000" are
// refused with an error line.
bool Player::Number(const std::string& args, Long* out) {
    char* end = nullptr;
    long long v = std::strtoll(args.c_str(), &end, 10);
    if (args.empty() || *end != '\0' || v < -2147483648LL || v > 2147483647LL) {
        Error("a whole number is needed");
        return false;
    }
    *out = static_cast<Long>(v);
    return true;
}

// A command that printed nothing of its own, such as most clicks, answers ok; one that printed a
// box, a beep or an error does not, and neither does one that set quit_, whose quit line Execute
// prints.
void Player::Action(const std::function<void()>& action) {
    int before = printed_;
    action();
    if (printed_ == before && !quit_) Print(Ok());
}

// Dispatch's result is not checked, so a reachable control with no handler for the event still
// answers ok.
void Player::Click(const std::string& control, Event event) {
    std::string why;
    if (!Reachable(control, &why)) return Error(why);
    Action([&] { app_->Dispatch(control, event); });
}

void Player::Type(const std::string& args) {
    // The text is the rest of the line after one space, kept whole: a name
    // may begin with a space.
    const std::string name = SplitFirst(args).first;
    // The text starts one character after the first space, unlike the name, so args "TxtMake  Bob"
    // types " Bob".
    const std::size_t gap = args.find(' ');
    const std::string text = gap == std::string::npos ? "" : args.substr(gap + 1);
    std::string why;
    if (!Reachable(name, &why)) return Error(why);
    if (app_->form[name].kind != ControlKind::TextBox) return Error(name + " is not a text box");
    if (app_->form[name].locked) return Error(name + " is locked");
    Action([&] { app_->Type(name, text); });
}

void Player::Tick(const std::string& args) {
    long n = 1;
    if (!args.empty()) {
        char* end = nullptr;
        n = std::strtol(args.c_str(), &end, 10);
        if (*end != '\0' || n < 1 || n > kMaxTicks)
            return Error("tick takes a whole number from 1 to " + std::to_string(kMaxTicks));
    }
    Action([&] {
        // Each tick fires every enabled timer once, in the form's order, and stops early once the
        // player quits or the game ends.
        for (long i = 0; i < n && !quit_ && !app_->ended(); ++i) {
            bool running = false;
            for (const auto& c : app_->form.controls()) {
                // enabled is read as the list is walked, so a timer that an earlier handler of the
                // same tick enables fires in that tick when it lies later.
                if (c->kind != ControlKind::Timer || !c->enabled) continue;
                running = true;
                app_->Dispatch(c->name, Event::Timer);
            }
            if (!running) break;  // no timer runs: nothing more would happen
        }
    });
}

// Queued answers are used in order by later message boxes; MessageBox decides whether a Yes/No box
// may take the one at the front.
void Player::Answer(const std::string& args) {
    if (args == "ok") answers_.push_back(MsgResult::Ok);
    else if (args == "yes") answers_.push_back(MsgResult::Yes);
    else if (args == "no") answers_.push_back(MsgResult::No);
    else return Error("answer takes ok, yes or no");
    Print(Ok());
}

void Player::Get(const std::string& args) {
    auto [name, prop] = SplitFirst(args);
    const Control* c = app_->form.Find(name);
    if (!c) return Error("no control " + name);
    // With no property, or caption or text, the caption field is printed.
    if (prop.empty() || prop == "caption" || prop == "text") return Print(Q(c->caption));
    if (prop == "visible") return Print(c->visible);
    if (prop == "enabled") return Print(c->enabled);
    if (prop == "locked") return Print(c->locked);
    if (prop == "left") return Print(c->left);
    if (prop == "top") return Print(c->top);
    if (prop == "width") return Print(c->width);
    if (prop == "height") return Print(c->height);
    if (prop == "back") return Print(static_cast<qint64>(c->backColor));
    if (prop == "fore") return Print(static_cast<qint64>(c->foreColor));
    if (prop == "selstart") return Print(c->selStart);
    if (prop == "picture") return Print(Q(PictureSummary(c->picture)));
    Error("no property " + prop);
}

// Every token is checked before any is queued, so "0.5 1" queues nothing; the negated test refuses
// nan too, and each value is narrowed to float before it is queued.
void Player::Rnd(const std::string& args) {
    std::istringstream in(args);
    std::string token;
    std::vector<float> values;
    while (in >> token) {
        char* end = nullptr;
        double r = std::strtod(token.c_str(), &end);
        if (end == token.c_str() || *end != '\0' || !(r >= 0.0 && r < 1.0))
            return Error("rnd takes numbers r with 0 <= r < 1");
        values.push_back(static_cast<float>(r));
    }
    for (float r : values) Random().Queue(r);
    Print(Ok());
}

// The answer holds the result's code and message; slot and name are added only for results that
// InDat accepts.
void Player::Receive(const std::string& path) {
    if (path.empty()) return Error("receive takes the file to receive");
    // The window's menu and drops do the same, and record it as this line.
    const Received r = ReceiveCharacter(folder_, path);
    QJsonObject answer{{"code", Q(std::string(ReceiveCode(r.result)))}, {"message", Q(ReceiveMessage(r))}};
    if (InDat(r.result)) {
        answer["slot"] = r.slot;
        answer["name"] = Q(r.name);
    }
    Print(QJsonObject{{"receive", answer}});
}

void Player::Pages() {
    QJsonArray pages;
    for (const auto& p : app_->form.VisiblePages()) pages.append(Q(p));
    Print(pages);
}

void Player::Controls() {
    // What a player could use now: the visible, enabled controls of the
    // visible pages (in the order they lie, the front page last), each with
    // the events its handlers take, and the menu.
    QJsonArray list;
    std::string why;
    for (const auto& c : app_->form.controls()) {
        // Pages themselves and parentless controls are left out, and Reachable drops any control
        // on a hidden or disabled page.
        if (c->kind == ControlKind::Page || c->parent.empty() || !Reachable(c->name, &why)) continue;
        QJsonArray events;
        for (Event e : app_->EventsOf(c->name)) events.append(EventCommand(e));
        QJsonObject control{{"name", Q(c->name)},
                            {"kind", KindName(c->kind)},
                            {"page", Q(c->parent)},
                            {"caption", Q(c->caption)},
                            {"events", events}};
        if (c->kind == ControlKind::TextBox) control["locked"] = c->locked;
        list.append(control);
    }
    // Menu items follow the controls with no reachability test.
    for (const auto& item : app_->form.menu) {
        QJsonArray events;
        for (Event e : app_->EventsOf(item.name)) events.append(EventCommand(e));
        list.append(QJsonObject{{"name", Q(item.name)}, {"kind", "menu"}, {"caption", Q(item.caption)}, {"events", events}});
    }
    Print(list);
}

void Player::State() { Print(StateJson(app_->game)); }

// A trailing carriage return is dropped so lines ended by CRLF read the same; blank lines and
// lines whose first word starts with # give no output at all.
bool Player::Execute(const std::string& rawLine) {
    std::string line = rawLine;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto [cmd, args] = SplitFirst(line);
    if (cmd.empty() || cmd[0] == '#') return true;

    // Every command runs inside a trap, as the window's events do: a rule
    // that fails in a look-up is an answer, never the end of the program.
    try {
        if (auto it = commands_.find(cmd); it != commands_.end()) it->second(args);
        else Error("unknown command " + cmd);
    } catch (const GameError& e) {
        // A GameError is reported by its number, as in "get failed: error N".
        Error(cmd + " failed: error " + std::to_string(e.number()));
    } catch (const std::exception& e) {
        Error(cmd + " failed: " + e.what());
    } catch (...) {
        Error(cmd + " failed");
    }

    // printedQuit_ keeps the quit line to one, however many lines run after the game has ended.
    if ((quit_ || app_->ended()) && !printedQuit_) {
        printedQuit_ = true;
        Print(QJsonObject{{"quit", true}});
    }
    // False tells the caller to stop feeding lines.
    return !(quit_ || app_->ended());
}

// Stops at the end of input, when Execute returns false, or at once when a quit line was already
// printed.
void Player::Run(std::istream& in) {
    std::string line;
    while (!printedQuit_ && std::getline(in, line))
        if (!Execute(line)) break;
}

}  // namespace ostrel

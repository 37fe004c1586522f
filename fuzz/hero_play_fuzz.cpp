// A character record as it arrives in a file, played: the first 40905
// bytes of the input are the record (zero-padded when short), the bytes
// after it choose what the player does. What decodes is saved as the hero
// and loaded through the menu's "データのロード", looked at on the status
// sheet and sent into a fight; then put into slot 1 of the dat folder and
// hunted: its sheet as a Rasetsu and a fight against it.
//
// A record the rules cannot carry (persist/record_ranges.h) is refused
// whole by both readers, and nothing of it is loaded: the save would be the
// data error that ends the game, the slot is passed over. Whatever a record
// the rules carry holds, the game must never end and the player must always
// have a way on; a rule that fails shows the error box and the game goes on.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/character_file.h"
#include "core/file_writer.h"
#include "core/random.h"
#include "pages/form/form1.h"
#include "persist/program_folder.h"
#include "persist/rasetsu.h"
#include "persist/save_file.h"
#include "fuzz/carried.h"
#include "fuzz/fuzz_folder.h"
#include "tests/support/scripted_host.h"

namespace {
using namespace ostrel;
namespace fs = std::filesystem;

// The bytes after the record, read from the front; past their end every
// read is 0.
class Choices {
public:
    explicit Choices(std::string_view bytes) : bytes_(bytes) {}
    std::uint8_t U8() { return pos_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[pos_++]) : 0; }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "hero_play_fuzz: %s\n", what);
    std::abort();
}

// The program folder, with its dat folder for the hunt.
const std::string& ProgramFolder() {
    static const std::string& folder = []() -> const std::string& {
        const std::string& f = fuzzing::ProcessFolder("hero-play");
        fs::create_directories(fs::path(f) / kSlotFolderName);
        return f;
    }();
    return folder;
}

// One window for the whole run: building it is most of the work of a run.
struct Window {
    testing::ScriptedHost host;
    Form1 app{host};
    explicit Window(const std::string& folder) {
        host.folder = folder;
        app.FormLoad(false);
    }
};

class Play {
public:
    Play(Form1& app, Choices& choices) : app_(app), choices_(choices) {}

    void Click(const char* control) {
        app_.Dispatch(control, Event::Click);
        Check(!app_.ended(), "the game ended");
        Check(app_.HasAWayOn(), "no way on");
    }
    bool Usable(const char* control) {
        const Control* c = app_.form.Find(control);
        return c && c->visible && c->enabled && app_.form[c->parent].visible;
    }
    bool On(const char* page) { return app_.form[page].visible; }

    // Presses the battle's buttons, as the choices say, until the fight ends.
    void Fight() {
        static const char* const kCommands[] = {"ComBattle2", "ComBattle3", "ComBattle4", "ComBattle5", "ComBattle6"};
        for (int step = 0; step < 80 && On("PageBattle"); ++step) {
            if (Usable("ComBattle1")) {
                Click("ComBattle1");
                continue;
            }
            const char* command = kCommands[choices_.U8() % 5];
            if (Usable(command)) Click(command);
            else if (Usable("ComBattle2")) Click("ComBattle2");
            else return;  // nothing to press: the way-on check has passed, so an ending
        }
    }

private:
    Form1& app_;
    Choices& choices_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string bytes(input.substr(0, kCharacterRecordBytes));
    bytes.resize(kCharacterRecordBytes, '\0');
    const auto record = DecodeCharacterRecord(bytes);
    if (!record) return 0;
    Choices choices(input.size() > kCharacterRecordBytes ? input.substr(kCharacterRecordBytes) : std::string_view{});

    const std::string& folder = ProgramFolder();
    static Window window(folder);
    testing::ScriptedHost& host = window.host;
    Form1& app = window.app;
    host.boxes.clear();
    host.answers.clear();
    host.loads.clear();
    host.sizes.clear();

    // Zero choices give the hidden stage, where the hunt is open; so do the
    // places beside the grid, which are no cells.
    Progress progress{static_cast<Byte>(6 - choices.U8() % 6), static_cast<Byte>(6 - choices.U8() % 6), choices.U8()};
    if (!IsCell(progress)) progress = {6, 6, progress.bossWins};
    ScopedRandom random(choices.U8() | (choices.U8() << 8));
    const std::string save = ProgramFilePath(folder, kSaveFileName);
    // The record's own bytes, framed: as it arrives, not as the game would
    // write it.
    auto framed = [&](Byte kind) {
        return std::string(kSaveMagic) + static_cast<char>(kind) + bytes + static_cast<char>(progress.east) +
               static_cast<char>(progress.north) + static_cast<char>(progress.bossWins);
    };
    Check(WriteFileReplacing(save, framed(kKindSavedGame)).ok, "cannot write save.dat");
    Check(WriteFileReplacing(SlotFilePath(folder, 1), framed(kKindExported)).ok, "cannot write 1.dat");
    if (!OutsideTheRules(*record).empty()) {
        const SaveFileRead read = ReadSaveFile(save, SavedGameKinds(false));
        Check(read.status == SaveRead::Unreadable && read.file.character == CharacterRecord{},
              "a save outside the rules was read");
        Check(ReadRasetsuSlot(folder, 1).kind == 0, "a slot outside the rules is offered");
        return 0;
    }

    app.game = Game{};
    Play play(app, choices);
    Check(app.Menu("データのロード"), "no load in the menu");
    Check(!app.ended() && app.HasAWayOn(), "loading left no way on");
    if (!app.form["PageMain"].visible) return 0;  // the load failed: the error box, the title
    Check(app.game.hero == *record && app.game.heroProgress == progress, "the hero loaded is not the one saved");
    fuzzing::CheckCarried(app.game.hero, app.game.heroProgress, "hero_play_fuzz");

    // The hero's sheet and back.
    play.Click("ComMain01");
    if (play.Usable("ComMake4")) play.Click("ComMake4");

    // A fight: free or the boss.
    const std::uint8_t fight = choices.U8();
    const char* button = (fight & 1) && play.Usable("ComMain07") ? "ComMain07" : "ComMain06";
    if (play.On("PageMain") && play.Usable(button)) {
        play.Click(button);
        play.Fight();
    }

    // The same record as a Rasetsu: its sheet, then a fight.
    if (play.On("PageMain") && play.Usable("ComMain12")) {
        play.Click("ComMain12");
        const bool offered = app.game.rasetsuNumber == 1 && play.Usable("ComRak6");
        Check(offered, "the hunt passes over a slot the rules carry");
        if (offered) {
            play.Click("ComRak6");
            if (play.Usable("ComMake5")) play.Click("ComMake5");
            if (play.Usable("ComRak3")) {
                play.Click("ComRak3");
                play.Fight();
            }
        }
    }
    return 0;
}

// The hunt over a dat folder of files from other players. Each input makes
// a folder of up to four slot files (framed characters with bytes of the
// input laid over the name, the numbers, the equipment and the spells; or
// files of raw bytes, cut short, with longer tails, under odd names or as
// folders), then plays the Rasetsu page on a scripted Host: enters the hunt,
// views the status sheet of every offered slot, fights some of them, may be
// reborn as a defeated one, and jumps to a number made of input bytes.
//
// The hunt must offer exactly the slots whose file is whole, of kind 1 or 2
// and carried by the rules, from the lowest up and round again; what it
// loads is exactly the file of the slot shown, and a file it passes over
// changes nothing in memory; every click must end on the page it leads to;
// the game never ends and shows no box outside a fight; a fight that is won
// leaves its slot of kind 2.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/random.h"
#include "core/records.h"
#include "fuzz/carried.h"
#include "fuzz/fuzz_folder.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"
#include "pages/persist/rak_page.h"
#include "pages/town/main_page.h"
#include "pages/town/make_page.h"
#include "persist/rasetsu.h"
#include "persist/save_file.h"
#include "tests/support/sample_hero.h"
#include "tests/support/scripted_host.h"

namespace {
using namespace ostrel;
namespace fs = std::filesystem;

// The input, read from the front; past its end every read is 0.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t U8() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint16_t U16() { return static_cast<std::uint16_t>(U8() | (U8() << 8)); }
    std::string Bytes(std::size_t n) {
        n = std::min(n, size_ - pos_);
        std::string out(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "rasetsu_fuzz: %s\n", what);
    std::abort();
}

// The folder of the game's files.
const std::string& ProgramFolder() { return fuzzing::ProcessFolder("rasetsu"); }

// The parts of a framed file that are not the portrait: the magic, the kind
// and the name (0..51), then money to the end (40052..40918).
constexpr std::size_t kHead = 52;
constexpr std::size_t kTail = 40052;
std::size_t OverlayOffset(std::size_t i) { return i < kHead - 11 ? 11 + i : kTail + (i - (kHead - 11)); }
constexpr std::size_t kOverlayBytes = (kHead - 11) + (kSaveFileBytes - kTail);

const std::string& Template() {
    static const std::string bytes = EncodeSaveFile(SaveFile{kKindExported, testing::SampleHero(), Progress{3, 4, 0}});
    return bytes;
}

// One slot entry of the input, written into the dat folder.
void WriteSlot(Input& in, const fs::path& dat) {
    const int number = in.U16() % 1003;  // 1000..1002 are no slots; Jump alone reaches 0
    const std::uint8_t mode = in.U8();
    const std::uint8_t kind = in.U8();
    const std::uint16_t length = in.U16();
    const std::uint16_t overlay = in.U16();
    std::string name = std::to_string(number) + ".dat";
    switch (mode & 3) {
        case 1: name = "0" + name; break;                          // a leading zero
        case 2: name = std::to_string(number) + ".DAT"; break;     // another letter case
        default: break;
    }
    const fs::path path = dat / name;
    std::error_code ec;
    if (mode & 0x04) {  // a folder of that name
        fs::create_directory(path, ec);
        return;
    }
    std::string bytes;
    if (mode & 0x08) {
        bytes = in.Bytes(overlay % 2048);  // raw bytes
    } else {
        bytes = Template();
        bytes[10] = static_cast<char>(kind);
        if (mode & 0x10) {
            const std::string magic = in.Bytes(10);
            bytes.replace(0, magic.size(), magic);
        }
        const std::string over = in.Bytes(std::min<std::size_t>(overlay, kOverlayBytes));
        for (std::size_t i = 0; i < over.size(); ++i) bytes[OverlayOffset(i)] = over[i];
        if (length != 0xFFFF && (mode & 0x20)) bytes.resize(length % (kSaveFileBytes + 1));  // cut short
        if (mode & 0x40) bytes += std::string(length % 300, 'z');                           // a longer file
    }
    if (fs::is_directory(path, ec)) return;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The slots the hunt may offer: the plain files named exactly "0.dat" to
// "999.dat", read here by the file reader alone. Slot 0 lies outside the
// ring: only a Jump reaches it.
std::set<Integer> Usable(const std::string& folder) {
    std::set<Integer> usable;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(folder) / kSlotFolderName, ec)) {
        const std::string name = entry.path().filename().string();
        Integer n = -1;
        if (name.size() > 4 && name.size() <= 7 && name.compare(name.size() - 4, 4, ".dat") == 0 &&
            (name[0] != '0' || name == "0.dat")) {
            int k = 0;
            for (std::size_t i = 0; i + 4 < name.size(); ++i)
                k = (name[i] >= '0' && name[i] <= '9' && k >= 0) ? k * 10 + (name[i] - '0') : -1;
            if (k >= 0 && k <= kLastSlot) n = static_cast<Integer>(k);
        }
        std::error_code kindError;
        if (n < 0 || !entry.is_regular_file(kindError)) continue;
        const SaveFileRead r = ReadSaveFile(entry.path().string(), RasetsuKinds());
        if (r.status == SaveRead::Loaded && StandsAsRasetsu(r.file.character)) usable.insert(n);
    }
    return usable;
}

// The character and position in slot n, read by the file reader alone.
SaveFile OnDisk(const std::string& folder, Integer n) { return ReadSaveFile(SlotFilePath(folder, n), RasetsuKinds()).file; }

Byte KindOnDisk(const std::string& folder, Integer n) {
    std::ifstream in(SlotFilePath(folder, n), std::ios::binary);
    char head[11] = {};
    in.read(head, 11);
    return static_cast<Byte>(head[10]);
}

using Pages = std::vector<std::string>;

// One window for the whole run: building it is most of the work of a run.
// Each run starts from a fresh game in the town, and every page it visits is
// set up by the click that opens it.
struct Window {
    testing::ScriptedHost host;
    Form1 app{host};
    explicit Window(const std::string& folder) {
        host.folder = folder;
        app.FormLoad(false);
    }
};

void Play(Input& in, const std::string& folder) {
    static Window window(folder);
    testing::ScriptedHost& host = window.host;
    Form1& app = window.app;
    host.boxes.clear();
    host.answers.clear();
    host.loads.clear();
    const std::uint8_t flags = in.U8();
    ScopedRandom random(in.U16());
    app.game = Game{};
    Game& g = app.game;
    g.testMode = (flags & 1) ? kTrue : 0;
    g.hero = testing::SampleHero();
    g.hero.strength = 40 + (flags >> 4) * 200;  // some fights are won, some lost
    g.hero.maxHp = g.hero.hp = 300;
    g.heroProgress = {6, 5, 1};
    ShowTown(app);

    const std::set<Integer> usable = Usable(folder);
    std::set<Integer> ring = usable;
    ring.erase(kSlotBeforeTheRing);
    // The search on entering starts after 999, so slot 999 alone is never
    // offered: the ring stops when it comes back to it.
    const bool offers = !ring.empty() && ring != std::set<Integer>{kLastSlot};
    auto click = [&](const char* control) {
        app.Dispatch(control, Event::Click);
        Check(!app.ended(), "a slot file ended the game");
    };
    auto on = [&](const char* page) { return app.form.VisiblePages() == Pages{page}; };

    click("ComMain12");
    Check(on("PageRak"), "the hunt is not on its page");
    Check(host.boxes.empty(), "a box in the hunt");
    if (!offers) {
        Check(!app.form["ComRak2"].visible && !app.form["ComRak6"].visible && app.form["ComRak1"].visible,
              "a slot offered where none is fit");
        Check(g.rasetsuNumber == kLastSlot, "the hunt moved without a slot");
        Check(g.rasetsu == CharacterRecord{} && g.rasetsuProgress == Progress{}, "a file passed over was loaded");
        return;
    }
    std::vector<Integer> expected(ring.begin(), ring.end());
    // Round the ring once and a step further, looking at each slot.
    for (std::size_t i = 0; i <= expected.size(); ++i) {
        const Integer n = expected[i % expected.size()];
        Check(g.rasetsuNumber == n, "the hunt offered another slot than the next fit one");
        Check(app.form["TxtRak1"].caption == std::to_string(n), "the number box shows another slot");
        Check(app.form["LabRak1"].caption == TrimText(g.rasetsu.name), "the name is not the loaded one");
        // In memory is the slot shown, whole, whatever was passed over; with
        // a single fit slot "≫" has just passed over every other file.
        const SaveFile shown = OnDisk(folder, n);
        Check(g.rasetsu == shown.character && g.rasetsuProgress == shown.progress, "memory is not the slot shown");
        fuzzing::CheckCarried(g.rasetsu, g.rasetsuProgress, "rasetsu_fuzz");
        const Byte kind = KindOnDisk(folder, n);
        Check(app.form["ComRak3"].visible == (kind == kKindExported) &&
                  app.form["ComRak4"].visible == (kind == kKindRasetsuReturned),
              "fight or rebirth does not follow the kind");

        click("ComRak6");
        Check(on("PageMake") && app.form["ComMake5"].visible && app.form["TxtMake"].locked,
              "the status view is not the read-only sheet");
        click("ComMake5");
        Check(on("PageRak"), "the status view does not lead back");
        Check(host.boxes.empty(), "a box in the status view");

        const std::uint8_t action = in.U8();
        if ((action & 1) && app.form["ComRak3"].visible) {
            click("ComRak3");
            const int attacks = action >> 4;
            for (int step = 0; step < 60 && app.form["PageBattle"].visible; ++step) {
                if (app.form["ComBattle2"].visible) {
                    if (app.form["ComBattle2"].caption != "アタック") click("ComBattle4");  // asleep: sleep on
                    else click(step / 2 < attacks ? "ComBattle2" : "ComBattle4");
                } else {
                    click("ComBattle1");
                }
            }
            if (on("PageDeath") || on("PageBattle")) return;  // the hero fell, or the fight goes on
            Check(on("PageRak"), "a Rasetsu fight did not end on the Rasetsu page");
            if (app.form["ComRak4"].visible)
                Check(KindOnDisk(folder, n) == kKindRasetsuReturned, "a won fight left its slot as it was");
            host.boxes.clear();  // a fight may overflow: its box is the dispatcher's
        }
        if ((action & 2) && app.form["ComRak4"].visible) {
            host.answers = {MsgResult::Yes};
            click("ComRak4");
            Check(on("PageMain"), "rebirth did not lead to the town");
            Check(g.hero.name == g.rasetsu.name && g.heroProgress == (Progress{1, 1, 0}), "rebirth is not the Rasetsu");
            return;
        }
        if (action & 4) {
            // A Jump to the slot itself.
            app.Type("TxtRak1", std::to_string(n));
            click("ComRak5");
            Check(on("PageRak") && g.rasetsuNumber == n, "Jump to the slot shown moved elsewhere");
        }
        click("ComRak2");
        Check(on("PageRak"), "≫ left the page");
        Check(host.boxes.empty(), "a box in the hunt");
    }
    // Any typed text: a Jump shows a fit slot or nothing new.
    app.Type("TxtRak1", in.Bytes(8));
    click("ComRak5");
    Check(on("PageRak"), "Jump left the page");
    Check(usable.count(g.rasetsuNumber) == 1, "Jump offered a slot that is not fit");
    Check(host.boxes.empty(), "a box after Jump");
    const SaveFile shown = OnDisk(folder, g.rasetsuNumber);
    Check(g.rasetsu == shown.character && g.rasetsuProgress == shown.progress, "memory is not the slot shown");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = ProgramFolder();
    const fs::path dat = fs::path(folder) / kSlotFolderName;
    std::error_code ec;
    fs::remove_all(dat, ec);
    fs::create_directory(dat, ec);
    Input in(data, size);
    const int slots = in.U8() % 5;
    for (int i = 0; i < slots; ++i) WriteSlot(in, dat);
    Play(in, folder);
    return 0;
}

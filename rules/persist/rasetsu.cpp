/*
 * Reads, searches, writes and reshapes the exchanged characters: the exported file and the
 * numbered slot files of the dat folder. Each read goes through ReadSaveFile with a policy that
 * lets only the exported and the returned kinds load. SlotsPresent lists the folder once so the
 * hunt can skip numbers with no file, and NextRasetsuSlot walks the ring asking a caller's
 * predicate. JumpStart turns typed text into the slot after which that walk starts. Writes go
 * through WriteSaveFile with kind 1 or 2, and Reborn derives a weaker hero from a defeated
 * character.
 */
#include "persist/rasetsu.h"

#include <dirent.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "core/text.h"
#include "persist/record_ranges.h"

namespace ostrel {

KindPolicy RasetsuKinds() {
    return [](Byte kind) { return kind == kKindExported || kind == kKindRasetsuReturned; };
}

bool StandsAsRasetsu(const CharacterRecord& c) { return OutsideTheRules(c).empty(); }

RasetsuSlot ReadRasetsuSlot(const std::string& programFolder, Integer slot) {
    RasetsuSlot r;
    // Slot 0 passes here, unlike IsSlotNumber; a number below 0 or above 999 returns kind 0 with
    // the status left at its default, Missing.
    if (!IsHuntedSlot(slot)) {
        r.reason = "no slot " + std::to_string(slot);
        return r;
    }
    SaveFileRead read = ReadRasetsuFile(SlotFilePath(programFolder, slot));
    r.status = read.status;
    r.reason = std::move(read.reason);
    // Kind and file are set only on a full load, so a refused or short file leaves kind 0 and an
    // empty file.
    if (read.status != SaveRead::Loaded) return r;
    r.kind = read.file.kind;
    r.file = std::move(read.file);
    return r;
}

SaveFileRead ReadRasetsuFile(const std::string& path, std::string* bytesRead) {
    return ReadSaveFile(path, RasetsuKinds(), bytesRead);
}

bool SlotMayOffer(const std::string& programFolder, Integer slot) {
    return IsHuntedSlot(slot) && SaveFileHeadAccepted(SlotFilePath(programFolder, slot), RasetsuKinds());
}

std::bitset<kLastSlot + 1> SlotsPresent(const std::string& programFolder, bool* listed) {
    std::bitset<kLastSlot + 1> present;
    if (listed) *listed = false;
    const std::string folder = ProgramFilePath(programFolder, kSlotFolderName);
    // The names as the system lists them, without a path made for each: a
    // full folder is listed in a fraction of the time its files take to open.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        // A folder that is there but cannot be listed may still let its
        // files be opened by name: try them all.
        std::error_code kindError;
        // When the check fails, is_directory sets kindError and returns false, so a missing folder
        // marks no slot.
        if (std::filesystem::is_directory(folder, kindError)) present.set();
        return present;
    }
    for (;;) {
        // readdir returns null both at the end and on an error; clearing errno first is the only
        // way to tell the two apart.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            // A broken listing leaves `listed` false, which receive.cpp reads as "names unknown".
            if (errno != 0) present.set();  // the listing broke off: try them all
            else if (listed) *listed = true;
            break;
        }
        // SlotOfFileName gives 0 for "0.dat" because 0 is outside 1..999, so slot 0 needs its own
        // match by exact name. That match is case-sensitive, unlike the ring's ".dat".
        const Integer slot = SlotOfFileName(entry->d_name);
        if (slot != 0) present.set(static_cast<std::size_t>(slot));
        else if (entry->d_name == SlotFileName(kSlotBeforeTheRing)) present.set(kSlotBeforeTheRing);
    }
    ::closedir(dir);
    return present;
}

std::optional<Integer> NextRasetsuSlot(Integer after, const std::function<bool(Integer)>& usable) {
    // Counting up from below 0, the search passes slot 0 before the ring.
    if (after < kSlotBeforeTheRing && usable(kSlotBeforeTheRing)) return kSlotBeforeTheRing;
    const int start = IsSlotNumber(after) ? after : 0;
    for (int step = 1; step <= kLastSlot; ++step) {
        // Wraps past 999 to 1. With after = 5: step 1 gives 6, step 994 gives 999, step 995 gives
        // 1, and step 999 gives 5, which stops the loop. With after = 0 or 1000, start is 0, so n
        // runs 1..999 and never equals after.
        const int n = (start + step - 1) % kLastSlot + 1;
        if (n == after) break;
        if (usable(static_cast<Integer>(n))) return static_cast<Integer>(n);
    }
    return std::nullopt;
}

namespace {
// The text with full-width digits, signs and point made half-width.
std::string HalfWidthNumber(std::string_view typed) {
    std::string out;
    for (char32_t c : ToUtf32(typed)) {
        // Full-width digits are contiguous code points, so the offset from '０' maps each to its
        // ASCII digit. Any other character is kept as it is.
        if (c >= U'０' && c <= U'９') c = U'0' + (c - U'０');
        else if (c == U'－') c = U'-';
        else if (c == U'＋') c = U'+';
        else if (c == U'．') c = U'.';
        else if (c == U'　') c = U' ';
        out += ToUtf8(std::u32string(1, c));
    }
    return out;
}

// A decimal number with optional blanks around it, sign, fraction and
// exponent; nothing for anything else.
std::optional<double> ParseNumber(const std::string& s) {
    std::size_t i = 0;
    // Only space and tab count as blanks; a full-width space has already been turned into a space.
    auto blank = [&] { while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i; };
    auto digits = [&] {
        std::size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    blank();
    const std::size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Digits on both sides of the point are counted together, so ".5" and "5." pass, while "+",
    // "." and "" are refused.
    std::size_t count = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        count += digits();
    }
    if (count == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        // An exponent mark needs at least one digit, so "1e" and "1e+" are refused.
        if (digits() == 0) return std::nullopt;
    }
    const std::size_t end = i;
    blank();
    if (i != s.size()) return std::nullopt;
    // Read without the locale: the point is always '.'.
    const char* first = s.data() + start + (s[start] == '+' ? 1 : 0);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(first, s.data() + end, value);
    if (ptr != s.data() + end) return std::nullopt;
    // A number too large for a double, such as "1e400", gives nothing instead of an infinity.
    if (ec == std::errc::result_out_of_range) return std::nullopt;
    return value;
}
}  // namespace

std::optional<Integer> JumpStart(std::string_view typed) {
    const std::optional<double> number = ParseNumber(HalfWidthNumber(typed));
    if (!number) return std::nullopt;
    Integer v;
    try {
        // Subtracting 1 makes the search, which starts after v, land on the typed number. Typing
        // "７" gives 7, then v = 6, and the search begins at 7. Typing "0" gives -1, and
        // NextRasetsuSlot then tries slot 0 first. A GameError from CInt, a value that does not
        // fit, gives nothing.
        v = CInt(*number - 1.0);
    } catch (const GameError&) {
        return std::nullopt;
    }
    // Typing 1 gives v = 0, which becomes 999, and the ring's next slot after 999 is 1.
    return v == 0 ? kLastSlot : v;
}

std::string ExportFilePath(const std::string& programFolder) {
    const std::filesystem::path path = ProgramFilePath(programFolder, kExportFileName);
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    // If absolute fails, the relative path is normalised and returned as it is.
    return (error ? path : full).lexically_normal().string();
}

FileWrite WriteExport(const std::string& programFolder, const CharacterRecord& hero, const Progress& progress) {
    return WriteSaveFile(ProgramFilePath(programFolder, kExportFileName), SaveFile{kKindExported, hero, progress});
}

FileWrite WriteDefeatedRasetsu(const std::string& programFolder, Integer slot, const CharacterRecord& rasetsu,
                               const Progress& progress) {
    if (!IsHuntedSlot(slot)) return {false, "no slot " + std::to_string(slot)};
    return WriteSaveFile(SlotFilePath(programFolder, slot), SaveFile{kKindRasetsuReturned, rasetsu, progress});
}

namespace {
// The value goes through a double and CLng rounds it: 25 gives 2.5, and half to even makes it 2.
Long Tenth(Long v) { return CLng(static_cast<double>(v) / 10.0); }
}  // namespace

CharacterRecord Reborn(const CharacterRecord& rasetsu) {
    CharacterRecord h = rasetsu;
    h.money = Tenth(h.money);
    h.talkLine = SetLongText("「・・・」");
    h.maxHp = Tenth(h.maxHp);
    // HP and MP are refilled to the new maxima, so they never exceed them.
    h.hp = h.maxHp;
    h.maxMp = Tenth(h.maxMp);
    h.mp = h.maxMp;
    h.strength = Tenth(h.strength);
    h.stamina = Tenth(h.stamina);
    h.speed = Tenth(h.speed);
    h.resist = Tenth(h.resist);
    // The spells are not touched and stay as the Rasetsu had them.
    ClearWeapon(h.rightHand);
    ClearWeapon(h.leftHand);
    ClearArmour(h.armour);
    return h;
}

}  // namespace ostrel

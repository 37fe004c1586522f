/*
 * Receives a file another player sent: it judges the file with the reader the hunt uses and copies
 * its frame into the dat folder under a free number. Check runs ReadRasetsuFile, keeps the decoded
 * frame bytes, and RefusalOf maps the reader's status and rules fault to a ReceiveResult. Only a
 * Received file goes on. ReceiveCharacter then makes the folder, compares the frame with the head
 * of each slot file present to find a copy already there, and hands the candidate names, lowest
 * first, to WriteNewFile, which reports the one it took. ReceiveCode and ReceiveMessage turn the
 * result into a script code and the player's sentence.
 */
#include "persist/receive.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/file_reader.h"
#include "core/file_writer.h"
#include "core/records.h"
#include "persist/program_folder.h"
#include "persist/rasetsu.h"

namespace ostrel {

namespace {

// What the hunt would make of the file: nothing (and why), or the character
// and the bytes it was read from.
struct Checked {
    ReceiveResult result = ReceiveResult::NotFound;
    // The bytes the reader decoded; they are compared with the slot files and are exactly what a
    // new slot receives.
    std::string frame;
    std::string name;
    std::string reason;
};

ReceiveResult RefusalOf(const SaveFileRead& read, const std::string& path) {
    switch (read.status) {
        case SaveRead::Loaded: return ReceiveResult::Received;
        case SaveRead::Foreign: return ReceiveResult::NotAGameFile;
        case SaveRead::KindRefused:
            // A refused kind 0 is a saved game; any other refused kind is UnknownKind.
            return read.file.kind == kKindSavedGame ? ReceiveResult::SavedGame : ReceiveResult::UnknownKind;
        case SaveRead::Unreadable:
            switch (read.outsideTheRules) {
                // An unreadable file with no rules fault ended before the character did.
                case RulesFault::None: return ReceiveResult::CutShort;
                case RulesFault::Number: return ReceiveResult::Numbers;
                case RulesFault::Text: return ReceiveResult::Letters;
            }
            // Reached only for a fault value none of the cases name.
            return ReceiveResult::CutShort;
        case SaveRead::Inaccessible: return ReceiveResult::CannotRead;
        case SaveRead::Missing: {
            // The reader takes anything but a plain file as no file; the
            // player is told which of the two it is.
            struct stat st {};
            // A Missing read while stat succeeds means something other than a plain file is at the
            // path. Any stat failure, denied access included, is reported as NotFound.
            return ::stat(path.c_str(), &st) == 0 ? ReceiveResult::NotAFile : ReceiveResult::NotFound;
        }
    }
    // Only a status outside the enumerators gets here.
    return ReceiveResult::CannotRead;
}

Checked Check(const std::string& path) {
    Checked c;
    const SaveFileRead read = ReadRasetsuFile(path, &c.frame);
    c.result = RefusalOf(read, path);
    c.reason = read.reason;
    if (c.result == ReceiveResult::Received) c.name = TrimText(read.file.character.name);
    return c;
}

// Makes the dat folder when it is missing; false when there is none after.
bool MakeSlotFolder(const std::string& folder, std::string& error) {
    // EEXIST is tolerated because an existing folder is normal. An existing plain file named dat
    // also gives EEXIST, which is why the stat check follows.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        error = "cannot make " + folder + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = folder + " is not a folder";
        return false;
    }
    return true;
}

}  // namespace

Received ReceiveCharacter(const std::string& programFolder, const std::string& path) {
    Received r;
    Checked checked = Check(path);
    r.result = checked.result;
    r.name = std::move(checked.name);
    r.reason = std::move(checked.reason);
    // A refused file returns before the folder is made, so dat/ stays as it was.
    if (r.result != ReceiveResult::Received) return r;

    const std::string slotFolder = ProgramFilePath(programFolder, kSlotFolderName);
    if (!MakeSlotFolder(slotFolder, r.reason)) {
        r.result = ReceiveResult::CannotWrite;
        return r;
    }
    bool listed = false;
    // Listed after the folder is made. When the listing fails, every bit is set and `listed` stays
    // false.
    const auto present = SlotsPresent(programFolder, &listed);
    // The same character already there: every slot the hunt reads, slot 0
    // included, whatever its kind.
    for (Integer n = kSlotBeforeTheRing; n <= kLastSlot; ++n) {
        // A slot whose head cannot be read is skipped rather than failing the receive. A longer
        // file whose first kSaveFileBytes equal the frame still counts as the same character.
        if (!present.test(static_cast<std::size_t>(n))) continue;
        const PlainFileHead there = ReadPlainFileHead(SlotFilePath(programFolder, n), kSaveFileBytes);
        if (there.status == PlainRead::Read && there.bytes == checked.frame) {
            r.result = ReceiveResult::AlreadyThere;
            r.slot = n;
            return r;
        }
    }
    // Free numbers, lowest first: no name of the listing is the number's in
    // any letter case (a folder that cannot be listed leaves that to the
    // step that names the file, which takes no name that is there).
    std::vector<std::string> names;
    std::vector<Integer> numbers;
    for (Integer n = kFirstSlot; n <= kLastSlot; ++n) {
        // Numbers are dropped only when the listing was whole. SlotOfFileName takes ".DAT" in any
        // case, so "95.DAT" removes 95 here. Without a listing, all 999 names go to the writer.
        if (listed && present.test(static_cast<std::size_t>(n))) continue;
        names.push_back(SlotFileName(n));
        numbers.push_back(n);
    }
    // `names` and `numbers` run in step, so taken indexes both. With 1 and 2 listed, names starts
    // at "3.dat", and taken 0 gives slot 3.
    const NewFileWrite written = WriteNewFile(slotFolder, checked.frame, names);
    if (written) {
        r.slot = numbers[written.taken];
        return r;
    }
    // With every name taken the fixed reason is used; otherwise the writer's own error text.
    r.result = written.allTaken ? ReceiveResult::Full : ReceiveResult::CannotWrite;
    r.reason = written.allTaken ? "every number from 1 to 999 is taken" : written.error;
    return r;
}

std::string_view ReceiveCode(ReceiveResult result) {
    switch (result) {
        case ReceiveResult::Received: return "received";
        case ReceiveResult::AlreadyThere: return "already-there";
        case ReceiveResult::NotFound: return "not-found";
        case ReceiveResult::NotAFile: return "not-a-file";
        case ReceiveResult::CannotRead: return "cannot-read";
        case ReceiveResult::NotAGameFile: return "not-a-game-file";
        case ReceiveResult::CutShort: return "cut-short";
        case ReceiveResult::SavedGame: return "saved-game";
        case ReceiveResult::UnknownKind: return "unknown-kind";
        case ReceiveResult::Numbers: return "numbers";
        case ReceiveResult::Letters: return "letters";
        case ReceiveResult::Full: return "full";
        case ReceiveResult::CannotWrite: return "cannot-write";
    }
    // Only a result outside the enumerators gives the empty code.
    return "";
}

std::string ReceiveMessage(const Received& received) {
    // Slot is 0 for any refusal; only the Received and AlreadyThere sentences use the number.
    const std::string number = std::to_string(received.slot);
    switch (received.result) {
        case ReceiveResult::Received: return "『" + received.name + "』を " + number + " 番に迎えました。";
        case ReceiveResult::AlreadyThere: return "『" + received.name + "』はもう " + number + " 番にいます。";
        case ReceiveResult::NotFound: return "ファイルが見つかりません。";
        case ReceiveResult::NotAFile: return "フォルダや装置などで、ふつうのファイルではありません。";
        case ReceiveResult::CannotRead: return "ファイルを読めませんでした。読む権限があるか確かめて下さい。";
        case ReceiveResult::NotAGameFile:
            return "オストレルのファイルではありません。洗礼屋で書き出した rak.dat を選んで下さい。";
        case ReceiveResult::CutShort: return "ファイルが途中で切れています。もう一度送ってもらって下さい。";
        case ReceiveResult::SavedGame:
            return "これはセーブデータです。受け取れるのは、洗礼屋で書き出した rak.dat です。";
        case ReceiveResult::UnknownKind: return "オストレルのファイルですが、羅刹のデータではありません。";
        case ReceiveResult::Numbers: return "能力やお金などの数値が、このゲームで扱える範囲を超えています。";
        case ReceiveResult::Letters: return "名前や台詞に、このゲームで使えない文字が入っています。";
        case ReceiveResult::Full:
            return "dat の 1～999 番がすべて使われています。いらない羅刹のファイルを dat から移して下さい。";
        case ReceiveResult::CannotWrite: return "dat フォルダに書き込めませんでした。";
    }
    return "";
}

}  // namespace ostrel

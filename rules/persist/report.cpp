/*
 * Builds the report and afterword files as CR LF text encoded in Shift-JIS, and writes each over
 * any earlier file of its name in the program folder. ReportText assembles fixed lines from the
 * hero's name, maxima, equipment names, money and stage. ReportFileBytes adds one more CR LF and
 * encodes, and WriteReport writes the result. The afterword path first normalises the given line
 * ends to CR LF, then takes the same encoding and write route.
 */
#include "persist/report.h"

#include "core/records.h"
#include "core/text.h"
#include "persist/program_folder.h"
#include "world/opponents.h"

namespace ostrel {

namespace {
const std::string kCRLF = "\r\n";

std::string StageLine(const Progress& p) {
    const int stage = StageNumber(p);
    // Stages 10 and 11 print as words rather than digits; every other stage number is printed as
    // it is.
    if (stage == 11) return "Stage：Another";
    if (stage == 10) return "Stage：Last";
    return "Stage：" + std::to_string(stage);
}
}  // namespace

std::string ReportText(const CharacterRecord& h, const Progress& p) {
    const std::string lines[] = {
        "●オストレルレポート",
        TrimText(h.name),
        "ＨＰ：" + std::to_string(h.maxHp),
        "ＭＰ：" + std::to_string(h.maxMp),
        "右手：" + TrimText(h.rightHand.name),
        "左手：" + TrimText(h.leftHand.name),
        "体  ：" + TrimText(h.armour.name),
        "所持金：" + std::to_string(h.money) + "＄",
        StageLine(p),
        "",
        "（ランキングは行っておりません。）",
    };
    std::string text;
    for (const std::string& line : lines) text += line + kCRLF;
    return text;
}

std::string ReportFileBytes(const CharacterRecord& hero, const Progress& p) {
    return EncodeShiftJis(ReportText(hero, p) + kCRLF);
}

FileWrite WriteReport(const std::string& folder, const CharacterRecord& hero, const Progress& p) {
    return WriteFileReplacing(ProgramFilePath(folder, kReportFileName), ReportFileBytes(hero, p));
}

std::string AfterwordFileBytes(std::string_view text) {
    std::string lines;
    for (char c : text) {
        // A CR is dropped and each LF becomes CR LF, so "a\r\nb" and "a\nb" both give "a\r\nb",
        // and a lone CR vanishes.
        if (c == '\r') continue;
        if (c == '\n') lines += kCRLF;
        else lines += c;
    }
    return EncodeShiftJis(lines + kCRLF);
}

FileWrite WriteAfterword(const std::string& folder, std::string_view text) {
    return WriteFileReplacing(ProgramFilePath(folder, kAfterwordFileName), AfterwordFileBytes(text));
}

}  // namespace ostrel

#include "pages/form/text_box.h"

#include <string>

#include "core/records.h"
#include "core/text.h"
#include "pages/form/form1.h"

namespace ostrel {

namespace {
// How the refusal names a character: itself, or for a control character,
// which would not show, what it is.
std::string Shown(char32_t cp) {
    if (cp == U'\r' || cp == U'\n') return "改行";
    if (cp == U'\t') return "タブ";
    if (IsControlChar(cp)) return "制御文字";
    return ToUtf8(std::u32string(1, cp));
}
}  // namespace

void KeepTextStorable(Form1& app, ControlId textBox, int maxChars, std::string_view what) {
    Control& t = app.form[textBox];
    // Input methods type some characters of the JIS table in forms the code
    // page takes only one way: each becomes the code page's own, one
    // character for one, so the caret stays where it was.
    std::u32string text = ToUtf32(t.caption);
    bool recast = false;
    for (char32_t& cp : text) {
        const char32_t own = CodePageForm(cp);
        recast = recast || own != cp;
        cp = own;
    }
    if (recast) t.caption = ToUtf8(text);
    // The saved files store text in the Japanese code page, and the cards
    // show it line by line: what either cannot take is refused as it is
    // typed, with a word about the first such character.
    for (char32_t cp : text) {
        if (IsStorableChar(cp)) continue;
        app.Msg("オストレル", "「" + Shown(cp) + "」は" + std::string(what) + "に使えない文字です。");
        std::u32string kept;
        for (char32_t c : text)
            if (IsStorableChar(c)) kept += c;
        t.caption = ToUtf8(kept);
        t.selStart = static_cast<int>(kept.size());
        break;
    }
    if (CharCount(t.caption) > static_cast<std::size_t>(maxChars)) {
        app.Msg("オストレル", std::to_string(maxChars) + "文字までです。");
        t.caption = LeftChars(t.caption, static_cast<std::size_t>(maxChars));
        t.selStart = maxChars;
    }
}

void KeepNameStorable(Form1& app, ControlId textBox) { KeepTextStorable(app, textBox, kMaxNameChars, "名前"); }

}  // namespace ostrel

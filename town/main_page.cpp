#include "town/main_page.h"

#include <algorithm>

#include "town/make_page.h"
#include "town/status.h"
#include "ui/form1.h"

namespace ostrel {

namespace {
const char* const kPage = "PageMain";

}  // namespace

void MainPage::Build(Form& f) {
    // The page darkens stage by stage; the place and status texts sit on
    // white cards so they stay readable on any grey.
    Control& place = f.AddAt(ControlKind::Label, "LabMain1", -1, kPage, 6, 6, 389, 30);
    place.backColor = kWhite;
    place.border = true;
    Control& portrait = f.AddAt(ControlKind::Image, "ImgS", 0, kPage, 6, 42, 100, 100);
    portrait.border = true;
    portrait.backColor = kWhite;
    // Wide enough for a name of twenty full-width characters.
    Control& status = f.AddAt(ControlKind::Label, "LabMain2", -1, kPage, 112, 42, 283, 64);
    status.backColor = kWhite;
    status.border = true;
    status.wordWrap = false;
    // The wandering monster, the cell's monster and its boss.
    for (int i = 4; i <= 6; ++i) {
        Control& img = f.AddAt(ControlKind::Image, "ImgS", i, kPage, 112 + (i - 4) * 52, 110, 48, 48);
        img.stretch = true;
        img.border = true;
        img.backColor = kWhite;
    }
    Control& test = f.AddAt(ControlKind::Button, "ComTest1", -1, kPage, 270, 122, 125, 25, "ComTest1");
    test.visible = false;

    const char* captions[] = {"ステータスを見る", "宿屋",   "セーブ屋", "強さ屋", "物屋",   "フリーファイト",
                              "ＢＯＳＳ",         "東へ",   "北へ",     "魔法",   "洗礼屋", "羅刹狩り"};
    // Three columns: services, shops and magic, fights and travel.
    const int column[] = {0, 0, 0, 0, 1, 2, 2, 2, 2, 1, 1, 1};
    const int row[] = {0, 1, 2, 3, 0, 0, 1, 2, 3, 1, 2, 3};
    for (int i = 0; i < 12; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "ComMain%02d", i + 1);
        f.AddAt(ControlKind::Button, name, -1, kPage, 6 + column[i] * 131, 164 + row[i] * 27, 127, 25, captions[i]);
    }
}

void MainPage::Register() {
    app_.On("ComMain01", Event::Click, [this](int) { ComMain01_Click(); });
    app_.On("ComTest1", Event::Click, [this](int) { ComTest1_Click(); });
}

void MainPage::ComMain01_Click() { app_.make->OpenStatusView(); }

void MainPage::ComTest1_Click() {
    CharacterRecord& h = app_.game.hero;
    // Capped before the conversion, so no amount of money can overflow.
    h.money = CLng(std::min(static_cast<double>(h.money) * 1.5, 999999999.0));
    app_.form["LabMain2"].caption = StatusBlockText(h);
}

}  // namespace ostrel

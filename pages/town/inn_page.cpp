/*
 * Runs the inn, which has an evening state and a morning state kept in morning_. OpenInn always
 * starts the evening: light grey back, the price for the hero's present progress, the stay button
 * and EXIT. A stay paid through StayAtInn switches to the morning, after which the first button
 * only leads back to the town.
 */
#include "pages/town/inn_page.h"

#include "core/text.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"
#include "town/prices.h"
#include "town/services.h"
#include "town/status.h"

namespace ostrel {

namespace {
constexpr Long kEveningColour = RGB(224, 224, 224);
constexpr Long kMorningColour = RGB(255, 255, 255);
}  // namespace

void InnPage::Declare() {
    Control& page = AddPage();
    page.backColor = kEveningColour;
    page.accessibleName = "宿屋";
    // Layout in pixels of the 401 x 273 page: the sign beside the hero's
    // status, the innkeeper's words below, the two buttons at the foot.
    Control& board = Add(ControlKind::Shape, "ShapeINN1", 6, 6, 100, 64);
    board.backColor = kWhite;
    board.borderColor = kBlack;
    board.accessibleName = "看板";
    Control& sign = Add(ControlKind::Label, "LabINN3", 6, 26, 100, 26, "宿屋");
    sign.font.size = 16;
    sign.font.bold = true;
    sign.align = Align::Center;
    Control& status = Add(LabINN2, ControlKind::Label, "LabINN2", 112, 6, 283, 64);
    status.backColor = kWhite;
    status.border = true;
    status.wordWrap = false;
    status.description = "主人公";

    Control& words = Add(LabINN1, ControlKind::Label, "LabINN1", 6, 90, 389, 70);
    words.font.size = 10.5;
    words.description = "宿の人";

    Add(ComINN1, ControlKind::Button, "ComINN1", 6, 240, 110, 26, "泊まる");
    Add(ComINN2, ControlKind::Button, "ComINN2", 285, 240, 110, 26, "EXIT");
    SetCancelButton(ComINN2);  // Escape leaves

    On(ComINN1, Event::Click, &InnPage::ComINN1_Click);
    On(ComINN2, Event::Click, &InnPage::ComINN2_Click);
}

void OpenInn(Form1& app) { app.Get<InnPage>().OpenInn(); }

void InnPage::OpenInn() {
    const Game& g = app_.game;
    // Reset on every opening, since an earlier stay left the morning colour, caption and hidden
    // EXIT behind.
    panel().backColor = kEveningColour;
    (*this)[LabINN1].caption = "ここは休息を売る店です。" + kCRs + "疲れは消え、傷は癒え、心は健やかになるでしょう。" +
                               kCRs + "一泊" + std::to_string(InnPrice(g.heroProgress)) + "＄です。お泊りになりますか？";
    (*this)[LabINN2].caption = StatusBlockText(g.hero);
    (*this)[ComINN1].caption = "泊まる";
    morning_ = false;
    Show(ComINN2);
    app_.ShowOnly(name());
}

void InnPage::ComINN1_Click() {
    if (morning_) {
        ShowTown(app_);
        return;
    }
    Game& g = app_.game;
    // When StayAtInn refuses, only the words change and the page stays in the evening state.
    if (!StayAtInn(g.hero, InnPrice(g.heroProgress))) {
        (*this)[LabINN1].caption = "お金の無い人に休息はありませんよ。";
        return;
    }
    panel().backColor = kMorningColour;
    (*this)[LabINN1].caption = "おはようございます。";
    (*this)[LabINN2].caption = StatusBlockText(g.hero);
    (*this)[ComINN1].caption = "チェックアウト";
    morning_ = true;
    // EXIT is hidden so the checkout button is the only way out after a paid night.
    Hide(ComINN2);
}

void InnPage::ComINN2_Click() { ShowTown(app_); }

}  // namespace ostrel

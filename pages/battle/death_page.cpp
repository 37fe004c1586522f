/*
 * Builds the memorial page as one centred white-on-black label and opens it: ShowMemorial finds
 * the app's DeathPage, and Open writes DeathText for the hero's name into that label before
 * showing the page alone.
 */
#include "pages/battle/death_page.h"

#include "battle/duel.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"

namespace ostrel {

void DeathPage::Declare() {
    // The memorial, white on black.
    Control& page = AddPage();
    page.backColor = kBlack;
    page.accessibleName = "死亡";
    Control& death = Add(ControlKind::Label, "LabDeath", 20, 42, 361, 200);
    death.font = Font{"ＭＳ Ｐ明朝", 11, false, false};
    death.foreColor = kWhite;
    death.align = Align::Center;
    death.description = "死亡";
}

void ShowMemorial(Form1& app, const std::string& heroName) { app.Get<DeathPage>().Open(heroName); }

void DeathPage::Open(const std::string& heroName) {
    (*this)["LabDeath"].caption = DeathText(heroName);
    app_.ShowOnly(name());
}

}  // namespace ostrel

#include "pages/persist/loading_page.h"

#include "pages/form/form1.h"

namespace ostrel {

void LoadingPage::Declare() {
    AddPage().accessibleName = "ロード中";
    Control& load = Add(ControlKind::Label, "LabLoad", 0, 120, kPageWidth / kTwipsPerPixel, 24, "ロード中です。");
    load.align = Align::Center;
    load.font.size = 12;
}

LoadingShown::LoadingShown(Form1& app) : app_(app) { app_.Show("PageLoad"); }
// A destructor must not throw: the page is looked up without the checks
// of Hide.
LoadingShown::~LoadingShown() {
    if (Control* page = app_.form.Find("PageLoad")) page->visible = false;
}

}  // namespace ostrel

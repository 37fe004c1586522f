// The list of the window's pages and its home pages. A new screen is one
// file pair and one line here.
#include "pages/battle/battle_page.h"
#include "pages/battle/death_page.h"
#include "pages/battle/magic_page.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"
#include "pages/persist/loading_page.h"
#include "pages/persist/rak_page.h"
#include "pages/persist/save_page.h"
#include "pages/story/story_page.h"
#include "pages/story/talk_page.h"
#include "pages/title/title_page.h"
#include "pages/town/inn_page.h"
#include "pages/town/main_page.h"
#include "pages/town/make_page.h"
#include "pages/town/name_page.h"
#include "pages/town/training_page.h"
#include "pages/world/shop_page.h"

namespace ostrel {

PageList TheGamePages(Form1& app) {
    // The two ways home, the town first and the title second, are set on the window beside the
    // list, so the page set and its homes change together.
    app.SetHomePages({ShowTown, ShowTitle});
    PageList pages;
    // Each page is built here with a reference to `app` and owned through the returned list; none
    // is declared yet, so `app` must outlive every page.
    pages.push_back(std::make_unique<TitlePage>(app));
    pages.push_back(std::make_unique<MakePage>(app));
    pages.push_back(std::make_unique<MainPage>(app));
    pages.push_back(std::make_unique<InnPage>(app));
    pages.push_back(std::make_unique<SavePage>(app));
    pages.push_back(std::make_unique<TrainingPage>(app));
    pages.push_back(std::make_unique<ShopPage>(app));
    pages.push_back(std::make_unique<MagicPage>(app));
    pages.push_back(std::make_unique<BattlePage>(app));
    pages.push_back(std::make_unique<DeathPage>(app));
    pages.push_back(std::make_unique<LoadingPage>(app));
    pages.push_back(std::make_unique<StoryPage>(app));
    pages.push_back(std::make_unique<TalkPage>(app));
    pages.push_back(std::make_unique<RakPage>(app));
    pages.push_back(std::make_unique<NamePage>(app));
    // A new page needs its header included above and one push_back here; pages not listed are
    // never built, so its navigation functions would have no page to find.
    return pages;
}

}  // namespace ostrel

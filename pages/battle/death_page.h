// The death page (PageDeath): the memorial of a fallen hero. It has no
// button: the game goes on only through the menu.
#pragma once

#include <string>

#include "pages/form/page.h"

namespace ostrel {

class DeathPage : public Page {
public:
    explicit DeathPage(Form1& app) : Page(app, "PageDeath") {}
    void Declare() override;
    // Shows the memorial of the hero of this name.
    void Open(const std::string& heroName);
    // The memorial is the end of this hero's game: no button, by design.
    bool IsDesignedEnd() const override { return true; }
};

}  // namespace ostrel

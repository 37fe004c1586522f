// The loading page (PageLoad): "ロード中です。", shown while a saved game is
// loaded or a portrait is drawn.
#pragma once

#include "pages/form/page.h"

namespace ostrel {

class LoadingPage : public Page {
public:
    explicit LoadingPage(Form1& app) : Page(app, "PageLoad") {}
    void Declare() override;
};

// Shows the loading page for as long as it lives, and hides it again also
// when the work under it fails half-way, so the player is never left on
// "ロード中です。".
class LoadingShown {
public:
    explicit LoadingShown(Form1& app);
    ~LoadingShown();
    LoadingShown(const LoadingShown&) = delete;
    LoadingShown& operator=(const LoadingShown&) = delete;

private:
    Form1& app_;
};

}  // namespace ostrel

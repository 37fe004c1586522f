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

}  // namespace ostrel

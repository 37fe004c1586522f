// The title page: start-up normalisation of every page, the two tickers and
// the shaking title, "Start" and "Continue", and the window's menu.
#pragma once

#include <string>
#include <string_view>

#include "core/numbers.h"
#include "pages/form/page.h"

namespace ostrel {

class TitlePage : public Page {
public:
    explicit TitlePage(Form1& app) : Page(app, "PageTitle") {}
    void Declare() override;

    // Hide a page and put it at the window's origin at full size.
    void PreparePage(std::string_view page);
    void ResetToTitle();
    void ShowTitle();
    // The title hidden and its tickers stopped.
    void Leave();

    void ComTitle1_Click();
    void ComTitle2_Click();
    void LabTitle1_Click();
    void TimTitle_Timer();
    void mnuStart_Click();
    void mnuLoad_Click();
    void mnuExit_Click();
    void mnuVersion_Click();

    std::string VersionText() const;

    Integer shakeCount = 0;
    Byte shakeHorizontal = 0;

    static constexpr int kTitleLeft = 4680;
    static constexpr int kTitleTop = 2520;
};

}  // namespace ostrel

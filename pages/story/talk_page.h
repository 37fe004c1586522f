// The talk page (PageTalk): the hero's talk line, the words a Rasetsu says
// to whoever stands against it. Opened by the baptism scene; its "OK"
// stores the line, exports the hero as rak.dat and goes back to the story.
#pragma once

#include "pages/form/page.h"

namespace ostrel {

class TalkPage : public Page {
public:
    explicit TalkPage(Form1& app) : Page(app, "PageTalk") {}
    void Declare() override;

    // Opens the page over the story with the hero's present line.
    void AskTalkLine();
    // The preview: the hero's name over the line being written.
    void トークコピー();

    void TxtTalk_Change();
    void ComTalk_Click();

private:
    ControlId LabTalk1, TxtTalk, LabTalk2, ComTalk;
};

}  // namespace ostrel

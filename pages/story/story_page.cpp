#include "pages/story/story_page.h"

#include "pages/form/form1.h"
#include "pages/town/main_page.h"

namespace ostrel {

void StoryPage::Declare() {
    Control& page = AddPage();
    page.backColor = kWhite;
    page.defaultButton = "ComStory1";  // Enter and Space read on
    Add(ControlKind::Image, "ImgStory", 120, 12, 160, 160).stretch = true;
    Add(ControlKind::Label, "LabStory", 24, 180, 353, 62).font.size = 10;
    Add(ControlKind::Button, "ComStory1", 340, 244, 52, 24, "▼");
    On("ComStory1", Event::Click, &StoryPage::ComStory1_Click);
}

void StoryPage::Start(Long step) {
    // A scene opens on an empty page; the next click returns to the town.
    storyStep = step;
    (*this)["ImgStory"].picture = {};
    (*this)["LabStory"].caption = "";
    Show("ComStory1");
    app_.ShowOnly(name());
}

void StoryPage::ComStory1_Click() {
    storyStep = 0;
    ShowTown(app_);
}

void StartStory(Form1& app, Long step) { app.Get<StoryPage>().Start(step); }

}  // namespace ostrel

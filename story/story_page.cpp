#include "story/story_page.h"

#include "town/status.h"
#include "ui/form1.h"

namespace ostrel {

void StoryPage::Build(Form& f) {
    f["PageStory"].backColor = kWhite;
    Control& img = f.Add(ControlKind::Image, "ImgStory", -1, "PageStory");
    img.left = 120 * kTwipsPerPixel;
    img.top = 12 * kTwipsPerPixel;
    img.width = 160 * kTwipsPerPixel;
    img.height = 160 * kTwipsPerPixel;
    img.stretch = true;
    Control& text = f.Add(ControlKind::Label, "LabStory", -1, "PageStory");
    text.left = 24 * kTwipsPerPixel;
    text.top = 180 * kTwipsPerPixel;
    text.width = 353 * kTwipsPerPixel;
    text.height = 62 * kTwipsPerPixel;
    text.font.size = 10;
    Control& next = f.Add(ControlKind::Button, "ComStory1", -1, "PageStory");
    next.caption = "▼";
    next.left = 340 * kTwipsPerPixel;
    next.top = 244 * kTwipsPerPixel;
    next.width = 52 * kTwipsPerPixel;
    next.height = 24 * kTwipsPerPixel;
}

void StoryPage::Register() {
    app_.On("ComStory1", Event::Click, [this](int) { ComStory1_Click(); });
}

void StoryPage::Start(Long step) {
    // The scenes' texts and pictures are not part of this version: a scene
    // opens on an empty page and the next click returns to the town.
    storyStep = step;
    app_.form["ImgStory"].picture = {};
    app_.form["LabStory"].caption = "";
    app_.Show("ComStory1");
    for (const auto& page : app_.form.VisiblePages()) app_.Hide(page);
    app_.Show("PageStory");
}

void StoryPage::ComStory1_Click() { ReturnToTown(); }

void StoryPage::ReturnToTown() {
    storyStep = 0;
    app_.form["LabMain2"].caption = StatusBlockText(app_.game.hero);
    app_.Show("PageMain");
    app_.Hide("PageStory");
}

void StartStory(Form1& app, Long step) { app.story->Start(step); }

}  // namespace ostrel

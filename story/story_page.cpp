#include "story/story_page.h"

#include "ui/form1.h"
#include "world/stage_page.h"

namespace ostrel {

void StoryPage::Build(Form& f) {
    f["PageStory"].backColor = kWhite;
    f.AddAt(ControlKind::Image, "ImgStory", -1, "PageStory", 120, 12, 160, 160).stretch = true;
    f.AddAt(ControlKind::Label, "LabStory", -1, "PageStory", 24, 180, 353, 62).font.size = 10;
    f.AddAt(ControlKind::Button, "ComStory1", -1, "PageStory", 340, 244, 52, 24, "▼");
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
    app_.stage->ステージ画面を設定せよ();
    app_.Show("PageMain");
    app_.Hide("PageStory");
}

void StartStory(Form1& app, Long step) { app.story->Start(step); }

}  // namespace ostrel

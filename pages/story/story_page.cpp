/*
 * Runs the story page, where each click on "▼" advances a scene by one step. StartStory sets the
 * position, shows the page alone and runs the first step. StoryStep asks RunStoryStep for the
 * step's effect and applies its parts in a fixed order: reset, picture, text, choice, hidden
 * buttons, stage update, talk prompt, afterword, then the town. A yes/no choice stores two target
 * steps in choiceTargets, and the chosen button restarts the scene at its target. currentStep
 * carries the position between clicks and between scenes; atEnding marks that an ending hid every
 * button.
 */
#include "pages/story/story_page.h"

#include "pages/form/form1.h"
#include "pages/form/navigation.h"
#include "pages/form/portrait.h"
#include "pages/persist/afterword.h"
#include "story/script.h"
#include "story/story_text.h"
#include "world/stage.h"

namespace ostrel {

void StoryPage::Declare() {
    Control& page = AddPage();
    page.backColor = kWhite;
    page.defaultButton = "ComStory1";  // Enter and Space read on
    page.accessibleName = "ストーリー";
    Control& picture = Add(ControlKind::Image, "ImgStory", 120, 8, 160, 160);
    picture.stretch = true;
    picture.description = "絵";
    Control& text = Add(ControlKind::Label, "LabStory", 16, 174, 369, 70);
    text.font.size = 10;
    text.description = "ストーリー";
    Add(ControlKind::Button, "ComStory1", 333, 246, 60, 24, "▼");
    // Elements 0 and 1 of the ComStory2 array, both hidden until OfferChoice shows them in place
    // of ComStory1.
    Add(ControlKind::Button, "ComStory2", 0, 209, 246, 60, 24, "yes").visible = false;
    Add(ControlKind::Button, "ComStory2", 1, 273, 246, 60, 24, "no").visible = false;
    On("ComStory1", Event::Click, &StoryPage::ComStory1_Click);
    On("ComStory2", Event::Click, &StoryPage::ComStory2_Click);
}

void StoryPage::StartStory(Long step) {
    currentStep = step;
    // Cleared so that a scene started after an ending no longer reports a designed end.
    atEnding = false;
    app_.ShowOnly(name());
    StoryStep();
}

void StartStory(Form1& app, Long step) { app.Get<StoryPage>().StartStory(step); }

void ShowStory(Form1& app) { app.ShowOnly(app.Get<StoryPage>().name()); }

void StoryPage::ComStory1_Click() { StoryStep(); }

void StoryPage::ComStory2_Click(int index) {
    // Only the two declared elements exist; any other index raises kErrSubscript before any button
    // changes.
    if (index != 0 && index != 1) throw GameError(kErrSubscript);
    Show("ComStory1");
    Hide("ComStory2(0)");
    Hide("ComStory2(1)");
    StartStory(choiceTargets[index]);
}

void StoryPage::ResetStoryPage() {
    (*this)["ImgStory"].picture = {};
    (*this)["ImgStory"].accessibleName.clear();
    (*this)["LabStory"].caption.clear();
    Show("ComStory1");
    Hide("ComStory2(0)");
    Hide("ComStory2(1)");
}

void StoryPage::OfferChoice(Long a, Long b) {
    choiceTargets[0] = a;
    choiceTargets[1] = b;
    Hide("ComStory1");
    Show("ComStory2(0)");
    Show("ComStory2(1)");
}

void StoryPage::ShowStoryPicture(const std::string& file) {
    // A missing or unreadable picture leaves the picture empty; the scene
    // goes on.
    auto picture = file.empty() ? std::nullopt : app_.LoadProgramPicture("cg\\" + file + ".bmp", DrawnSize((*this)["ImgStory"]));
    (*this)["ImgStory"].picture = picture ? std::move(*picture) : Picture{};
    (*this)["ImgStory"].accessibleName = picture ? "絵（" + file + "）" : "";
}

void StoryPage::HideStoryButtons() {
    atEnding = true;
    Hide("ComStory1");
    Hide("ComStory2(0)");
    Hide("ComStory2(1)");
}

void StoryPage::StoryStep() {
    const Long step = currentStep;
    // A step whose rule fails ends the scene: the next click goes home
    // (step 0) instead of running the same step again.
    currentStep = 0;
    StoryEffect e = RunStoryStep(app_.game, step);
    nextStep = e.nextStep;
    // The position moves on first, so a step that fails half-way is not run
    // again by the next click.
    currentStep = nextStep;

    // The reset runs first, so the picture and text that this same step sets are not wiped by it.
    if (e.reset) ResetStoryPage();
    switch (e.picture) {
        case StoryPicture::Keep: break;
        case StoryPicture::Clear:
            (*this)["ImgStory"].picture = {};
            (*this)["ImgStory"].accessibleName.clear();
            break;
        case StoryPicture::File: ShowStoryPicture(e.pictureFile); break;
        case StoryPicture::Door:
            (*this)["ImgStory"].picture = app_.DoorPicture();
            (*this)["ImgStory"].accessibleName = "扉";
            break;
        case StoryPicture::Hero:
            (*this)["ImgStory"].picture = HeroPortrait(app_);
            (*this)["ImgStory"].accessibleName = kHeroPortrait;
            break;
    }
    if (e.setsText) (*this)["LabStory"].caption = StoryText(e.textKey).value_or("");
    // If one effect both offers a choice and hides the buttons, the hiding runs later and wins.
    if (e.choice) OfferChoice(e.choiceTargets[0], e.choiceTargets[1]);
    if (e.hideButtons) HideStoryButtons();
    if (e.moved) ステージ変数を設定せよ(app_.game.heroProgress);
    if (e.askTalkLine) AskTalkLine(app_);
    if (e.writeAfterword) WriteAfterword(app_, AfterwordText());
    // ShowTown redraws the stage screen itself, so the separate redraw runs only when the town
    // stays beneath the story.
    if (e.toTown) ShowTown(app_);
    else if (e.moved) RedrawTown(app_);
}

}  // namespace ostrel

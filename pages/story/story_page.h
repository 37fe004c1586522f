// The story page (PageStory): scenes shown one step per click, with a
// picture, one to four lines of text and either "▼" or a yes/no choice.
#pragma once

#include "core/numbers.h"
#include "pages/form/page.h"

namespace ostrel {

class StoryPage : public Page {
public:
    explicit StoryPage(Form1& app) : Page(app, "PageStory") {}
    void Declare() override;

    // Starts the scene at `step` and shows the story page alone.
    void StartStory(Long step);
    // Runs the current step and moves on to the next.
    void StoryStep();

    void ComStory1_Click();
    void ComStory2_Click(int index);

    // The page operations the scripts use.
    void ResetStoryPage();
    void OfferChoice(Long a, Long b);
    void ShowStoryPicture(const std::string& name);
    void HideStoryButtons();

    // After an ending has hidden every button: the game is over and goes
    // on only through the menu.
    bool IsDesignedEnd() const override { return atEnding; }
    bool atEnding = false;

    // The story's position, kept between clicks and between scenes.
    Long currentStep = 0;
    Long nextStep = 0;
    Long choiceTargets[2] = {0, 0};
};

}  // namespace ostrel

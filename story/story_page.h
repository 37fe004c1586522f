// The story page (PageStory): scenes shown one step per click.
#pragma once

#include "core/numbers.h"

namespace ostrel {

class Form;
class Form1;

class StoryPage {
public:
    explicit StoryPage(Form1& app) : app_(app) {}
    void Build(Form& form);
    void Register();

    void Start(Long step);
    void ComStory1_Click();

    // The step the scene is at (its number), 0 when none runs.
    Long storyStep = 0;

private:
    void ReturnToTown();
    Form1& app_;
};

// Starts story number `step` on the story page and leaves the page the
// player is on.
void StartStory(Form1& app, Long step);

}  // namespace ostrel

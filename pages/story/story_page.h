// The story page (PageStory): scenes shown one step per click.
#pragma once

#include "core/numbers.h"
#include "pages/form/page.h"

namespace ostrel {

class StoryPage : public Page {
public:
    explicit StoryPage(Form1& app) : Page(app, "PageStory") {}
    void Declare() override;

    // Starts scene `step` and shows the story page alone.
    void Start(Long step);
    void ComStory1_Click();

    // The step the scene is at (its number), 0 when none runs.
    Long storyStep = 0;
};

// StoryPage::Start of the window's story page.
void StartStory(Form1& app, Long step);

}  // namespace ostrel

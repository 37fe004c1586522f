#include "pages/story/talk_page.h"

#include "core/records.h"
#include "core/text.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"
#include "pages/form/text_box.h"
#include "pages/persist/rak_page.h"

namespace ostrel {

void TalkPage::Declare() {
    Control& page = AddPage();
    page.backColor = kWhite;
    page.accessibleName = "台詞";
    // Layout in pixels of the 401 x 273 page: the question, the line being
    // written, and below it the line as challengers will read it.
    Control& prompt = Add(LabTalk1, ControlKind::Label, "LabTalk1", 24, 24, 353, 24);
    prompt.font = Font{"ＭＳ Ｐ明朝", 12, false, false};
    prompt.description = "質問";
    Control& line = Add(TxtTalk, ControlKind::TextBox, "TxtTalk", 24, 60, 353, 24);
    line.backColor = kWhite;
    line.font.size = 10;
    line.accessibleName = "台詞";
    // Two lines of a battle's opponent card: the name, then the words.
    Control& preview = Add(LabTalk2, ControlKind::Label, "LabTalk2", 24, 104, 353, 100);
    preview.backColor = kWhite;
    preview.border = true;
    preview.font.size = 10;
    preview.description = "見え方";
    Add(ComTalk, ControlKind::Button, "ComTalk", 297, 240, 80, 26, "OK");

    On(TxtTalk, Event::Change, &TalkPage::TxtTalk_Change);
    On(ComTalk, Event::Click, &TalkPage::ComTalk_Click);
}

void TalkPage::AskTalkLine() {
    (*this)[LabTalk1].caption = "立ち向かう者に何を言う？";
    app_.SetText(TxtTalk, TrimLongText(app_.game.hero.talkLine));
    トークコピー();
    app_.ShowOnly(name());
    Focus(TxtTalk);
}

void TalkPage::トークコピー() {
    (*this)[LabTalk2].caption = TrimText(app_.game.hero.name) + kCRs + (*this)[TxtTalk].caption;
}

void TalkPage::TxtTalk_Change() {
    // Also the code page's rule: a character rak.dat cannot hold is refused.
    KeepTextStorable(app_, TxtTalk, kMaxTalkChars, "セリフ");
    トークコピー();
}

void TalkPage::ComTalk_Click() {
    app_.game.hero.talkLine = SetLongText((*this)[TxtTalk].caption);
    ExportCharacter(app_);
    ShowStory(app_);
}

void AskTalkLine(Form1& app) { app.Get<TalkPage>().AskTalkLine(); }

}  // namespace ostrel

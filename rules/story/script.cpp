/*
 * Maps a numbered story step to its effect. RunStoryStep starts every effect with the next step as
 * s + 1, picks a scene by the range s falls in, and lets that scene set text, picture, choices,
 * jumps and changes to the hero. A step in no range, or one a scene skips, returns that bare
 * effect with no text. A nextStep of 0 leads the following call to the way home, and 10 also
 * writes the afterword.
 */
#include "story/script.h"

#include "core/records.h"

namespace ostrel {

namespace {

// Steps of each dialogue, k = 1..30.
constexpr int kDialogueLengths[30] = {9, 12, 4, 4, 4, 10, 3, 2, 6, 3, 4, 5, 4, 4, 9,
                                      6, 1, 2, 7, 6, 3, 3, 2, 2, 6, 11, 6, 4, 3, 12};

bool In(Long s, Long first, Long last) { return s >= first && s <= last; }

void Text(StoryEffect& e, Long step) {
    e.setsText = true;
    e.textKey = std::to_string(step);
}

void Picture(StoryEffect& e, StoryPicture p, std::string file = {}) {
    e.picture = p;
    e.pictureFile = std::move(file);
}

void Choice(StoryEffect& e, Long yes, Long no) {
    e.choice = true;
    e.choiceTargets[0] = yes;
    e.choiceTargets[1] = no;
}

// The door that lets one name through.
void Door(Game& game, Long s, StoryEffect& e) {
    if (s == 119) return;  // no such step: 117 leads to 118 or 120
    Text(e, s);
    switch (s) {
        case kDoorScene:
            e.reset = true;
            Picture(e, StoryPicture::Door);
            break;
        case 115: Choice(e, 117, 116); break;
        case 116:
        case 118: e.nextStep = 0; break;
        case 117:
            // Only a trimmed name equal to kDoorName jumps from 117 to 120; any other name goes on
            // to 118, which ends the scene.
            if (TrimText(game.hero.name) == kDoorName) e.nextStep = 120;
            break;
        case 122: Picture(e, StoryPicture::Clear); break;
        case 123:
            e.nextStep = 0;
            // The door puts the hero at east 6, north 6 and flags the move, then the scene ends.
            game.heroProgress.east = 6;
            game.heroProgress.north = 6;
            e.moved = true;
            break;
        default: break;
    }
}

// The baptist who makes the hero a Rasetsu.
void Baptism(Game& game, Long s, StoryEffect& e) {
    // Steps 220..229 return the bare effect: no text, next step s + 1.
    if (In(s, 220, 229)) return;
    Text(e, s);
    switch (s) {
        case kBaptismScene:
            e.reset = true;
            Picture(e, StoryPicture::File, "洗礼屋");
            break;
        case 218: Choice(e, 230, 219); break;
        case 219: e.nextStep = 0; break;
        case 230:
            // The money is looked at here and taken at the next step.
            if (game.hero.money < kBaptismFee) {
                // With too little money the variant text is shown and the scene ends, so step 231,
                // which takes the fee, is never reached.
                e.textKey = "230 poor";
                e.nextStep = 0;
            }
            break;
        case 231: game.hero.money = Sub(game.hero.money, kBaptismFee); break;
        case 232: Picture(e, StoryPicture::Clear); break;
        case 237:
            // The hero's own face; the text stays as it was (empty).
            e.setsText = false;
            Picture(e, StoryPicture::Hero);
            break;
        case 242: e.askTalkLine = true; break;
        case 244: Picture(e, StoryPicture::File, "洗礼屋"); break;
        case 247: e.nextStep = 0; break;
        default: break;
    }
}

// The ending in the graveyard (the last boss beaten in the east).
void Graveyard(Long s, StoryEffect& e) {
    // Step 1073 jumps to 10, so 1074..1079 are reached only when called directly, and they show
    // nothing.
    if (In(s, 1074, 1079)) return;
    Text(e, s);
    switch (s) {
        case 1001:
            e.reset = true;
            Picture(e, StoryPicture::File, "ボヘミアファントム");
            break;
        case 1002:
        case 1040: Picture(e, StoryPicture::Clear); break;
        case 1039: Picture(e, StoryPicture::File, "ボヘミアファントム"); break;
        case 1065: Choice(e, 1066, 1068); break;
        case 1067:
        case 1070: e.nextStep = 1080; break;
        case 1068: Choice(e, 1069, 1071); break;
        case 1073: e.nextStep = 10; break;
        case 1080: e.hideButtons = true; break;
        default: break;
    }
}

// The ending with the phantom (the last boss beaten in the north).
void Phantom(Long s, StoryEffect& e) {
    Text(e, s);
    switch (s) {
        case 2001:
            e.reset = true;
            Picture(e, StoryPicture::File, "ガーナファントム");
            break;
        case 2009: Choice(e, 2010, 2011); break;
        case 2010:
        case 2011: e.nextStep = 2012; break;
        case 2014:
        case 2039:
        case 2060: Picture(e, StoryPicture::Clear); break;
        case 2022: Picture(e, StoryPicture::File, "影"); break;
        case 2037: Choice(e, 2038, 2043); break;
        case 2042: e.hideButtons = true; break;
        case 2061: e.nextStep = 10; break;
        default: break;
    }
}

void Dialogue(Long s, StoryEffect& e) {
    // Step 10305 gives k = 3 and i = 5; dialogue 3 has 4 steps, so nothing is shown. Step 10304 is
    // its last and sets nextStep to 0.
    const Long k = (s - 10000) / 100;
    const Long i = (s - 10000) % 100;
    if (k < 1 || k > 30 || i < 1 || i > kDialogueLengths[k - 1]) return;
    if (i == 1) e.reset = true;
    Text(e, s);
    if (i == kDialogueLengths[k - 1]) e.nextStep = 0;
}

}  // namespace

// Dialogue 1 starts at 10101; dialogue 30's twelve steps end at 13012, the top of the range
// RunStoryStep hands to Dialogue.
Long DialogueFirstStep(int k) { return 10000 + 100 * k + 1; }

int DialogueLength(int k) { return k >= 1 && k <= 30 ? kDialogueLengths[k - 1] : 0; }

StoryEffect RunStoryStep(Game& game, Long s) {
    StoryEffect e;
    e.nextStep = Add(s, 1);
    // Step 0 ends a scene; step 10 also asks for the afterword.
    if (s == 0) {
        e.toTown = true;
    } else if (s == 10) {
        e.writeAfterword = true;
        e.toTown = true;
    } else if (In(s, kDoorScene, 123)) {
        Door(game, s, e);
    } else if (In(s, kBaptismScene, 247)) {
        Baptism(game, s, e);
    } else if (In(s, 1001, 1080)) {
        Graveyard(s, e);
    } else if (In(s, 2001, 2061)) {
        Phantom(s, e);
    } else if (In(s, 10101, 13012)) {
        Dialogue(s, e);
    }
    return e;
}

}  // namespace ostrel

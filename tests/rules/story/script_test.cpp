// The story scripts and their text: every step a scene can reach has the
// text it shows, the fixed lines are exactly the game's, and the jumps,
// choices, money and position changes lead where they must.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/text.h"
#include "story/script.h"
#include "story/story_text.h"

namespace ostrel {
namespace {

// Joins lines with a single CR between them and none at the end, the form story texts take:
// {"a","b"} gives "a\rb". Because pointers are compared, a CR goes before every line but the
// first, even when the first line is empty and text is still empty.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        if (!text.empty() || line != *lines.begin()) text += kCR;
        text += line;
    }
    return text;
}

TEST(StoryText, ParsesStepsVariantsEmptyLinesAndComments) {
    // Traced from the expectations: "#" lines are skipped even inside a step, and trailing empty
    // lines are dropped. A final "~" leaves step 4 ending in CR. A key may carry a word after its
    // number, as in "3 poor".
    const auto texts = ParseStoryText(
        "# a comment\n@1\nfirst\nsecond\n\n\n@2\n@3 poor\n# inside\nonly\n@4\n「・・・\n~\n@x\nlost\n@5\nlast");
    EXPECT_EQ(texts.at("1"), "first\rsecond");
    EXPECT_EQ(texts.at("2"), "");
    EXPECT_EQ(texts.at("3 poor"), "only");
    EXPECT_EQ(texts.at("4"), "「・・・\r");
    EXPECT_EQ(texts.at("5"), "last");
    EXPECT_EQ(texts.size(), 5u);  // "@x" is no step: it and its text are skipped
}

// Where every scene can go from its first step, with every choice taken
// both ways and the door and the baptism met with both kinds of hero.
std::set<Long> ReachableSteps(Long first) {
    // The union of the steps seen under each pairing of name and money.
    std::set<Long> all;
    // The door opens for the first name and not the second. The two sums lie on either side of the
    // 10000 that step 230 checks.
    for (const char* name : {"exyxw", "アルス"}) {
        for (Long money : {9999, 10000}) {
            std::set<Long> seen;
            std::vector<Long> todo = {first};
            while (!todo.empty()) {
                Long step = todo.back();
                todo.pop_back();
                // Steps 0 and 10 leave the scene, so they are not collected. A step already seen
                // is skipped, which ends any loop.
                if (step == 0 || step == 10 || !seen.insert(step).second) continue;
                // A fresh Game for each step, with only the name and money set, so no effect of
                // one step carries into the next.
                Game game;
                game.hero.name = SetTextField(name);
                game.hero.money = money;
                StoryEffect e = RunStoryStep(game, step);
                // A step that hides the buttons ends the scene, so nothing after it is followed.
                if (e.hideButtons) continue;
                // Both targets of a choice are explored.
                if (e.choice) {
                    todo.push_back(e.choiceTargets[0]);
                    todo.push_back(e.choiceTargets[1]);
                } else {
                    todo.push_back(e.nextStep);
                }
            }
            all.insert(seen.begin(), seen.end());
        }
    }
    return all;
}

TEST(StoryScript, EveryReachableStepHasItsText) {
    // The four scenes start at 101, 201, 1001 and 2001, and each of the 30 dialogues starts at its
    // own first step.
    std::vector<Long> firsts = {101, 201, 1001, 2001};
    for (int k = 1; k <= 30; ++k) firsts.push_back(DialogueFirstStep(k));
    int steps = 0;
    for (Long first : firsts) {
        for (Long step : ReachableSteps(first)) {
            Game game;
            game.hero.money = 10000;
            StoryEffect e = RunStoryStep(game, step);
            // The last dialogue runs from 13001 to 13012, so a step at 13100 or above means a
            // scene ran past every step the script holds.
            ASSERT_LT(step, 13100) << "a scene ran off its end from " << first;
            if (e.setsText) {
                EXPECT_TRUE(StoryText(e.textKey).has_value()) << "step " << step << " has no text";
            }
            // Counts every step reached from each first step. Among the scene sizes below, the
            // dialogues' 157 is the sum of the step counts in the dialogue table.
            ++steps;
        }
    }
    // "230 poor" is a text key, not a step number, so the walk never looks it up. The money of
    // 10000 above selects the plain "230" instead.
    EXPECT_TRUE(StoryText("230 poor").has_value());
    // The scenes reach every step they are made of: the door 22, the
    // baptism 37, the graveyard 74, the phantom 61 and the dialogues 157.
    EXPECT_EQ(steps, 22 + 37 + 74 + 61 + 157);
}

TEST(StoryScript, EveryLineIsOneToFourLinesOfText) {
    std::vector<Long> firsts = {101, 201, 1001, 2001};
    for (int k = 1; k <= 30; ++k) firsts.push_back(DialogueFirstStep(k));
    for (Long first : firsts) {
        for (Long step : ReachableSteps(first)) {
            auto text = StoryText(step);
            if (!text) continue;
            // A text of n lines holds n-1 CRs, so counting CRs from 1 gives the number of lines.
            int lines = 1;
            for (char c : *text) lines += c == kCR;
            EXPECT_LE(lines, 4) << "step " << step;
            // Lines are joined with CR only, so no LF may remain in a text.
            EXPECT_EQ(text->find('\n'), std::string::npos) << "step " << step;
            EXPECT_TRUE(FirstUnencodable(*text).empty()) << "step " << step;
        }
    }
}

TEST(StoryScript, TheFixedLinesAreTheGamesOwn) {
    struct Case { const char* key; std::string text; } cases[] = {
        {"101", Lines({"そこにドアがあった。"})},
        {"102", Lines({"金具部分は錆びつき、", "もう何年も開けられていないのだろう。"})},
        {"115", Lines({"「試しにさ、名を名乗って見なさいよ。", "ここ・・・冥魂層にまで届くように・・"})},
        {"116", Lines({"「それじゃあここは通せないわね。", "帰んなさい。」"})},
        {"117", "「・・・\r"},
        {"118", Lines({"「・・やっぱだめだわ。汝。", "帰んなさい。」"})},
        {"120", Lines({"「ビンゴっ！キャー", "ＯＫＯＫデナッツェさん、"})},
        {"121", Lines({"「遠慮せずに通りんせ。", "じゃ、うぃー」"})},
        {"122", Lines({"ドアが開いた。"})},
        {"123", Lines({"あなたは先へと進む―――"})},
        {"201", Lines({"洗礼屋「客か・・・・？"})},
        {"214", Lines({"「50000・・・", "いや10000＄でイイ。"})},
        {"218", Lines({"「どうだ？", "10000＄だ！ドースルよ？"})},
        {"219", Lines({"「ふん、腰抜けが。", "ハヤク出てけコノ野郎。"})},
        {"230", Lines({"「よく言った！"})},
        {"230 poor", Lines({"「・・・てカネ足りてねえじゃネエか", "馬鹿野郎。失せろ！"})},
        {"231", Lines({"「・・・カネは頂いたぜえ。", "よっしゃコッチ来い、清め水ブッかけてやる」"})},
        {"232", Lines({"洗礼屋に手を引かれ、", "あなたは小さな個室に入れられた。"})},
        {"235", Lines({"夢を見た。"})},
        {"236", ""},
        {"241", Lines({"あなたは言い返す・・・"})},
        {"242", Lines({"・・・"})},
        {"243", Lines({"おーい・・・"})},
        {"244", Lines({"洗礼屋「おーいってばよ！"})},
        {"245", Lines({"「気がついたな。", "洗礼は済んだぞ。"})},
        {"246", Lines({"「じゃあ・・・"})},
        {"247", Lines({"「達者でな。」"})},
        {"1001", Lines({"死んだ女をさらに殺し、", "あなたはふいに脱力した・・"})},
        {"1061", Lines({"・・・"})},
        {"1064", Lines({"あなたが決めろ。"})},
        {"1065", Lines({"これは、ハッピーエンド？"})},
        {"1066", Lines({"・・・"})},
        {"1067", Lines({"それは良かった。おめでとう。"})},
        {"1068", Lines({"では、アン・ハッピーエンド？"})},
        {"1069", Lines({"・・・"})},
        {"1070", Lines({"それは残念だったね。"})},
        {"1071", Lines({"・・・そうか。", "まだ終わってない。"})},
        {"1072", Lines({"だって、まだ死んでないからね・・・", "クックッ。"})},
        {"1073", Lines({"自分のくだらない思いつきに、", "あなたは失笑した。"})},
        {"1080", Lines({"（おしまい）"})},
        {"2001", Lines({"あなたは叫んだ―――"})},
        {"2009", Lines({"「僕のしたかったことを、", "君はやってくれるだろう・・・"})},
        {"2010", Lines({"「ふふ、期待するよ・・・。"})},
        {"2011", Lines({"「そうかな？", "まあ、今はそう思えばいいさ・・。"})},
        {"2022", Lines({"そこに立っていたのは、", "死んだはずの・・・・"})},
        {"2037", Lines({"「そこで、幸せに暮らそう・・・", "いつまでも、いつまでも。", "・・・・・・ね。"})},
        {"2038", Lines({"「行こう」"})},
        {"2039", Lines({"そして二人は手に手をとって、"})},
        {"2040", Lines({"いつまでもいつまでも愛し合い、", "幸せに暮らしましたとさ。"})},
        {"2041", Lines({"・・・"})},
        {"2042", Lines({"・・・よかったね。（おしまい）"})},
        {"2043", Lines({"「・・・・え？」"})},
        {"2059", ""},
        {"2060", Lines({"やがて死者は消えた。"})},
        {"2061", Lines({"戦いは続く。"})},
    };
    // value_or("(none)") makes a missing step fail visibly and keeps it apart from "236" and
    // "2059", whose text is empty.
    for (const auto& c : cases) EXPECT_EQ(StoryText(c.key).value_or("(none)"), c.text) << c.key;
    // Two steps where only the last line is fixed.
    const std::string end213 = "オレらは≪羅刹≫と呼んでいる。";
    const std::string end1060 = "墓場を去った。";
    const std::string t213 = StoryText(213).value_or("");
    const std::string t1060 = StoryText(1060).value_or("");
    // Compares only the tail. The min keeps substr in range, so a text shorter than its expected
    // ending is compared whole and fails.
    EXPECT_EQ(t213.substr(t213.size() - std::min(t213.size(), end213.size())), end213);
    EXPECT_EQ(t1060.substr(t1060.size() - std::min(t1060.size(), end1060.size())), end1060);
}

TEST(StoryScript, EachDialogueHasItsLengthAndFirstLine) {
    struct Case { Long first; int steps; const char* line; } table[] = {
        {10101, 9, "「やった、"},
        {10201, 12, "ちくしょう痛いわ骨が『裂けて』る！！"},
        {10301, 4, "オレンジ色の光を抜けて、"},
        {10401, 4, "ドアとは何か、私なりに考察してみて、"},
        {10501, 4, "私はおそるおそるドアを開けた。"},
        {10601, 10, "・・・違う、"},
        {10701, 3, "死を超えて神になる・・・"},
        {10801, 2, "無敵の竜の肉体を得て、"},
        {10901, 6, "ぐだぐだぐだぐだ、"},
        {11001, 3, "ずるりと引きずり出す・・・"},
        {11101, 4, "男「答えが出るまで、"},
        {11201, 5, "Ａ「・・・って、何だよそのネタ、"},
        {11301, 4, "女「ふふん、死人が死、ってね」"},
        {11401, 4, "Ａ「調子悪い機械を叩いたりするとさ、"},
        {11501, 9, "ガーナ「わっ・・・"},
        {11601, 6, "ウィノナ「ねーねーリジェカ、聞いた？」"},
        {11701, 1, "その時触れた彼の指は、とても暖かかった。"},
        {11801, 2, "女の温かさに触れるその男は冷たかった。"},
        {11901, 7, "あなたはすべてを生み出す母です。"},
        {12001, 6, "幼稚な夢。"},
        {12101, 3, "「それだけ長いこと生きてるくせに・・・"},
        {12201, 3, "店：「ここはララアクスの店です。いらっしゃいませ」"},
        {12301, 2, "とうとう絶望に飲み込まれて、"},
        {12401, 2, "「・・・デコイか」"},
        {12501, 6, "その名は伝説だった。"},
        {12601, 11, "母親は？と聞く。"},
        {12701, 6, "「今日の俺が馬鹿過ぎるのか、"},
        {12801, 4, "祖はまたこう言った、"},
        {12901, 3, "祖は言った、"},
        {13001, 12, "「ねえ。"},
    };
    // DialogueFirstStep(k) is 10001 + 100k, so k = 30 gives 13001, and table row k-1 holds
    // dialogue k.
    for (int k = 1; k <= 30; ++k) {
        const auto& row = table[k - 1];
        SCOPED_TRACE(row.first);
        EXPECT_EQ(DialogueFirstStep(k), row.first);
        EXPECT_EQ(DialogueLength(k), row.steps);
        const std::string text = StoryText(row.first).value_or("");
        // The first line is the text up to the first CR, or the whole text if there is no CR.
        EXPECT_EQ(text.substr(0, text.find(kCR)), row.line);
        // The first step starts afresh; the last leads home; nothing after.
        Game game;
        // Only the first step is checked for reset. The same Game then runs every step in order.
        EXPECT_TRUE(RunStoryStep(game, row.first).reset);
        for (int i = 1; i <= row.steps; ++i) {
            StoryEffect e = RunStoryStep(game, row.first + i - 1);
            EXPECT_TRUE(e.setsText);
            EXPECT_FALSE(e.choice);
            EXPECT_EQ(e.picture, StoryPicture::Keep);
            // Each step leads to the next number and the last one leads to 0. For example, 10101
            // with 9 steps runs from 10101 to 10109 and then goes to 0.
            EXPECT_EQ(e.nextStep, i == row.steps ? 0 : row.first + i);
        }
        // The number just after the last step shows no text and has none.
        EXPECT_FALSE(RunStoryStep(game, row.first + row.steps).setsText);
        EXPECT_FALSE(StoryText(row.first + row.steps).has_value());
    }
}

TEST(StoryScript, TheDoorOpensForOneNameOnly) {
    struct Case { const char* name; Long after117; } cases[] = {
        {"exyxw", 120}, {"exyxw ", 118}, {"EXYXW", 118}, {"ｅｘｙｘｗ", 118}, {"アルス", 118}};
    for (const auto& c : cases) {
        Game game;
        game.hero.name = SetTextField(c.name);
        game.heroProgress = {6, 5, 1};
        EXPECT_EQ(RunStoryStep(game, 117).nextStep, c.after117) << c.name;
        // Step 117 reads the name but leaves the progress alone.
        EXPECT_EQ(game.heroProgress, (Progress{6, 5, 1}));
    }
    Game game;
    StoryEffect e = RunStoryStep(game, 115);
    EXPECT_TRUE(e.choice);
    EXPECT_EQ(e.choiceTargets[0], 117);
    EXPECT_EQ(e.choiceTargets[1], 116);
    EXPECT_EQ(RunStoryStep(game, 116).nextStep, 0);
    EXPECT_EQ(RunStoryStep(game, 118).nextStep, 0);
    // From (5,6), step 123 moves the hero to (6,6) and ends the scene.
    game.heroProgress = {5, 6, 1};
    e = RunStoryStep(game, 123);
    EXPECT_TRUE(e.moved);
    EXPECT_EQ(e.nextStep, 0);
    EXPECT_EQ(game.heroProgress.east, 6);
    EXPECT_EQ(game.heroProgress.north, 6);
}

TEST(StoryScript, TheBaptistTakesExactlyTenThousand) {
    struct Case { Long money; const char* text; Long next; Long after; } cases[] = {
        {9999, "230 poor", 0, 9999}, {10000, "230", 231, 0}, {25000, "230", 231, 15000}};
    for (const auto& c : cases) {
        Game game;
        game.hero.money = c.money;
        StoryEffect e = RunStoryStep(game, 230);
        EXPECT_EQ(e.textKey, c.text);
        EXPECT_EQ(e.nextStep, c.next);
        EXPECT_EQ(game.hero.money, c.money);  // looked at, not yet taken
        if (c.next == 231) RunStoryStep(game, 231);
        EXPECT_EQ(game.hero.money, c.after);
    }
    Game game;
    // Step 242 asks for a talk line, and step 237 shows the hero's picture without any text.
    EXPECT_TRUE(RunStoryStep(game, 242).askTalkLine);
    EXPECT_EQ(RunStoryStep(game, 237).picture, StoryPicture::Hero);
    EXPECT_FALSE(RunStoryStep(game, 237).setsText);
}

TEST(StoryScript, TheEndingsChoicesLeadOnOrEndTheGame) {
    Game game;
    struct Case { Long step; Long yes, no; } choices[] = {{1065, 1066, 1068}, {1068, 1069, 1071}, {2009, 2010, 2011},
                                                         {2037, 2038, 2043}};
    // choiceTargets[0] is the yes branch and choiceTargets[1] the no branch.
    for (const auto& c : choices) {
        StoryEffect e = RunStoryStep(game, c.step);
        EXPECT_TRUE(e.choice) << c.step;
        EXPECT_EQ(e.choiceTargets[0], c.yes);
        EXPECT_EQ(e.choiceTargets[1], c.no);
    }
    EXPECT_EQ(RunStoryStep(game, 1067).nextStep, 1080);
    EXPECT_EQ(RunStoryStep(game, 1070).nextStep, 1080);
    // 1073 and 2061 lead to 10, the step that writes the afterword and goes back to town. Step 0
    // goes back to town without writing it.
    EXPECT_EQ(RunStoryStep(game, 1073).nextStep, 10);
    EXPECT_EQ(RunStoryStep(game, 2010).nextStep, 2012);
    EXPECT_EQ(RunStoryStep(game, 2011).nextStep, 2012);
    EXPECT_EQ(RunStoryStep(game, 2061).nextStep, 10);
    EXPECT_TRUE(RunStoryStep(game, 1080).hideButtons);
    EXPECT_TRUE(RunStoryStep(game, 2042).hideButtons);
    StoryEffect ten = RunStoryStep(game, 10);
    EXPECT_TRUE(ten.writeAfterword);
    EXPECT_TRUE(ten.toTown);
    EXPECT_TRUE(RunStoryStep(game, 0).toTown);
    EXPECT_FALSE(RunStoryStep(game, 0).writeAfterword);
    // Numbers without a step do nothing but move on.
    for (Long nothing : {1L, 119L, 225L, 1075L, 5000L, 10100L, 13013L, 20000L}) {
        // Numbers between and past the scenes, including 13013 just after the last dialogue, only
        // move on to the next number.
        StoryEffect e = RunStoryStep(game, nothing);
        EXPECT_FALSE(e.setsText || e.reset || e.choice || e.toTown) << nothing;
        EXPECT_EQ(e.nextStep, nothing + 1);
    }
}

TEST(Afterword, HasTheFixedShape) {
    const std::string text = AfterwordText();
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits on CR LF. start reaches the text's size only when the text ends in CR LF, leaving no
    // unclosed last line.
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    EXPECT_EQ(start, text.size()) << "the text ends with CR LF";
    EXPECT_EQ(lines.size(), 116u);
    // withText counts the non-empty lines and tabbed counts those that begin with one tab. No line
    // may start with two tabs or hold a lone CR.
    int withText = 0, tabbed = 0;
    for (const auto& l : lines) {
        withText += !l.empty();
        tabbed += !l.empty() && l[0] == '\t';
        EXPECT_EQ(l.find('\r'), std::string::npos);
        EXPECT_TRUE(l.size() < 2 || l.substr(0, 2) != "\t\t");
    }
    EXPECT_EQ(withText, 79);
    EXPECT_EQ(tabbed, 5);
    EXPECT_EQ(lines[0], "クリアおめでとう、お疲れ様、");
    EXPECT_EQ(lines[1], "そしてありがとうございます。");
    EXPECT_EQ(lines[2], "あとがきです。");
    EXPECT_EQ(lines[3], "");
    std::vector<std::string> headings;
    for (const auto& l : lines)
        if (l.rfind("●", 0) == 0) headings.push_back(l);
    EXPECT_EQ(headings, (std::vector<std::string>{"●このゲーム", "●白黒だ", "●オーバー・ザ・デス", "●音楽",
                                                  "●投稿～羅刹狩り", "●自分との戦い", "●アナザーステージ",
                                                  "●そして現実へ"}));
    // After the hidden stage's heading: one line, the signature, then 18
    // empty lines before the last heading.
    std::size_t another = 0;
    while (another < lines.size() && lines[another] != "●アナザーステージ") ++another;
    // Fails if the heading is missing, since another then equals the line count, and keeps the 22
    // lines after the heading in range.
    ASSERT_LT(another + 22, lines.size());
    EXPECT_EQ(lines[another + 1], "あります。");
    EXPECT_EQ(lines[another + 2], "");
    EXPECT_EQ(lines[another + 3], "（ミルカ）");
    // i runs from 4 to 21, the 18 empty lines between the signature and the last heading.
    for (int i = 4; i < 22; ++i) EXPECT_EQ(lines[another + i], "") << i;
    EXPECT_EQ(lines[another + 22], "●そして現実へ");
    // The last three of the 116 lines, of which the very last is empty.
    EXPECT_EQ(lines[113], "死が愛しくなる気持ちを殺せ。");
    EXPECT_EQ(lines[114], "希望が必要なくなる日まで、旅は続く。");
    EXPECT_EQ(lines[115], "");
    EXPECT_TRUE(FirstUnencodable(text).empty());
}

}  // namespace
}  // namespace ostrel

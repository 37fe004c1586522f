/*
 * Builds the Combatant for a fight from one of several sources chosen by a kind number: the hero's
 * own record, a generated rival scaled by the hero's rating, a rasetsu character, the growing last
 * boss, or a row of the monster table with its talk lines. MakeOpponent dispatches on the kind and
 * then fills HP and MP to their maxima for every kind but 0. HeroRating reads the battle copy in
 * game.combatants[0], so a rival's strength follows whatever that slot holds. The cell functions
 * at the end turn the hero's east and north position into the kind numbers used by the table.
 */
#include "world/opponents.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/catalogue.h"
#include "core/random.h"
#include "core/records.h"
#include "core/text.h"
#include "world/names.h"

namespace ostrel {

namespace {

// One row of kOpponents; FillFromTable copies each number straight into the Combatant, and the
// picture is a file name stored as text.
struct OpponentRow {
    Long kind;
    const char* name;
    const char* picture;
    Long tactics;
    Long money;
    Long maxHp;
    Long maxMp;
    Long attack;
    Long defence;
    Long hitRate;
    Long evasion;
    Long resist;
    Long speed;
};

// kind, name, picture, tactics, money, max HP, max MP, attack, defence, hit
// rate, evasion, resist, speed. Kinds 225 and 241 draw the values shown as 0
// here when they are made (RandomRows below).
constexpr OpponentRow kOpponents[] = {
    {101, "石碑", "石碑.bmp", 1, 45, 45, 0, 15, 65, 8, 7, 5, 0},
    {102, "フェアリー", "フェアリー.bmp", 1051, 100, 60, 1, 20, 45, 35, 28, 5, 35},
    {103, "クラムボン", "クラムボン.bmp", 1, 400, 200, 0, 40, 20, 40, 27, 6, 15},
    {104, "たからばこ", "宝箱.bmp", 5, 1500, 300, 0, 0, 100, 0, 25, 6, 5},
    {105, "カラス", "カラス.bmp", 1, 800, 250, 0, 75, 40, 65, 45, 13, 40},
    {106, "パンドラ", "パンドラ.bmp", 1, 2500, 999, 0, 80, 100, 65, 40, 10, 20},
    {107, "クイック", "クイック.bmp", 1, 2000, 500, 0, 100, 80, 150, 72, 20, 120},
    {108, "ファミリアー", "カラス.bmp", 2088, 2500, 500, 0, 200, 160, 125, 84, 25, 80},
    {109, "アンノウン", "アンノウン.bmp", 2036, 3500, 500, 0, 200, 130, 115, 115, 25, 80},
    {110, "邪剣師", "邪剣師.bmp", 22, 5000, 2100, 50, 250, 250, 999, 182, 35, 180},
    {111, "オストレル", "石碑.bmp", 23, 10000, 8000, 100, 5000, 400, 300, 100, 45, 50},
    {211, "スケルトン", "がいこつ.bmp", 1, 35, 35, 0, 15, 15, 10, 10, 0, 5},
    {212, "トリ", "とり.bmp", 1, 300, 45, 0, 30, 50, 30, 24, 0, 35},
    {213, "亡霊", "亡霊.bmp", 1011, 300, 25, 7, 30, 50, 35, 31, 0, 0},
    {214, "へび", "へび.bmp", 1, 680, 90, 0, 70, 50, 55, 42, 10, 100},
    {215, "意志ある式", "数式.bmp", 2106, 900, 300, 0, 60, 35, 60, 43, 17, 45},
    {221, "はこ", "はこ.bmp", 3, 600, 150, 10, 0, 70, 0, 15, 0, 0},
    {222, "スプーン", "スプーン.bmp", 2032, 350, 150, 10, 60, 30, 30, 22, 0, 35},
    {223, "ブラックサバト", "ゴキブリB.bmp", 2031, 800, 100, 0, 10, 0, 100, 200, 0, 50},
    {224, "忌まわしきモノ", "チェーンボックス.bmp", 1064, 500, 50, 0, 0, 0, 0, 0, 99, 0},
    {225, "有象無象ファントム", "亡霊.bmp", 1, 0, 0, 0, 0, 0, 70, 43, 18, 45},
    {231, "ゴキブリ", "ゴキブリ.bmp", 1, 150, 10, 0, 10, 0, 100, 200, 0, 50},
    {232, "ニンフ", "フェアリー.bmp", 4, 650, 120, 25, 60, 50, 65, 40, 20, 50},
    {233, "スプーンウィザード", "スプーンB.bmp", 8, 1000, 450, 100, 45, 50, 60, 45, 44, 30},
    {234, "白僧", "白僧.bmp", 11, 1250, 350, 10, 80, 50, 75, 48, 20, 50},
    {235, "スケルトンナイト", "がいこつ.bmp", 1, 1600, 300, 0, 180, 120, 80, 60, 20, 50},
    {241, "深淵にひそむもの", "深淵にひそむもの.bmp", 6, 0, 666, 0, 0, 0, 0, 30, 99, 40},
    {243, "黒僧", "黒僧.bmp", 2035, 1250, 350, 11, 80, 50, 75, 52, 20, 50},
    {244, "破壊方程式", "数式.bmp", 14, 1700, 555, 0, 80, 80, 85, 65, 55, 55},
    {245, "魔剣師", "魔剣師.bmp", 1034, 2500, 900, 12, 150, 150, 115, 123, 35, 70},
    {252, "ホワイトスネイク", "へび.bmp", 1, 1100, 200, 0, 75, 40, 90, 48, 25, 60},
    {253, "パンドラちゃん", "箱入り少女.bmp", 13, 1800, 350, 0, 100, 200, 80, 47, 10, 15},
    {254, "聖剣師", "聖剣師.bmp", 1033, 2500, 900, 10, 150, 150, 115, 123, 35, 70},
    {255, "魔神", "深淵にひそむもの.bmp", 20, 7000, 50, 0, 1000, 999, 140, 999, 50, 100},
    {256, "スケルトンロード", "がいこつ.bmp", 1, 6500, 1800, 0, 500, 75, 300, 154, 50, 50},
    {265, "箱入り少女", "箱入り少女.bmp", 26, 6500, 2400, 49, 250, 200, 130, 135, 25, 75},
    {266, "トモエ", "クイック.bmp", 1, 10000, 5000, 0, 800, 150, 9999, 118, 30, 999},
    {311, "リジェカ", "リジェカ.bmp", 1, 500, 200, 10, 35, 15, 35, 15, 10, 25},
    {312, "ファソド", "ファソド.bmp", 2, 1000, 300, 3, 50, 30, 35, 25, 10, 35},
    {313, "クラミー", "クラミー.bmp", 1105, 2000, 600, 7, 50, 40, 45, 32, 15, 45},
    {314, "ララソード", "ララソード.bmp", 1, 4000, 2000, 0, 80, 45, 45, 41, 10, 45},
    {315, "シザ", "シザ.bmp", 1, 7000, 2000, 0, 100, 60, 60, 50, 55, 55},
    {321, "カザフォイル", "カザフォイル.bmp", 1, 1000, 600, 0, 60, 20, 25, 18, 10, 35},
    {322, "ねんねこ", "ねんねこ.bmp", 2, 2000, 700, 3, 55, 42, 40, 30, 0, 0},
    {323, "ベスラ", "ベスラ紅.bmp", 4, 3500, 1200, 0, 75, 40, 39, 33, 10, 30},
    {324, "ラベラージュ", "ラベラージュ.bmp", 1, 5000, 1500, 0, 50, 45, 110, 66, 10, 45},
    {325, "理攻歳", "理攻歳.bmp", 12, 10000, 1000, 0, 120, 75, 70, 60, 25, 60},
    {331, "ノールキャット", "ノールキャット.bmp", 1110, 2000, 500, 12, 35, 35, 35, 25, 0, 0},
    {332, "モイスト", "モイスト.bmp", 2026, 3500, 800, 100, 65, 30, 65, 51, 15, 55},
    {333, "ララスピア", "ラララ.bmp", 1, 8500, 2500, 19, 80, 45, 40, 55, 5, 50},
    {334, "ホワイトナイト・意味", "白さん.bmp", 1072, 6500, 2500, 10, 100, 90, 65, 52, 55, 55},
    {335, "ドルチ", "ドルチ.bmp", 16, 20000, 4000, 10, 180, 100, 90, 68, 55, 65},
    {341, "カリソラ", "カリソラ.bmp", 1063, 3500, 1500, 0, 0, 50, 0, 30, 15, 60},
    {342, "ケーナ", "ケーナ.bmp", 9, 5000, 2200, 20, 50, 30, 80, 56, 15, 65},
    {343, "ブラックナイト・人生", "黒さん.bmp", 1073, 10000, 2500, 10, 100, 90, 65, 54, 55, 55},
    {344, "ファソド+fs", "ファソドB.bmp", 15, 30000, 2500, 10, 130, 35, 999, 999, 999, 0},
    {345, "カシュパーレク", "ドラゴン.bmp", 19, 50000, 8000, 50, 250, 150, 130, 65, 99, 50},
    {351, "マリア", "マリア.bmp", 8, 7000, 5000, 1000, 45, 50, 60, 47, 99, 45},
    {353, "サハイヤ", "サハイヤ.bmp", 17, 20000, 2500, 0, 0, 80, 0, 40, 55, 60},
    {354, "灰女神", "灰女神.bmp", 18, 20000, 10000, 0, 200, 95, 115, 65, 15, 0},
    {355, "フレイクファントム", "フレイクファントム.bmp", 21, 50000, 20000, 50, 280, 150, 150, 100, 99, 100},
    {356, "ガーナファントム", "ガーナファントム.bmp", 25, 80000, 25000, 0, 350, 150, 200, 157, 99, 100},
    {365, "ボヘミアファントム", "ボヘミアファントム.bmp", 24, 80000, 20000, 10, 300, 200, 180, 136, 99, 100},
    {366, "ケヤキ", "ケヤキB.bmp", 27, 100000, 50000, 200, 1000, 300, 250, 200, 999, 100},
};

// Two talk lines for a kind, joined by TwoLines with kCRs between them.
struct TalkRow {
    Long kind;
    const char* line1;
    const char* line2;
};

// Talk lines of the bosses, two lines each. Kind 315's depends on the hero.
constexpr TalkRow kTalk[] = {
    {311, "「好きでした。幸せなあなた達に", "嫉妬しました。だから殺したの」"},
    {312, "「人を殺したの・・・？", "僕も殺すの？」"},
    {313, "「あんた誰よ！？", "部外者がこの世界に長居しないで」"},
    {314, "「んーガキは良いねエ！未来がある！", "ワタシを踏み越えて見せろ！で、進め」"},
    {321, "「貴様は全てを敵に回した！！", "死闘が雨のように降りそそぐだろう」"},
    {322, "まよいこんだらねんねんころり", "きみはすやすやゆめのなか"},
    {323, "「あなたもなの？ 近づかないで！", "薄汚い、欲にまみれたケダモノ」"},
    {324, "「メチャ強烈に響かせちゃうよん♪", "クリティカり堕とすッ！！」"},
    {325, "「あるいはお前なら、果てに待つ", "死という扉を抜け遂せるやも知れぬ」"},
    {331, "「ずっとねむっていればいい。", "死よりやすらかに生き続け・・」"},
    {332, "「剣など捨ててしまいなさい・・", "やさしく包んであげるから」"},
    {333, "「はっはぁ、あんたいー度胸よ、", "うずくうずく、わたしの全哲学！！」"},
    {334, "「正義は無力だが、悪もまた力及ばず。", "総ての価値観が未だ悟り至らず」"},
    {335, "「貴様のような余所者に、", "死を乗り越えられてたまるか！」"},
    {341, "「そう、死は・・・", "受動なるものにあらず！」"},
    {342, "「あ・・・あなた、何者！？", "武力値が・・虚数だなんて―――」"},
    {343, "「生きるのは辛かろうが自殺もまた困難。", "退路など何処にも無い」"},
    {344, "「僕は最強の運に護られている。", "無力だけれど、決して傷つかない」"},
    {345, "「ハハ！浄土をこの目で見てきたぞ！", "輪廻をこの足で越えてきたぞ！」"},
    {351, "「理論、精神、人生観。さあさ、", "どれほど極めたか見せて頂戴」"},
    {353, "「辿り着いたそこには何も無かった、", "なんてよくある話・・それでも行くの？」"},
    {354, "「上から愚かと蔑みはしませんよ。", "修羅道を選ぶなら、それもまた一理」"},
    {355, "「死してなお、あの女の夢が僕を苛む・・", "うう・・・ララスピア・・」"},
    {356, "「殺される、ってこういうことなんだね。", "この素晴らしさ、君も知ればいい・・」"},
    {365, "「あなた・・ガーナ？ガーナでしょ？", "ねえ、返事をしてよ・・・おねがい」"},
    {366, "「そうね、あんたとなら悪くないかも♪", "殺してくれる？殺さしてくれる？」"},
};

// Kind 315 compares the hero's trimmed name with kKeyName and shows the key talk on a match and
// the seek talk otherwise; the death strings serve FillDeath.
constexpr const char* kKeyName = "exyxw";
constexpr const char* kKeyTalk1 = "「ん？お前・・・お前は！？";
constexpr const char* kKeyTalk2 = "見つけたぞ、ドアを開くカギ！！」";
constexpr const char* kSeekTalk1 = "「デナッツェって奴を探してる。";
constexpr const char* kSeekTalk2 = "ドアを開けられるのはそいつだけだ」";
constexpr const char* kDeathName = "オーバー・ザ・デス";
constexpr const char* kDeathPicture = "ケヤキBB.bmp";
constexpr const char* kDeathTalk1 = "「僕は強すぎて孤独だ。";
constexpr const char* kDeathTalk2 = "ついて来てくれるのは君だけだね」";

// Three cells share the monster of another cell.
Long SharedKind(Long kind) {
    // Other kinds pass through; the redirect is applied before both the row and the talk lookup,
    // so 352 also speaks 325's lines.
    switch (kind) {
        case 251: return 215;
        case 242: return 224;
        case 352: return 325;
        default: return kind;
    }
}

LongTextField TwoLines(const char* line1, const char* line2) {
    // One long-text field with the two lines separated by kCRs, the same separator as the status
    // block.
    return SetLongText(std::string(line1) + kCRs + line2);
}

// The hero's (or a stored character's) battle copy: the body's values plus
// what both hands and the armour add.
void FillFromCharacter(Combatant& c, const CharacterRecord& ch) {
    const WeaponRecord& l = ch.leftHand;
    const WeaponRecord& rh = ch.rightHand;
    const ArmourRecord& a = ch.armour;
    c.name = ch.name;
    c.money = ch.money;
    c.maxHp = ch.maxHp;
    c.hp = ch.hp;
    c.maxMp = ch.maxMp;
    c.mp = ch.mp;
    // Worked example: strength 50 with hand attacks 10 and 15 gives attack 75; defence adds the
    // armour to stamina and the hands, hit rate adds only the hands' hit to speed, and evasion
    // adds hands and armour to speed, so speed counts in two numbers. HP and MP are copied as
    // current values, not refilled.
    c.attack = Add(Add(ch.strength, l.attack), rh.attack);
    c.defence = Add(Add(Add(ch.stamina, l.defence), rh.defence), a.defence);
    c.hitRate = Add(Add(ch.speed, l.hit), rh.hit);
    c.evasion = Add(Add(Add(ch.speed, l.evasion), rh.evasion), a.evasion);
    c.resist = ch.resist;
    c.speed = ch.speed;
}

void FillRival(Combatant& c, const Game& game, Long kind) {
    // Equipment with large minuses can pull the rating below zero, where the
    // money formula has no value; such a hero meets the weakest rival. The
    // money of a hero's rival far past the trained limits (a rating above
    // about 30 million, a reborn giant) stops at the largest Long; the other
    // numbers are fractions of the rating and always fit.
    const double h = std::max<Long>(HeroRating(game), 0);
    c.name = SetTextField(RivalName(game.hero));
    // Every rival uses tactics 1 and a freshly drawn name.
    c.tactics = 1;
    c.money = CLngClamped(std::pow(h / 2.0, 1.3));
    // Worked example: a rating of 4200 gives money of about 20,800 (2100^1.3) and, for kind 1,
    // attack 1400, hit rate 1050, defence 840, evasion 600, resist 14, speed 0 and a maximum HP of
    // RandomFactor() × 1400.
    switch (kind) {
        case 1:
            c.maxHp = CLng(RandomFactor() * h / 3.0);
            c.maxMp = CLng(RandomFactor() * h / 300.0);
            c.attack = CLng(h / 3.0);
            c.hitRate = CLng(h / 4.0);
            c.defence = CLng(h / 5.0);
            c.evasion = CLng(h / 7.0);
            c.resist = CLng(h / 300.0);
            c.speed = 0;
            break;
        // Kind 2 trades MP for HP: the largest HP share of the three kinds (half the rating) and
        // no MP.
        case 2:
            c.maxHp = CLng(RandomFactor() * h / 2.0);
            c.maxMp = 0;
            c.attack = CLng(h / 4.0);
            c.hitRate = CLng(h / 5.0);
            c.defence = CLng(h / 4.0);
            c.evasion = CLng(h / 6.0);
            c.resist = CLng(h / 200.0);
            c.speed = CLng(h / 25.0);
            break;
        // Kind 3 lands here: the most defence and speed of the three kinds and no resist.
        default:
            c.maxHp = CLng(RandomFactor() * h / 5.0);
            c.maxMp = CLng(RandomFactor() * h / 150.0);
            c.attack = CLng(h / 5.0);
            c.hitRate = CLng(h / 6.0);
            c.defence = CLng(h / 3.0);
            c.evasion = CLng(h / 5.0);
            c.resist = 0;
            c.speed = CLng(h / 12.0);
            break;
    }
}

// The last boss once it has been beaten W times since the hero arrived: it
// grows by half again with every victory, until a number reaches the
// largest Long, where it stays (from W = 38 for the attack, 44 for the
// speed); it can be fought for ever. W itself stops at 255, so the money
// always fits.
void FillDeath(Combatant& c, Byte w) {
    // Worked example: w = 2 adds " Act2" to the name and gives grow 2.25, attack 1125, hit rate
    // and evasion 225 and money 200000; w = 1 keeps the bare name and attack 750, and maxHp stays
    // 100000 at every w.
    std::string name = kDeathName;
    if (w > 1) name += " Act" + std::to_string(w);
    const double grow = std::pow(1.5, w);
    c.name = SetTextField(name);
    c.pictureFile = SetTextField(kDeathPicture);
    c.talkLine = TwoLines(kDeathTalk1, kDeathTalk2);
    c.tactics = 28;
    c.money = Mul(100000, w);
    c.maxHp = 100000;
    c.maxMp = 0;
    c.attack = CLngClamped(grow * 500);
    c.hitRate = CLngClamped(grow * 100);
    c.defence = CLngClamped(grow * 150);
    c.evasion = CLngClamped(grow * 100);
    c.resist = 99999;
    c.speed = CLngClamped(grow * 50);
}

// Returns false for a kind with no row, leaving c as ClearBattleState made it; MakeOpponent
// ignores that result.
bool FillFromTable(Combatant& c, const Game& game, Long kind) {
    const Long entry = SharedKind(kind);
    const OpponentRow* row = FindRow(kOpponents, &OpponentRow::kind, entry);
    if (row == nullptr) return false;
    c.name = SetTextField(row->name);
    c.pictureFile = SetTextField(row->picture);
    c.tactics = row->tactics;
    c.money = row->money;
    c.maxHp = row->maxHp;
    c.maxMp = row->maxMp;
    c.attack = row->attack;
    c.defence = row->defence;
    c.hitRate = row->hitRate;
    c.evasion = row->evasion;
    c.resist = row->resist;
    c.speed = row->speed;
    // Talk comes from kTalk when the entry has a line pair; kind 315 has none there and is handled
    // just below.
    if (const TalkRow* t = FindRow(kTalk, &TalkRow::kind, entry)) c.talkLine = TwoLines(t->line1, t->line2);
    if (entry == 315) {
        if (TrimText(game.hero.name) == kKeyName) c.talkLine = TwoLines(kKeyTalk1, kKeyTalk2);
        else c.talkLine = TwoLines(kSeekTalk1, kSeekTalk2);
    }
    // The random rows, drawn in this order.
    if (entry == 225) {
        // Kind 225 ends with money 0..1999, max HP 150..449, attack 50..149 and defence 40..139;
        // its row's other numbers stay.
        c.money = RandomBelow(2000);
        c.maxHp = RandomBelow(300) + 150;
        c.attack = RandomBelow(100) + 50;
        c.defence = RandomBelow(100) + 40;
    } else if (entry == 241) {
        // Kind 241 draws only its money, 200..499; its attack stays at the row's 0.
        c.money = RandomBelow(300) + 200;
    }
    return true;
}

}  // namespace

Long HeroRating(const Game& game) {
    // The rating reads the battle copy in slot 0 rather than game.hero, so it reflects whatever
    // that slot currently holds.
    const Combatant& h = game.combatants[0];
    // Real arithmetic, held to the Long range at the end.
    const double four = static_cast<double>(h.attack) + h.hitRate + h.defence + h.evasion;
    // Worked example: attack 100, hit rate 60, defence 80, evasion 40, max HP 500, max MP 10,
    // resist 5 and speed 20 give 140 + 100 + 30 + 15 + 20 = 305.
    return CLngClamped(four / 2.0 + h.maxHp / 5.0 + 3.0 * h.maxMp + 3.0 * h.resist + h.speed);
}

Combatant MakeOpponent(const Game& game, Long kind) {
    Combatant c;
    ClearBattleState(c);
    if (kind == 0) {
        // Kind 0 keeps the character's current HP and MP, since the refill below skips it; kinds
        // 1..3 are rivals.
        FillFromCharacter(c, game.hero);
    } else if (kind >= 1 && kind <= 3) {
        FillRival(c, game, kind);
    } else if (kind == kRasetsuKind) {
        // A rasetsu opponent is built and returned whole here, bypassing the refill and guard
        // reset below, which MakeRasetsuOpponent does for itself.
        return MakeRasetsuOpponent(game.rasetsu);
    } else if (kind == 366 && game.heroProgress.bossWins >= 1) {
        FillDeath(c, game.heroProgress.bossWins);
    } else {
        FillFromTable(c, game, kind);  // an unknown kind stays blank
    }
    if (kind != 0) {
        // Monsters and rivals start every fight at full HP and MP; an unknown kind copies the
        // cleared maxima.
        c.hp = c.maxHp;
        c.mp = c.maxMp;
    }
    c.guarding = 0;
    return c;
}

Combatant MakeRasetsuOpponent(const CharacterRecord& r) {
    Combatant c;
    ClearBattleState(c);
    // The stored character's own equipped numbers, then five times its maximum HP and its money
    // raised to the power 0.8: 100000 money becomes 10000 and 2000 max HP becomes 10000.
    FillFromCharacter(c, r);
    c.talkLine = r.talkLine;
    c.tactics = kRasetsuKind;
    // Negative money has no real power: the conversion raises overflow.
    c.money = CLng(std::pow(static_cast<double>(r.money), 0.8));
    c.maxHp = Mul(5, r.maxHp);
    c.maxMp = r.maxMp;
    c.hp = c.maxHp;
    c.mp = c.maxMp;
    c.guarding = 0;
    return c;
}

// East 2 and north 3 make stage 4, and StageMonsterKind turns that into kind 104.
Byte StageNumber(const Progress& p) { return Narrow<Byte>(p.east + p.north - 1); }

Long StageMonsterKind(const Progress& p) { return 100 + StageNumber(p); }

// East 2 and north 3 give kind 223 here and 323 from CellBossKind; kinds 251, 242 and 352 reach
// their rows through SharedKind.
Integer CellMonsterKind(const Progress& p) { return Narrow<Integer>(200 + 10 * p.east + p.north); }

Integer CellBossKind(const Progress& p) { return Narrow<Integer>(300 + 10 * p.east + p.north); }

// One of the three rival kinds 1..3 that MakeOpponent passes to FillRival.
Long RandomHumanKind() { return RandomBelow(3) + 1; }

}  // namespace ostrel

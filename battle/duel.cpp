/*
 * Runs a fight as a phase machine: StartBattle builds the two combatants in app_.game and runs the
 * first step, and each later click calls BattleStep, which dispatches BattlePhase through RunPhase
 * to one handler. Every handler may overwrite NextPhase, which BattleStep presets to phase + 1 and
 * then copies into BattlePhase. The handlers share the Duel fields (actor, target, hit chance,
 * current spell, strike numbers) and the combatants, write their text to LabBattle3 and
 * LabBattle4, and redraw a side with ShowCombatantStatus. EndOfAction either passes the turn
 * through BeginTurn or starts a death or victory chain, and the return phases copy the hero's HP
 * and MP back and switch pages.
 */
#include "battle/duel.h"

#include <algorithm>
#include <cstdint>

#include "battle/spells.h"
#include "core/random.h"
#include "core/rules.h"
#include "core/text.h"
#include "story/story_page.h"
#include "town/status.h"
#include "ui/form1.h"
#include "world/opponents.h"

namespace ostrel {

namespace {

// Critical picks an entry with RandomBelow(5), so this table must keep exactly five lines.
const char* const kCriticalLines[] = {"クリティカルヒット！！", "急所に当たった！！", "会心の一撃！！", "絶好調命中！！",
                                      "強烈に響いた！！"};
// Miss also draws with RandomBelow(5); keep five entries here too.
const char* const kMissLines[] = {"ミス！！", "スカ！！", "しかし攻撃は当たらなかった！！", "だが攻撃は空を切った！！",
                                  "スカッ"};

std::string Num(Long n) { return std::to_string(n); }

// Where the duel goes on after a run-time error inside a phase, so that the
// failing step is never simply run again: an action ends as if it were
// done, a victory skips the part that failed, and a turn that cannot even
// begin calls the fight off as though the hero had fled.
Long PhaseAfterError(Long phase) {
    // A turn that fails while it is being set up calls the fight off through the escape return, so
    // the battle page is always left.
    if (phase == kPhaseInitiative || phase == kPhaseEndOfAction) return kPhaseEscapeReturn;
    // A failed boss or Rasetsu announcement still pays out: the reward phase 1100 comes next.
    if (phase == 1002 || phase == 1010) return 1100;
    if (phase == 1100) return kPhaseVictoryReturn;
    // Covers death and the two return phases (1101, 1200), which are the phases not caught above;
    // a failed victory return therefore leaves through the escape return.
    if (phase >= kPhaseDeath) return kPhaseEscapeReturn;
    return kPhaseEndOfAction;
}

}  // namespace

// For example, a spell named "ファイア" with cost 12 gives "ファイア(12)"; the name is trimmed first.
std::string SpellCaption(const MagicRecord& spell) {
    return TrimText(spell.name) + "(" + Num(spell.mpCost) + ")";
}

void ShowSpellOnButton(Control& button, const MagicRecord& spell) {
    button.caption = SpellCaption(spell);
    // Width in full-width characters; a half-width one takes about half.
    double ems = 0;
    // Worked through for "ファイア(12)": four full-width characters give 4.0 and the four ASCII
    // characters add 4 × 0.55 = 2.2, so 6.2 ems stays at 9 points; 13 ems would give 8 points and
    // anything over 14 gives 7.
    for (char32_t ch : ToUtf32(button.caption)) ems += ch < 0x80 ? 0.55 : 1.0;
    button.font.size = ems <= 12 ? 9 : ems <= 14 ? 8 : 7;
}

std::string DeathText(const std::string& heroName) {
    const char* const lines[] = {"あなたの記憶は文字となり",
                                 "あなたの存在は過去となり",
                                 "冷たい石碑に刻まれた。",
                                 "",
                                 "ときどき誰かが訪れれば・・・",
                                 "死後の世界を信じずとも",
                                 "あなたの魂を想うのだろう",
                                 "",
                                 "ただそれだけの理由でのみ、",
                                 "オストレルは終わらない"};
    // The name opens the text and kCRs goes before each line, so the empty entries leave blank
    // lines between the stanzas.
    std::string text = heroName;
    for (const char* line : lines) text += kCRs + line;
    return text;
}

// --- helpers ---

Combatant& Duel::Actor() { return app_.game.combatants.at(static_cast<std::size_t>(ActorIndex)); }
// at() throws on a bad index, so ActorIndex and TargetIndex must stay 0 or 1; the throw reaches
// BattleStep's recovery.
Combatant& Duel::Target() { return app_.game.combatants.at(static_cast<std::size_t>(TargetIndex)); }

std::string Duel::NameOf(int index) const {
    return TrimText(app_.game.combatants.at(static_cast<std::size_t>(index)).name);
}

void Duel::Say(const std::string& text) { app_.form["LabBattle3"].caption = text; }

void Duel::Append(const std::string& text) {
    Control& c = app_.form["LabBattle3"];
    c.caption += kCRs + text;
}

// During a fight only the copy in combatants[0] changes. Only HP and MP come back to the hero, so
// blessings, sleep and guarding end with the fight.
void Duel::CopyWoundsBack() {
    Game& g = app_.game;
    g.hero.hp = g.combatants[0].hp;
    g.hero.mp = g.combatants[0].mp;
}

void Duel::RefreshTownStatus() { app_.form["LabMain2"].caption = StatusBlockText(app_.game.hero); }

// --- interface ---

void Duel::StartBattle(Long opponentId) {
    Game& g = app_.game;
    // The hero's copy first: the random rivals are scaled to it.
    g.combatants[0] = MakeOpponent(g, 0);
    g.combatants[1] = MakeOpponent(g, opponentId);
    ShowCombatantStatus(0);
    ShowCombatantStatus(1);
    HideBattleCommands();
    app_.Show("PageBattle");
    // rasetsuMode 1 means the fight came from PageRak, so that page is hidden instead of the town;
    // the return phases check the same flag to go back.
    if (g.rasetsuMode == 1) app_.Hide("PageRak");
    else app_.Hide("PageMain");
    // The initiative runs at once, so the first message and the first turn show without a click.
    BattlePhase = kPhaseInitiative;
    BattleStep();
}

void Duel::BattleStep() {
    // Preset to the following number, so a handler that sets no NextPhase falls through; Death,
    // for example, leaves 1001, which has no branch.
    NextPhase = Add(BattlePhase, 1);
    try {
        RunPhase(BattlePhase);
    } catch (...) {
        // Only BattlePhase is changed before the exception goes on. The next click runs the
        // recovery phase and does not repeat the failed one.
        BattlePhase = PhaseAfterError(BattlePhase);
        throw;
    }
    BattlePhase = NextPhase;
}

// Despite the name, this also shows "▼", so the player can always step the duel on.
void Duel::HideBattleCommands() {
    Form& f = app_.form;
    f["ComBattle1"].visible = true;
    for (const char* name : {"ComBattle2", "ComBattle3", "ComBattle4", "ComBattle5", "ComBattle6"})
        f[name].visible = false;
}

void Duel::ShowCombatantStatus(int index) {
    const Game& g = app_.game;
    const Combatant& c = g.combatants.at(static_cast<std::size_t>(index));
    Form& f = app_.form;
    const std::string name = TrimText(c.name);
    Control& label = f.At("LabBattle1", index);
    // Only the opponent's label can hide its numbers; the hero's always shows HP and MP.
    if (index == 1 && (BossBattle == 1 || g.rasetsuMode == 1)) {
        // A boss or a Rasetsu keeps its numbers to itself and speaks instead.
        label.caption = name + kCRs + TrimLongText(c.talkLine);
    } else {
        label.caption = name + kCRs + "ＨＰ：" + Num(c.hp) + "／" + Num(c.maxHp) + kCRs + "ＭＰ：" + Num(c.mp) + "／" +
                        Num(c.maxMp);
    }

    double width = 0;
    if (c.hp > 0) {
        // A fighter without a maximum shows a full bar; more HP than the
        // maximum never draws the bar past its frame.
        width = c.maxHp > 0 ? static_cast<double>(c.hp) * kHpBarWidth / static_cast<double>(c.maxHp) : kHpBarWidth;
        width = std::min<double>(width, kHpBarWidth);
    }
    f.At("ShapeBattle", index).width = static_cast<int>(width);

    // Status tags are shown only for the hero; the opponent's statuses take effect but are never
    // listed.
    if (index == 0) {
        std::string tags;
        // Each tag ends with a line break, and each group shows at most one tag because its field
        // holds a single value.
        if (c.spirit == 1) tags += "[ベルセルク]" + kCRs;
        else if (c.spirit == 2) tags += "[フラット]" + kCRs;
        if (c.swordArt == 1) tags += "[聖剣]" + kCRs;
        else if (c.swordArt == 2) tags += "[魔剣]" + kCRs;
        if (c.barrier == 1) tags += "[シールド]" + kCRs;
        else if (c.barrier == 2) tags += "[ミスト]" + kCRs;
        if (c.reflect == 1) tags += "[魔法反射]" + kCRs;
        if (c.sleepDepth > 0) tags += "[眠り" + Num(c.sleepDepth) + "]" + kCRs;
        f["LabBattle2"].caption = tags;
    }
}

// --- the phase machine ---

void Duel::RunPhase(Long phase) {
    // Numbers outside DuelPhase (11, 12, 13, 101–103, 110–210, 1002, 1010, 1100) are set only by
    // handlers in this file, so a renumbering must change both places.
    switch (phase) {
        case 0: Initiative(); break;
        case 1: HeroTurn(); break;
        case 10: AttackAnnouncement(); break;
        case 11: Critical(); break;
        case 12: AttackDamage(); break;
        case 13: Miss(); break;
        case 20: Guard(); break;
        case 30: Escape(); break;
        case 100: CastAnnouncement(); break;
        case 101: Cast(); break;
        case 102: Reflection(); break;
        case 103: CounterReflection(); break;
        case 110: HpDamage(); break;
        case 120: MpDamage(); break;
        case 130: Sleep(); break;
        case 190: Dispel(); break;
        case 200: Heal(); break;
        case 210: Blessing(); break;
        case 500: Awakening(true); break;
        case 501: Awakening(false); break;
        case 510: SleepOn(); break;
        case 999: EndOfAction(); break;
        case 1000: Death(); break;
        case 1002: BossDefeated(); break;
        case 1010: RasetsuDefeated(); break;
        case 1100: Reward(); break;
        case 1101: ReturnAfterVictory(); break;
        case 1200: ReturnAfterEscape(); break;
        default: break;  // a phase without a branch only moves on
    }
}

// Guarding is cleared only when the guarder's own next turn begins, so a guard lasts through the
// opponent's whole turn.
void Duel::BeginTurn(int i) {
    Game& g = app_.game;
    ActorIndex = static_cast<Integer>(i);
    TargetIndex = static_cast<Integer>(1 - i);
    ActCount = 1;
    // The hit chance is worked out once per turn; only the magic sword lowers it again within the
    // turn.
    HitChance = HitChanceOf(g.combatants.at(static_cast<std::size_t>(i)), g.combatants.at(static_cast<std::size_t>(1 - i)));
    g.combatants.at(static_cast<std::size_t>(i)).guarding = 0;
    // The hero's turn waits for a command. The opponent's next phase is picked at once by
    // ChooseEnemyAction, which is also given CurrentSpell.
    NextPhase = i == 0 ? static_cast<Long>(kPhaseHeroTurn) : ChooseEnemyAction(g, g.combatants[1], CurrentSpell);
}

// The phase that carries out a spell of this kind. Only the hostile kinds
// can come back from a reflection; a kind without an effect fizzles and the
// action ends.
Long Duel::PhaseOfSpell(Byte kind, bool allEffects) const {
    switch (kind) {
        case kEffectHpDamage: return 110;
        case kEffectMpDamage: return 120;
        case kEffectSleep: return 130;
        case kEffectDispel: return 190;
        default: break;
    }
    // Reflection and CounterReflection pass false, but they are reached only for the four hostile
    // kinds, so the false path never drops a real effect.
    if (allEffects) {
        if (kind == kEffectHeal) return 200;
        // Relies on every blessing kind lying between kEffectBerserk and kEffectReflect in value,
        // as Blessing's switch expects.
        if (kind >= kEffectBerserk && kind <= kEffectReflect) return 210;
    }
    return kPhaseEndOfAction;
}

namespace {
// Must list the same kinds that PhaseOfSpell maps without allEffects, or a reflected spell would
// fizzle.
bool Reflectable(Byte kind) {
    return kind == kEffectHpDamage || kind == kEffectMpDamage || kind == kEffectSleep || kind == kEffectDispel;
}
}  // namespace

void Duel::Initiative() {
    Game& g = app_.game;
    Say("＞ Ｖ．Ｓ．" + NameOf(1));
    app_.form["LabBattle4"].caption.clear();
    // The roll spans the sum of both speeds and the hero starts when it falls below the hero's
    // speed; with speeds 30 and 10 and an even roll over [0, 1), the hero starts three times in
    // four.
    const double r = Rnd() * static_cast<double>(Add(g.combatants[1].speed, g.combatants[0].speed));
    if (r >= static_cast<double>(g.combatants[0].speed)) BeginTurn(1);
    else BeginTurn(0);
}

void Duel::HeroTurn() {
    Form& f = app_.form;
    const CharacterRecord& hero = app_.game.hero;
    Say(NameOf(0) + "のターンです。");
    // "▼" is hidden, so the duel waits for a command. Meanwhile BattlePhase becomes 2, which has
    // no branch, and each command sets BattlePhase itself.
    f["ComBattle1"].visible = false;
    for (const char* name : {"ComBattle2", "ComBattle3", "ComBattle4"}) f[name].visible = true;
    f["ComBattle5"].visible = false;
    f["ComBattle6"].visible = false;
    // A sleeping hero is offered only the two ways of waking and sleeping on; no spell buttons are
    // shown.
    if (app_.game.combatants[0].sleepDepth != 0) {
        f["ComBattle2"].caption = "吐血覚醒";
        f["ComBattle3"].caption = "根性覚醒";
        f["ComBattle4"].caption = "まだ眠る";
        return;
    }
    f["ComBattle2"].caption = "アタック";
    f["ComBattle3"].caption = "ガード";
    f["ComBattle4"].caption = "逃走";
    // The cast button shows only when slot 1 holds a spell, and "≫" only when slot 2 does; the
    // cursor starts again at slot 1 every turn.
    if (!TrimText(hero.Magic(1).name).empty()) {
        SpellCursor = 1;
        ShowSpellOnButton(f["ComBattle5"], hero.Magic(1));
        f["ComBattle5"].visible = true;
        f["ComBattle6"].visible = !TrimText(hero.Magic(2).name).empty();
    }
}

void Duel::AttackAnnouncement() {
    const Combatant& a = Actor();
    const std::string adjective = AttackAdjective(a.spirit);
    const std::string noun = AttackNoun(a.swordArt);
    Say(NameOf(ActorIndex) + "の" + adjective + noun + "、");
    // A critical is possible only when the hit chance exceeds 100: at 130 a roll under 30 is
    // critical and the rest always hit, while at 80 there is no critical and a 20% miss.
    CritChance = std::max<Long>(0, Sub(HitChance, 100));
    std::string odds = "Hit" + Num(HitChance) + "％  Crit" + Num(CritChance) + "％";
    if (ActCount > 1) odds += "  Act．" + Num(ActCount);
    app_.form["LabBattle4"].caption = odds;
    const Long x = IntL(Rnd() * 100);
    if (x < CritChance) {
        // A critical ignores the target's defence; Critical then goes on to the damage phase with
        // this zero guard.
        StrikeGuard = 0;
        NextPhase = 11;
    } else if (x < HitChance) {
        StrikeGuard = Target().defence;
        NextPhase = 12;
    } else {
        NextPhase = 13;
    }
}

void Duel::Critical() {
    Append(kCriticalLines[RandomBelow(5)]);
    NextPhase = 12;
}

void Duel::AttackDamage() {
    const Combatant& a = Actor();
    Combatant& t = Target();
    StrikePower = a.attack;
    // The shield doubles the guard; after a critical the guard is zero and stays zero.
    if (t.barrier == 1) StrikeGuard = Mul(StrikeGuard, 2);
    Long damage;
    // The flat spirit takes away the random factor; berserk instead doubles the attack before the
    // factor is applied.
    if (a.spirit == 2) {
        damage = DamageOf(StrikePower, StrikeGuard);
    } else {
        const double factor = RandomFactor();
        const Long attack = a.spirit == 1 ? Mul(2, StrikePower) : StrikePower;
        damage = CLng(factor * static_cast<double>(DamageOf(attack, StrikeGuard)));
    }
    if (a.swordArt == 1) damage = Mul(damage, 2);
    // Guarding cuts the damage to a fifth, applied after the holy sword's doubling.
    if (t.guarding == 1) damage = CLng(static_cast<double>(damage) / 5.0);
    EffectAmount = damage;
    Append(NameOf(TargetIndex) + "に" + Num(damage) + "のダメージ！");
    t.hp = Sub(t.hp, damage);
    ShowCombatantStatus(TargetIndex);
    if (a.swordArt == 2) {
        // The magic sword strikes again after every hit, a little less sure
        // each time, until a blow misses.
        HitChance = CLng(static_cast<double>(Mul(HitChance, 2)) / 3.0);
        ActCount = Add(ActCount, 1);
        NextPhase = 10;
    } else {
        NextPhase = kPhaseEndOfAction;
    }
}

void Duel::Miss() {
    Append(kMissLines[RandomBelow(5)]);
    NextPhase = kPhaseEndOfAction;
}

void Duel::Guard() {
    Say(NameOf(ActorIndex) + "は身を守っている。");
    Actor().guarding = 1;
    NextPhase = kPhaseEndOfAction;
}

void Duel::Escape() {
    const double r = Rnd() * static_cast<double>(Target().speed);
    // With speeds 20 against 40 and an even roll, half the attempts succeed. An actor at least as
    // fast as the target always escapes, and so does any actor whose target is asleep.
    if (r < static_cast<double>(Actor().speed) || Target().sleepDepth > 0) {
        Say(NameOf(ActorIndex) + "は逃げ出した・・・");
        NextPhase = kPhaseEscapeReturn;
    } else {
        Say("回り込まれた！！");
        NextPhase = kPhaseEndOfAction;
    }
}

void Duel::CastAnnouncement() {
    Say(NameOf(ActorIndex) + "は魔法を発動させた―――");
    NextPhase = 101;
}

void Duel::Cast() {
    Combatant& a = Actor();
    Append("＞" + TrimText(CurrentSpell.name));
    // The MP is paid here, when the spell goes off; ComBattle5 only checked that enough was left.
    a.mp = Sub(a.mp, CurrentSpell.mpCost);
    ShowCombatantStatus(ActorIndex);
    const Byte kind = CurrentSpell.effectKind;
    NextPhase = PhaseOfSpell(kind, true);
    // A reflect on the target turns a hostile spell aside before it takes effect.
    if (Target().reflect != 0 && Reflectable(kind)) NextPhase = 102;
}

void Duel::Reflection() {
    Combatant& t = Target();
    Say(NameOf(TargetIndex) + "は魔法を反射した！");
    // A reflection is used up by one bounce.
    t.reflect = 0;
    ShowCombatantStatus(TargetIndex);
    TargetIndex = ActorIndex;
    const Byte kind = CurrentSpell.effectKind;
    NextPhase = PhaseOfSpell(kind, false);
    // When the caster also reflects, the spell bounces once more; both reflects are then spent, so
    // it cannot bounce a third time.
    if (Actor().reflect != 0 && Reflectable(kind)) NextPhase = 103;
}

void Duel::CounterReflection() {
    Append(NameOf(ActorIndex) + "はさらに魔法を反射した！");
    Actor().reflect = 0;
    ShowCombatantStatus(ActorIndex);
    TargetIndex = static_cast<Integer>(1 - ActorIndex);
    NextPhase = PhaseOfSpell(CurrentSpell.effectKind, false);
}

void Duel::HpDamage() {
    Combatant& t = Target();
    Long amount = CLng(RandomFactor() * static_cast<double>(CurrentSpell.power));
    // No clamp follows, so HP can fall below zero; EndOfAction tests for HP at or below zero.
    if (t.guarding == 1) amount = CLng(static_cast<double>(amount) / 5.0);
    EffectAmount = amount;
    Append(NameOf(TargetIndex) + "は" + Num(amount) + "のダメージを受けた！");
    t.hp = Sub(t.hp, amount);
    ShowCombatantStatus(TargetIndex);
    NextPhase = kPhaseEndOfAction;
}

void Duel::MpDamage() {
    Combatant& t = Target();
    Long amount = CLng(RandomFactor() * static_cast<double>(CurrentSpell.power));
    if (t.guarding == 1) amount = CLng(static_cast<double>(amount) / 5.0);
    // The damage is capped at the MP left, so MP never goes below zero and the shown amount is
    // what was actually lost.
    if (t.mp < amount) amount = t.mp;
    EffectAmount = amount;
    Append(NameOf(TargetIndex) + "はＭＰに" + Num(amount) + "のダメージを受けた！");
    t.mp = Sub(t.mp, amount);
    ShowCombatantStatus(TargetIndex);
    NextPhase = kPhaseEndOfAction;
}

void Duel::Sleep() {
    Combatant& t = Target();
    StrikePower = CLng(RandomFactor() * static_cast<double>(CurrentSpell.power));
    StrikeGuard = IntL(Rnd() * static_cast<double>(t.resist));
    if (t.guarding == 1) StrikePower = CLng(static_cast<double>(StrikePower) / 5.0);
    // Example: power 10 against a resist roll of 3 gives depth 7. That puts an awake target to
    // sleep, deepens a sleep of 5, and does nothing to a sleep of 8; a depth of 1 or less has no
    // effect.
    const Long depth = Sub(StrikePower, StrikeGuard);
    EffectAmount = depth;
    const std::string name = NameOf(TargetIndex);
    if (depth <= 1) {
        Append(name + "には効かなかった。");
    } else if (t.sleepDepth < 1) {
        Append(name + "は眠り崩れた・・・");
        t.sleepDepth = depth;
        ShowCombatantStatus(TargetIndex);
    } else if (t.sleepDepth >= depth) {
        Append(name + "は既に眠っている。");
    } else {
        Append(name + "はより深い眠りに落ちた。");
        t.sleepDepth = depth;
        ShowCombatantStatus(TargetIndex);
    }
    NextPhase = kPhaseEndOfAction;
}

void Duel::Dispel() {
    Combatant& t = Target();
    const std::string name = NameOf(TargetIndex);
    // One status per click; the reflection is not a status this removes.
    if (t.spirit != 0) {
        Say(name + "の精神をリセットした！！");
        t.spirit = 0;
    } else if (t.swordArt != 0) {
        Say(name + "の剣術をリセットした！！");
        t.swordArt = 0;
    } else if (t.barrier != 0) {
        Say(name + "の防壁をリセットした！！");
        t.barrier = 0;
    } else if (t.sleepDepth >= 1) {
        Say(name + "の眠りをリセットした！！");
        t.sleepDepth = 0;
    } else {
        Say("・・・・・");
        NextPhase = kPhaseEndOfAction;
        return;
    }
    ShowCombatantStatus(TargetIndex);
    // Returning to 190 removes the next status on the next click, in the order spirit, sword art,
    // barrier, sleep; a click that finds nothing left shows the dots and ends the action.
    NextPhase = 190;
}

void Duel::Heal() {
    Combatant& a = Actor();
    const Long amount = CLng(RandomFactor() * static_cast<double>(CurrentSpell.power));
    EffectAmount = amount;
    Append(NameOf(ActorIndex) + "のＨＰが" + Num(amount) + "ポイント回復した。");
    a.hp = Add(a.hp, amount);
    // Healing never raises HP above the maximum.
    if (a.hp > a.maxHp) a.hp = a.maxHp;
    ShowCombatantStatus(ActorIndex);
    NextPhase = kPhaseEndOfAction;
}

void Duel::Blessing() {
    Combatant& a = Actor();
    const std::string name = NameOf(ActorIndex);
    // The values set here are the ones ShowCombatantStatus shows as tags. A blessing replaces the
    // other one of its group, so Flat ends Berserk.
    switch (CurrentSpell.effectKind) {
        case kEffectBerserk: Append(name + "は発散の神の加護を得た！"); a.spirit = 1; break;
        case kEffectFlat: Append(name + "は収束の神の加護を得た！"); a.spirit = 2; break;
        case kEffectHolySword: Append(name + "は聖流祖の加護を得た！"); a.swordArt = 1; break;
        case kEffectMagicSword: Append(name + "は魔流祖の加護を得た！"); a.swordArt = 2; break;
        case kEffectShield: Append(name + "は周囲に防壁を張った！"); a.barrier = 1; break;
        case kEffectMist: Append(name + "は周囲を霧で包んだ！"); a.barrier = 2; break;
        case kEffectReflect: Append(name + "は魔法斥力を纏った！"); a.reflect = 1; break;
        default: break;
    }
    ShowCombatantStatus(ActorIndex);
    NextPhase = kPhaseEndOfAction;
}

void Duel::Awakening(bool blood) {
    Combatant& a = Actor();
    if (blood) {
        Say(NameOf(ActorIndex) + "は血を吐きながら起き上がった！！");
        // Coughing blood costs 20 HP per level of sleep: a depth of 7 costs 140 HP.
        a.hp = Sub(a.hp, Mul(20, a.sleepDepth));
    } else {
        Say(NameOf(ActorIndex) + "は気力を振り絞って起き上がった！！");
        a.mp = Sub(a.mp, a.sleepDepth);
    }
    a.sleepDepth = 0;
    ShowCombatantStatus(ActorIndex);
    // Awake again, the fighter acts in this same turn.
    Game& g = app_.game;
    // The turn is not passed: NextPhase returns to the same side's choice instead of EndOfAction.
    NextPhase = ActorIndex == 0 ? static_cast<Long>(kPhaseHeroTurn) : ChooseEnemyAction(g, g.combatants[1], CurrentSpell);
}

void Duel::SleepOn() {
    Combatant& a = Actor();
    Long d = Sub(a.sleepDepth, IntL(Rnd() * static_cast<double>(a.resist)));
    // Example: depth 9 with a resist roll of 3 leaves 6, and two thirds of that is 4; a result of
    // zero or less wakes the fighter.
    d = IntL(static_cast<double>(Mul(d, 2)) / 3.0);
    if (d > 0) {
        a.sleepDepth = d;
        Say(NameOf(ActorIndex) + "は眠っている。");
    } else {
        a.sleepDepth = 0;
        Say(NameOf(ActorIndex) + "は目を覚ました。");
    }
    ShowCombatantStatus(ActorIndex);
    NextPhase = kPhaseEndOfAction;
}

void Duel::EndOfAction() {
    Game& g = app_.game;
    Form& f = app_.form;
    // Both lines are cleared so that the verdict or the next turn starts on an empty message.
    f["LabBattle3"].caption.clear();
    f["LabBattle4"].caption.clear();
    // The hero's death is checked first, so it takes precedence when both sides are at zero HP.
    if (g.combatants[0].hp <= 0) {
        Say(NameOf(0) + "は死んでしまった！！");
        NextPhase = kPhaseDeath;
    } else if (g.combatants[1].hp <= 0) {
        Say(NameOf(1) + "を倒した！！");
        f["ImgBattle"].picture = Picture{};
        // The boss flag takes precedence over the Rasetsu flag; either way the chain ends in the
        // reward phase 1100.
        NextPhase = BossBattle == 1 ? 1002 : g.rasetsuMode == 1 ? 1010 : 1100;
    } else {
        BeginTurn(1 - ActorIndex);
    }
}

void Duel::Death() {
    app_.form["LabDeath"].caption = DeathText(TrimText(app_.game.hero.name));
    // The battle page is hidden, so no further click reaches the duel, which ends here.
    app_.Show("PageDeath");
    app_.Hide("PageBattle");
}

void Duel::BossDefeated() {
    Progress& p = app_.game.heroProgress;
    Append("ボスを攻略した！！！");
    p.bossWins = Narrow<Byte>(p.bossWins + 1);
    // The boss button is hidden after a win only while StageNumber is below 11; the two buttons
    // shown after it depend on no stage.
    if (StageNumber(p) < 11) app_.Hide("ComMain07");
    app_.Show("ComMain08");
    app_.Show("ComMain09");
    NextPhase = 1100;
}

void Duel::RasetsuDefeated() {
    Append("羅刹を仕留めた！！！");
    NextPhase = 1100;
}

void Duel::Reward() {
    CharacterRecord& hero = app_.game.hero;
    Long amount = CLng(RandomFactor() * static_cast<double>(app_.game.combatants[1].money));
    if (hero.money < kMoneyCap) {
        // Compared wide: a large reward must meet the cap, not overflow.
        if (static_cast<std::int64_t>(hero.money) + amount > kMoneyCap - 1) amount = Sub(kMoneyCap, hero.money);
    } else {
        amount = 0;
    }
    EffectAmount = amount;
    hero.money = Add(hero.money, amount);
    Say(Num(amount) + "＄を獲得した。");
    NextPhase = kPhaseVictoryReturn;
}

void Duel::ReturnAfterVictory() {
    Game& g = app_.game;
    CopyWoundsBack();
    RefreshTownStatus();
    if (StageNumber(g.heroProgress) == 10 && BossBattle == 1) {
        // The last door's keeper has fallen: one of the two endings.
        StartStory(app_, g.heroProgress.east == 6 ? 1001 : 2001);
        app_.Show("PageStory");
        app_.Hide("PageBattle");
    } else if (g.rasetsuMode == 1) {
        // The hunt's page takes over from here (its buttons and the
        // write-back of the beaten Rasetsu belong to the hunt).
        app_.Show("PageRak");
        app_.Hide("PageBattle");
    } else if (RandomBelow(100) != 0) {
        app_.Show("PageMain");
        app_.Hide("PageBattle");
    } else {
        // Now and then a victory leads into a chance encounter.
        StartStory(app_, 10101 + 100 * RandomBelow(30));
        app_.Show("PageStory");
        app_.Hide("PageBattle");
    }
}

void Duel::ReturnAfterEscape() {
    CopyWoundsBack();
    // The Rasetsu return skips the town status refresh and hands over to PageRak at once.
    if (app_.game.rasetsuMode == 1) {
        app_.Show("PageRak");
        app_.Hide("PageBattle");
        return;
    }
    RefreshTownStatus();
    app_.Show("PageMain");
    app_.Hide("PageBattle");
}

}  // namespace ostrel

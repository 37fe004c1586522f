#include "battle/duel.h"

#include <algorithm>
#include <cstdint>

#include "battle/enemy_action.h"
#include "battle/formulas.h"
#include "core/random.h"
#include "core/text.h"
#include "world/opponents.h"
#include "world/spells.h"

namespace ostrel {

namespace {

const char* const kCriticalLines[] = {"クリティカルヒット！！", "急所に当たった！！", "会心の一撃！！", "絶好調命中！！",
                                      "強烈に響いた！！"};
const char* const kMissLines[] = {"ミス！！", "スカ！！", "しかし攻撃は当たらなかった！！", "だが攻撃は空を切った！！",
                                  "スカッ"};

std::string Num(Long n) { return std::to_string(n); }

// Where the duel goes on after a run-time error inside a phase, so that the
// failing step is never simply run again: an action ends as if it were
// done, a victory skips the part that failed, and a turn that cannot even
// begin calls the fight off as though the hero had fled.
Long PhaseAfterError(Long phase) {
    using P = Phase;
    if (phase == PhaseNumber(P::Initiative) || phase == PhaseNumber(P::EndOfAction))
        return PhaseNumber(P::EscapeReturn);
    if (phase == PhaseNumber(P::BossDefeated) || phase == PhaseNumber(P::RasetsuDefeated))
        return PhaseNumber(P::Reward);
    if (phase == PhaseNumber(P::Reward)) return PhaseNumber(P::VictoryReturn);
    if (phase >= PhaseNumber(P::Death)) return PhaseNumber(P::EscapeReturn);
    return PhaseNumber(P::EndOfAction);
}

bool Reflectable(Byte kind) {
    return kind == kEffectHpDamage || kind == kEffectMpDamage || kind == kEffectSleep || kind == kEffectDispel;
}

}  // namespace

std::string SpellCaption(const MagicRecord& spell) {
    return TrimText(spell.name) + "(" + Num(spell.mpCost) + ")";
}

Long RandomDialogue() { return 10101 + 100 * RandomBelow(30); }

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
    std::string text = heroName;
    for (const char* line : lines) text += kCRs + line;
    return text;
}

// --- helpers ---

Combatant& Duel::Actor() { return game_.combatants.at(static_cast<std::size_t>(ActorIndex)); }
Combatant& Duel::Target() { return game_.combatants.at(static_cast<std::size_t>(TargetIndex)); }

std::string Duel::NameOf(int index) const {
    return TrimText(game_.combatants.at(static_cast<std::size_t>(index)).name);
}

void Duel::Say(const std::string& text) { message = text; }

void Duel::Append(const std::string& text) { message += kCRs + text; }

void Duel::CopyWoundsBack() {
    game_.hero.hp = game_.combatants[0].hp;
    game_.hero.mp = game_.combatants[0].mp;
}

// --- interface ---

void Duel::Prepare(Long opponentId) {
    // The hero's copy first: the random rivals are scaled to it.
    game_.combatants[0] = MakeOpponent(game_, 0);
    game_.combatants[1] = MakeOpponent(game_, opponentId);
    message.clear();
    odds.clear();
    BattlePhase = PhaseNumber(Phase::Initiative);
}

DuelStep Duel::Step() {
    step_ = DuelStep{};
    NextPhase = Add(BattlePhase, 1);
    try {
        RunPhase(static_cast<Phase>(BattlePhase));
    } catch (...) {
        BattlePhase = PhaseAfterError(BattlePhase);
        throw;
    }
    BattlePhase = NextPhase;
    return step_;
}

DuelStep Duel::Command(Phase phase) {
    BattlePhase = PhaseNumber(phase);
    return Step();
}

DuelStep Duel::Cast(const MagicRecord& spell) {
    CurrentSpell = spell;
    return Command(Phase::CastAnnouncement);
}

// --- the phase machine ---

void Duel::RunPhase(Phase phase) {
    switch (phase) {
        case Phase::Initiative: Initiative(); break;
        case Phase::HeroTurn: HeroTurn(); break;
        case Phase::Attack: AttackAnnouncement(); break;
        case Phase::Critical: Critical(); break;
        case Phase::Damage: AttackDamage(); break;
        case Phase::Miss: Miss(); break;
        case Phase::Guard: Guard(); break;
        case Phase::Escape: Escape(); break;
        case Phase::CastAnnouncement: CastAnnouncement(); break;
        case Phase::Cast: CastSpell(); break;
        case Phase::Reflection: Reflection(); break;
        case Phase::CounterReflection: CounterReflection(); break;
        case Phase::HpDamage: HpDamage(); break;
        case Phase::MpDamage: MpDamage(); break;
        case Phase::Sleep: Sleep(); break;
        case Phase::Dispel: Dispel(); break;
        case Phase::Heal: Heal(); break;
        case Phase::Blessing: Blessing(); break;
        case Phase::BloodWake: Awakening(true); break;
        case Phase::GutsWake: Awakening(false); break;
        case Phase::SleepOn: SleepOn(); break;
        case Phase::EndOfAction: EndOfAction(); break;
        case Phase::Death: step_.exit = DuelExit::Death; break;
        case Phase::BossDefeated: BossDefeated(); break;
        case Phase::RasetsuDefeated: RasetsuDefeated(); break;
        case Phase::Reward: Reward(); break;
        case Phase::VictoryReturn: ReturnAfterVictory(); break;
        case Phase::EscapeReturn: ReturnAfterEscape(); break;
        default: break;  // a phase without a branch only moves on
    }
}

void Duel::BeginTurn(int i) {
    auto& fighters = game_.combatants;
    ActorIndex = static_cast<Integer>(i);
    TargetIndex = static_cast<Integer>(1 - i);
    ActCount = 1;
    HitChance = HitChanceOf(fighters.at(static_cast<std::size_t>(i)), fighters.at(static_cast<std::size_t>(1 - i)));
    fighters.at(static_cast<std::size_t>(i)).guarding = 0;
    if (i == 0) Go(Phase::HeroTurn);
    else GoTo(ChooseEnemyAction(game_, fighters[1], CurrentSpell));
}

// The phase that carries out a spell of this kind. Only the hostile kinds
// can come back from a reflection; a kind without an effect fizzles and the
// action ends.
Long Duel::PhaseOfSpell(Byte kind, bool allEffects) const {
    switch (kind) {
        case kEffectHpDamage: return PhaseNumber(Phase::HpDamage);
        case kEffectMpDamage: return PhaseNumber(Phase::MpDamage);
        case kEffectSleep: return PhaseNumber(Phase::Sleep);
        case kEffectDispel: return PhaseNumber(Phase::Dispel);
        default: break;
    }
    if (allEffects) {
        if (kind == kEffectHeal) return PhaseNumber(Phase::Heal);
        if (BlessingOf(kind)) return PhaseNumber(Phase::Blessing);
    }
    return PhaseNumber(Phase::EndOfAction);
}

void Duel::Initiative() {
    Say("＞ Ｖ．Ｓ．" + NameOf(1));
    odds.clear();
    const auto& f = game_.combatants;
    // A real sum: two large speeds need not fit a Long together.
    const double r = Rnd() * (static_cast<double>(f[1].speed) + static_cast<double>(f[0].speed));
    if (r >= static_cast<double>(f[0].speed)) BeginTurn(1);
    else BeginTurn(0);
}

void Duel::HeroTurn() {
    Say(NameOf(0) + "のターンです。");
    step_.heroCommands = true;
    // The cast button starts at the first spell; while asleep there is none.
    if (game_.combatants[0].sleepDepth == 0 && !TrimText(game_.hero.Magic(1).name).empty()) SpellCursor = 1;
}

void Duel::AttackAnnouncement() {
    const Combatant& a = Actor();
    const std::string adjective = AttackAdjective(a.spirit);
    const std::string noun = AttackNoun(a.swordArt);
    Say(NameOf(ActorIndex) + "の" + adjective + noun + "、");
    CritChance = std::max<Long>(0, Sub(HitChance, 100));
    odds = "Hit" + Num(HitChance) + "％  Crit" + Num(CritChance) + "％";
    if (ActCount > 1) odds += "  Act．" + Num(ActCount);
    const Long x = IntL(Rnd() * 100);
    if (x < CritChance) {
        StrikeGuard = 0;
        Go(Phase::Critical);
    } else if (x < HitChance) {
        StrikeGuard = Target().defence;
        Go(Phase::Damage);
    } else {
        Go(Phase::Miss);
    }
}

void Duel::Critical() {
    Append(kCriticalLines[RandomBelow(5)]);
    Go(Phase::Damage);
}

void Duel::AttackDamage() {
    const Combatant& a = Actor();
    Combatant& t = Target();
    StrikePower = a.attack;
    // The doublings are worked out wide; what is kept stops at the range.
    long long guard = StrikeGuard;
    if (t.barrier == 1) {
        guard *= 2;
        StrikeGuard = ClampLong(guard);
    }
    Long damage;
    if (a.spirit == 2) {
        damage = DamageOf(StrikePower, guard);
    } else {
        const double factor = RandomFactor();
        const long long attack = a.spirit == 1 ? 2LL * StrikePower : StrikePower;
        damage = CLngClamped(factor * static_cast<double>(DamageOf(attack, guard)));
    }
    if (a.swordArt == 1) damage = ClampLong(2LL * damage);
    if (t.guarding == 1) damage = CLng(static_cast<double>(damage) / 5.0);
    EffectAmount = damage;
    Append(NameOf(TargetIndex) + "に" + Num(damage) + "のダメージ！");
    t.hp = ClampLong(static_cast<long long>(t.hp) - damage);
    if (a.swordArt == 2) {
        // The magic sword strikes again after every hit, a little less sure
        // each time, until a blow misses.
        HitChance = CLng(static_cast<double>(Mul(HitChance, 2)) / 3.0);
        ActCount = Add(ActCount, 1);
        Go(Phase::Attack);
    } else {
        Go(Phase::EndOfAction);
    }
}

void Duel::Miss() {
    Append(kMissLines[RandomBelow(5)]);
    Go(Phase::EndOfAction);
}

void Duel::Guard() {
    Say(NameOf(ActorIndex) + "は身を守っている。");
    Actor().guarding = 1;
    Go(Phase::EndOfAction);
}

void Duel::Escape() {
    const double r = Rnd() * static_cast<double>(Target().speed);
    if (r < static_cast<double>(Actor().speed) || Target().sleepDepth > 0) {
        Say(NameOf(ActorIndex) + "は逃げ出した・・・");
        Go(Phase::EscapeReturn);
    } else {
        Say("回り込まれた！！");
        Go(Phase::EndOfAction);
    }
}

void Duel::CastAnnouncement() {
    Say(NameOf(ActorIndex) + "は魔法を発動させた―――");
    Go(Phase::Cast);
}

void Duel::CastSpell() {
    Combatant& a = Actor();
    Append("＞" + TrimText(CurrentSpell.name));
    // A spell that gives MP (a negative cost) cast again and again stops
    // giving at the top of the range.
    a.mp = ClampLong(static_cast<long long>(a.mp) - CurrentSpell.mpCost);
    const Byte kind = CurrentSpell.effectKind;
    GoTo(PhaseOfSpell(kind, true));
    if (Target().reflect != 0 && Reflectable(kind)) Go(Phase::Reflection);
}

void Duel::Reflection() {
    Combatant& t = Target();
    Say(NameOf(TargetIndex) + "は魔法を反射した！");
    t.reflect = 0;
    TargetIndex = ActorIndex;
    const Byte kind = CurrentSpell.effectKind;
    GoTo(PhaseOfSpell(kind, false));
    if (Actor().reflect != 0 && Reflectable(kind)) Go(Phase::CounterReflection);
}

void Duel::CounterReflection() {
    Append(NameOf(ActorIndex) + "はさらに魔法を反射した！");
    Actor().reflect = 0;
    TargetIndex = static_cast<Integer>(1 - ActorIndex);
    GoTo(PhaseOfSpell(CurrentSpell.effectKind, false));
}

void Duel::HpDamage() {
    Combatant& t = Target();
    Long amount = CLngClamped(RandomFactor() * static_cast<double>(CurrentSpell.power));
    if (t.guarding == 1) amount = CLng(static_cast<double>(amount) / 5.0);
    EffectAmount = amount;
    Append(NameOf(TargetIndex) + "は" + Num(amount) + "のダメージを受けた！");
    t.hp = ClampLong(static_cast<long long>(t.hp) - amount);
    Go(Phase::EndOfAction);
}

void Duel::MpDamage() {
    Combatant& t = Target();
    Long amount = CLngClamped(RandomFactor() * static_cast<double>(CurrentSpell.power));
    if (t.guarding == 1) amount = CLng(static_cast<double>(amount) / 5.0);
    if (t.mp < amount) amount = t.mp;
    EffectAmount = amount;
    Append(NameOf(TargetIndex) + "はＭＰに" + Num(amount) + "のダメージを受けた！");
    t.mp = ClampLong(static_cast<long long>(t.mp) - amount);
    Go(Phase::EndOfAction);
}

void Duel::Sleep() {
    Combatant& t = Target();
    StrikePower = CLngClamped(RandomFactor() * static_cast<double>(CurrentSpell.power));
    StrikeGuard = IntL(Rnd() * static_cast<double>(t.resist));
    if (t.guarding == 1) StrikePower = CLng(static_cast<double>(StrikePower) / 5.0);
    const Long depth = ClampLong(static_cast<long long>(StrikePower) - StrikeGuard);
    EffectAmount = depth;
    const std::string name = NameOf(TargetIndex);
    if (depth <= 1) {
        Append(name + "には効かなかった。");
    } else if (t.sleepDepth < 1) {
        Append(name + "は眠り崩れた・・・");
        t.sleepDepth = depth;
    } else if (t.sleepDepth >= depth) {
        Append(name + "は既に眠っている。");
    } else {
        Append(name + "はより深い眠りに落ちた。");
        t.sleepDepth = depth;
    }
    Go(Phase::EndOfAction);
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
        Go(Phase::EndOfAction);
        return;
    }
    Go(Phase::Dispel);
}

void Duel::Heal() {
    Combatant& a = Actor();
    const Long amount = CLngClamped(RandomFactor() * static_cast<double>(CurrentSpell.power));
    EffectAmount = amount;
    Append(NameOf(ActorIndex) + "のＨＰが" + Num(amount) + "ポイント回復した。");
    // Wide, then held to the maximum: a heal never overflows, and a
    // negative one (a spell that costs HP) stops at the bottom of the range.
    a.hp = ClampLong(std::min<long long>(static_cast<long long>(a.hp) + amount, a.maxHp));
    Go(Phase::EndOfAction);
}

void Duel::Blessing() {
    Combatant& a = Actor();
    const std::string name = NameOf(ActorIndex);
    if (const ostrel::Blessing* b = BlessingOf(CurrentSpell.effectKind)) {
        Append(name + b->line);
        a.*(b->state) = b->value;
    }
    Go(Phase::EndOfAction);
}

void Duel::Awakening(bool blood) {
    Combatant& a = Actor();
    if (blood) {
        Say(NameOf(ActorIndex) + "は血を吐きながら起き上がった！！");
        a.hp = ClampLong(static_cast<long long>(a.hp) - 20LL * a.sleepDepth);
    } else {
        Say(NameOf(ActorIndex) + "は気力を振り絞って起き上がった！！");
        a.mp = ClampLong(static_cast<long long>(a.mp) - a.sleepDepth);
    }
    a.sleepDepth = 0;
    // Awake again, the fighter acts in this same turn.
    if (ActorIndex == 0) Go(Phase::HeroTurn);
    else GoTo(ChooseEnemyAction(game_, game_.combatants[1], CurrentSpell));
}

void Duel::SleepOn() {
    Combatant& a = Actor();
    // Wide: a deep sleep doubled (or a negative resistance taken away) may
    // pass the range on the way; two thirds of it fits again.
    const long long left = static_cast<long long>(a.sleepDepth) - IntL(Rnd() * static_cast<double>(a.resist));
    const Long d = CLngClamped(Int(static_cast<double>(left * 2) / 3.0));
    if (d > 0) {
        a.sleepDepth = d;
        Say(NameOf(ActorIndex) + "は眠っている。");
    } else {
        a.sleepDepth = 0;
        Say(NameOf(ActorIndex) + "は目を覚ました。");
    }
    Go(Phase::EndOfAction);
}

void Duel::EndOfAction() {
    const auto& f = game_.combatants;
    message.clear();
    odds.clear();
    if (f[0].hp <= 0) {
        Say(NameOf(0) + "は死んでしまった！！");
        Go(Phase::Death);
    } else if (f[1].hp <= 0) {
        Say(NameOf(1) + "を倒した！！");
        step_.opponentFell = true;
        Go(BossBattle == 1 ? Phase::BossDefeated : game_.rasetsuMode == 1 ? Phase::RasetsuDefeated : Phase::Reward);
    } else {
        BeginTurn(1 - ActorIndex);
    }
}

void Duel::BossDefeated() {
    Progress& p = game_.heroProgress;
    Append("ボスを攻略した！！！");
    // The count stops at the largest a Byte holds: the endless boss can be
    // beaten for ever.
    if (p.bossWins < 255) p.bossWins = static_cast<Byte>(p.bossWins + 1);
    Go(Phase::Reward);
}

void Duel::RasetsuDefeated() {
    Append("羅刹を仕留めた！！！");
    Go(Phase::Reward);
}

void Duel::Reward() {
    CharacterRecord& hero = game_.hero;
    Long amount = CLngClamped(RandomFactor() * static_cast<double>(game_.combatants[1].money));
    if (hero.money < kMoneyCap) {
        // Compared wide: a large reward must meet the cap, not overflow.
        if (static_cast<std::int64_t>(hero.money) + amount > kMoneyCap - 1) amount = Sub(kMoneyCap, hero.money);
    } else {
        amount = 0;
    }
    EffectAmount = amount;
    hero.money = ClampLong(static_cast<long long>(hero.money) + amount);
    Say(Num(amount) + "＄を獲得した。");
    Go(Phase::VictoryReturn);
}

void Duel::ReturnAfterVictory() {
    CopyWoundsBack();
    const Progress& p = game_.heroProgress;
    if (StageNumber(p) == 10 && BossBattle == 1) {
        // The last door's keeper has fallen: one of the two endings.
        step_.exit = DuelExit::Story;
        step_.story = p.east == 6 ? 1001 : 2001;
    } else if (game_.rasetsuMode == 1) {
        step_.exit = DuelExit::RasetsuDefeated;
    } else if (RandomBelow(100) != 0) {
        step_.exit = DuelExit::Town;
    } else {
        // Now and then a victory leads into a chance encounter.
        step_.exit = DuelExit::Story;
        step_.story = RandomDialogue();
    }
}

void Duel::ReturnAfterEscape() {
    CopyWoundsBack();
    step_.exit = game_.rasetsuMode == 1 ? DuelExit::Rasetsu : DuelExit::Town;
}

}  // namespace ostrel

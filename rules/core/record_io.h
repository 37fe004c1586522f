// Each record described once: its fields in their saved order, with the
// names they carry everywhere else. A visitor walks a description to read
// the record from bytes, write it as bytes, or show it as JSON, so the
// field list is written nowhere but here.
//
// A visitor offers Field(name, value) for Byte, Long, FixedText<N>, the
// portrait, the ten magic slots and a nested record (by calling Describe).
// Writers walk const records; readers walk records they may change.
#pragma once

#include <concepts>
#include <type_traits>

#include "core/records.h"

namespace ostrel {

template <class T, class R>
concept RecordOf = std::same_as<std::remove_const_t<T>, R>;

template <class V, RecordOf<WeaponRecord> W>
void Describe(V& v, W& w) {
    v.Field("name", w.name);
    v.Field("attack", w.attack);
    v.Field("hit", w.hit);
    v.Field("defence", w.defence);
    v.Field("evasion", w.evasion);
    v.Field("weight", w.weight);
    v.Field("price", w.price);
}

template <class V, RecordOf<ArmourRecord> A>
void Describe(V& v, A& a) {
    v.Field("name", a.name);
    v.Field("defence", a.defence);
    v.Field("evasion", a.evasion);
    v.Field("requiredStamina", a.requiredStamina);
    v.Field("price", a.price);
}

template <class V, RecordOf<MagicRecord> M>
void Describe(V& v, M& m) {
    v.Field("name", m.name);
    v.Field("mpCost", m.mpCost);
    v.Field("effectKind", m.effectKind);
    v.Field("power", m.power);
    v.Field("price", m.price);
}

// The saved layout of a character: 40905 bytes.
template <class V, RecordOf<CharacterRecord> C>
void Describe(V& v, C& c) {
    v.Field("name", c.name);
    v.Field("portrait", c.portrait);
    v.Field("money", c.money);
    v.Field("talkLine", c.talkLine);
    v.Field("maxHp", c.maxHp);
    v.Field("hp", c.hp);
    v.Field("maxMp", c.maxMp);
    v.Field("mp", c.mp);
    v.Field("strength", c.strength);
    v.Field("stamina", c.stamina);
    v.Field("speed", c.speed);
    v.Field("resist", c.resist);
    v.Field("rightHand", c.rightHand);
    v.Field("leftHand", c.leftHand);
    v.Field("armour", c.armour);
    v.Field("magic", c.magic);
}

template <class V, RecordOf<Progress> P>
void Describe(V& v, P& p) {
    v.Field("east", p.east);
    v.Field("north", p.north);
    v.Field("bossWins", p.bossWins);
}

// A fighter in battle; never saved, shown by the headless player.
template <class V, RecordOf<Combatant> C>
void Describe(V& v, C& c) {
    v.Field("name", c.name);
    v.Field("pictureFile", c.pictureFile);
    v.Field("talkLine", c.talkLine);
    v.Field("tactics", c.tactics);
    v.Field("money", c.money);
    v.Field("maxHp", c.maxHp);
    v.Field("hp", c.hp);
    v.Field("maxMp", c.maxMp);
    v.Field("mp", c.mp);
    v.Field("attack", c.attack);
    v.Field("defence", c.defence);
    v.Field("hitRate", c.hitRate);
    v.Field("evasion", c.evasion);
    v.Field("resist", c.resist);
    v.Field("speed", c.speed);
    v.Field("spirit", c.spirit);
    v.Field("swordArt", c.swordArt);
    v.Field("barrier", c.barrier);
    v.Field("reflect", c.reflect);
    v.Field("sleepDepth", c.sleepDepth);
    v.Field("guarding", c.guarding);
}

}  // namespace ostrel

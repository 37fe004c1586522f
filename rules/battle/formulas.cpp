#include "battle/formulas.h"

#include "core/random.h"

namespace ostrel {

Long DamageOf(long long a, long long d) {
    if (a <= 0) return 0;
    // Worked out wide: a doubled defence (or a doubled attack or guard) that
    // leaves the Long range still gives the damage it stands for.
    const long long divisor = a + 2 * d;
    // Only a negative defence makes the divisor zero or negative. Such a
    // defence is no defence at all: the blow does its full undefended
    // damage, 2a (what d = 0 gives), never a negative amount or a division
    // by zero.
    const double aa = static_cast<double>(a);
    if (divisor <= 0) return CLngClamped(2.0 * aa);
    // A blow too heavy for a Long (the endless boss's attack) stops at the
    // largest Long.
    return CLngClamped(2.0 * aa * aa / static_cast<double>(divisor));
}

Long HitChanceOf(const Combatant& attacker, const Combatant& defender) {
    Long h = attacker.hitRate;
    Long e = defender.evasion;
    Long p;
    if (h <= 0) {
        p = 10;
    } else if (e <= 0) {
        p = 200;
    } else {
        // Wide: the chance is at most 200 whatever the two numbers are.
        const long long divisor = static_cast<long long>(h) + 2LL * e;
        p = CLng(200.0 * static_cast<double>(h) / static_cast<double>(divisor));
        if (p < 10) p = 10;
    }
    if (attacker.spirit == 1) p = CLng(static_cast<double>(p) / 2.0);
    else if (attacker.spirit == 2) p = Mul(p, 2);
    if (defender.barrier == 2) return CLng(static_cast<double>(p) / 2.0);
    return p;
}

Byte CanBloodWake(const Combatant& c) {
    // Compared wide: twenty times a deep sleep may not fit a Long.
    return c.hp > 20LL * c.sleepDepth ? 1 : 0;
}

Byte CanGutsWake(const Combatant& c) { return c.mp > c.sleepDepth ? 1 : 0; }

std::string AttackAdjective(Byte spirit) {
    long k = static_cast<long>(Int(Rnd() * 5)) + 1 + 100L * spirit;
    switch (k) {
        case 101: return "荒れ狂った";
        case 102: return "激しい";
        case 103: return "嵐のような";
        case 104: return "叫びたる";
        case 105: return "獣と化した";
        case 201: return "静かなる";
        case 202: return "研ぎ澄まされた";
        case 203: return "水面のような";
        case 204: return "隙間を縫った";
        case 205: return "芸術と化した";
        default: return "";
    }
}

std::string AttackNoun(Byte swordArt) {
    long k = static_cast<long>(Int(Rnd() * 2)) + 1 + 100L * swordArt;
    switch (k) {
        case 101: return "一撃";
        case 102: return "斬撃";
        case 201: return "連撃";
        case 202: return "斬撃";
        default: return "攻撃";
    }
}

}  // namespace ostrel

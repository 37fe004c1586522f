#include "town/services.h"

#include <algorithm>

#include "core/records.h"
#include "town/prices.h"

namespace ostrel {

bool StayAtInn(CharacterRecord& hero, Long price) {
    if (hero.money < price) return false;
    hero.money = Sub(hero.money, price);
    hero.hp = hero.maxHp;
    hero.mp = hero.maxMp;
    return true;
}

Long CappedGain(Long value, Long gain) {
    if (value >= kStrongestStat) return 0;
    return std::min(gain, Sub(kStrongestStat, value));
}

Training Train(CharacterRecord& hero, int index) {
    Long& stat = TrainedValue(hero, index);
    const Long cost = TrainingCost(hero, index);
    if (hero.money < cost) return {TrainingOutcome::NoMoney, 0};
    const Long gain = CappedGain(stat, TrainingGain(index));
    if (gain == 0) return {TrainingOutcome::AtLimit, 0};
    const Long raised = Add(stat, gain);
    const Long money = Sub(hero.money, cost);
    stat = raised;
    hero.money = money;
    return {TrainingOutcome::Trained, gain};
}

TextField& RenamedName(CharacterRecord& hero, int target, int slot) {
    switch (target) {
        case kRenameRightHand: return hero.rightHand.name;
        case kRenameLeftHand: return hero.leftHand.name;
        case kRenameArmour: return hero.armour.name;
        case kRenameSpell: return hero.Magic(slot).name;
        default: throw GameError(kErrSubscript);
    }
}

RenameOutcome Rename(CharacterRecord& hero, int target, int slot, Long price, const std::string& name) {
    TextField& field = RenamedName(hero, target, slot);
    if (hero.money < price) return RenameOutcome::NoMoney;
    if (name.empty()) return RenameOutcome::NoName;
    // Checked: an item's price comes with the hero's record, and one that
    // would lift the money out of the range is the overflow error.
    hero.money = Sub(hero.money, price);
    field = SetTextField(name);
    return RenameOutcome::Renamed;
}

Long TestModeMoney(Long money) {
    // Capped before the conversion, so no amount of money can overflow.
    return CLng(std::min(static_cast<double>(money) * 1.5, static_cast<double>(kMoneyCap)));
}

}  // namespace ostrel

#include "battle/battle_page.h"

#include "ui/form1.h"

namespace ostrel {

void BattlePage::Build(Form&) {}

void BattlePage::Register() {}

}  // namespace ostrel

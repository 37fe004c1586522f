// The shop page (PageShop): what the hero wears, three offers for the
// hero's cell, and the shopkeeper's line. Every decision is a question in
// two steps carried by the captions of the shop's buttons; the rules of a
// deal are in world/shop.h.
#pragma once

#include <array>
#include <string>

#include "core/numbers.h"
#include "pages/form/page.h"
#include "world/equipment.h"

namespace ostrel {

class ShopPage : public Page {
public:
    explicit ShopPage(Form1& app) : Page(app, "PageShop") {}
    void Declare() override;

    // From the town: a fresh shop with three new offers, shown alone.
    void Open();

    // The equipped rows: name and list price, weight or required stamina,
    // bonuses.
    void ShowEquipment();
    // A new shopkeeper and three new offers for the hero's cell.
    void RollShop();
    // The offer rows from `offers`.
    void ShowOffers();
    // Strength, stamina and money.
    void ShowHeroLine();
    // Browsing: "EXIT", the next shop, "売却" on every row that holds an
    // item and "購入" on every offer.
    void ResetShopButtons();
    // A question: only "キャンセル"; the caller shows the answers.
    void EnterDialog();

    // "EXIT" back to the town, or "キャンセル" of a question.
    void ComShop1_Click();
    // "≪隣の店へ": the next shop.
    void ComShop2_Click();
    // Per equipped row: "売却", "はい" (sell), "右手"/"左手", "確認".
    void ComShop3_Click(int index);
    // Per offer: "購入", "はい" (buy).
    void ComShop4_Click(int index);

    std::array<ShopOffer, 3> offers{};
    Integer buying = 0;  // the offer being bought

private:
    // The shopkeeper's line: one line, or two.
    void Say(const std::string& text);
    void Say(const std::string& first, const std::string& second);
    // Back to browsing after a deal.
    void Refresh();
    // The equipped row's caption without its leading "：".
    std::string RowText(int row);
    const ShopOffer& Buying() const;
};

}  // namespace ostrel

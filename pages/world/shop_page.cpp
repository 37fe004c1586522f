/*
 * Runs the item shop: a card of the hero's three equipped rows, each with a "売却" button, and a
 * card of three rolled offers, each with "購入". The button captions carry the state of a trade:
 * EnterDialog hides every row button, the question then shows only its answers, each handler reads
 * the clicked caption to know its step, and ResetShopButtons ends the exchange. The offer being
 * bought is kept by index in `buying` between clicks. The helpers before Declare fit text into
 * fixed labels by shrinking the type from 9 to 7 points.
 */
#include "pages/world/shop_page.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/records.h"
#include "core/text.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"
#include "world/equipment_text.h"
#include "world/names.h"
#include "world/shop.h"
#include "world/spells.h"

namespace ostrel {

namespace {

const char* const kGothic = "ＭＳ Ｐゴシック";
constexpr Long kPageColour = RGB(238, 234, 224);
constexpr Long kCardBorder = RGB(150, 140, 120);
constexpr Long kTagColour = RGB(120, 60, 20);

// The two rows of items: equipped rows, then offers. Each row has a name
// line over a detail line, with its button on the right.
constexpr int kRowHeight = 29;
constexpr int kEquipTop = 61;
constexpr int kOfferTop = 153;
constexpr int kNameLeft = 44;
constexpr int kNameWidth = 286;
constexpr int kButtonLeft = 334;

const char* const kThanks = "毎度ありがとうございます。";

std::string Num(Long n) { return std::to_string(n); }

// Pixels in one em at 96 dpi, rounded: 9 pt gives 12, 8 pt 10.67 rounded to 11, 7 pt 9.33 rounded
// to 9.
double PixelsPerEm(double points) { return std::lround(points * 96.0 / 72.0); }

// The width of a text in ems of the proportional Gothic face, a little on
// the generous side: a full-width character is one em, a half-width one
// (ASCII or half-width katakana) two thirds, as wide as a digit.
double Ems(const std::string& text) {
    double ems = 0;
    // Example: "剣(120＄)" counts 剣 as 1, each of the ASCII "(", "1", "2", "0", ")" as 0.67 and the
    // full-width ＄ as 1, 5.35 ems in all.
    for (char32_t ch : ToUtf32(text)) ems += (ch < 0x100 || (ch >= 0xFF61 && ch <= 0xFF9F)) ? 0.67 : 1.0;
    return ems;
}

// The lines of a caption.
std::vector<std::string> LinesOf(const std::string& caption) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        // Splits at each kCR: "a", kCR, "b" gives "a" and "b"; an empty caption still yields one
        // empty line, and a trailing kCR an empty last line.
        const std::size_t end = caption.find(kCR, start);
        lines.push_back(caption.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// A label that does not wrap: its caption in `points`, or in a smaller type
// when its longest line is too long for the label, so a long item name or
// number stays whole.
void SetLine(Control& label, const std::string& caption, double points = 9) {
    label.caption = caption;
    double ems = 0;
    for (const std::string& line : LinesOf(caption)) ems = std::max(ems, Ems(line));
    // label.width is in twips; a framed label loses 8 px to frame and margins.
    const double width = static_cast<double>(label.width) / kTwipsPerPixel - (label.border ? 8 : 0);
    double size = points;
    while (size > 7 && ems * PixelsPerEm(size) > width) size -= 1;
    label.font.size = size;
}

// A framed label of several lines, wrapped at its width: the largest type
// of 9, 8 and 7 points in which the text's lines fit its height.
void SetWrapped(Control& label, const std::string& caption) {
    label.caption = caption;
    const double width = static_cast<double>(label.width) / kTwipsPerPixel - 8;  // frame and margins
    const double height = static_cast<double>(label.height) / kTwipsPerPixel - 8;
    double size = 9;
    // Only 9 and 8 are tested, and 7 is taken when neither fits: in the 226 x 52 message label
    // (218 x 44 inside), four lines need 52.8 px at 9 pt and 48.4 at 8 pt, so they get 7.
    for (; size > 7; size -= 1) {
        const double em = PixelsPerEm(size);
        int lines = 0;
        for (const std::string& line : LinesOf(caption))
            lines += std::max(1, static_cast<int>(std::ceil(Ems(line) * em / width)));
        if (lines * em * 1.1 <= height) break;  // the face's line spacing
    }
    label.font.size = size;
}

}  // namespace

void ShopPage::Declare() {
    // Layout in pixels of the 401 x 273 page: the shopkeeper's line and the
    // hero's numbers at the top; a card of the three equipped rows (right
    // hand, left hand, body) and a card of the three offers; the next-shop
    // and exit buttons at the bottom.
    Control& page = AddPage();
    page.backColor = kPageColour;
    page.cancelButton = "ComShop1";  // Escape leaves, or cancels a question
    page.accessibleName = "物屋";
    // Gives each control the Gothic face at `points`, the face whose widths Ems estimates.
    auto put = [this](ControlKind kind, const char* base, int index, int x, int y, int w, int h, double points,
                      const std::string& caption = "") -> Control& {
        Control& c = Add(kind, base, index, x, y, w, h, caption);
        c.font = Font{kGothic, points, false, false};
        return c;
    };

    // The shopkeeper's line wraps; the hero's numbers never break inside a
    // word: a long number takes a smaller type instead.
    Control& message = put(ControlKind::Label, "LabShop10", -1, 4, 4, 226, 52, 9);
    message.backColor = kWhite;
    message.border = true;
    message.description = "店の人";
    Control& hero = put(ControlKind::Label, "LabShop5", -1, 234, 4, 163, 52, 9);
    hero.backColor = kWhite;
    hero.border = true;
    hero.wordWrap = false;
    hero.description = "主人公";

    for (int card = 0; card < 2; ++card) {
        // Each card starts one pixel above its first row and is 3·29 + 1 = 88 px tall: the
        // equipped card spans 60..148 and the offer card 152..240, clear of the bottom buttons at
        // 245.
        Control& back = put(ControlKind::Shape, "ShapeShop", card, 4, (card == 0 ? kEquipTop : kOfferTop) - 1, 393,
                            3 * kRowHeight + 1, 9);
        back.backColor = kWhite;
        back.borderColor = kCardBorder;
        back.accessibleName = card == 0 ? "装備" : "品物";
    }

    const char* const rowTags[] = {"右手", "左手", "体"};
    for (int i = 0; i < 3; ++i) {
        // Equipped rows at y 61, 90 and 119; in each, the name sits at y+1, price and values at
        // y+15 and the button at y+3.
        const int y = kEquipTop + i * kRowHeight;
        Control& tag = put(ControlKind::Label, "LabShop1", i, 8, y + 1, 34, 14, 9, rowTags[i]);
        tag.foreColor = kTagColour;
        const std::string row = rowTags[i];
        // Starts as "：" alone, the empty-row form that ShowEquipment writes and RowText strips.
        put(ControlKind::Label, "LabShop2", i, kNameLeft, y + 1, kNameWidth, 14, 9, "：").wordWrap = false;
        Control& price = put(ControlKind::Label, "LabShop3", i, kNameLeft, y + 15, 84, 13, 8);
        price.wordWrap = false;
        price.description = row + "の値段";
        Control& values = put(ControlKind::Label, "LabShop4", i, kNameLeft + 86, y + 15, kNameWidth - 86, 13, 8);
        values.wordWrap = false;
        values.description = row + "の性能";
        put(ControlKind::Button, "ComShop3", i, kButtonLeft, y + 3, 60, 23, 9, "売却").description = row;
    }
    for (int i = 0; i < 3; ++i) {
        const int y = kOfferTop + i * kRowHeight;
        const std::string offer = "品物" + std::to_string(i + 1);
        Control& tag = put(ControlKind::Label, "LabShop6", i, 8, y + 1, 34, 14, 9);
        tag.foreColor = kTagColour;
        tag.description = offer + "の種類";
        Control& name = put(ControlKind::Label, "LabShop7", i, kNameLeft, y + 1, kNameWidth, 14, 9);
        name.wordWrap = false;
        name.description = offer;
        Control& price = put(ControlKind::Label, "LabShop8", i, kNameLeft, y + 15, 84, 13, 8);
        price.wordWrap = false;
        price.description = offer + "の値段";
        Control& values = put(ControlKind::Label, "LabShop9", i, kNameLeft + 86, y + 15, kNameWidth - 86, 13, 8);
        values.wordWrap = false;
        values.description = offer + "の性能";
        put(ControlKind::Button, "ComShop4", i, kButtonLeft, y + 3, 60, 23, 9, "購入").description = offer;
    }

    put(ControlKind::Button, "ComShop2", -1, 4, 245, 96, 25, 9, "≪隣の店へ");
    put(ControlKind::Button, "ComShop1", -1, 301, 245, 96, 25, 9, "EXIT");

    On("ComShop1", Event::Click, &ShopPage::ComShop1_Click);
    On("ComShop2", Event::Click, &ShopPage::ComShop2_Click);
    On("ComShop3", Event::Click, &ShopPage::ComShop3_Click);
    On("ComShop4", Event::Click, &ShopPage::ComShop4_Click);
}

// --- drawing ---

void ShopPage::Say(const std::string& text) { SetWrapped((*this)["LabShop10"], text); }

void ShopPage::Say(const std::string& first, const std::string& second) { Say(first + kCRs + second); }

void ShopPage::ShowEquipment() {
    const CharacterRecord& h = app_.game.hero;
    for (int i = 0; i < 3; ++i) {
        std::string name, detail, bonus;
        Long price = 0;
        if (i == kArmourRow) {
            name = TrimText(h.armour.name);
            price = h.armour.price;
            detail = " 必要体力" + Num(h.armour.requiredStamina);
            bonus = ArmourStatText(h.armour);
        } else {
            const WeaponRecord& w = i == kRightHandRow ? h.rightHand : h.leftHand;
            name = TrimText(w.name);
            price = w.price;
            detail = " 重さ" + Num(w.weight);
            bonus = WeaponStatText(w);
        }
        std::string row = "：" + name;
        // An empty row is "：" with no detail; a filled one adds its price, "：name(price＄)", which
        // RowText later returns without the colon for the keeper's questions.
        if (name.empty()) {
            detail.clear();
            bonus.clear();
        } else {
            row += "(" + Num(price) + "＄)";
        }
        SetLine(form().At("LabShop2", i), row);
        form().At("LabShop3", i).caption = detail;
        SetLine(form().At("LabShop4", i), bonus, 8);
    }
}

void ShopPage::ShowOffers() {
    const CharacterRecord& h = app_.game.hero;
    for (int i = 0; i < 3; ++i) {
        const ShopOffer& offer = offers[static_cast<std::size_t>(i)];
        std::string tag, name, detail, bonus;
        switch (offer.category) {
            case kShopWeapon: {
                const WeaponRecord w = OfferWeapon(h, offer);
                tag = "[手物]";
                name = TrimText(w.name);
                detail = "重さ" + Num(w.weight);
                bonus = WeaponStatText(w);
                break;
            }
            case kShopArmour: {
                const ArmourRecord a = OfferArmour(offer);
                tag = "[体物]";
                name = TrimText(a.name);
                detail = "必要体力" + Num(a.requiredStamina);
                bonus = ArmourStatText(a);
                break;
            }
            // Any category other than weapon or armour is shown as a spell.
            default: {
                const MagicRecord m = OfferSpell(offer);
                tag = "[魔法]";
                name = TrimText(m.name);
                detail = "消費ＭＰ" + Num(m.mpCost);
                bonus = EffectText(m);
                break;
            }
        }
        form().At("LabShop6", i).caption = tag;
        SetLine(form().At("LabShop7", i), name + "(" + Num(offer.price) + "＄)");
        form().At("LabShop8", i).caption = detail;
        SetLine(form().At("LabShop9", i), bonus, 8);
    }
}

void ShopPage::RollShop() {
    const Game& g = app_.game;
    // Everything is drawn before the page changes, so a roll that fails
    // leaves the shop as it was.
    const std::string keeper = RivalName(g.hero);
    std::array<ShopOffer, 3> rolled{};
    for (ShopOffer& offer : rolled) offer = RollShopItem(g.hero, g.heroProgress);
    offers = rolled;
    ShowOffers();
    Say("いらっしゃいませ。", keeper + "の店にようこそ。");
}

void ShopPage::ShowHeroLine() {
    const CharacterRecord& h = app_.game.hero;
    SetLine((*this)["LabShop5"], "力：" + Num(h.strength) + " 体力：" + Num(h.stamina) + kCRs + Num(h.money) + "＄");
}

void ShopPage::ResetShopButtons() {
    Control& exit = (*this)["ComShop1"];
    exit.caption = "EXIT";
    Show("ComShop2");
    for (int i = 0; i < 3; ++i) {
        Control& sell = form().At("ComShop3", i);
        sell.caption = "売却";
        // Sell buttons show only for occupied rows; every offer can be asked about, and refusals
        // come later from CheckOffer.
        sell.visible = !RowEmpty(app_.game.hero, i);
        Control& buy = form().At("ComShop4", i);
        buy.caption = "購入";
        buy.visible = true;
    }
}

void ShopPage::EnterDialog() {
    (*this)["ComShop1"].caption = "キャンセル";
    Hide("ComShop2");
    for (int i = 0; i < 3; ++i) {
        form().At("ComShop3", i).visible = false;
        form().At("ComShop4", i).visible = false;
    }
}

// Redraws everything but the offers, which stay as rolled until ComShop2 or the next Open.
void ShopPage::Refresh() {
    ShowEquipment();
    ResetShopButtons();
    ShowHeroLine();
}

void OpenShop(Form1& app) { app.Get<ShopPage>().Open(); }

void ShopPage::Open() {
    // The offers are rolled before anything else is drawn, so a roll that fails stops the call
    // before the page is shown.
    RollShop();
    ShowEquipment();
    ShowHeroLine();
    ResetShopButtons();
    app_.ShowOnly(name());
}

std::string ShopPage::RowText(int row) {
    const std::string& caption = form().At("LabShop2", row).caption;
    const std::string colon = "：";
    // Turns "：name(price＄)" into "name(price＄)"; an empty row gives "".
    return caption.starts_with(colon) ? caption.substr(colon.size()) : caption;
}

// offers.at throws for an index outside 0..2 rather than reading past the array.
const ShopOffer& ShopPage::Buying() const { return offers.at(static_cast<std::size_t>(buying)); }

// --- handlers ---

void ShopPage::ComShop1_Click() {
    // "キャンセル" only shows while a question is open, so this click, or Escape, ends the question and
    // stays in the shop.
    if ((*this)["ComShop1"].caption == "キャンセル") {
        Say("おやめになるのですね。");
        ResetShopButtons();
        return;
    }
    ShowTown(app_);
}

// A new keeper and three new offers; the equipment has not changed, so only the offers and the
// greeting are redrawn.
void ShopPage::ComShop2_Click() { RollShop(); }

void ShopPage::ComShop4_Click(int index) {
    Control& button = form().At("ComShop4", index);
    // Read before any redraw, as "name(price＄)", for the question and the thanks.
    const std::string offerText = form().At("LabShop7", index).caption;
    CharacterRecord& h = app_.game.hero;

    if (button.caption == "購入") {
        // Kept for the answer clicks that follow, which may come from ComShop3.
        buying = static_cast<Integer>(index);
        // A refusal leaves the buttons as they were, so the player can pick another offer.
        switch (CheckOffer(h, Buying())) {
            case Refusal::Money: Say("代金が足りないようですね。", "またいらして下さい。"); return;
            case Refusal::Stamina:
                Say("お客様には着用できないようですね。", "体力を上げてから、またいらしてください。");
                return;
            case Refusal::MagicSlots: Say("魔法を覚えきれないようですね。", "忘却してから、またいらしてください。"); return;
            case Refusal::None: break;
        }
        Say(offerText + "をお買い求めになるのですね。", "よろしいですか？");
        EnterDialog();
        // Only this button returns, as "はい"; its next click takes the branch below.
        button.caption = "はい";
        button.visible = true;
        return;
    }

    // "はい": the hero takes the offer.
    const ShopOffer& offer = Buying();
    // A weapon asks for a hand next, armour asks to trade in what is worn, and a spell is bought
    // at once.
    switch (offer.category) {
        case kShopWeapon:
            Say(offerText + "ですね。", "どちらの手に持たれますか？");
            EnterDialog();
            form().At("ComShop3", kRightHandRow).caption = "右手";
            form().At("ComShop3", kLeftHandRow).caption = "左手";
            form().At("ComShop3", kRightHandRow).visible = true;
            form().At("ComShop3", kLeftHandRow).visible = true;
            return;
        case kShopArmour: {
            if (!RowEmpty(h, kArmourRow)) {
                Say("では、" + RowText(kArmourRow) + "は", "お売りになられるのですね？");
                // With "はい" hidden, the only answers are "確認" on the armour row and "キャンセル".
                button.visible = false;
                Control& confirm = form().At("ComShop3", kArmourRow);
                confirm.caption = "確認";
                confirm.visible = true;
                return;
            }
            // The name is taken before Purchase changes the hero, for the thanks line.
            const std::string name = TrimText(OfferArmour(offer).name);
            Purchase(h, offer, kArmourRow);
            Refresh();
            Say(kThanks, "(" + name + "を着用。)");
            return;
        }
        default: {
            const std::string name = TrimText(OfferSpell(offer).name);
            Purchase(h, offer, -1);  // into the first free magic slot
            Refresh();
            Say(kThanks, "(" + name + "を習得。)");
            return;
        }
    }
}

void ShopPage::ComShop3_Click(int index) {
    Control& button = form().At("ComShop3", index);
    const std::string caption = button.caption;
    CharacterRecord& h = app_.game.hero;

    if (caption == "売却") {
        Say(RowText(index) + "を引き取ります。", "よろしいですか？");
        EnterDialog();
        button.caption = "はい";
        button.visible = true;
        return;
    }
    if (caption == "はい") {
        // Read before Sell empties the row, so the thanks still name the item.
        const std::string sold = RowText(index);
        Sell(h, index);
        Refresh();
        Say(kThanks, "(" + sold + "を売却。)");
        return;
    }

    const ShopOffer& offer = Buying();
    const bool armour = offer.category == kShopArmour;
    // On "確認" the caption no longer names a hand, but the clicked button is on the row being
    // traded, either the armour row or the hand whose caption became "確認", so index gives the row.
    const int row = caption == "右手" ? kRightHandRow : caption == "左手" ? kLeftHandRow : index;
    const std::string name =
        armour ? TrimText(OfferArmour(offer).name) : TrimText(OfferWeapon(h, offer).name);
    const std::string done =
        armour ? "(" + name + "を着用。)" : std::string(row == kRightHandRow ? "(右手に" : "(左手に") + name + "を装備。)";

    if (caption == "確認") {
        // A weapon reaches "確認" only after CanHold passed when its hand was chosen, so the weight
        // is not checked again here.
        TradeIn(h, offer, row);
        Refresh();
        Say(kThanks, done);
        return;
    }

    // "右手" or "左手": the hand for the weapon being bought.
    if (!CanHold(h, row, OfferWeapon(h, offer))) {
        Say("重くて装備できないようですね。", "力を上げてから、またいらしてください。");
        return;
    }
    if (!RowEmpty(h, row)) {
        Say("では、" + RowText(row) + "は", "お売りになられるのですね？");
        button.caption = "確認";
        // Hides the other hand's button, leaving "確認" and "キャンセル" as the only answers.
        form().At("ComShop3", row == kRightHandRow ? kLeftHandRow : kRightHandRow).visible = false;
        return;
    }
    // An empty hand takes the weapon at once.
    Purchase(h, offer, row);
    Refresh();
    Say(kThanks, done);
}

}  // namespace ostrel

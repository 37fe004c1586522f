/*
 * Draws random names from three fixed fifty-name lists that sit at index offsets 0, 100 and 200 of
 * one 0..299 range. Each public picker is Draw with a choice of list (or none) per hundred; Draw
 * redraws until the chosen index maps to a name. RivalName reuses AnyName and redraws while the
 * result equals the hero's trimmed name.
 */
#include "world/names.h"

#include <array>

#include "core/random.h"
#include "core/records.h"

namespace ostrel {

namespace {

constexpr std::array<const char*, 50> kListA = {
    "モンタナ", "プルーニャ", "ドゥルーニャ", "クォレル", "スタグリフ",
    "パステーニャ", "ルクター", "エンドレ", "バイバル", "サレルノ",
    "グラッティ", "ミハイム", "クラウス", "アイソリー", "ベイシティ",
    "ガイドフ", "コロラド", "ゼレータ", "アチェレンド", "ボア",
    "ガペイジャ", "サンザダール", "カトラ", "トロイ", "サーモ",
    "チャンドル", "ベアーハント", "アキオ", "ボーチェ", "タタラ",
    "ピロテクニア", "ジップシード", "スターティック", "モラルブレイカー", "ジャハナ",
    "ステゥープ", "フロムヘヴン", "クレイファーラ", "ラタクス", "ラフマン",
    "モヒト", "リューチャ", "フリューグ", "ロエック", "ドクス",
    "ウォロウ", "ハセイム", "アベラッチェ", "ララアクス", "コヨール",
};

constexpr std::array<const char*, 50> kListC = {
    "ジェニー", "サリー", "エッシャーラ", "セネ", "チェルリ",
    "クーリ", "ファナテア", "セドレス", "ラナ", "クラティエ",
    "フミ", "アサーナ", "ルチャ", "セレム", "アチェラフィーデ",
    "カイナ", "シトネ", "パーミヤ", "ラブメーカー", "パフューム",
    "ハートハート", "スフィーダ", "コルミ", "ステーシー", "エリエ",
    "シフォン", "アムラダ", "レミ＝スィーン", "パブロア", "プライベスタ",
    "アリシア", "エステル", "メーナ", "ラサ", "ピルピヌール",
    "アンジェール", "スキャニィ", "スクレーナ", "エプティレイン", "リクシエー",
    "モーヌ", "ジャビャ", "クェンリャン", "コファ", "ニニ",
    "ピピ", "ラレミ", "ターデーナ", "フルッティ", "アフリア",
};

constexpr std::array<const char*, 50> kListB = {
    "トトナ", "エルントトナ", "ドドーナ", "カリフ", "クリス",
    "クィンヒタ", "ベックィーン", "ソフォーザ", "ソフォージ", "ソフォーズ",
    "ソフォーゼ", "ソフォーゾ", "ルネ", "ガラージェ", "ワナビ",
    "パラライン", "ラフライラス", "ワダチ", "ドリームメーカー", "ディープ",
    "サーダ", "モノゴト", "デキゴト", "ミューティアライド", "レル",
    "スコッティ", "ジーニ", "フロンタシア", "フェスタ", "プロムナード",
    "モネ", "ケープ", "クウァーティ", "ヘッティ", "イキル",
    "シヌ", "アルク", "ハシル", "ペラドニーエ", "ヒンヴェール",
    "ジュエラジャ", "ボアボア", "メソッド", "ステート", "ワンストーン",
    "シェイクランス", "テナ", "ククルク", "フェージオン", "クローネン",
};

// Subtracts the list's offset and bounds-checks: NameListC(137) reads kListC[37], while
// NameListC(180) gives i = 80 and the empty string.
std::string FromList(const std::array<const char*, 50>& list, Integer first, Integer index) {
    int i = index - first;
    if (i < 0 || i >= static_cast<int>(list.size())) return {};
    return list[static_cast<std::size_t>(i)];
}

// Every picker draws one index in 0..299 and maps each hundred to a list (or
// to nothing); indices that carry no name are drawn again, so the result is
// uniform over the names the picker admits.
enum class Hundred { A, C, B, None };

std::string Draw(Hundred first, Hundred second, Hundred third) {
    std::string result;
    // The loop ends only on a non-empty name; AnyName accepts 150 of 300 indices and needs two
    // draws on average, while NameFromAB and NameFromCB accept 100 and need three.
    while (result.empty()) {
        auto r = static_cast<Integer>(RandomBelow(300));
        // Each hundred of r goes to one slot; the list reader gets r unchanged and removes the
        // offset itself.
        Hundred h = r < 100 ? first : r < 200 ? second : third;
        switch (h) {
            case Hundred::A: result = NameListA(r); break;
            case Hundred::C: result = NameListC(r); break;
            case Hundred::B: result = NameListB(r); break;
            case Hundred::None: break;
        }
    }
    return result;
}

}  // namespace

std::string NameListA(Integer index) { return FromList(kListA, 0, index); }
std::string NameListC(Integer index) { return FromList(kListC, 100, index); }
std::string NameListB(Integer index) { return FromList(kListB, 200, index); }

std::string AnyName() { return Draw(Hundred::A, Hundred::C, Hundred::B); }
std::string NameFromAB() { return Draw(Hundred::A, Hundred::None, Hundred::B); }
std::string NameFromCB() { return Draw(Hundred::None, Hundred::C, Hundred::B); }

std::string RivalName(const CharacterRecord& hero) {
    const std::string own = TrimText(hero.name);
    std::string name;
    // The draw is compared with the trimmed hero name, so a hero named like a list entry never
    // meets a rival of that name; the other 149 names keep the loop short.
    do {
        name = AnyName();
    } while (name == own);
    return name;
}

}  // namespace ostrel

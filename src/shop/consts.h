#pragma once
// Consts: the five credit packs the shop sells, by store product identifier and credits.
#include <array>
#include <string_view>

namespace nf::shop {

class Consts {
  public:
    static constexpr std::string_view SKU_1 = "butterfly_200credits";
    static constexpr std::string_view SKU_2 = "butterfly_400credits";
    static constexpr std::string_view SKU_3 = "butterfly_800credits";
    static constexpr std::string_view SKU_4 = "butterfly_2000credits";
    static constexpr std::string_view SKU_5 = "butterfly_5000credits";
    static constexpr int ITEM_1 = 200;
    static constexpr int ITEM_2 = 400;
    static constexpr int ITEM_3 = 800;
    static constexpr int ITEM_4 = 2000;
    static constexpr int ITEM_5 = 5000;

    static constexpr int kPacks = 5;
    // Pack n (1..5) at index n - 1.
    static constexpr std::array<std::string_view, kPacks> SKU = {SKU_1, SKU_2, SKU_3, SKU_4, SKU_5};
    static constexpr std::array<int, kPacks> ITEM = {ITEM_1, ITEM_2, ITEM_3, ITEM_4, ITEM_5};
};

}  // namespace nf::shop

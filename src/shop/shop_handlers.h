#pragma once
// ShopHandlers: the handler names of the shop's buttons and of its purchase sheet, in one place:
// the scene gives its buttons these names and the screen's handler table answers them. They are
// data (scripts and tests press them as they stand), "SKU" spelled in capitals as it always was.
#include <array>

namespace nf::shop {

struct ShopHandlers {
    static constexpr const char* kService = "OnClickServiceButton";
    // The five credit packs, smallest first.
    static constexpr std::array<const char*, 5> kPacks = {"OnClickSKU1Button", "OnClickSKU2Button",
                                                          "OnClickSKU3Button", "OnClickSKU4Button",
                                                          "OnClickSKU5Button"};
    static constexpr const char* kReturn = "OnClickRetButton";
    static constexpr const char* kStoreBuy = "OnClickStoreBuy";
    static constexpr const char* kStoreCancel = "OnClickStoreCancel";
};

}  // namespace nf::shop

#include "bingo/bingo_prefabs.h"

#include <string>
#include <string_view>

#include "bingo/butterfly_piece.h"
#include "bingo/decorative_butterfly.h"
#include "bingo/super_panel.h"
#include "platform/engine/image.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/services/resources.h"
#include "presentation/lamp.h"
#include "presentation/prefab_parts.h"

namespace nf::bingo {

namespace {

using presentation::PrefabParts;
constexpr auto& spriteAt = PrefabParts::spriteAt;
constexpr auto& object = PrefabParts::object;
constexpr auto& picture = PrefabParts::picture;

engine::Text& text(engine::GameObject& o, float size, float width, int order) {
    auto& t = o.addComponent<engine::Text>();
    t.size = size;
    t.width = width;
    t.height = size * 1.3f;
    t.bold = true;
    t.sortingOrder = order;
    return t;
}

// A lamp picture that starts dark.
void lampPicture(engine::Engine& e, engine::GameObject& o, std::string_view path, float size,
                 int order) {
    picture(e, o, path, size, size, order).color.a = 0;
    o.addComponent<presentation::Lamp>();
}

}  // namespace

BingoPrefabs::BingoPanel BingoPrefabs::buildBingoPanel(engine::Engine& e, int order) {
    BingoPanel out;
    auto& parent = object(e, "bingoparent", nullptr, {0, BingoPanelSlide::kStartY, 0});
    picture(e, parent, "Sprites/bingo/panel", 560, 820, order);
    out.parent = &parent;
    out.panel = &parent.addComponent<BingoPanelSlide>();

    auto& counter = object(e, "bingoct", &parent, {0, 362, 0});
    text(counter, 56, 300, order + 3).color = {1.0f, 0.85f, 0.3f, 1};
    out.counter = &counter.addComponent<BingoDrawCounter>();

    auto& card = object(e, "bingo", &parent, {0, 20, 0});
    picture(e, card, "Sprites/bingo/card", 516, 590, order + 1);
    // The grid's top-left cell centre on the card picture (cells from (18, 86), y down).
    const float firstX = 18 + kCell / 2 - 516.0f / 2;
    const float firstY = 590.0f / 2 - (86 + kCell / 2);
    for (int i = 0; i < BingoCard::kSize; ++i) {
        for (int j = 0; j < BingoCard::kSize; ++j) {
            const int k = i * BingoCard::kSize + j;
            const engine::Vec3 at{firstX + kCellPitch * static_cast<float>(j),
                                  firstY - kCellPitch * static_cast<float>(i), 0};
            auto& cell = object(e, "Panel " + std::to_string(k), &card, at);
            const bool centre = i == BingoCard::kCentre && j == BingoCard::kCentre;
            picture(e, cell, centre ? "Sprites/bingo/cell_free" : "Sprites/bingo/cell", kCell,
                    kCell, order + 2);
            auto& pulse = object(e, "Image", &cell, {});
            picture(e, pulse, "Sprites/bingo/cell_mark", kCell, kCell, order + 3).color.a = 0;
            auto& number = object(e, "Text", &cell, {});
            text(number, kNumberSize, kCell, order + 4);
        }
    }
    out.card = &card.addComponent<class BingoBoard>();

    auto& history = object(e, "PanelHistry", &parent, {0, -335, 0});
    picture(e, history, "Sprites/bingo/history", 516, 90, order + 1);
    for (int k = 0; k < BingoBoard::kHistoryLines; ++k) {
        auto& line = object(e, "Text " + std::to_string(k), &history,
                            {-206.4f + 103.2f * static_cast<float>(k), 0, 0});
        text(line, 40, 90, order + 2).color = {0.1f, 0.08f, 0.2f, 1};
    }
    out.card->PanelHistry = &history;
    out.counter->bingo = &card;

    auto& drop = object(e, "Image1000", nullptr, {0, 1000, 0});
    picture(e, drop, "Sprites/bingo/1000", 300, 220, order + 10);
    out.drop = &drop.addComponent<class ThousandDrop>();
    out.card->disp1000 = &drop;

    parent.setActive(false);
    return out;
}

BingoPrefabs::Collections BingoPrefabs::buildCollections(engine::Engine& e,
                                                         engine::GameObject* parent,
                                                         engine::Vec3 sevenAt,
                                                         engine::Vec3 completeAt,
                                                         engine::Vec3 superAt, int order) {
    Collections out;
    auto& seven = object(e, "Panel7bingo", parent, sevenAt);
    picture(e, seven, "Sprites/panels/sevenbingo", 300, 300, order);
    // Reels 0..8: the middle row 0 1 2, the top row 3 4 5, the bottom row 6 7 8.
    static constexpr int kRowOfReel[9] = {1, 1, 1, 0, 0, 0, 2, 2, 2};
    for (int k = 0; k < 9; ++k) {
        const float x = 92.0f * static_cast<float>(k % 3 - 1);
        const float y = -92.0f * static_cast<float>(kRowOfReel[k] - 1);
        auto& cell = object(e, "Panel7b" + std::to_string(k), &seven, {x, y, 0});
        auto& image = object(e, "Image", &cell, {});
        lampPicture(e, image, "Sprites/reel/b0", 84, order + 1);
    }
    out.panel7bingo = &seven;

    auto& complete = object(e, "PanelComplete", parent, completeAt);
    picture(e, complete, "Sprites/panels/complete", 600, 80, order);
    for (int k = 0; k < 9; ++k) {
        auto& l = object(e, "Imagecomp" + std::to_string(k), &complete,
                         {-256.0f + 64.0f * static_cast<float>(k), 0, 0});
        lampPicture(e, l, "Sprites/panels/complete_lamp" + std::to_string(k + 1), 56, order + 1);
    }
    out.panelComplete = &complete;

    auto& super = object(e, "panelsuper", parent, superAt);
    picture(e, super, "Sprites/panels/super", 640, 80, order);
    super.addComponent<SuperPanel>();
    for (int k = 0; k < 10; ++k) {
        auto& l = object(e, "imagesuper" + std::to_string(k), &super,
                         {-270.0f + 60.0f * static_cast<float>(k), 0, 0});
        lampPicture(e, l, "Sprites/panels/super_lamp", 52, order + 1);
        out.refreshers.imagesuper[static_cast<std::size_t>(k)] =
            l.getComponent<presentation::Lamp>();
    }
    out.panelsuper = &super;
    out.refreshers.panel7bingo = &seven;
    out.refreshers.panelComplete = &complete;
    return out;
}

BingoPrefabs::Templates BingoPrefabs::buildButterflyTemplates(engine::Engine& e,
                                                              engine::GameObject* parent,
                                                              int order) {
    // Both start with the kind 1 picture, dark; `set` gives them their kind and opacity.
    auto make = [&](std::string name, std::string tag, engine::Vec3 at) -> engine::GameObject& {
        auto& o = object(e, std::move(name), parent, at);
        o.setTag(std::move(tag));
        auto& sprite = o.addComponent<engine::SpriteRenderer>();
        sprite.sprite = spriteAt(e, "Sprites/parts/mb01");
        sprite.color.a = 0;
        sprite.sortingOrder = order;
        return o;
    };
    Templates out;
    out.mb01 = &make("mb01", ButterflyPiece::kPieceTag, {0, 0, -200});
    out.mb01->addComponent<ButterflyPiece>();
    out.mb01->setActive(false);
    out.mb02 = &make("mb02", ButterflyPiece::kDecorationTag, {0, 250, -200});
    out.mb02->addComponent<DecorativeButterfly>();
    out.mb02->setActive(false);
    return out;
}

}  // namespace nf::bingo

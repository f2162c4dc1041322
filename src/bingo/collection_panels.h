#pragma once
// CollectionPanels: the play controller's refreshers of the seven-bingo, complete and super
// panels (sevenbingodisp, completedisp, panelsuperdisp), run every 32 ms tick. They read the
// collections and the mission progress from the session record and switch the panels' lamps by
// the patterns of Collections; the seven-bingo cells also show the picture of the butterfly
// caught there ("Sprites/reel/b0" + kind), loaded only when it changes.
//
// Scene layout: "Panel7bingo" with children "Panel7b0" .. "Panel7b8", each with a child "Image"
// (picture + lamp); "PanelComplete" with children "Imagecomp0" .. "Imagecomp8" (lamps); the ten
// super lamps `imagesuper[0..9]`.
#include <array>

#include "platform/engine/game_object.h"
#include "presentation/lamp.h"

namespace nf::engine {
class Launch;
}

namespace nf::bingo {

class CollectionPanels {
  public:
    engine::GameObject* panel7bingo = nullptr;
    engine::GameObject* panelComplete = nullptr;
    std::array<presentation::Lamp*, 10> imagesuper{};

    void sevenbingodisp(engine::Launch& launch, int lampMusk);
    void completedisp(engine::Launch& launch, int lampMusk);
    void panelsuperdisp(engine::Launch& launch, int lampMusk);
};

}  // namespace nf::bingo

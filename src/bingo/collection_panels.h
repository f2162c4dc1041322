#pragma once
// CollectionPanels: the play controller's refreshers of the seven-bingo, complete and super
// panels (refreshSevenBingoPanel, refreshCompletePanel, refreshSuperPanel), run every 32 ms tick.
// They read the collections and the mission progress from the session record and switch the panels'
// lamps by the patterns of Collections; the seven-bingo cells also show the picture of the
// butterfly caught there ("Sprites/reel/b0" + kind), loaded only when it changes.
//
// Scene layout: "Panel7bingo" with children "Panel7b0" .. "Panel7b8", each with a child "Image"
// (picture + lamp); "PanelComplete" with children "Imagecomp0" .. "Imagecomp8" (lamps); the ten
// super lamps `superLampImages[0..9]`.
#include <array>

#include "platform/engine/game_object.h"
#include "presentation/lamp.h"

namespace nf::engine {
class Launch;
}

namespace nf::bingo {

class CollectionPanels {
  public:
    engine::GameObject* sevenBingoPanel = nullptr;
    engine::GameObject* panelComplete = nullptr;
    std::array<presentation::Lamp*, 10> superLampImages{};

    void refreshSevenBingoPanel(engine::Launch& launch, int lampBeat);
    void refreshCompletePanel(engine::Launch& launch, int lampBeat);
    void refreshSuperPanel(engine::Launch& launch, int lampBeat);
};

}  // namespace nf::bingo

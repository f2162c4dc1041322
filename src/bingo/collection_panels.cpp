/*
 * Turns the session record into lamp switches and cell pictures for three panels. Each refresher
 * reads the record, has Collections work out the whole row of lamp commands for the given beat,
 * and passes them one by one to apply, which does the switching. No state is kept here between
 * calls, and a missing panel, cell or lamp is passed over.
 */
#include "bingo/collection_panels.h"

#include <string>

#include "bingo/collections.h"
#include "platform/engine/image.h"
#include "platform/engine/launch.h"
#include "platform/services/resources.h"
#include "record/game_screen_state.h"

namespace nf::bingo {

namespace {
// Takes keep by doing nothing, so the lamp stays as an earlier call left it.
void apply(presentation::Lamp* l, Collections::Lamp cmd) {
    if (!l)
        return;
    if (cmd == Collections::Lamp::On)
        l->lampOn();
    else if (cmd == Collections::Lamp::Off)
        l->lampOff();
}
presentation::Lamp* lampOf(engine::GameObject* o) {
    return o ? o->getComponent<presentation::Lamp>() : nullptr;
}
}  // namespace

void CollectionPanels::refreshSevenBingoPanel(engine::Launch& launch, int lampBeat) {
    if (!sevenBingoPanel)
        return;
    const auto& record = launch.state<record::GameScreenState>();
    const auto lamps =
        Collections::sevenbingoLamps(record.mydatas7bingoPos, record.state, lampBeat);
    for (int k = 0; k < Collections::kCells; ++k) {
        auto* cell = sevenBingoPanel->findChild("Panel7b" + std::to_string(k));
        auto* image = cell ? cell->findChild("Image") : nullptr;
        if (!image)
            continue;
        const int kind = record.mydatas7bingoPos[k];
        auto* picture = image->getComponent<engine::Image>();
        if (picture && Collections::isKind(kind)) {
            const std::string name = "b0" + std::to_string(kind);
            // A sprite is recognised by its bare name: kind 4 wants b04, loaded from
            // Sprites/reel/b04. A failed load leaves the old picture, and the next call tries
            // again.
            if (!picture->sprite || picture->sprite->name != name) {
                auto* resources = launch.services().resources;
                if (auto sprite = resources ? resources->sprite("Sprites/reel/" + name) : nullptr)
                    picture->sprite = sprite;
            }
        }
        // Outside the picture test, so an empty cell is still switched dark.
        apply(lampOf(image), lamps[k]);
    }
}

void CollectionPanels::refreshCompletePanel(engine::Launch& launch, int lampBeat) {
    if (!panelComplete)
        return;
    const auto& record = launch.state<record::GameScreenState>();
    const auto lamps = Collections::completeLamps(record.completeMarks, lampBeat);
    for (int k = 0; k < Collections::kKinds; ++k)
        apply(lampOf(panelComplete->findChild("Imagecomp" + std::to_string(k))), lamps[k]);
}

void CollectionPanels::refreshSuperPanel(engine::Launch& launch, int lampBeat) {
    const auto& record = launch.state<record::GameScreenState>();
    const auto lamps = Collections::superLamps(record.numberMission, record.state, lampBeat);
    for (std::size_t k = 0; k < superLampImages.size(); ++k)
        apply(superLampImages[k], lamps[k]);
}

}  // namespace nf::bingo

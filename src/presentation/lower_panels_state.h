#pragma once
// LowerPanelsState (historical name: SitapanelState): the colour-cycling switch shared by every
// lower panel for the whole launch. Not part of the saved game.
namespace nf::presentation {

struct LowerPanelsState {
    bool change = false;
};

}  // namespace nf::presentation

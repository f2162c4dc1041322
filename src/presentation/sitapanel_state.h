#pragma once
// SitapanelState: the colour-cycling switch shared by every lower panel for the whole launch. Not
// part of the saved game.
namespace nf::presentation {

struct SitapanelState {
    bool change = false;
};

}  // namespace nf::presentation

#pragma once
// FadeFilterState (historical name: PelkFadeFilterState): the launch's live fade filter, the one
// every screen fades through. Set by the filter when it is created, cleared when that filter is
// removed.

namespace nf::kit {

class FadeFilter;

struct FadeFilterState {
    FadeFilter* instance = nullptr;
};

}  // namespace nf::kit

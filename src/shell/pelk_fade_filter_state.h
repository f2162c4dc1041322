#pragma once
// PelkFadeFilterState: the launch's live fade filter, the one every screen fades through. Set by
// the filter when it is created, cleared when that filter is removed.

namespace nf::shell {

class PelkFadeFilter;

struct PelkFadeFilterState {
    PelkFadeFilter* instance = nullptr;
};

}  // namespace nf::shell

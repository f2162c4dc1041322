#pragma once
// ObjectLoaderState (historical name: PelkObjectLoaderState): whether a loader has become the
// launch's live loader. Once set, every later loader (of a later scene, or of the first scene
// loaded again) removes itself, so the configured objects exist once per launch.

namespace nf::kit {

struct ObjectLoaderState {
    bool live = false;
};

}  // namespace nf::kit

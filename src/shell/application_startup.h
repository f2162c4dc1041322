#pragma once
// ApplicationStartup: runs once per launch when the first scene starts. It asks for 60 frames a
// second and loads the saved game; when there is none, or it cannot be read or does not match,
// a fresh game of 300 credits is made and saved at once (a store that holds a record it cannot
// read is first set aside and its previous generation tried). The player never sees a failed load.
#include "platform/engine/component.h"

namespace nf::shell {

class ApplicationStartup : public engine::ComponentOf<ApplicationStartup> {
  public:
    static constexpr int kTargetFrameRate = 60;
    void start() override;
};

}  // namespace nf::shell

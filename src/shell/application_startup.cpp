#include "shell/application_startup.h"

#include "platform/engine/engine.h"

namespace nf::shell {

void ApplicationStartup::start() {
    engine().setTargetFrameRate(kTargetFrameRate);
}

}  // namespace nf::shell

#pragma once
// AppSoundState: the launch's live sound table. Set by AppSound when it is created, cleared when
// that table is removed; the table itself lives on an object kept alive for the whole launch.

namespace nf::kit {

class AppSound;

struct AppSoundState {
    AppSound* instance = nullptr;
};

}  // namespace nf::kit

#pragma once
// AppConsts: the game's timer periods, in seconds of frame time. No behaviour.

namespace nf::record {

struct AppConsts {
    static constexpr float TIME_2MS = 0.002f;
    static constexpr float TIME_16MS = 0.016f;
    static constexpr float TIME_32MS = 0.032f;  // one game tick
    static constexpr float TIME_100MS = 0.1f;
    static constexpr float TIME_300MS = 0.3f;
    static constexpr float TIME_1S = 1.0f;
    static constexpr float TIME_60S = 60.0f;
};

}  // namespace nf::record

#pragma once
// DesignScreen: the screen every layout of the game is drawn on, 640 x 1136 units with the origin
// at its centre and y up. A window of another size shows it scaled (the camera's view decides how).

namespace nf::engine {

struct DesignScreen {
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 1136;
};

}  // namespace nf::engine

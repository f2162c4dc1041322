#pragma once
// StatisticsHandlers: the handler names of the statistics screen's three buttons, in one place:
// the scene gives its buttons these names and the screen's handler table answers them. They are
// data (scripts and tests press them as they stand).

namespace nf::statistics {

struct StatisticsHandlers {
    static constexpr const char* kReturn = "OnClickRetButton";
    static constexpr const char* kLeft = "OnClickLeftButton";
    static constexpr const char* kRight = "OnClickRightButton";
};

}  // namespace nf::statistics

#pragma once
// SaveDataState: the persistence front's own launch-lifetime fields. The credit balance lives
// here so that the round and the saved game reach the same number; a fresh game starts with 300.
// The balance changes only at a charged start, the payout count-up and the shop; a sum past the
// 32-bit maximum stops at it (balanceAdd) instead of wrapping.
#include <string>

namespace nf::record {

struct SaveDataState {
    static constexpr int kFreshCredit = 300;

    int credit = kFreshCredit;
    // The scene last entered from the title screen ("GameScreen"); saved and restored only.
    std::string gameScene;
    // Date and time of the last save or load as stored under "SaveDataDate"; "(non)" before any.
    std::string saveDate = "(non)";
};

}  // namespace nf::record

#pragma once
// RecordingPage: the page of tests. It keeps, in order, what the game said, every buzz and every
// change of the in-play flag; whether it can buzz is the test's choice.
#include <string>
#include <vector>

#include "platform/services/page_events.h"

namespace nf::services {

class RecordingPage : public PageEvents {
  public:
    explicit RecordingPage(bool buzzer = true) : buzzer_(buzzer) {}
    void say(std::string_view words) override { said_.emplace_back(words); }
    void screen(std::string_view words) override { said_.emplace_back(words); }
    bool canBuzz() const override { return buzzer_; }
    void buzz(Buzz kind) override { buzzes_.push_back(kind); }
    void inPlay(bool playing) override { inPlay_.push_back(playing); }

    const std::vector<std::string>& said() const { return said_; }
    const std::vector<Buzz>& buzzes() const { return buzzes_; }
    const std::vector<bool>& inPlayChanges() const { return inPlay_; }
    void clear() {
        said_.clear();
        buzzes_.clear();
        inPlay_.clear();
    }

  private:
    bool buzzer_;
    std::vector<std::string> said_;
    std::vector<Buzz> buzzes_;
    std::vector<bool> inPlay_;
};

}  // namespace nf::services

#pragma once
// StatisticsScreen (historical name: MydataScreen): the statistics screen. When it starts it fills
// every text once from the session record (nothing here changes a statistic or saves), makes the
// backgrounds tagged "kyotuhaikei" transparent and gives the texts tagged "textcolor" their grey.
// The eight pages sit side by side on the strip `g`; page p is in view when the strip stands at x =
// 2240 - 640 p, and the strip moves 15 units towards that spot for every 2 ms of frame time, so a
// page change takes 43 steps however long the frames are. Left on the first page and right on the
// last leave for the play screen, as the return button does. Keys: Left and Right turn pages, Esc
// returns.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/scene_names.h"
#include "kit/screen_base.h"

namespace nf::engine {
class GameObject;
class Text;
}  // namespace nf::engine

namespace nf::statistics {

class StatisticsScreen : public kit::ScreenBase {
  public:
    static constexpr std::string_view kSceneName = kit::SceneNames::kStatistics;
    static constexpr std::string_view kReturnScene = kit::SceneNames::kPlay;
    static constexpr std::string_view kBackgroundTag = "kyotuhaikei";
    static constexpr std::string_view kTextColorTag = "textcolor";
    static constexpr std::string_view kBackgroundSheet = "base";
    static constexpr std::string_view kBackgroundSprite = "backbase1";
    static constexpr int kPages = 8;
    static constexpr float kPageWidth = 640.0f;
    static constexpr float kFirstPageX = 2240.0f;  // strip position with page 0 in view
    static constexpr float kScrollStep = 15.0f;
    // The counts of the prize rows (line prizes, at the right of their band) and of the block
    // columns are drawn at these sizes, smaller when a long count would not fit its box: a digit
    // of the display face is at most kDigitWidth of the size wide.
    static constexpr float kPrizeCountSize = 56.0f;
    static constexpr float kBlockCountSize = 52.0f;
    static constexpr float kDigitWidth = 0.41f;
    static constexpr float kCountMargin = 6.0f;
    // The size a count of `chars` characters is drawn at in a box `width` wide.
    static float countSize(float size, float width, std::size_t chars);
    static constexpr float kScrollPeriod = 0.002f;
    static constexpr int kLinePrizes = 14;
    static constexpr int kBlockRows = 8;
    static constexpr int kMaxCount = 9;  // reels carrying a whole-block prize, 9 down to 3
    static constexpr int kMinCount = 3;
    // Rows 4..7 pay nothing for three reels: their count-3 element keeps the layout's text.
    static constexpr int kFirstRowWithoutThree = 4;

    // Bound by the scene layout; null elements are skipped.
    engine::GameObject* g = nullptr;
    engine::Text* totalGameText = nullptr;
    engine::Text* normalGameText = nullptr;
    engine::Text* doubleGameText = nullptr;
    std::array<engine::Text*, kLinePrizes> butterflyLinePrizeTexts{};
    std::array<std::array<engine::Text*, kMaxCount + 1>, kBlockRows>
        blockPrizeTexts{};  // [row][count]
    engine::Text* duelDoubleGameText = nullptr;
    std::array<engine::Text*, kLinePrizes> linePrizeTexts{};

    int page = 0;

    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<StatisticsScreen>(*this);
    }
    void start() override;
    void update() override;
    bool invoke(std::string_view handler) override;
    void onKey(engine::Key key) override;
    static std::vector<std::string> handlerNames();

    void onClickRetButton();
    void onClickLeftButton();
    void onClickRightButton();

    // The strip position that shows page p.
    static float pageX(int p) { return kFirstPageX - kPageWidth * static_cast<float>(p); }

  private:
    void fillTexts();
    void refreshScreen();
    void leave();
    static const std::array<Handler<StatisticsScreen>, 3> kHandlers;
};

}  // namespace nf::statistics

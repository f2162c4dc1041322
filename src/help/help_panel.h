#pragma once
// HelpPanel: the help and pay table drawn over the play screen (the object "HelpPanel"). It shows
// one page of HelpPages at a time, `kVisibleLines` lines of it from `firstLine()`; Up and Down,
// the arrows and a vertical swipe scroll it line by line, PREV and NEXT (Left and Right, Page Up
// and Page Down) turn the pages. Opening reads the bet and nothing else, and the panel writes
// nothing: closing it leaves the game exactly as it was.
#include <vector>

#include "help/help_pages.h"
#include "platform/engine/component.h"
#include "platform/engine/input.h"
#include "platform/engine/math.h"

namespace nf::engine {
class Text;
}

namespace nf::help {

class HelpPanel : public engine::ComponentOf<HelpPanel> {
  public:
    static constexpr int kVisibleLines = 27;
    static constexpr float kLineHeight = 27;
    // The box of the page's lines, in the panel's frame: a swipe that starts in it scrolls.
    static constexpr float kBodyTop = 412, kBodyWidth = 590;

    engine::Text* title = nullptr;
    engine::Text* body = nullptr;
    engine::Text* pageNo = nullptr;
    engine::Text* more = nullptr;  // the hint that the page goes on below (or above)

    void open(int bet);
    void close();
    bool isOpen() const;

    void turn(int pages);
    void scroll(int lines);
    void pointer(engine::InputEvent::Type type, engine::Vec2 world);

    int page() const { return page_; }
    int firstLine() const { return first_; }
    int lastFirstLine() const;
    const std::vector<HelpPage>& pages() const { return pages_; }

  private:
    void refresh();

    std::vector<HelpPage> pages_;
    int page_ = 0;
    int first_ = 0;
    bool dragging_ = false;
    float dragY_ = 0;
};

}  // namespace nf::help

/*
 * Shows the help as a window onto pages made for one bet: the state is the page index and the
 * first visible line, and refresh() copies the slice they select into the text objects. Opening
 * rebuilds the pages, so a changed bet shows up only at the next open(). Turning, scrolling and
 * dragging all end in refresh().
 */
#include "help/help_panel.h"

#include <algorithm>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/text.h"

namespace nf::help {

void HelpPanel::open(int bet) {
    pages_ = HelpPages::make(bet);
    // The page read last time is kept across openings, pulled back if the new set is shorter; the
    // scroll position is not.
    page_ = std::clamp(page_, 0, static_cast<int>(pages_.size()) - 1);
    first_ = 0;
    dragging_ = false;
    gameObject().setActive(true);
    refresh();
}

void HelpPanel::close() {
    dragging_ = false;
    gameObject().setActive(false);
}

bool HelpPanel::isOpen() const {
    return gameObject().activeSelf();
}

int HelpPanel::lastFirstLine() const {
    if (pages_.empty())
        return 0;
    const int lines = static_cast<int>(pages_[static_cast<std::size_t>(page_)].lines.size());
    // A page of 40 lines gives 40 - 27 = 13; one that fits gives 0, which pins scroll() to the
    // top.
    return std::max(0, lines - kVisibleLines);
}

void HelpPanel::turn(int pages) {
    if (pages_.empty())
        return;
    const int n = static_cast<int>(pages_.size());
    // The second modulo handles negative steps: with 5 pages, -1 from page 0 gives (-1 + 5) % 5 =
    // 4.
    page_ = ((page_ + pages) % n + n) % n;
    first_ = 0;
    refresh();
}

void HelpPanel::scroll(int lines) {
    first_ = std::clamp(first_ + lines, 0, lastFirstLine());
    refresh();
}

void HelpPanel::pointer(engine::InputEvent::Type type, engine::Vec2 world) {
    using T = engine::InputEvent::Type;
    const engine::Vec3 at = transform().position();
    const float y = world.y - at.y;
    switch (type) {
        case T::PointerDown:
            // The box runs from 412 down to 412 - 27 * 27 = -317, relative to the panel.
            dragging_ = std::abs(world.x - at.x) <= kBodyWidth / 2 && y <= kBodyTop &&
                        y >= kBodyTop - kLineHeight * kVisibleLines;
            dragY_ = world.y;
            break;
        case T::PointerMove:
            if (dragging_) {
                // A finger moving up pulls the text up: the lines further down come into view.
                const int lines = static_cast<int>((world.y - dragY_) / kLineHeight);
                if (lines != 0) {
                    // Only whole lines are used up: a 60 unit drag scrolls 2 lines and moves
                    // dragY_ by 54, so the remaining 6 count towards the next move.
                    dragY_ += static_cast<float>(lines) * kLineHeight;
                    scroll(lines);
                }
            }
            break;
        default:
            dragging_ = false;
            break;
    }
}

void HelpPanel::refresh() {
    if (pages_.empty())
        return;
    const HelpPage& p = pages_[static_cast<std::size_t>(page_)];
    std::string text;
    const int end = std::min(static_cast<int>(p.lines.size()), first_ + kVisibleLines);
    for (int i = first_; i < end; ++i) {
        if (i > first_)
            text += '\n';
        text += p.lines[static_cast<std::size_t>(i)];
    }
    if (title)
        title->text = p.title;
    if (body)
        body->text = text;
    if (pageNo)
        pageNo->text = std::to_string(page_ + 1) + " / " + std::to_string(pages_.size());
    if (more) {
        const bool below = first_ < lastFirstLine();
        const bool above = first_ > 0;
        // Halfway down a page both flags hold, and the hint for more below wins.
        more->text = below   ? "MORE BELOW - SWIPE UP"
                     : above ? "END OF PAGE - SWIPE DOWN FOR THE TOP"
                             : "";
    }
}

}  // namespace nf::help

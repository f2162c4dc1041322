/*
 * Draws one page of help at a time into a fixed pool of text and image objects, which are placed,
 * filled and hidden rather than created. What is seen follows from page_ and first_, the line at
 * the top. open(), turn() and scroll() set these and then call refresh() to lay the page out
 * again, while pointer() turns a drag into calls of scroll(). rowHeight() measures a line for both
 * refresh() and lastFirstLine(), so the end of scrolling agrees with what is drawn.
 */
#include "help/help_panel.h"

#include <algorithm>
#include <string>

#include "kit/scene_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"

namespace nf::help {

void HelpPanel::open(int bet) {
    touch_ = engine().touchInput();
    pages_ = HelpPages::make(bet, touch_);
    // The page of the last opening is kept. The clamp matters when the new set is shorter: index 6
    // in a set of 5 becomes 4.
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

float HelpPanel::rowHeight(const HelpPage& page, std::size_t line) {
    if (line >= page.pictures.size() || page.pictures[line].empty())
        return kLineHeight;
    const std::string& text = page.lines[line];
    // One line of words beside pictures gives max(60, 27) + 8 = 68; three lines give max(60, 81) +
    // 8 = 89.
    const auto textLines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    return std::max(kPictureSize, textLines * kLineHeight) + kRowPadding;
}

int HelpPanel::lastFirstLine() const {
    if (pages_.empty())
        return 0;
    // The first line from which the rest of the page fits the body.
    const HelpPage& p = pages_[static_cast<std::size_t>(page_)];
    const float room = kLineHeight * kVisibleLines;
    float below = 0;
    int first = static_cast<int>(p.lines.size());
    while (first > 0) {
        below += rowHeight(p, static_cast<std::size_t>(first - 1));
        if (below > room)
            break;
        --first;
    }
    return first;
}

std::vector<std::string> HelpPanel::shownPictures() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < pictureImages.size() && i < shownPaths_.size(); ++i)
        if (pictureImages[i]->gameObject().activeSelf())
            out.push_back(shownPaths_[i]);
    return out;
}

void HelpPanel::turn(int pages) {
    if (pages_.empty())
        return;
    const int n = static_cast<int>(pages_.size());
    // The second + n keeps a backward turn in range: from page 0 of 5, turning by -1 gives -1,
    // then 4, the last page.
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
            dragging_ = std::abs(world.x - at.x) <= kBodyWidth / 2 && y <= kBodyTop &&
                        y >= kBodyTop - kLineHeight * kVisibleLines;
            dragY_ = world.y;
            break;
        case T::PointerMove:
            if (dragging_) {
                // A finger moving up pulls the text up: the lines further down come into view.
                const int lines = static_cast<int>((world.y - dragY_) / kLineHeight);
                if (lines != 0) {
                    // Only whole lines are taken off the drag, so slow moves still add up: 40
                    // units up scroll one line and leave 13 for the next move. This also happens
                    // at the end of the page, so a swipe back responds at once.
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
    // Line by line from the top of the body, as far as its box holds.
    const float left = -kBodyWidth / 2;
    const float bottom = kBodyTop - kLineHeight * kVisibleLines;
    float y = kBodyTop;
    std::size_t texts = 0, pictures = 0;
    for (auto i = static_cast<std::size_t>(first_); i < p.lines.size(); ++i) {
        const float h = rowHeight(p, i);
        // A line is drawn only if its whole height fits; the half unit absorbs rounding. Running
        // out of Text objects ends the page too.
        if (y - h < bottom - 0.5f || texts == lineTexts.size())
            break;
        const std::vector<std::string> none;
        const std::vector<std::string>& row = i < p.pictures.size() ? p.pictures[i] : none;
        float x = left;
        for (const std::string& path : row) {
            if (pictures == pictureImages.size())
                break;
            engine::Image* image = pictureImages[pictures];
            if (shownPaths_.size() < pictureImages.size())
                shownPaths_.resize(pictureImages.size());
            // Hidden images keep their sprite and path, so a picture is fetched again only when
            // its slot gets another path or has no sprite.
            if (shownPaths_[pictures] != path || !image->sprite) {
                image->sprite = kit::SceneKit::sprite(engine(), path);
                shownPaths_[pictures] = path;
            }
            ++pictures;
            image->transform().localPosition = {x + kPictureStep / 2, y - h / 2, 0};
            image->gameObject().setActive(true);
            x += kPictureStep;
        }
        engine::Text* text = lineTexts[texts++];
        const float gap = row.empty() ? 0.0f : kRowPadding;
        // The words take the width the pictures leave: after three pictures, 590 - 204 - 8 = 378.
        text->width = kBodyWidth - (x - left) - gap;
        text->height = h;
        text->transform().localPosition = {x + gap + text->width / 2, y - h / 2, 0};
        text->text = p.lines[i];
        text->color = row.empty() ? wordsColor : rowColor;
        text->gameObject().setActive(true);
        y -= h;
    }
    for (; texts < lineTexts.size(); ++texts)
        lineTexts[texts]->gameObject().setActive(false);
    for (; pictures < pictureImages.size(); ++pictures)
        pictureImages[pictures]->gameObject().setActive(false);
    if (title)
        title->text = p.title;
    if (pageNo)
        pageNo->text = std::to_string(page_ + 1) + " / " + std::to_string(pages_.size());
    if (more) {
        const bool below = first_ < lastFirstLine();
        const bool above = first_ > 0;
        if (touch_)
            more->text = below   ? "MORE BELOW - SWIPE UP"
                         : above ? "END OF PAGE - SWIPE DOWN FOR THE TOP"
                                 : "";
        else
            more->text = below   ? "MORE BELOW - DOWN ARROW"
                         : above ? "END OF PAGE - UP ARROW FOR THE TOP"
                                 : "";
    }
}

}  // namespace nf::help

#pragma once
// HelpPanel: the help and pay table drawn over the play screen (the object "HelpPanel"). It shows
// one page of HelpPages at a time, from `firstLine()` down as far as the body's box of
// `kVisibleLines` lines holds: a line of words takes `kLineHeight`, a row with the symbols'
// pictures `rowHeight`. Up and Down, the arrows and a vertical swipe scroll it line by line, PREV
// and NEXT (Left and Right, Page Up and Page Down) turn the pages. Opening reads the bet and
// whether the player plays by touch (the pages' words for it), and the panel writes nothing:
// closing it leaves the game exactly as it was.
#include <string>
#include <vector>

#include "help/help_pages.h"
#include "platform/engine/component.h"
#include "platform/engine/input.h"
#include "platform/engine/math.h"

namespace nf::engine {
class Image;
class Text;
}  // namespace nf::engine

namespace nf::help {

class HelpPanel : public engine::ComponentOf<HelpPanel> {
  public:
    static constexpr int kVisibleLines = 27;
    static constexpr float kLineHeight = 27;
    // The box of the page's lines, in the panel's frame: a swipe that starts in it scrolls.
    static constexpr float kBodyTop = 412, kBodyWidth = 590;
    // A symbol's picture on a pay-table row, and the room each takes along the row.
    static constexpr float kPictureSize = 60, kPictureStep = 68;
    static constexpr float kRowPadding = 8;

    engine::Text* title = nullptr;
    // The body's lines, top to bottom (one Text per line shown), and the pictures of its rows.
    std::vector<engine::Text*> lineTexts;
    std::vector<engine::Image*> pictureImages;
    // The colour of a line of words, and of the words beside a row's pictures (its prizes).
    engine::Color wordsColor = engine::Color::white();
    engine::Color rowColor = engine::Color::white();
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
    // The height a line of a page takes in the body: a line of words, or a row of pictures as
    // tall as a picture or its words.
    static float rowHeight(const HelpPage& page, std::size_t line);
    // The pictures now shown, by resource path, top to bottom and left to right.
    std::vector<std::string> shownPictures() const;

  private:
    void refresh();

    std::vector<HelpPage> pages_;
    int page_ = 0;
    int first_ = 0;
    bool touch_ = false;                   // the player played by touch when the help opened
    std::vector<std::string> shownPaths_;  // the picture each of pictureImages shows
    bool dragging_ = false;
    float dragY_ = 0;
};

}  // namespace nf::help

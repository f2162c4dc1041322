#pragma once
// ReelBlockView: the win symbols and the line overlay of the main block, as the reel rules show
// them (the reel controller's `display`). A symbol set on a reel's panel appears on that panel's
// SmallSymbol ("Image" under "PanelReel" + reel number); taking it off or hiding all panels hides
// the symbols; the evaluation's lines go to the `lines` overlay. The panel tint and the stop
// sound stay with the controller.
#include <array>

#include "platform/engine/component.h"
#include "reels/reel_rules.h"
#include "reels/reel_view.h"

namespace nf::engine {
class GameObject;
}

namespace nf::reels {

class SmallSymbol;
class WinLineOverlay;

class ReelBlockView : public engine::ComponentOf<ReelBlockView>, public ReelView {
  public:
    static constexpr const char* kPanelObject = "PanelReel";
    static constexpr const char* kSymbolObject = "Image";

    // Finds the nine panel symbols under reelPanel (each "PanelReel" + i with its child "Image")
    // and the overlay component on lineObject; either may be null, and so may any piece.
    void bind(engine::GameObject* reelPanel, engine::GameObject* lineObject);

    void panelSymbol(int reelno, int zugara, int status) override;
    void panelsOff() override;
    void linesClear() override;
    void lineHit(int line) override;
    void reelSnapped(int) override {}

    SmallSymbol* symbol(int reelno) const;
    WinLineOverlay* overlay() const { return lines_; }

  private:
    std::array<SmallSymbol*, ReelRules::CT_REEL> symbols_{};
    WinLineOverlay* lines_ = nullptr;
};

}  // namespace nf::reels

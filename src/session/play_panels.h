#pragma once
// PlayPanels: the cabinet as the round leaves it every tick: the deck's button lamps, the
// counters, the lower and back panels, the double-up offer, the duel's markers and the reel
// covers. The play scene's builder gives it its scene objects; each tick the play screen hands it
// the session record and what the round says of the tick, in the order of gameTick. It decides
// nothing of the round (the one record field it writes is the historical one: auto play ends
// when the balance cannot cover the bet).
#include <array>
#include <string>

#include "platform/engine/math.h"
#include "record/game_screen_state.h"
#include "session/double_select_obj.h"

namespace nf::engine {
class GameObject;
class Text;
}  // namespace nf::engine

namespace nf::presentation {
class Lamp;
class LowerPanels;
}  // namespace nf::presentation

namespace nf::session {

class PlayPanels {
  public:
    // What the round says of this tick.
    struct Beat {
        bool idle = false;     // the menus may be pressed
        bool betInit = false;  // the bet was just set back to the smallest
        int lampBeat = 0;      // the lamps' beat counter
    };
    // Where the panels tint the backdrop: black, or a colour the round draws.
    class Backdrop {
      public:
        virtual ~Backdrop() = default;
        virtual void tint(engine::Color c) = 0;
        virtual void tintAtRandom() = 0;
    };

    void applyMarkers(const DoubleSelectObj::Markers& markers);
    void refreshButtons(record::GameScreenState& rec, int credit, const Beat& beat);
    void refreshNumbers(const record::GameScreenState& rec, int credit, const Beat& beat);
    void refreshLowerPanels(const record::GameScreenState& rec, const Beat& beat,
                            Backdrop& backdrop);
    void refreshDoublePanel(const record::GameScreenState& rec, const Beat& beat);
    void refreshReelCovers(const record::GameScreenState& rec);

    // --- scene references (set by the scene builder) ---
    presentation::LowerPanels* lowerPanels = nullptr;
    presentation::LowerPanels* backPanels = nullptr;
    std::array<engine::GameObject*, 3> cover{};
    presentation::Lamp* autoLamp = nullptr;
    presentation::Lamp* shopLamp = nullptr;
    presentation::Lamp* startLamp = nullptr;
    presentation::Lamp* betLamp = nullptr;
    presentation::Lamp* statisticsLamp = nullptr;
    presentation::Lamp* otherAppsLamp = nullptr;
    presentation::Lamp* freeCreditsLamp = nullptr;
    presentation::Lamp* doubleLamp = nullptr;
    presentation::Lamp* bingoLamp = nullptr;
    presentation::Lamp* collectLamp = nullptr;
    presentation::Lamp* challengeLamp = nullptr;
    std::array<presentation::Lamp*, 3> youLamps{};
    std::array<presentation::Lamp*, 3> duelLamps{};
    engine::Text* creditText = nullptr;
    engine::Text* betText = nullptr;
    engine::Text* winText = nullptr;
    engine::Text* freeGameText = nullptr;
    engine::Text* chanceGameText = nullptr;
    engine::Text* originalWinText = nullptr;
    engine::Text* doubleTryText = nullptr;
    engine::Text* dayCountdownText = nullptr;

  private:
    static void light(presentation::Lamp* l, bool on);
    static void setText(engine::Text* text, const std::string& value);
};

}  // namespace nf::session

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
        int lampMusk = 0;      // the lamps' beat counter
    };
    // Where the panels tint the backdrop: black, or a colour the round draws.
    class Backdrop {
      public:
        virtual ~Backdrop() = default;
        virtual void tint(engine::Color c) = 0;
        virtual void tintAtRandom() = 0;
    };

    void applyMarkers(const DoubleSelectObj::Markers& markers);
    void buttondisp(record::GameScreenState& rec, int credit, const Beat& beat);
    void numbersdisp(const record::GameScreenState& rec, int credit, const Beat& beat);
    void sitapaneldisp(const record::GameScreenState& rec, const Beat& beat, Backdrop& backdrop);
    void paneldoubledisp(const record::GameScreenState& rec, const Beat& beat);
    void reelcoverdisp(const record::GameScreenState& rec);

    // --- scene references (set by the scene builder) ---
    presentation::LowerPanels* sitapanel = nullptr;
    presentation::LowerPanels* backpanel = nullptr;
    std::array<engine::GameObject*, 3> cover{};
    presentation::Lamp* imageauto = nullptr;
    presentation::Lamp* imageshop = nullptr;
    presentation::Lamp* imagestart = nullptr;
    presentation::Lamp* imagebet = nullptr;
    presentation::Lamp* imagedatas = nullptr;
    presentation::Lamp* imageotherapp = nullptr;
    presentation::Lamp* imagefree = nullptr;
    presentation::Lamp* imagedouble = nullptr;
    presentation::Lamp* imagebuttonbingo = nullptr;
    presentation::Lamp* imagecollect = nullptr;
    presentation::Lamp* imagechallenge = nullptr;
    std::array<presentation::Lamp*, 3> imageyou{};
    std::array<presentation::Lamp*, 3> imaged{};
    engine::Text* textcredit = nullptr;
    engine::Text* textbet = nullptr;
    engine::Text* textwin = nullptr;
    engine::Text* textfreegame = nullptr;
    engine::Text* textchancegame = nullptr;
    engine::Text* textoriginalwin = nullptr;
    engine::Text* textdoubletry = nullptr;
    engine::Text* textdaycountdown = nullptr;

  private:
    static void light(presentation::Lamp* l, bool on);
    static void setText(engine::Text* text, const std::string& value);
};

}  // namespace nf::session

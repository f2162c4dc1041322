#pragma once
// ButterflySprite: the picture check shared by the pieces and the decorative butterflies. A kind
// 1..9 shows "Sprites/parts/mb0" + kind (loaded only when the picture differs); any other kind
// destroys the object after 0.5 s.
#include "bingo/butterfly_flight.h"
#include "platform/engine/game_object.h"

namespace nf::bingo {

class ButterflySprite {
  public:
    static constexpr float kDestroyDelay = 0.5f;
    // Returns false when the object was sent to be destroyed.
    static bool check(engine::GameObject& object, int kind);
    // Sets the opacity of the object's sprite, colour kept.
    static void setOpacity(engine::GameObject& object, float a);
    // Destroys the object after 0.5 s, once.
    static void destroySoon(engine::GameObject& object);
    // One frame of wing beat and rise; destroys the object once it is above y 700. The beat's
    // horizontal scale 75..150 is drawn relative to the picture's natural 150 px.
    static void flap(engine::GameObject& object, ButterflyFlight& flight);
};

}  // namespace nf::bingo

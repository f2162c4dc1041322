#pragma once
// ButterflyFlight: the motion of a butterfly piece (`butterflyPiece`) and of a decorative butterfly
// (`decorativeButterfly`) as plain per-frame steps, so the components only copy the results onto
// their object.
//
// A missed piece fades in to 0.6 and out below 0 and is then destroyed; a caught piece fades in to
// 0.8 and is collected on that frame; a collected piece or a flying decorative butterfly beats its
// wings and drifts upward until it passes y 700. Any other state waits 1000 s and is destroyed.
// Opacities are per frame (not per second): at 60 frames a second a missed piece holds the round
// about 8 to 10.5 s and a caught piece is collected after about 3.3 to 6.7 s.
#include "platform/services/random.h"

namespace nf::bingo {

class ButterflyFlight {
  public:
    // Piece states (`st`).
    static constexpr int kMissed = 0;
    static constexpr int kCaught = 1;
    static constexpr int kCollected = 2;  // also "flying" for a decorative butterfly
    static constexpr float kMissedPeak = 0.6f;
    static constexpr float kCaughtPeak = 0.8f;
    static constexpr float kFadeOutPerFrame = 0.002f;
    static constexpr float kFadeInMin = 0.002f;
    static constexpr float kFadeInSpread = 0.002f;
    static constexpr float kStrayLifetime = 1000.0f;  // seconds a piece in any other state waits
    static constexpr float kTopY = 700.0f;            // destroyed once above this
    static constexpr float kDestroyDelay = 0.5f;
    static constexpr float kWingScale = 150.0f;

    // What the frame asks of the component.
    enum class Event { None, Collect, Destroy };

    int st = kMissed;
    int missState = 0;  // missed piece: 0 fading in, 1 fading out
    float fade = 0;
    float fadeStep = kFadeInMin;
    float waitTime = 0;
    float sc = 0;

    // Spins a caught piece adds to the butterfly bonus: 5 for kinds 1-3, 7 for 4-6, 9 for 7-9.
    static int spinsForKind(int kind);
    // The free games play can leave in the record (GameScreenState::ctFreeGame). A series' first
    // lottery takes an empty count to -1 (that spin is still played). A series starts with at
    // most 10 (the butterfly bingo's; a normal spin catches at most one piece, 9 at the most),
    // and each spin spends one and catches at most one piece, so the count climbs only while
    // pieces keep coming against the odds: in 200 million simulated spins (5 million series, and
    // as many again with the catch chance of a low payout rate forced on) it never passed 32, and
    // past 20 each further free game halved the series that reached it. 99 lies some 60 halvings
    // beyond: play never gets there, and a saved count past it is damage.
    static constexpr int kFewestFreeGames = -1;
    static constexpr int kMostFreeGames = 99;

    // butterflyPiece.set for state 0 or 1: fresh fade with a drawn fade-in speed.
    void startPiece(int state, services::Random& random);
    // One frame of a piece; `dt` in seconds (only the stray wait uses it). On Collect the piece
    // is already in state 2 at full opacity; the caller applies the collection effects.
    Event pieceFrame(float dt);
    // One frame of a decorative butterfly that is not flying.
    Event waitFrame(float dt);

    // The wing beat: advances `sc` and returns the horizontal scale (the vertical one is 150).
    float wingBeat();
    // The jittery upward drift of one frame: (7 - a, b) with a in 0..14 and b in 0..3.
    static void drift(services::Random& random, float& dx, float& dy);

    // GameScreen.flyButterflies releases decorative butterflies only in the running parts of
    // the feature games: states 17..57 except 23, 25, 26, 27, 34, 35, 42 and 50.
    static bool releasesInState(int state);
};

}  // namespace nf::bingo

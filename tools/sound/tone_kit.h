#pragma once

#include <cstdint>
#include <vector>

namespace nf::sound {

// The synthesiser of the game's effects: small voices that each render one mono event
// (a blip, a chime, a bell strike, a burst of filtered noise ...) at 44.1 kHz. Every voice
// starts from silence with an attack of at least a millisecond and decays to true zero at its
// end, so voices can be stacked without clicks. Its noise comes from a seeded generator: the
// same recipe always renders the same sound.
class ToneKit {
  public:
    enum class Wave { Sine, Triangle, SoftSquare, Saw };

    explicit ToneKit(std::uint32_t seed) : state_(seed == 0 ? 1U : seed) {}

    // A pitched tone gliding from `fromHz` to `toHz` (exponentially) over its length, with an
    // attack, an exponential decay of time constant `decay` seconds and a short release.
    std::vector<float> tone(Wave wave, double fromHz, double toHz, double seconds, double attack,
                            double decay);
    // Struck glass or metal: inharmonic partials, the higher ones dying faster.
    std::vector<float> chime(double hz, double seconds, double brightness);
    // A two-operator FM bell (ratio 1 : 1.4), the modulation fading with the ring.
    std::vector<float> bell(double hz, double seconds, double index);
    // A plucked string (averaging delay line): harp and koto-like notes.
    std::vector<float> pluck(double hz, double seconds, double damping);
    // Band-passed noise whose centre glides from `fromHz` to `toHz`; `q` sets how narrow.
    // The envelope rises over `attack` and decays with time constant `decay`.
    std::vector<float> noise(double fromHz, double toHz, double q, double seconds, double attack,
                             double decay);
    // A sine whose pitch drops from `fromHz` to `toHz`: the body of a thud or an explosion.
    std::vector<float> drop(double fromHz, double toHz, double seconds, double decay);

    double random();  // uniform in [0, 1)

  private:
    std::uint32_t state_;
};

}  // namespace nf::sound

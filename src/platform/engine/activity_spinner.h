#pragma once
// ActivitySpinner: the busy indicator of a real run, drawn by the engine over everything while a
// purchase is on its way: a dark rounded plate with a ring of dots chasing round once a second.
// start() puts it up (a keep-alive object, so a scene change does not take it away), stop() takes
// it down at the next destroy flush. It follows the main camera, so it stays centred on screen.
#include "platform/engine/drawable.h"
#include "platform/engine/handle.h"
#include "platform/services/activity_indicator.h"

namespace nf::engine {

class Engine;
class GameObject;

class ActivitySpinner : public services::ActivityIndicator {
  public:
    static constexpr const char* kObjectName = "ActivitySpinner";
    static constexpr int kSortingOrder = 32000;  // above the fade filter

    explicit ActivitySpinner(Engine& engine) : engine_(engine) {}
    void start() override;
    void stop() override;
    bool running() const override;

    // The drawable of the spinner's object.
    class Dots : public DrawableOf<Dots> {
      public:
        static constexpr int kDots = 12;
        static constexpr float kRadius = 34;
        static constexpr float kDotSize = 12;
        static constexpr float kPlateSize = 120;
        static constexpr float kTurnsPerSecond = 1;
        void update() override;
        void emit(std::vector<DrawCommand>& out) const override;
    };

  private:
    Engine& engine_;
    Handle<GameObject> object_;
};

}  // namespace nf::engine

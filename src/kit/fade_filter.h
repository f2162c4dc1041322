#pragma once
// FadeFilter (historical name: PelkFadeFilter): the full-screen colour filter every screen fades
// through. fadeIn starts from the colour, opaque, and clears linearly over the given game seconds;
// fadeOut goes from clear to the colour. A new fade replaces the running one at once. After a
// fade-out the screen stays covered until the next fade-in, which every screen starts when it
// starts; a finished fade-in hides and deactivates the filter object. Each frame the filter object
// follows the scene object named "FadeFilterPoint" (the camera), so it covers the view in every
// scene.
//
// The filter object is the tinted quad: given by `fadeFilterObject`, or else the direct child
// named "FadeFilterObject" (a copy made from a template finds its own child this way). It draws
// an Image (solid when it has no sprite) at kSortingOrder, in front of everything.
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace nf::engine {
class GameObject;
class Launch;
}  // namespace nf::engine

namespace nf::kit {

enum class FadeState { NON = 0, IN = 1, OUT = 2 };

class FadeFilter : public engine::ComponentOf<FadeFilter> {
  public:
    static constexpr std::string_view kFadeFilterChildName = "FadeFilterObject";
    static constexpr std::string_view kDefaultAttacheObject = "FadeFilterPoint";
    static constexpr int kSortingOrder = 30000;  // above every layer of every screen

    FadeFilter() = default;
    // A copy (instantiate) keeps the settings; its filter object is found again in its own tree.
    FadeFilter(const FadeFilter& other) : ComponentOf(other), attacheObject(other.attacheObject) {}

    // The filter every screen uses, or null before one exists.
    static FadeFilter* instance(engine::Launch& launch);

    engine::Handle<engine::GameObject> fadeFilterObject;
    std::string attacheObject{kDefaultAttacheObject};
    FadeState fadeState = FadeState::NON;
    double startTime = 0;  // game seconds when the running fade began
    float fadeTime = 0;    // seconds the running fade takes
    engine::Color fadeColor = engine::Color::clear();

    void awake() override;
    void update() override;
    void onDestroy() override;

    void fadeIn(engine::Color color, float time);
    void fadeOut(engine::Color color, float time);

  private:
    void setFadeAction(FadeState state, engine::Color color, float time);
    void setFadeFilterColor(bool enabled, engine::Color color);
};

}  // namespace nf::kit

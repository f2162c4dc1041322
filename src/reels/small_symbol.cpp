/*
 * Runs the panel symbol as a small state machine: show() picks the picture and an animation kind
 * in st and resets the pose, update() turns frame time into fixed steps, and animate() moves the
 * transform and opacity according to st until hide() sets kHidden. The angle clocks and the flap
 * phase advance on each step whatever st is. The Image is looked up anew on each use, and its
 * absence is tolerated throughout.
 */
#include "reels/small_symbol.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/launch.h"
#include "platform/services/resources.h"
#include "reels/reel_consts.h"

namespace nf::reels {

namespace {
using C = ReelConsts;
constexpr float kFullTurn = 360.0f;
constexpr float kColourMaskStep = 0.01f, kColourMaskRestart = 0.3f;
}  // namespace

engine::Image* SmallSymbol::image() const {
    return gameObject().getComponent<engine::Image>();
}

void SmallSymbol::start() {
    transform().localEulerAngles = turnTarget;
    turn = sevenTurn = transform().localEulerAngles;
}

void SmallSymbol::showSprite(std::string_view path) {
    engine::Image* i = image();
    if (!i)
        return;
    // Cleared first, so that without a Resources service the panel is left with no picture instead
    // of the previous symbol's.
    i->sprite = nullptr;
    if (services::Resources* r = launch().services().resources)
        i->sprite = r->sprite(path);
}

void SmallSymbol::show(int zugara, int status) {
    // Leaves before the pose reset further down, so a symbol already on the panel keeps animating
    // undisturbed; taking it off is the job of hide().
    if (zugara == C::Z_B)
        return;
    if (status == kStatusBonusSeven) {
        if (zugara == C::Z_R7) {
            showSprite(C::spriteOf(C::Z_R7));
            st = kSpin;
        }
    } else {
        switch (zugara) {
            case C::Z_CHERRY:
            case C::Z_ORANGE:
            case C::Z_PLUM:
            case C::Z_WM:
            case C::Z_COIN:
            case C::Z_DIA:
            case C::Z_BAR:
                showSprite(C::spriteOf(zugara));
                st = kZoomTurn;
                break;
            case C::Z_R7:
            case C::Z_B7:
                showSprite(C::spriteOf(zugara));
                st = status != 0 ? kSpin : kZoomTurn;
                break;
            case C::Z_GARDEN:
                showSprite(C::spriteOf(zugara));
                st = kGardenFade;
                break;
            case C::Z_BUTTERFLY1:
            case C::Z_BUTTERFLY2:
            case C::Z_BUTTERFLY3:
            case C::Z_BUTTERFLY4:
            case C::Z_BUTTERFLY5:
            case C::Z_BUTTERFLY6:
            case C::Z_BUTTERFLY7:
            case C::Z_BUTTERFLY8:
            case C::Z_BUTTERFLY9:
                ss = std::string(C::spriteOf(zugara));
                showSprite(ss);
                st = kButterfly;
                break;
            default:
                break;
        }
    }
    // Back to the starting pose, from which animate() grows the scale of 0.5. The clocks turn and
    // sevenTurn are not reset, so a spinning or zooming symbol takes up their current angle on its
    // first step.
    engine::Transform& t = transform();
    x = kFlapStart;
    g = 1;
    s = 0;
    t.localPosition = positionTarget;
    t.localEulerAngles = turnTarget;
    t.localScale = scaleTarget;
    if (engine::Image* i = image()) {
        // Opacity must be restored here because the garden fade or lampHalf() may have lowered it
        // for the previous symbol.
        i->color.a = kShownOpacity;
        i->setEnabled(true);
    }
}

void SmallSymbol::hide() {
    st = kHidden;
    if (engine::Image* i = image())
        i->setEnabled(false);
}

void SmallSymbol::lampHalf() {
    if (engine::Image* i = image())
        i->color.a = kHalfOpacity;
}

bool SmallSymbol::isDisplaying() const {
    const engine::Image* i = image();
    return i && i->enabled();
}

// Leftover time is carried to the next frame, and each step receives the whole frame time. With an
// empty accumulator a frame of 0.040 s runs two steps (0.040, 0.024, then 0.008 left), so a kSpin
// symbol grows by 0.08 in that frame.
void SmallSymbol::update() {
    const float dt = engine().deltaTime();
    time16Ms += dt;
    while (time16Ms > kStepTime) {
        time16Ms -= kStepTime;
        animate(dt);
    }
}

void SmallSymbol::animate(float dt) {
    delay += dt;
    mask += kColourMaskStep;
    if (mask > 1)
        mask = kColourMaskRestart;
    // The endless spin wraps at a full turn: the same angle, without losing precision over hours.
    turn.y += kTurnPerStep;
    if (turn.y >= kFullTurn)
        turn.y -= kFullTurn;
    // One turn takes 68 steps, since 68 times 5.3 is 360.4, the first value above 360. The angle
    // then goes to 0 and stays there until the step clock delay has moved more than kTurnRest past
    // s2.
    if (s1 == 1) {
        if (delay - s2 > kTurnRest)
            s1 = 0;
    } else {
        sevenTurn.y += kTurnPerStep;
        if (sevenTurn.y > kFullTurn) {
            s2 = delay;
            s1 = 1;
            sevenTurn.y = 0;
        }
    }
    // The wrap from 1.6 to 0.4 doesn't show: the butterfly's width is 2 - x above 1, which is also
    // 0.4 at 1.6.
    x += kFlapRate * dt;
    if (x > kFlapHigh)
        x = kFlapLow;

    engine::Transform& t = transform();
    engine::Image* i = image();
    switch (st) {
        case kSpin:
            // Growth stops at full size; kZoomTurn below gets there in half the time.
            t.localScale.x = std::min(1.0f, t.localScale.x + dt);
            t.localScale.y = std::min(1.0f, t.localScale.y + dt);
            t.localEulerAngles = turn;
            t.localPosition = positionTarget;
            break;
        case kZoomTurn:
            t.localScale.x = std::min(1.0f, t.localScale.x + 2 * dt);
            t.localScale.y = std::min(1.0f, t.localScale.y + 2 * dt);
            t.localEulerAngles = sevenTurn;
            t.localPosition = positionTarget;
            break;
        case kGardenFade:
            if (i)
                i->color.a = std::max(0.0f, i->color.a - dt / kGardenFadeTime);
            t.localEulerAngles.z += kGardenTiltRate * dt;
            break;
        case kButterfly:
            // A triangle wave of the flap phase: 0.4 up to 1 and back down to 0.4.
            t.localScale.x = x < 1 ? x : 2 - x;
            t.localScale.y = std::min(1.0f, t.localScale.y + kFlapRate * dt);
            break;
        // With kHidden the image is switched off again on each step, so enabling it without
        // setting st would not last.
        default:
            if (i)
                i->setEnabled(false);
            break;
    }
}

}  // namespace nf::reels

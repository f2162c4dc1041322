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
    transform().localEulerAngles = setrote;
    rote = rote7 = transform().localEulerAngles;
}

void SmallSymbol::showSprite(std::string_view path) {
    engine::Image* i = image();
    if (!i)
        return;
    i->sprite = nullptr;
    if (services::Resources* r = launch().services().resources)
        i->sprite = r->sprite(path);
}

void SmallSymbol::dispon(int zugara, int status) {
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
    engine::Transform& t = transform();
    x = kFlapStart;
    g = 1;
    s = 0;
    t.localPosition = setpos;
    t.localEulerAngles = setrote;
    t.localScale = setscale;
    if (engine::Image* i = image()) {
        i->color.a = kShownOpacity;
        i->setEnabled(true);
    }
}

void SmallSymbol::dispoff() {
    st = kHidden;
    if (engine::Image* i = image())
        i->setEnabled(false);
}

void SmallSymbol::halfcolor() {
    if (engine::Image* i = image())
        i->color.a = kHalfOpacity;
}

bool SmallSymbol::isdisping() const {
    const engine::Image* i = image();
    return i && i->enabled();
}

void SmallSymbol::update() {
    const float dt = engine().deltaTime();
    time16ms += dt;
    while (time16ms > kStepTime) {
        time16ms -= kStepTime;
        ensyutu(dt);
    }
}

void SmallSymbol::ensyutu(float dt) {
    delay += dt;
    cmask += kColourMaskStep;
    if (cmask > 1)
        cmask = kColourMaskRestart;
    // The endless spin wraps at a full turn: the same angle, without losing precision over hours.
    rote.y += kTurnPerStep;
    if (rote.y >= kFullTurn)
        rote.y -= kFullTurn;
    if (s1 == 1) {
        if (delay - s2 > kTurnRest)
            s1 = 0;
    } else {
        rote7.y += kTurnPerStep;
        if (rote7.y > kFullTurn) {
            s2 = delay;
            s1 = 1;
            rote7.y = 0;
        }
    }
    x += kFlapRate * dt;
    if (x > kFlapHigh)
        x = kFlapLow;

    engine::Transform& t = transform();
    engine::Image* i = image();
    switch (st) {
        case kSpin:
            t.localScale.x = std::min(1.0f, t.localScale.x + dt);
            t.localScale.y = std::min(1.0f, t.localScale.y + dt);
            t.localEulerAngles = rote;
            t.localPosition = setpos;
            break;
        case kZoomTurn:
            t.localScale.x = std::min(1.0f, t.localScale.x + 2 * dt);
            t.localScale.y = std::min(1.0f, t.localScale.y + 2 * dt);
            t.localEulerAngles = rote7;
            t.localPosition = setpos;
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
        default:
            if (i)
                i->setEnabled(false);
            break;
    }
}

}  // namespace nf::reels

/*
 * Each function plays one whole spin as three ordered calls on ReelRules: a start, a control call
 * that is handed the random source, and landAll. They keep no state of their own, so everything a
 * spin leaves behind is in the ReelRules object.
 */
#include "reels/rules_spin.h"

namespace nf::reels {

namespace {
constexpr int kWildKind = 1;
constexpr int kFree2Kind = 2;
}  // namespace

void spinNormal(ReelRules& rules, services::Random& random, int gameState) {
    rules.allStart();
    rules.rControl(random);
    rules.landAll(gameState);
}

void spinScatter(ReelRules& rules, services::Random& random, float baseout, int gameState) {
    rules.scatterStart();
    rules.rsControl(random, baseout);
    rules.landAll(gameState);
}

void spinFree2(ReelRules& rules, services::Random& random, float baseout, int gameState) {
    rules.allStart();
    // The kind goes in after the start and before the control call, the same order GameRound uses.
    rules.setReelKind(kFree2Kind);
    rules.rsControl(random, baseout);
    rules.landAll(gameState);
}

void spinWild(ReelRules& rules, services::Random& random, int gameState) {
    rules.allStart();
    rules.setReelKind(kWildKind);
    rules.rwControl(random);
    rules.landAll(gameState);
}

void spinDouble(ReelRules& rules, services::Random& random, float basedoubleout, int doubleTry,
                int p, int d, int gameState) {
    rules.doubleStart();
    rules.rDControl(random, basedoubleout, doubleTry, p, d);
    rules.landAll(gameState);
}

}  // namespace nf::reels

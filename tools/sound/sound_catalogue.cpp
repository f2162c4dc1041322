/*
 * Builds the fixed table that ties each resource name to the recipe for its sound. Three small
 * helpers fill in the fields that depend on the kind of entry, `build` lists the entries through
 * them, and `SoundCatalogue::all` keeps the finished list. Entries hold functions, not audio, so
 * nothing is composed or synthesised while the table is made; that happens when `score` or `synth`
 * is called.
 */
#include "sound_catalogue.h"

#include "effect_book.h"
#include "music_book.h"

namespace nf::sound {

namespace {

using Kind = SoundSpec::Kind;

// A loop has no layer and a zero fade, since fading its end would spoil the join with its start.
SoundSpec loop(const char* name, const char* use, MidiScore (*score)()) {
    return {"BGM", name, Kind::Loop, use, score, {}, 0.0, 0.0F, 0.0};
}

// `score` stays empty here, and calling an empty std::function throws, so check `kind` first. The
// default fade matches the one in SoundSpec.
SoundSpec effect(const char* name, const char* use, std::function<SampleBuffer()> synth,
                 double fade = 0.08) {
    return {"SE", name, Kind::Synth, use, {}, std::move(synth), 0.0, 0.0F, fade};
}

// Without a `layer` argument `synth` is empty, so it has to be tested before it is called. Every
// jingle closes with the same 0.35 second fade.
SoundSpec jingle(const char* name, const char* use, MidiScore (*score)(),
                 std::function<SampleBuffer()> layer = {}, double layerAt = 0.0,
                 float layerGain = 0.0F) {
    return {"SE", name, Kind::Score, use, score, std::move(layer), layerAt, layerGain, 0.35};
}

// Keep the names to the letter, odd spelling and mixed case included, because the game loads the
// files by them. A sound that serves several slots has one entry and lists those slots in its use
// text.
std::vector<SoundSpec> build() {
    std::vector<SoundSpec> out;
    out.push_back(loop("With love from Vertex Studio (33)",
                       "BGM_TITLE: title, statistics, shop and other-apps screens",
                       &MusicBook::titleLoop));
    out.push_back(loop("With love from Vertex Studio (22)",
                       "BGM_FREEGAME, BGM_SCATTERGAME: the butterfly bonus",
                       &MusicBook::butterflyBonusLoop));
    out.push_back(loop("With love from Vertex Studio (16)", "BGM_FREEGAME2: the complete bonus",
                       &MusicBook::completeBonusLoop));
    out.push_back(loop("With love from Vertex Studio (30)", "BGM_WILDGAME: the butterfly bingo",
                       &MusicBook::butterflyBingoLoop));
    out.push_back(loop("BoxyKu Future City Loop 8", "BGM_DOUBLE: the double-up duel",
                       &MusicBook::doubleUpLoop));

    out.push_back(
        effect("Menu1A", "SE_MENU_OK: every confirm and button press", &EffectBook::menuConfirm));
    out.push_back(effect("Menu1B", "SE_MENU_CANCEL: cancel", &EffectBook::menuCancel));
    out.push_back(effect("Menu2B", "SEB_11: the roulette sets off, the bingo draw starts",
                         &EffectBook::menuWhirl));
    out.push_back(effect("Menu6A", "SE_START_01: the reels start", &EffectBook::spinStart));
    // A 10 ms fade in place of the usual 80 ms, so that less of the tick is weakened.
    out.push_back(effect("Manu1C",
                         "SE_PAY_01 count-up tick; SEB_10 selector step and bingo counter",
                         &EffectBook::countTick, 0.01));
    out.push_back(
        effect("You_Win_Sparkle_00", "SE_PAY_02: the payout sparkle", &EffectBook::payoutSparkle));
    out.push_back(effect("HIT_01", "SE_HIT_01: a punchy hit", &EffectBook::hitPunch));
    out.push_back(effect("HIT_02", "SE_HIT_02: a bingo cell is marked", &EffectBook::hitDing));
    out.push_back(effect("HIT_03", "SE_HIT_03: a jackpot star is counted", &EffectBook::hitStar));
    out.push_back(effect("HIT_04", "SE_HIT_04: a cash-bell chime", &EffectBook::hitCashBell));
    out.push_back(effect("Item2B", "SE_03: double-up WIN and EXTRA WIN; the odds selector's step",
                         &EffectBook::duelWin));
    out.push_back(effect("Item4A", "SE_04: double-up DRAW", &EffectBook::duelDraw));
    out.push_back(effect("iTem2C", "SE_05: double-up LOSE; SE_STOP_01 (at 0.1): a reel stops",
                         &EffectBook::duelLose));
    out.push_back(
        effect("Item5D", "SEB_12: the double-up running light", &EffectBook::lightStep, 0.02));
    // The bounds and `kNames` must change together: kind 7 takes kNames[2], which is SEB_07.
    for (int kind = 5; kind <= 9; ++kind) {
        static const char* const kNames[] = {"SEB_05", "SEB_06", "SEB_07", "SEB_08", "SEB_09"};
        // `kind` is captured by value because the stored function is called after the loop
        // variable is gone.
        out.push_back(effect(kNames[kind - 5], "a butterfly takes wing (higher for rarer kinds)",
                             [kind] { return EffectBook::flutter(kind); }));
    }
    out.push_back(effect("BuildUp_Explosion_09",
                         "FAN_10: something happens, a bingo pays 1000, the odds are chosen",
                         &EffectBook::buildUpExplosion, 0.3));
    out.push_back(
        effect("61JACKPOTBELL_01", "JP_BELL: the jackpot bell", &EffectBook::jackpotBell, 0.3));

    out.push_back(jingle("jingle_positive_001",
                         "FAN_01, FAN_03, FAN_04, FAN_06: a short win jingle",
                         &MusicBook::positiveJingle));
    // The lambda binds the layer's arguments, since `synth` is called with none. The layer starts
    // after 5 * 60 / 132 seconds, about 2.27, the length of five beats at 132 per minute. This is
    // a fixed time that does not follow the score, so work it out again if the score's timing
    // changes.
    out.push_back(jingle(
        "jingle_positive_002", "FAN_02, FAN_07: the seven-bingo fanfare", &MusicBook::biggerJingle,
        [] { return EffectBook::sparkleLayer(2.0, 14, 50); }, 5 * 60.0 / 132.0, 0.5F));
    // Nine beats at 126 per minute put this layer at about 4.29 seconds.
    out.push_back(jingle(
        "jingle_positive_003", "FAN_09: complete collection and a bingo line",
        &MusicBook::biggestJingle, [] { return EffectBook::sparkleLayer(3.5, 34, 51); },
        9 * 60.0 / 126.0, 0.55F));
    out.push_back(jingle("WinLoseJingles_Orchestral_002", "FAN_05: the 5-7-20 selector opens",
                         &MusicBook::orchestralChance));
    out.push_back(jingle("WinLoseJingles_Jazz_002", "FAN_08: a jazzy win", &MusicBook::jazzWin));
    out.push_back(jingle("WinLoseJingles_Other_008", "SEB_03 (at 0.4): a reel lands on a garden",
                         &MusicBook::gardenLanding));
    // The layer's start works out at 0.875 seconds.
    out.push_back(jingle(
        "WinLoseJingles_Harp_001", "SEB_04: a butterfly is caught", &MusicBook::harpCatch,
        [] { return EffectBook::sparkleLayer(1.2, 10, 52); }, 14 * 0.125 * 0.5, 0.45F));
    out.push_back(jingle(
        "YOKOKU_01", "YOKOKU_01: a soft notice", &MusicBook::noticeSoft,
        [] { return EffectBook::sparkleLayer(1.5, 10, 53); }, 0.0, 0.4F));
    out.push_back(jingle(
        "YOKOKU_02", "YOKOKU_02: a rising notice", &MusicBook::noticeRising,
        [] { return EffectBook::riserLayer(2.0); }, 0.0, 0.35F));
    // `gongLayer` takes no arguments, so its address will do where the other layers need a lambda.
    out.push_back(jingle("YOKOKU_03", "YOKOKU_03: the strongest notice", &MusicBook::noticeStrong,
                         &EffectBook::gongLayer, 0.0, 0.5F));
    return out;
}

}  // namespace

// The table is built on the first call and kept until the program ends, so references to its
// entries stay valid.
const std::vector<SoundSpec>& SoundCatalogue::all() {
    static const std::vector<SoundSpec> catalogue = build();
    return catalogue;
}

// There is no default case, so a compiler that checks switches can point out a kind added without
// a name. The last return only serves values outside the enum.
const char* SoundCatalogue::kindName(SoundSpec::Kind kind) {
    switch (kind) {
        case Kind::Loop:
            return "loop";
        case Kind::Score:
            return "score";
        case Kind::Synth:
            return "synth";
    }
    return "?";
}

}  // namespace nf::sound

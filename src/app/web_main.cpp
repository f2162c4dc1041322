// ninefold in a browser page: the same program as on the desktop, driven by the browser's
// animation frames, and by a timer at the game's frame rate while the screen stays still
// (headless/page_pacing.h). The page (web/shell) starts it once the save folder is filled from
// the browser's storage and this tab holds the game's lock, passing the few flags a page address
// may carry (?seed=, ?clock=, ?scene=, ?log-level=, ?offline) as arguments; what of them the game
// refuses is left out and said on the page (app/page_arguments.h).
//
// The page can look into the running game through a few read-only calls (used by the browser
// tests and the benchmark): the scene's name, the text of a named object, where a named object
// is on the canvas, and how long the game's frames took; and one that draws the frame on screen
// again whole to compare it with what the frames drawn in part left in the canvas.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/game_program.h"
#include "app/page_arguments.h"
#include "help/help_handlers.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text.h"
#include "platform/headless/page_pacing.h"
#include "platform/headless/run_loop.h"
#include "platform/sdl/window.h"
#include "platform/services/log.h"
#include "platform/web/page_move_files.h"
#include "platform/web/page_notes.h"

namespace {

using nf::app::GameProgram;

// One game per page, alive until the page goes: made in main() and never freed, because the
// browser calls its frames after main() has returned.
struct PageGame {
    explicit PageGame(nf::app::CommandLine options) : program(std::move(options)) {}
    GameProgram program;
    std::optional<nf::headless::PagePacing> pacing;  // made once the engine is
    // Time the game's own code took per frame (milliseconds of script), since the last reset.
    double frameMsTotal = 0;
    double frameMsMax = 0;
    unsigned frames = 0;
};

// The page's side of the game: where the probes find it, and the word that it has ended.
EM_JS(void, nf_publish_game, (void* game), { Module["ninefoldGame"] = game; });
EM_JS(int, nf_page_hidden, (), { return document.hidden ? 1 : 0; });
// Whether the page's main pointer is a finger (a phone or a tablet), so the game starts by
// saying "tap" rather than naming keys.
EM_JS(int, nf_page_touch, (),
      { return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0; });
EM_JS(void, nf_tell_page_ended, (), {
    if (Module["ninefoldEnded"])
        Module["ninefoldEnded"]();
});

// Asks Emscripten's main loop to call the next frame as the pacing says.
void callNext(nf::headless::PagePacing::Next next, nf::headless::PagePacing::Timing was) {
    using Timing = nf::headless::PagePacing::Timing;
    if (next.timing == Timing::Timer)
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, int(std::lround(next.delayMs)));
    else if (was != Timing::AnimationFrame)
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

void runFrame(void* arg) {
    auto& game = *static_cast<PageGame*>(arg);
    nf::headless::PagePacing& pacing = *game.pacing;
    const double before = emscripten_get_now();
    if (!pacing.beginFrame(before)) {
        callNext(pacing.wait(before), pacing.timing());
        return;
    }
    if (const double dt = pacing.deltaSeconds(); dt >= 0)
        game.program.loop().setNextFrameTime(float(dt));
    const std::uint64_t shown = game.program.framesShown();
    const bool more = game.program.loop().step();
    const double took = emscripten_get_now() - before;
    game.frameMsTotal += took;
    game.frameMsMax = std::max(game.frameMsMax, took);
    ++game.frames;
    if (!more) {
        game.program.loop().finish();
        emscripten_cancel_main_loop();
        nf_tell_page_ended();
        return;
    }
    const auto was = pacing.timing();
    const auto next = pacing.endFrame(game.program.framesShown() != shown, nf_page_hidden() != 0);
    callNext(next, was);
}

// An active object by name, or a path of names from one ("CounterCredit/Value": the child
// "Value" of the active object "CounterCredit").
nf::engine::GameObject* named(PageGame* game, const char* path) {
    if (game == nullptr || path == nullptr)
        return nullptr;
    std::string_view rest(path);
    auto cut = rest.find('/');
    nf::engine::GameObject* object = game->program.engine().find(rest.substr(0, cut));
    while (object != nullptr && cut != std::string_view::npos) {
        rest.remove_prefix(cut + 1);
        cut = rest.find('/');
        object = object->findChild(rest.substr(0, cut));
    }
    return object;
}

}  // namespace

extern "C" {

// The name of the scene on screen.
EMSCRIPTEN_KEEPALIVE const char* ninefold_probe_scene(PageGame* game) {
    return game != nullptr ? game->program.engine().activeSceneName().c_str() : "";
}

// The text shown by the active object of that name ("" when there is none or it has no text).
EMSCRIPTEN_KEEPALIVE const char* ninefold_probe_text(PageGame* game, const char* name) {
    nf::engine::GameObject* object = named(game, name);
    if (object == nullptr)
        return "";
    const auto* text = object->getComponent<nf::engine::Text>();
    return text != nullptr ? text->text.c_str() : "";
}

// Where the active object of that name stands on the canvas, in canvas pixels from the top
// left, into out[0], out[1]; 0 when there is no such object.
EMSCRIPTEN_KEEPALIVE int ninefold_probe_point(PageGame* game, const char* name, float* out) {
    nf::engine::GameObject* object = named(game, name);
    if (object == nullptr)
        return 0;
    const nf::engine::Vec2 at =
        game->program.engine().worldToScreen(object->transform().position());
    out[0] = at.x;
    out[1] = at.y;
    return 1;
}

// Frame figures since the last call: out[0] frames, out[1] mean and out[2] longest script time
// of a frame in milliseconds. The figures start again from zero.
EMSCRIPTEN_KEEPALIVE void ninefold_probe_frames(PageGame* game, double* out) {
    out[0] = game->frames;
    out[1] = game->frames > 0 ? game->frameMsTotal / game->frames : 0;
    out[2] = game->frameMsMax;
    game->frames = 0;
    game->frameMsTotal = 0;
    game->frameMsMax = 0;
}

// The frame on screen drawn again whole, compared with what the canvas held: out[0] the pixels
// that differed (-1: the canvas could not be read back), out[1] how many frames had been drawn in
// part into the kept canvas since the last whole one, out[2] 1 where the canvas keeps its picture
// between frames. The canvas then holds the whole frame's picture.
EMSCRIPTEN_KEEPALIVE void ninefold_probe_whole_frame(PageGame* game, double* out) {
    out[0] = -1;
    out[1] = 0;
    out[2] = 0;
    nf::sdl::Window* window = game != nullptr ? game->program.window() : nullptr;
    if (window == nullptr || window->canvas() == nullptr)
        return;
    out[1] = double(window->canvas()->partsSinceWhole());
    out[2] = window->canvas()->keepsDrawingBuffer() ? 1 : 0;
    out[0] = double(window->redrawWholeAndCompare());
}

// MOVE MY GAME. Whether a tap at that canvas pixel would press IMPORT: the page asks in the tap's
// own event and opens its file picker there, as browsers allow only from a tap.
EMSCRIPTEN_KEEPALIVE int ninefold_move_import_at(PageGame* game, int x, int y) {
    return game != nullptr &&
           game->program.engine().handlerAt(x, y) == nf::help::HelpHandlers::kMoveImport;
}

// The file the player chose in the page's picker (at most what a moved game may hold and one
// byte more: the page reads no further): put where the game reads it and handed to the game as
// a drop, taken in the next frame. 0 when it could not be put there.
EMSCRIPTEN_KEEPALIVE int ninefold_move_chosen(PageGame* game, const char* bytes, int length) {
    if (game == nullptr || bytes == nullptr || length < 0)
        return 0;
    {
        std::ofstream file(nf::web::PageMoveFiles::kChosenFile, std::ios::binary | std::ios::trunc);
        file.write(bytes, length);
        if (!file.flush())
            return 0;
    }
    nf::engine::InputEvent drop;
    drop.type = nf::engine::InputEvent::Type::Drop;
    drop.path = nf::web::PageMoveFiles::kChosenFile;
    game->program.engine().pushInput(drop);
    return 1;
}

}  // extern "C"

int main(int argc, char** argv) {
    // What the page address asks for that the game does not take is left out, said in the
    // console and in a note on the page, and the game starts without it.
    const std::vector<std::string> flags(argv + std::min(argc, 1), argv + argc);
    nf::app::PageArguments page = nf::app::PageArguments::parse(flags);
    for (const auto& refused : page.refused) {
        const std::string what =
            refused.flag.empty() ? refused.reason : "--" + refused.flag + ": " + refused.reason;
        std::fprintf(stderr, "ninefold: %s; the game starts without it\n", what.c_str());
        nf::web::PageNotes::refusedFlag(refused.flag, refused.value, refused.reason);
    }
    const std::string sceneAsked = nf::services::echoed(page.options.scene);
    auto* game = new PageGame(std::move(page.options));
    game->program.startWithoutUnknownScene();
    if (const auto code = game->program.prepare())
        return *code;
    game->program.engine().setTouchInput(nf_page_touch() != 0);
    if (const auto& refused = game->program.refusedScene())
        nf::web::PageNotes::refusedFlag("scene", sceneAsked, *refused);
    if (!game->program.loop().begin())
        return 1;
    nf_publish_game(game);
    game->pacing.emplace(game->program.engine().targetFrameRate());
    // 0 frames a second: one frame per animation frame of the browser, to begin with.
    emscripten_set_main_loop_arg(runFrame, game, 0, false);
    return 0;
}

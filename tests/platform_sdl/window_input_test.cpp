/*
 * Checks how SDL events become engine input events, how a window picks its size and opens, and
 * when it presents a frame. The translation, key mapping, sizing and redraw checks call static
 * functions on hand-filled events, so they need no display. The others open a real window, after
 * the environment has told SDL which video driver to use. There a frame goes in through render,
 * SDL events come in through pollEvents, and the count of presented frames together with the
 * window surface shows what came out.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/sdl/window.h"
#include "sdl_test_support.h"

namespace nf::sdl {
namespace {

using engine::InputEvent;
using engine::Key;

// The two scale factors turn SDL's window coordinates into pixels: at 2.0 the point (100, 51)
// becomes (200, 102). The touch flag depends on the device id alone, since SDL reports a finger as
// a mouse button with a special id.
TEST(WindowInput, MouseAndTouchArriveAsPointerEventsInPixels) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.which = SDL_TOUCH_MOUSEID;  // a finger, as SDL reports it
    down.button.x = 100;
    down.button.y = 51;
    const auto e = Window::translate(down, 2.0f, 2.0f, 1280, 2272);  // a high-DPI screen
    // The result is empty for events the game ignores, so it has to be tested before it is
    // dereferenced.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, InputEvent::Type::PointerDown);
    EXPECT_EQ(e->x, 200);
    EXPECT_EQ(e->y, 102);
    EXPECT_TRUE(e->touch);
    SDL_Event click = down;
    click.button.which = 0;  // the mouse
    EXPECT_FALSE(Window::translate(click, 1, 1, 640, 1136)->touch);

    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    EXPECT_EQ(Window::translate(up, 1, 1, 640, 1136)->type, InputEvent::Type::PointerUp);
    SDL_Event right = down;
    // Everything but the button stays as in the accepted press, so the empty result can only come
    // from the button.
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(Window::translate(right, 1, 1, 640, 1136));
}

TEST(WindowInput, KeysResizeAndQuit) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    const auto space = Window::translate(key, 1, 1, 640, 1136);
    ASSERT_TRUE(space);
    EXPECT_EQ(space->type, InputEvent::Type::KeyDown);
    EXPECT_EQ(space->key, Key::Space);
    key.key.repeat = 1;
    EXPECT_FALSE(Window::translate(key, 1, 1, 640, 1136));  // held keys press once
    // Repeat is cleared first, so that the next refusal is due to the unmapped key and not to the
    // repeat flag.
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_z;
    EXPECT_FALSE(Window::translate(key, 1, 1, 640, 1136));

    // Several SDL keys may share one engine key: both Enter keys give Enter, and the Back key acts
    // as Escape.
    const std::pair<SDL_Keycode, Key> keys[] = {
        {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
        {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
        {SDLK_LEFT, Key::Left},     {SDLK_F11, Key::F11},
        {SDLK_g, Key::G},           {SDLK_3, Key::Num3},
        {SDLK_KP_1, Key::Num1},     {SDLK_F1, Key::F1},
        {SDLK_i, Key::I},           {SDLK_m, Key::M},
        {SDLK_PAGEUP, Key::PageUp}, {SDLK_PAGEDOWN, Key::PageDown}};
    for (const auto& [sym, want] : keys)
        EXPECT_EQ(Window::mapKey(sym), want) << sym;

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The new size is taken from the last two arguments and is already in pixels: with a scale of
    // 2 it stays 900 x 1600 and is not doubled. The event's own size fields are left at zero here.
    const auto r = Window::translate(resize, 2, 2, 900, 1600);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->type, InputEvent::Type::Resize);
    EXPECT_EQ(std::make_pair(r->x, r->y), std::make_pair(900, 1600));

    // Minimised or hidden, and back: the engine holds the sound meanwhile.
    const std::pair<Uint8, InputEvent::Type> shown[] = {
        {SDL_WINDOWEVENT_MINIMIZED, InputEvent::Type::Hidden},
        {SDL_WINDOWEVENT_HIDDEN, InputEvent::Type::Hidden},
        {SDL_WINDOWEVENT_RESTORED, InputEvent::Type::Shown},
        {SDL_WINDOWEVENT_SHOWN, InputEvent::Type::Shown}};
    for (const auto& [event, want] : shown) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        const auto t = Window::translate(e, 1, 1, 640, 1136);
        ASSERT_TRUE(t) << int(event);
        EXPECT_EQ(t->type, want) << int(event);
    }

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Window::translate(quit, 1, 1, 1, 1)->type, InputEvent::Type::Quit);

    // A file dropped on the window is passed on with its path as it came; dragged text is not.
    char path[] = "/home/player/ninefold-20270102-130509.ninefold";
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    // The path is a local array, so translate must not free it. With a real drop SDL allocates the
    // string, and the receiver of the event has to release it with SDL_free.
    drop.drop.file = path;
    const auto d = Window::translate(drop, 1, 1, 640, 1136);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->type, InputEvent::Type::Drop);
    EXPECT_EQ(d->path, path);
    drop.type = SDL_DROPTEXT;
    EXPECT_FALSE(Window::translate(drop, 1, 1, 640, 1136));
}

TEST(Window, FitsTheDesktopHeightInPortrait) {
    const SDL_Point size = Window::fitDesktop(1000);
    EXPECT_EQ(size.y, 920);
    EXPECT_EQ(size.x, 518);  // 920 * 640 / 1136
    // A desktop of 100 would give a height below the minimum, so the minimum wins.
    EXPECT_EQ(Window::fitDesktop(100).y, Window::kMinHeight);
}

TEST(Window, OpensOnAnOffscreenDisplayAndRendersThroughIt) {
    test::useDummyDrivers();
    std::string error;
    // The temporary folder is deleted at the end of this statement, so the window draws and polls
    // afterwards without it.
    auto window = Window::open(test::TempFolder().path(), nullptr, error, {"test", 320, 568});
    ASSERT_TRUE(window) << error;
    EXPECT_GT(window->pixelWidth(), 0);
    engine::DrawList list;
    window->render(list);
    window->pollEvents();
}

// The dummy display has no accelerated renderer: the window is drawn by the software filler.
// A frame equal to the one shown is not drawn again, unless the window was exposed or resized.
TEST(Window, ShowsAFrameOnlyWhenItChangedOrTheWindowWasUncovered) {
    test::useDummyDrivers();
    std::string error;
    auto window = Window::open(test::TempFolder().path(), nullptr, error, {"test", 64, 96});
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(window->softwareFallback());
    engine::DrawList list;
    list.view.background = {1, 0, 0, 1};
    engine::DrawQuad panel;  // a blue block over the lower half of the view
    panel.color = {0, 0, 1, 1};
    panel.corners[0] = {-1000, -1000};
    panel.corners[1] = {1000, -1000};
    panel.corners[2] = {1000, 0};
    panel.corners[3] = {-1000, 0};
    list.commands.push_back({panel});
    // Asks for the surface at each call, because SDL may replace it when the window changes size.
    // World y 0 falls on the middle row, 48 of 96, so row 10 shows the background and row 80 the
    // panel.
    const auto shows = [&](int y) {
        const test::Rgba p = test::pixelAt(SDL_GetWindowSurface(window->handle()), 8, y);
        return std::array<int, 3>{p.r, p.g, p.b};
    };
    window->render(list);
    EXPECT_EQ(window->framesPresented(), 1u);
    EXPECT_EQ(shows(10), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(shows(80), (std::array<int, 3>{0, 0, 255}));
    window->render(list);
    window->render(list);
    EXPECT_EQ(window->framesPresented(), 1u);

    list.view.background = {0, 1, 0, 1};
    window->render(list);
    EXPECT_EQ(window->framesPresented(), 2u);
    EXPECT_EQ(shows(10), (std::array<int, 3>{0, 255, 0}));

    // Each event must force exactly one more frame: the first render presents the unchanged list
    // again and uses up the request, the second is skipped.
    for (const Uint8 what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        SDL_Event exposed{};
        exposed.type = SDL_WINDOWEVENT;
        exposed.window.event = what;
        exposed.window.windowID = SDL_GetWindowID(window->handle());
        SDL_PushEvent(&exposed);
        window->pollEvents();
        const auto before = window->framesPresented();
        window->render(list);
        window->render(list);
        EXPECT_EQ(window->framesPresented(), before + 1) << int(what);
    }
}

TEST(Window, EventsThatUncoverOrResizeAskForTheFrameAgain) {
    const std::pair<Uint8, bool> cases[] = {
        {SDL_WINDOWEVENT_EXPOSED, true},    {SDL_WINDOWEVENT_SHOWN, true},
        {SDL_WINDOWEVENT_RESIZED, true},    {SDL_WINDOWEVENT_SIZE_CHANGED, true},
        {SDL_WINDOWEVENT_RESTORED, true},   {SDL_WINDOWEVENT_MAXIMIZED, true},
        {SDL_WINDOWEVENT_ENTER, false},     {SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT_MINIMIZED, false}, {SDL_WINDOWEVENT_MOVED, false},
    };
    for (const auto& [what, redraw] : cases) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        EXPECT_EQ(Window::needsRedraw(e), redraw) << int(what);
    }
    // SDL sends this when the contents of render targets are lost, so what was drawn into them has
    // to be drawn again.
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    EXPECT_TRUE(Window::needsRedraw(reset));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(Window::needsRedraw(motion));
}

TEST(Window, WithoutADisplayFailsInOneLineThatSuggestsHeadless) {
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    std::string error;
    auto window = Window::open(test::TempFolder().path(), nullptr, error);
    // The dummy drivers come back before the expectations, so later tests in the same process can
    // open windows again.
    test::useDummyDrivers();
    EXPECT_FALSE(window);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace nf::sdl

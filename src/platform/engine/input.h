#pragma once
// Input events as the engine receives them from a backend, in window pixels (origin top-left,
// y down). Touches arrive as pointer events: SDL turns them into mouse events, marked `touch`.
#include <string>

namespace nf::engine {

enum class Key {
    Unknown,
    Space,
    Enter,
    Escape,
    Left,
    Right,
    Up,
    Down,
    F11,
    A,
    B,
    C,
    D,
    G,
    H,
    Num1,
    Num2,
    Num3,
    F1,
    I,
    M,
    PageUp,
    PageDown
};

struct InputEvent {
    // Hidden: the window was minimised or hidden (the page went to the background); Shown: it is
    // back. The engine pauses and resumes the sound with them. Drop: a file was handed to the game
    // (dropped on the window, or chosen in the page's picker), at `path`.
    enum class Type {
        PointerDown,
        PointerUp,
        PointerMove,
        KeyDown,
        Quit,
        Resize,
        Hidden,
        Shown,
        Drop
    };
    Type type = Type::PointerDown;
    int x = 0, y = 0;  // pixels for pointer events; new size for Resize
    Key key = Key::Unknown;
    bool touch = false;     // a pointer event made by a finger on a touch screen
    std::string path = {};  // for Drop: where the file is, as the platform gave it (outside input)
};

}  // namespace nf::engine

#pragma once
// The game's scenes, registered with the engine once per launch by main (and by whole-program
// tests). Each screen folder adds its scene to registerGameScenes in scenes.cpp.
namespace nf::engine {
class Engine;
}

namespace nf::app {

void registerGameScenes(engine::Engine& engine);

}  // namespace nf::app

#pragma once
// Services: the platform services one launch uses. Non-owning; whoever builds the launch (main,
// a test fixture, a simulator thread) owns the implementations and keeps them alive longer.
namespace nf::services {

class Clock;
class Random;
class Log;
class PrefsStore;
class Resources;
class AudioOutput;
class Browser;
class Network;
class ActivityIndicator;
class PurchaseService;
class PageEvents;
class ResourceArrival;
class MoveFiles;

struct Services {
    Clock* clock = nullptr;
    Random* random = nullptr;
    Log* log = nullptr;
    PrefsStore* prefs = nullptr;
    Resources* resources = nullptr;
    AudioOutput* audio = nullptr;
    Browser* browser = nullptr;
    Network* network = nullptr;
    ActivityIndicator* activity = nullptr;
    PurchaseService* purchases = nullptr;
    PageEvents* page = nullptr;          // the browser page around the game; null: none
    ResourceArrival* arrival = nullptr;  // null: every resource is there from the start
    MoveFiles* moveFiles = nullptr;      // MOVE MY GAME's files; null: the game cannot move
};

}  // namespace nf::services

#include "platform/web/page_packages.h"

#include <emscripten.h>

#include <string>

namespace nf::web {

namespace {

EM_JS(int, nf_packages_scene_arrived, (const char* scene), {
    var packages = Module["ninefoldPackages"];
    return !packages || packages.sceneArrived(UTF8ToString(scene)) ? 1 : 0;
});

EM_JS(int, nf_packages_resource_arrived, (const char* path), {
    var packages = Module["ninefoldPackages"];
    return !packages || packages.resourceArrived(UTF8ToString(path)) ? 1 : 0;
});

EM_JS(void, nf_packages_waiting_for, (const char* what), {
    var packages = Module["ninefoldPackages"];
    if (packages)
        packages.waitingFor(UTF8ToString(what));
});

}  // namespace

bool PagePackages::sceneArrived(std::string_view scene) {
    return nf_packages_scene_arrived(std::string(scene).c_str()) != 0;
}

bool PagePackages::resourceArrived(std::string_view path) {
    return nf_packages_resource_arrived(std::string(path).c_str()) != 0;
}

void PagePackages::waitingFor(std::string_view what) {
    nf_packages_waiting_for(std::string(what).c_str());
}

}  // namespace nf::web

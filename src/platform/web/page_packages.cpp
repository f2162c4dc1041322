/*
 * Answers what has arrived by asking the page's package script afresh on each call, and keeps no
 * answer here. Without that script, scenes and resources count as arrived and no picture is still
 * to come.
 */
#include "platform/web/page_packages.h"

#include <emscripten.h>

#include <array>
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

// A picture of its own still to come: its file's name into `file` (at most fileBytes with the
// ending zero) and its width and height into size[0] and size[1]; 0 when there is none.
EM_JS(int, nf_packages_arriving_picture, (const char* path, char* file, int fileBytes, int* size), {
    var packages = Module["ninefoldPackages"];
    var picture = packages ? packages.arrivingPicture(UTF8ToString(path)) : null;
    if (!picture || lengthBytesUTF8(picture.file) >= fileBytes)
        return 0;
    stringToUTF8(picture.file, file, fileBytes);
    HEAP32[size >> 2] = picture.width;
    HEAP32[(size >> 2) + 1] = picture.height;
    return 1;
});

EM_JS(void, nf_packages_waiting_for, (const char* what), {
    var packages = Module["ninefoldPackages"];
    if (packages)
        packages.waitingFor(UTF8ToString(what));
});

}  // namespace

// The temporary string adds the ending zero a view may lack, and lives until the whole expression
// is done, so the pointer stays good during the script's call.
bool PagePackages::sceneArrived(std::string_view scene) {
    return nf_packages_scene_arrived(std::string(scene).c_str()) != 0;
}

bool PagePackages::resourceArrived(std::string_view path) {
    return nf_packages_resource_arrived(std::string(path).c_str()) != 0;
}

std::optional<services::ArrivingPicture> PagePackages::arrivingPicture(std::string_view path) {
    // The name and its ending zero must fit here: a name of 511 bytes passes, while one of 512 is
    // answered as no picture instead of being cut short.
    std::array<char, 512> file{};
    std::array<int, 2> size{};
    // The script fills both buffers before it returns 1; on 0 neither has been written.
    if (nf_packages_arriving_picture(std::string(path).c_str(), file.data(), int(file.size()),
                                     size.data()) == 0)
        return std::nullopt;
    return services::ArrivingPicture{file.data(), size[0], size[1]};
}

void PagePackages::waitingFor(std::string_view what) {
    nf_packages_waiting_for(std::string(what).c_str());
}

}  // namespace nf::web

#pragma once
// PagePackages: the resources as the page brings them in packages (web/packages.js): the first
// is in before main(), the others arrive behind the logo and the title. Asks the page whether a
// scene's packages, or a resource's, have arrived (and the size of a picture still to come, from
// the list of the packages' files), and tells it what the game waits for, which
// the page shows on its loading bar. A page without packages (the unit tests under node) has
// everything.
#include <string_view>

#include "platform/services/resource_arrival.h"

namespace nf::web {

class PagePackages : public services::ResourceArrival {
  public:
    bool sceneArrived(std::string_view scene) override;
    bool resourceArrived(std::string_view path) override;
    std::optional<services::ArrivingPicture> arrivingPicture(std::string_view path) override;
    void waitingFor(std::string_view what) override;
};

}  // namespace nf::web

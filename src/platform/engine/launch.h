#pragma once
// Launch: everything the game keeps for one run of the program. Each owner class keeps its
// launch-lifetime fields in one plain struct with default member initialisers (the initial values);
// the struct is created here on first use and lives until the launch ends, across scene loads.
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/services/services.h"

namespace nf::engine {

class Launch {
  public:
    explicit Launch(services::Services services) : services_(services) {}
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    services::Services& services() { return services_; }
    const services::Services& services() const { return services_; }

    // The owner's struct, created with its initial values the first time it is asked for.
    template <class T>
    T& state() {
        auto it = states_.find(std::type_index(typeid(T)));
        if (it == states_.end()) {
            auto holder = std::make_unique<Holder<T>>();
            T& ref = holder->value;
            states_.emplace(std::type_index(typeid(T)), std::move(holder));
            return ref;
        }
        return static_cast<Holder<T>&>(*it->second).value;
    }

  private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder final : HolderBase {
        T value{};
    };

    services::Services services_;
    std::unordered_map<std::type_index, std::unique_ptr<HolderBase>> states_;
};

}  // namespace nf::engine

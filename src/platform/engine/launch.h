#pragma once
// Launch: everything the game keeps for one run of the program. Each owner class keeps its
// launch-lifetime fields in one plain struct with default member initialisers (the initial values);
// the struct is created here on first use and lives until the launch ends, across scene loads.
// A struct that belongs to the saved game record declares `static constexpr bool kGameRecord =
// true;` so that a fresh game can reset it (`record = {}`) while the sound table, the fade filter
// and the store connection stay as they are.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/services/services.h"

namespace nf::engine {

template <class T>
concept GameRecordState = requires {
    requires T::kGameRecord;
};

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
            if constexpr (GameRecordState<T>) {
                resets_.push_back([&ref] { ref = T{}; });
            }
            states_.emplace(std::type_index(typeid(T)), std::move(holder));
            return ref;
        }
        return static_cast<Holder<T>&>(*it->second).value;
    }

    // A fresh game: every game-record struct created so far goes back to its initial values.
    // Structs not created yet already have them.
    void resetGameRecord() {
        for (auto& reset : resets_)
            reset();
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
    std::vector<std::function<void()>> resets_;
};

}  // namespace nf::engine

#pragma once
// PrefsStore: the durable key-value preference store. Sets and deletes change memory only;
// save() writes every change at once, all or nothing, and reports whether it did.
#include <optional>
#include <string>
#include <string_view>

namespace nf::services {

class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual std::optional<std::string> getString(std::string_view key) const = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual std::optional<float> getFloat(std::string_view key) const = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteAll() = 0;
    // Writes every pending change durably. False (with a warning logged) when the write was
    // refused; memory and the file then stay as they were before the call.
    virtual bool save() = 0;
};

}  // namespace nf::services

/*
 * Copies values out of a data pack into typed fields and turns a mismatch into a DataPackError
 * that names the entry. integer(), boolean(), real() and dateTime() go through entry(), which
 * insists on presence and exact kind; text() does its own lookup because absence is allowed there.
 * requireRange() is a separate check that callers run on fields already read.
 */
#include "persistence/pack_reader.h"

#include "persistence/data_pack_error.h"
#include "platform/services/log.h"

namespace nf::persistence {

// get_if matches the stored kind exactly, with no conversion, so an integer entry does not satisfy
// real(). The reference returned points into the pack.
template <class T>
const T& PackReader::entry(const std::string& key, std::string_view kindName) const {
    const DataPackString::Value& value = pack_.getData(key);
    if (std::holds_alternative<std::monostate>(value)) {
        throw DataPackError("entry " + key + " is missing");
    }
    const T* typed = std::get_if<T>(&value);
    if (typed == nullptr) {
        throw DataPackError("entry " + key + " is not " + std::string(kindName));
    }
    return *typed;
}

void PackReader::integer(const std::string& key, int& field) {
    field = entry<std::int32_t>(key, "an integer");
}

void PackReader::boolean(const std::string& key, bool& field) {
    field = entry<bool>(key, "a boolean");
}

void PackReader::real(const std::string& key, float& field) {
    field = entry<float>(key, "a float");
}

void PackReader::text(const std::string& key, std::string& field) {
    const DataPackString::Value& value = pack_.getData(key);
    if (std::holds_alternative<std::monostate>(value)) {
        field.clear();
        return;
    }
    const std::string* typed = std::get_if<std::string>(&value);
    if (typed == nullptr)
        throw DataPackError("entry " + key + " is not a text");
    field = *typed;
}

void PackReader::dateTime(const std::string& key, services::DateTime& field) {
    const std::string& textForm = entry<std::string>(key, "a date-time text");
    const auto parsed = services::DateTime::parseRecord(textForm);
    if (!parsed)
        throw DataPackError("entry " + key + ": \"" + services::echoed(textForm) +
                            "\" is not a date-time");
    field = *parsed;
}

void PackReader::requireRange(std::string_view key, int value, int lo, int hi, int step) {
    // The remainder is taken only once the lower limit holds, so it is not negative; step must not
    // be 0. With lo 10, hi 50 and step 10, 30 passes, while 35 leaves 5 and throws.
    if (value >= lo && value <= hi && (value - lo) % step == 0)
        return;
    std::string range = std::to_string(lo) + ".." + std::to_string(hi);
    if (step != 1)
        range += " in steps of " + std::to_string(step);
    throw DataPackError("entry " + std::string(key) + ": " + std::to_string(value) +
                        " is outside " + range);
}

}  // namespace nf::persistence

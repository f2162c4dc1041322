// Fuzz target: any stored value, read as the saved game is read at start-up (the armour, the
// pack text, every typed entry of the record) and as a plain pack text, must load or be refused;
// nothing may crash, hang or read out of bounds, and whatever loads must write itself back
// unchanged (StoredTextCheck). A broken promise stops the run with the input kept as a crash file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "stored_text_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = nf::reliability::StoredTextCheck::check(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (!broken.empty()) {
        std::fprintf(stderr, "stored text check: %s\n", broken.c_str());
        __builtin_trap();
    }
    return 0;
}

// Fuzz target: any stored text, read as the saved game record is read at start-up (Base64,
// UTF-16LE, the data-pack walk, the typed reads of every entry), must either load or fail with
// DataPackError; nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "persistence/base64.h"
#include "persistence/data_pack_error.h"
#include "persistence/pelk_data_pack_string.h"
#include "persistence/save_data.h"
#include "persistence/utf16_le.h"
#include "platform/engine/launch.h"
#include "platform/services/log.h"

namespace {

class QuietLog : public nf::services::Log {
  public:
    void write(nf::services::LogLevel, std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLog log;
    nf::engine::Launch launch(nf::services::Services{.log = &log});
    nf::persistence::SaveData save(launch);
    const std::string stored(reinterpret_cast<const char*>(data), size);
    // The same bytes, read both as the armoured form and as the plain pack text.
    for (int form = 0; form < 2; ++form) {
        try {
            const std::string text =
                form == 0
                    ? nf::persistence::Utf16Le::toUtf8(nf::persistence::Base64::decode(stored))
                    : stored;
            nf::persistence::PelkDataPackString pack(&log);
            pack.DecodeDataPackString(text);
            save.applyRecord(pack);
            // A text that loads must be written back as a pack that decodes.
            nf::persistence::PelkDataPackString again;
            if (!again.DecodeDataPackString(save.buildRecord().EncodeDataPackString())) {
                __builtin_trap();
            }
        } catch (const nf::persistence::DataPackError&) {
        }
    }
    return 0;
}

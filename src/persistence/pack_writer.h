#pragma once
// PackWriter: puts the fields of the saved game record into a data pack, one entry per field in
// the order they are visited. Integers, booleans and the float keep their kind; date-times become
// their record text ("MM/dd/yyyy HH:mm:ss", local time).
#include <array>
#include <string>

#include "persistence/data_pack_string.h"
#include "platform/services/date_time.h"

namespace nf::persistence {

class PackWriter {
  public:
    explicit PackWriter(DataPackString& pack) : pack_(pack) {}

    void integer(const std::string& key, const int& field) { pack_.add(key, std::int32_t{field}); }
    void boolean(const std::string& key, const bool& field) { pack_.add(key, field); }
    void real(const std::string& key, const float& field) { pack_.add(key, field); }
    void text(const std::string& key, const std::string& field) { pack_.add(key, field); }
    void dateTime(const std::string& key, const services::DateTime& field) {
        pack_.add(key, field.formatRecord());
    }

  private:
    DataPackString& pack_;
};

}  // namespace nf::persistence

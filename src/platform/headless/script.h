#pragma once
// Script: a list of timed button presses by handler name, so a run (or a bug report) can be
// replayed exactly. One line is `<seconds> <HandlerName>`, seconds being game time since the first
// frame; `#` starts a comment; blank lines are ignored. Loading checks every line: a malformed
// line, or a handler that no registered scene answers, is an error naming the file and the line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/screen.h"

namespace nf::headless {

struct ScriptLine {
    double seconds = 0;
    std::string handler;
    int lineNumber = 0;
};

class Script {
  public:
    // Parses `text` (named `source` in errors). On failure returns nullopt and sets `error` to a
    // one-line message such as "play.txt:3: unknown handler OnClickFooButton".
    static std::optional<Script> parse(std::string_view text, std::string_view source,
                                       const std::vector<engine::SceneInfo>& scenes,
                                       std::string& error);
    static std::optional<Script> load(const std::string& path,
                                      const std::vector<engine::SceneInfo>& scenes,
                                      std::string& error);

    const std::vector<ScriptLine>& lines() const { return lines_; }

  private:
    std::vector<ScriptLine> lines_;
};

}  // namespace nf::headless

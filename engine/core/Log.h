#pragma once
#include <functional>
#include <string>

namespace eng {

// The platform log. Lines go to stderr unless a sink is installed (tests capture them).
void log(const std::string& line);

using LogSink = std::function<void(const std::string&)>;
// Returns the previous sink; pass nullptr to go back to stderr.
LogSink setLogSink(LogSink sink);

}  // namespace eng

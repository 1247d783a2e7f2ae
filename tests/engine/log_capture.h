// Every line the process logs while one of these lives, for tests that name the line an input must
// cost. Make it before any thread that logs exists.
#pragma once

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

namespace ambrel::testing {

class LogCapture {
 public:
  explicit LogCapture(size_t lines = 256)
      : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(lines)) {
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  ~LogCapture() { std::erase(spdlog::default_logger()->sinks(), sink_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const { return sink_->last_formatted(); }
  bool Has(const std::string& text) const {
    for (const std::string& line : lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  size_t CountOf(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : lines())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }
  std::string All() const { return fmt::format("{}", fmt::join(lines(), "")); }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

}  // namespace ambrel::testing

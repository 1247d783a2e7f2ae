// Every line logged while a LogCapture lives, so that a test can name the line its input must cost.
// Adding and removing the sink is not safe while another thread logs: make it before any transport
// or server whose threads log, so that it outlives them.
#pragma once

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <fmt/format.h>

#include <memory>
#include <string>

namespace ambrel::testing {

class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kLines)) {
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  ~LogCapture() { std::erase(spdlog::default_logger()->sinks(), sink_); }
  bool Has(const std::string& text) const { return CountOf(text) > 0; }
  size_t CountOf(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : sink_->last_formatted())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }
  std::string All() const { return fmt::format("{}", fmt::join(sink_->last_formatted(), "")); }

 private:
  static constexpr size_t kLines = 256;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

}  // namespace ambrel::testing

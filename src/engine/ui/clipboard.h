// The clipboard as a scene service, so that tests paste from a clipboard of their own and the app
// from the system's. Never keeps more than the last text put on it.
#pragma once

#include <memory>
#include <string>

namespace ambrel {

/// A clipboard held in memory: what a headless scene and the tests use.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string GetText() const { return text_; }
  virtual void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

/// The desktop's clipboard; needs the video subsystem running.
std::unique_ptr<Clipboard> MakeSystemClipboard();

}  // namespace ambrel

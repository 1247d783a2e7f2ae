// Web requests over HTTPS for the login screen and the sign-in services: the certificate and the host
// name are always verified (against the system's authorities, or a given authority file), only https
// addresses are followed, and answers reach the scene's main thread through `Scene::Post`. It never
// logs a request's body or an answer's, since sign-in requests carry tokens.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ambrel {

class Scene;

struct HttpsOptions {
  /// An extra authority to trust (a PEM file), e.g. a local server's own; empty trusts the system's.
  std::string caFile;
  long timeoutSeconds = 15;
  /// The largest answer body taken, in bytes; a longer one fails the request. 0 takes any size.
  size_t maxBodyBytes = 0;
};

struct HttpsResult {
  /// A connection or HTTP error happened: `error` says which.
  bool failed = true;
  long status = 0;
  std::string body;
  std::string error;
};

/// One request, waiting for its answer. A status of 400 or above counts as failed.
/// `postBody` empty sends a GET, else a POST of JSON.
HttpsResult HttpsRequest(const std::string& url, const std::string& postBody, const HttpsOptions& options);

/// Scene service: requests run on their own threads and answer on the main thread. Going away waits
/// for requests still running and drops their answers, so none reaches a destroyed scene.
class HttpsClient {
 public:
  using Callback = std::function<void(HttpsResult)>;

  HttpsClient(Scene& scene, HttpsOptions options);
  ~HttpsClient();
  HttpsClient(const HttpsClient&) = delete;
  HttpsClient& operator=(const HttpsClient&) = delete;

  void Get(std::string url, Callback done) { Start(std::move(url), {}, options_, std::move(done)); }
  /// A GET whose answer may be at most `maxBodyBytes` long (a download from an address given at run time).
  void Get(std::string url, size_t maxBodyBytes, Callback done) {
    HttpsOptions limited = options_;
    limited.maxBodyBytes = maxBodyBytes;
    Start(std::move(url), {}, std::move(limited), std::move(done));
  }
  void Post(std::string url, std::string jsonBody, Callback done) {
    Start(std::move(url), std::move(jsonBody), options_, std::move(done));
  }
  const HttpsOptions& options() const { return options_; }

 private:
  struct Shared {
    std::mutex mutex;
    Scene* scene = nullptr;
  };
  void Start(std::string url, std::string body, HttpsOptions options, Callback done);

  HttpsOptions options_;
  std::shared_ptr<Shared> shared_;
  std::vector<std::thread> threads_;
};

}  // namespace ambrel

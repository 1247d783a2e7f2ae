/*
 * Runs a blocking libcurl transfer for each request, on a thread of its own when it comes through
 * the client class. The worker then locks the state it shares with the client and posts the
 * callback to the scene if the scene pointer is still set. The destructor clears that pointer
 * under the same lock before it joins the threads, so a late answer finds null and goes no
 * further.
 */
#include "game/net/login/https_client.h"

#include <curl/curl.h>

#include "engine/scene/scene.h"

namespace ambrel {

namespace {

struct Body {
  std::string* text;
  size_t limit;  // 0: any size
  bool overLimit = false;
};

// A return value below the byte count makes libcurl abort the transfer. With a limit of 10 and 8
// bytes held, a piece of 2 fits, while a piece of 3 is refused whole.
size_t Append(char* data, size_t size, size_t count, void* out) {
  Body& body = *static_cast<Body*>(out);
  const size_t n = size * count;
  if (body.limit && body.text->size() + n > body.limit) {
    body.overLimit = true;
    return 0;  // ends the transfer
  }
  body.text->append(data, n);
  return n;
}

// The first status that counts as a failed request.
constexpr long kFirstErrorStatus = 400;

struct CurlInit {
  CurlInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

HttpsResult HttpsRequest(const std::string& url, const std::string& postBody, const HttpsOptions& options) {
  // A function-local static is initialised once even if several request threads arrive together,
  // and here before the first handle is made.
  static CurlInit init;
  HttpsResult result;
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = "cannot start a request";
    return result;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, options.timeoutSeconds);
  // Keeps libcurl from using signals for timeouts, which does not suit transfers on several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  Body body{&result.body, options.maxBodyBytes};
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  if (options.maxBodyBytes) {
    // An answer that announces its length is refused before any of it is read.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  }
  if (!postBody.empty()) {
    headers = curl_slist_append(headers, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer without copying the text, so `postBody` has to stay unchanged
    // until the transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody.size()));
  }
  const CURLcode code = curl_easy_perform(curl);
  // Tested before the general error, since a stop by Append reaches here as a mere write error.
  // The part already received is cleared.
  if (body.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
    result.body.clear();
    result.error = "the answer is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
  } else if (code != CURLE_OK) {
    result.error = errorText[0] ? errorText : curl_easy_strerror(code);
  } else {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    // The body is kept on an HTTP error, so a caller can read the server's own explanation from
    // it.
    if (result.status >= kFirstErrorStatus) {
      result.error = "HTTP " + std::to_string(result.status);
    } else {
      result.failed = false;
    }
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return result;
}

HttpsClient::HttpsClient(Scene& scene, HttpsOptions options)
    : options_(std::move(options)), shared_(std::make_shared<Shared>()) {
  shared_->scene = &scene;
}

HttpsClient::~HttpsClient() {
  {
    // The lock has to be released before the joins, because a worker needs it to finish.
    std::lock_guard lock(shared_->mutex);
    shared_->scene = nullptr;
  }
  // Each request ends within its timeout; an answer that comes after this point is dropped.
  for (std::thread& t : threads_) t.join();
}

void HttpsClient::Start(std::string url, std::string body, HttpsOptions options, Callback done) {
  threads_.emplace_back([shared = shared_, options = std::move(options), url = std::move(url),
                         body = std::move(body), done = std::move(done)]() mutable {
    HttpsResult result = HttpsRequest(url, body, options);
    // Held across Post, so the scene pointer cannot be cleared between the test and the use.
    std::lock_guard lock(shared->mutex);
    if (!shared->scene) return;
    shared->scene->Post(
        [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
  });
}

}  // namespace ambrel

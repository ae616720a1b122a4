/*
 * Runs HTTP GET requests through one curl multi handle without threads of its own. get registers a
 * transfer, pump drives them all and collects those that ended, and finish turns each into a
 * response queued in finished_. Completions run only from pump, never from inside get, so a caller
 * sees the same order of events even when a request cannot be started. cancelAll drops transfers
 * and queued responses without calling their completions.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/base/GameThread.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// curl_global_init has to run before the other curl calls and is needed once per process.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Zero or a negative setting becomes 0, which curl takes as its default limit for connecting and
// as no limit for the whole transfer. 2.5 seconds become 2500.
long toMilliseconds(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000) : 0; }

}  // namespace

// Lives on the heap behind a unique_ptr because curl holds raw pointers to the object and to
// errorText; its address must not change while the transfer runs.
struct HttpClient::Transfer {
  CURL* easy = nullptr;
  std::string url;
  std::string tag;
  Completion done;
  std::string body;
  size_t maxBodyBytes = 0;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {0};
};

HttpClient* HttpClient::getInstance() {
  static HttpClient client;
  return &client;
}

HttpClient::HttpClient() {
  initCurlOnce();
  multi_ = curl_multi_init();
  pumpId_ = addFramePump([this] { pump(); });
}

HttpClient::~HttpClient() {
  // The pump goes first, since its callback captures this. The easy handles must then leave the
  // multi handle before that is cleaned up.
  removeFramePump(pumpId_);
  cancelAll();
  curl_multi_cleanup(multi_);
}

size_t HttpClient::onBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Tested before appending, so the body never grows beyond the limit, even when the server
  // announced no length. A body of exactly maxBodyBytes is accepted.
  if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
    transfer->tooLarge = true;
    return 0;  // anything but `bytes` makes curl abort the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

void HttpClient::get(const std::string& url, const std::string& tag, Completion done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->url = url;
  transfer->tag = tag;
  transfer->done = std::move(done);
  transfer->maxBodyBytes = maxBodyBytes_;
  CURL* easy = curl_easy_init();
  if (!multi_ || !easy) {
    if (easy) curl_easy_cleanup(easy);
    HttpResponse response;
    response.tag = tag;
    response.error = "cannot start a transfer";
    // Queued like a normal result, so the completion still runs, from pump.
    finished_.push_back(Finished{std::move(transfer->done), std::move(response)});
    return;
  }
  transfer->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  // Keeps curl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are limited to the same schemes, so a server cannot send the request on to something
  // like a file URL.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(connectTimeout_));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, toMilliseconds(totalTimeout_));
  // Refuses a too large body up front when the server announces its length; onBody catches
  // the rest.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "match3/1.0");
  if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    HttpResponse response;
    response.tag = tag;
    response.error = "cannot start a transfer";
    finished_.push_back(Finished{std::move(transfer->done), std::move(response)});
    return;
  }
  transfers_.emplace(easy, std::move(transfer));
}

void HttpClient::cancelAll() {
  // Tells a pump that is in the middle of its batch that the remaining responses were cancelled
  // too; they are no longer in finished_ and clearing it would miss them.
  ++generation_;
  for (auto& [easy, transfer] : transfers_) {
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
  }
  // The transfers are freed only after their handles, which still point into them.
  transfers_.clear();
  finished_.clear();
}

int HttpClient::pendingCount() const {
  return static_cast<int>(transfers_.size() + finished_.size());
}

void HttpClient::pump() {
  if (!transfers_.empty()) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    // In lockstep mode the pump blocks until no transfer is running, so results arrive within the
    // same call. Each wait lasts at most 50 ms.
    while (lockstep_ && running > 0) {
      curl_multi_poll(multi_, nullptr, 0, 50, nullptr);
      curl_multi_perform(multi_, &running);
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
    }
  }
  if (finished_.empty()) return;
  // A completion may start new requests or cancel everything; take the batch first.
  std::vector<Finished> batch;
  // Requests made by a completion may add to finished_ while the loop runs; after the swap those
  // entries go to a fresh vector and wait for the next pump.
  batch.swap(finished_);
  const unsigned generation = generation_;
  for (auto& item : batch) {
    if (generation_ != generation) break;
    if (item.done) item.done(item.response);
  }
}

void HttpClient::finish(CURL* easy, int result) {
  auto it = transfers_.find(easy);
  if (it == transfers_.end()) return;
  // Ownership moves out of the map before the erase, which keeps the body and the error text alive
  // to the end of this method.
  std::unique_ptr<Transfer> transfer = std::move(it->second);
  transfers_.erase(it);
  curl_multi_remove_handle(multi_, easy);

  HttpResponse response;
  response.tag = transfer->tag;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
  const auto code = static_cast<CURLcode>(result);
  // Comes before the general error branch: a transfer that onBody stopped ends as a plain write
  // error in curl, and the flag supplies the real reason.
  if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    response.error = "body too large";
  } else if (code != CURLE_OK) {
    response.error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(code);
  } else if (response.statusCode < 200 || response.statusCode > 299) {
    response.error = "status " + std::to_string(response.statusCode);
  } else {
    response.succeeded = true;
  }
  // A status outside 200 to 299 still delivers its body, so the completion can read the server's
  // error text. Partial bodies of broken or oversized transfers are withheld.
  if (response.succeeded || (code == CURLE_OK && !transfer->tooLarge)) {
    response.body = std::move(transfer->body);
  }
  if (!response.succeeded) {
    // The query may carry the player's tokens; it stays out of the log.
    const std::string where = transfer->url.substr(0, transfer->url.find('?'));
    log("http: %s (%s) failed: %s", where.c_str(), transfer->tag.c_str(), response.error.c_str());
  }
  curl_easy_cleanup(easy);
  finished_.push_back(Finished{std::move(transfer->done), std::move(response)});
}

}  // namespace engine

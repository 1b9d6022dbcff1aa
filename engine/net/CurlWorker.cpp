/*
 * Runs libcurl transfers on one background thread. `start` queues a transfer under the mutex and
 * wakes the thread; `run` takes the queue, lets `addIncoming` attach the transfers, drives
 * libcurl, and has `collectFinished` hand the results to `onFinished`. The threads share the queue
 * and the stop flag, while `_active` needs no lock because the destructor touches it only after
 * joining the thread.
 */
#include "engine/net/CurlWorker.h"

namespace engine::network {

CurlTransfer::CurlTransfer() : _easy(curl_easy_init()) {}

CurlTransfer::~CurlTransfer() {
    if (_easy) curl_easy_cleanup(_easy);
}

void CurlTransfer::applyCommonOptions(const std::string& url, long connectTimeout, long readTimeout) {
    if (!_easy) return;
    curl_easy_setopt(_easy, CURLOPT_URL, url.c_str());
    // libcurl keeps this pointer and writes through it, so the buffer has to live as long as the
    // handle is in use.
    curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _errorBuffer);
    // Background threads must not get SIGALRM from name resolution.
    curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, 5L);
    // "" offers every encoding libcurl can undo, and makes it undo them.
    curl_easy_setopt(_easy, CURLOPT_ACCEPT_ENCODING, "");
    if (connectTimeout > 0) curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT, connectTimeout);
    if (readTimeout > 0) {
        // libcurl has no read time-out: less than a byte a second for that long stands in for one.
        curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_TIME, readTimeout);
    }
}

std::string CurlTransfer::errorText(CURLcode code) const {
    // The buffer stays empty when libcurl never ran the transfer, as with the CURLE_FAILED_INIT
    // reported by `addIncoming`.
    if (_errorBuffer[0] != '\0') return _errorBuffer;
    return curl_easy_strerror(code);
}

long CurlTransfer::responseCode() const {
    long code = 0;
    if (_easy) curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

CurlWorker& CurlWorker::shared() {
    static CurlWorker worker;
    return worker;
}

CurlWorker::CurlWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
    // Started last, since `run` reads `_multi` at once.
    _thread = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    if (_multi) curl_multi_wakeup(_multi);
    // Once joined, the thread can no longer use `_active`. The easy handles must leave the multi
    // handle before clearing the map destroys them.
    if (_thread.joinable()) _thread.join();
    // The process is ending: unfinished transfers are dropped without a result.
    for (auto& [easy, transfer] : _active) curl_multi_remove_handle(_multi, easy);
    _active.clear();
    _incoming.clear();
    if (_multi) curl_multi_cleanup(_multi);
    curl_global_cleanup();
}

void CurlWorker::start(std::unique_ptr<CurlTransfer> transfer) {
    if (!transfer) return;
    {
        std::lock_guard lock(_mutex);
        _incoming.push_back(std::move(transfer));
    }
    if (_multi) curl_multi_wakeup(_multi);
}

void CurlWorker::run() {
    if (!_multi) return;
    while (true) {
        std::vector<std::unique_ptr<CurlTransfer>> incoming;
        {
            std::lock_guard lock(_mutex);
            if (_stopping) return;
            // Swapping keeps the lock short, so `start` does not wait for libcurl's work.
            incoming.swap(_incoming);
        }
        addIncoming(incoming);
        int running = 0;
        curl_multi_perform(_multi, &running);
        collectFinished();
        // Sleeps up to 1000 ms, less when a socket is ready or `curl_multi_wakeup` was called. A
        // wake-up sent before the poll begins still counts, so a transfer queued just after the
        // swap does not wait out the second.
        curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
    }
}

void CurlWorker::addIncoming(std::vector<std::unique_ptr<CurlTransfer>>& incoming) {
    for (auto& transfer : incoming) {
        CURL* easy = transfer->easy();
        if (!easy) {
            transfer->onFinished(CURLE_FAILED_INIT);
            continue;
        }
        // A rejected transfer stays in `incoming` and is destroyed with that vector, after its
        // failure was reported.
        if (curl_multi_add_handle(_multi, easy) != CURLM_OK) {
            transfer->onFinished(CURLE_FAILED_INIT);
            continue;
        }
        _active.emplace(easy, std::move(transfer));
    }
}

void CurlWorker::collectFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(_multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Both values are copied out first, because removing the handle invalidates `msg`.
        CURL* easy = msg->easy_handle;
        CURLcode code = msg->data.result;
        auto it = _active.find(easy);
        curl_multi_remove_handle(_multi, easy);
        if (it == _active.end()) continue;
        auto transfer = std::move(it->second);
        _active.erase(it);
        transfer->onFinished(code);
    }
}

}  // namespace engine::network

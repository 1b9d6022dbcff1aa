#pragma once
// The background side of the HTTP client and the downloader: one thread that runs every libcurl
// transfer side by side on a multi handle. A transfer is handed over whole; the worker owns it
// from `start` until it has called `onFinished` (on the worker thread) and destroyed it.
// Transfers never touch counted objects: their owners hand results to the main thread.
#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine::network {

class CurlTransfer {
public:
    CurlTransfer();
    virtual ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Worker thread, exactly once, unless the process ends first.
    virtual void onFinished(CURLcode code) = 0;

    CURL* easy() const { return _easy; }
    // Options every transfer shares: time-outs in seconds (0 = none), TLS checks kept on,
    // redirects, undoing of content encodings, no signals.
    void applyCommonOptions(const std::string& url, long connectTimeout, long readTimeout);
    // libcurl's own description of the failure, else the generic text of the code.
    std::string errorText(CURLcode code) const;
    long responseCode() const;

private:
    CURL* _easy = nullptr;
    char _errorBuffer[CURL_ERROR_SIZE] = {};
};

class CurlWorker {
public:
    static CurlWorker& shared();
    ~CurlWorker();

    // Any thread. The transfer starts on the worker thread soon after.
    void start(std::unique_ptr<CurlTransfer> transfer);

private:
    CurlWorker();
    void run();
    void addIncoming(std::vector<std::unique_ptr<CurlTransfer>>& incoming);
    void collectFinished();

    CURLM* _multi = nullptr;
    std::mutex _mutex;
    std::vector<std::unique_ptr<CurlTransfer>> _incoming;
    bool _stopping = false;
    std::unordered_map<CURL*, std::unique_ptr<CurlTransfer>> _active;  // worker thread only
    std::thread _thread;
};

}  // namespace engine::network

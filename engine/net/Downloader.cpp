/*
 * Turns a download request into a transfer on the shared curl worker and brings its outcome back
 * to the main thread. `createDownloadFileTask` packs a `Delivery` into a `DownloadTransfer`; on
 * the worker thread `onBody` feeds `write`, then `onFinished` settles the outcome, deals with the
 * temporary file and passes the delivery to `deliverLater`. The worker side only carries the
 * `Downloader` pointer along and works from the task and its own copies of the settings.
 */
#include "engine/net/Downloader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Director.h"
#include "engine/base/InFlight.h"
#include "engine/base/Log.h"
#include "engine/net/CurlWorker.h"

namespace engine::network {

namespace {

struct Outcome {
    int errorCode = DownloadTask::kErrorNone;
    int errorCodeInternal = 0;
    std::string errorStr;
};

// Keeps a full disk apart from other file errors: ENOSPC becomes internal code 640, while ENOENT,
// for example, is passed through unchanged under `kErrorFile`.
Outcome fileError(int error) {
    if (error == ENOSPC) {
        return {DownloadTask::kErrorStorageFull, DownloadTask::kInternalStorageFull, "storage full"};
    }
    return {DownloadTask::kErrorFile, error, std::string("file error: ") + std::strerror(error)};
}

// Everything the main-thread side needs; the downloader itself may be gone by the time it runs.
struct Delivery {
    // `owner` may be used only while this can still be locked.
    std::weak_ptr<char> alive;
    Downloader* owner = nullptr;
    std::shared_ptr<const DownloadTask> task;
    std::shared_ptr<InFlightToken> token;
};

void deliverLater(Delivery delivery, Outcome outcome) {
    Director::getInstance()->runOnMainThread([delivery = std::move(delivery), outcome = std::move(outcome)] {
        if (delivery.alive.lock()) {
            Downloader* owner = delivery.owner;
            if (outcome.errorCode == DownloadTask::kErrorNone) {
                if (owner->onFileTaskSuccess) owner->onFileTaskSuccess(*delivery.task);
            } else {
                logf(LogLevel::Debug, "download failed: %s: %s", delivery.task->requestURL.c_str(),
                     outcome.errorStr.c_str());
                if (owner->onTaskError) {
                    owner->onTaskError(*delivery.task, outcome.errorCode, outcome.errorCodeInternal, outcome.errorStr);
                }
            }
        }
        // Outside the check above, so the token is finished even when the downloader is gone and
        // no callback runs.
        delivery.token->finish();
    });
}

class DownloadTransfer : public CurlTransfer {
public:
    // `_delivery` is declared before `_temporaryPath` and so is filled first; the path is built
    // from the moved-in task, not from the emptied parameter. A storage path "a/b.zip" gives
    // "a/b.zip.tmp".
    DownloadTransfer(Delivery delivery, long connectTimeout, long readTimeout, int64_t freeSpace)
        : _delivery(std::move(delivery)),
          _temporaryPath(_delivery.task->storagePath + Downloader::kTemporarySuffix),
          _freeSpace(freeSpace) {
        if (!easy()) return;
        applyCommonOptions(_delivery.task->requestURL, connectTimeout, readTimeout);
        curl_easy_setopt(easy(), CURLOPT_WRITEFUNCTION, &DownloadTransfer::onBody);
        curl_easy_setopt(easy(), CURLOPT_WRITEDATA, this);
    }

    ~DownloadTransfer() override {
        // Still unfinished here means the worker dropped the transfer at shutdown, so the partial
        // file is removed.
        if (!_finished) discardFile();
    }

    void onFinished(CURLcode code) override {
        Outcome outcome;
        long status = responseCode();
        // Checked before libcurl's code: a failed write makes `onBody` stop the transfer, which
        // libcurl reports as a write error. In the other order a full disk would show up as a
        // network failure.
        if (_fileError != 0) {
            outcome = fileError(_fileError);
        } else if (code != CURLE_OK) {
            outcome = {DownloadTask::kErrorNetwork, static_cast<int>(code), errorText(code)};
        } else if (status < 200 || status >= 300) {
            outcome = {DownloadTask::kErrorHttpStatus, static_cast<int>(status), "HTTP status " + std::to_string(status)};
        } else if (int error = finishFile(); error != 0) {
            outcome = fileError(error);
        }
        if (outcome.errorCode != DownloadTask::kErrorNone) discardFile();
        _finished = true;
        // The delivery is given away here, so this comes after `finishFile`, which still reads the
        // task's storage path.
        deliverLater(std::move(_delivery), std::move(outcome));
    }

private:
    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<DownloadTransfer*>(self);
        size_t bytes = size * count;
        // An error page is not the file: drop it and let the status speak.
        long status = transfer->responseCode();
        if (status < 200 || status >= 300) return bytes;
        if (int error = transfer->write(data, bytes); error != 0) {
            transfer->_fileError = error;
            return 0;  // makes libcurl stop the transfer
        }
        return bytes;
    }

    int openFile() {
        // Opened on the first bytes of a 2xx answer and reused for later chunks, so an error page
        // never creates a file.
        if (_file) return 0;
        std::error_code ec;
        auto folder = std::filesystem::path(_temporaryPath).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        _file = std::fopen(_temporaryPath.c_str(), "wb");
        // 0 means success to the callers, so a failure that left errno at 0 is reported as EIO.
        return _file ? 0 : (errno ? errno : EIO);
    }

    int write(const char* data, size_t bytes) {
        // Tested before the chunk is written. With a limit of 1000 and 900 bytes written, a chunk
        // of 200 would make 1100 and fails as ENOSPC; a chunk of 100 still fits. A negative limit
        // skips the test.
        if (_freeSpace >= 0 && _written + static_cast<int64_t>(bytes) > _freeSpace) return ENOSPC;
        if (int error = openFile(); error != 0) return error;
        if (std::fwrite(data, 1, bytes, _file) != bytes) return errno ? errno : EIO;
        _written += static_cast<int64_t>(bytes);
        return 0;
    }

    // Closes the temporary file and renames it onto the storage path; an empty answer gives an empty file.
    int finishFile() {
        if (int error = openFile(); error != 0) return error;
        // `_file` is emptied before closing, so `discardFile` cannot close it a second time if a
        // step below fails.
        FILE* file = std::exchange(_file, nullptr);
        // Closing flushes buffered bytes, so a write error may appear only here; it must be known
        // before the rename.
        if (std::fclose(file) != 0) return errno ? errno : EIO;
        std::error_code ec;
        // Replaces a file already at the storage path.
        std::filesystem::rename(_temporaryPath, _delivery.task->storagePath, ec);
        return ec ? ec.value() : 0;
    }

    void discardFile() {
        if (_file) std::fclose(std::exchange(_file, nullptr));
        std::error_code ec;
        std::filesystem::remove(_temporaryPath, ec);
    }

    Delivery _delivery;
    std::string _temporaryPath;
    int64_t _freeSpace = -1;
    int64_t _written = 0;
    FILE* _file = nullptr;
    int _fileError = 0;
    bool _finished = false;
};

}  // namespace

std::atomic<int64_t>& Downloader::freeSpaceLimit() {
    static std::atomic<int64_t> limit{-1};
    return limit;
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(const std::string& url,
                                                                       const std::string& storagePath,
                                                                       const std::string& identifier) {
    auto task = std::make_shared<const DownloadTask>(DownloadTask{url, storagePath, identifier});
    Delivery delivery{_alive, this, task, std::make_shared<InFlightToken>()};
    // An empty path is reported as ENOENT through the same delayed delivery as other failures,
    // without starting a transfer.
    if (storagePath.empty()) {
        deliverLater(std::move(delivery), fileError(ENOENT));
        return task;
    }
    // Time-outs and the free-space limit are read now; changing them later affects only new
    // downloads.
    CurlWorker::shared().start(
        std::make_unique<DownloadTransfer>(std::move(delivery), _connectTimeout, _readTimeout, getFreeSpaceLimit()));
    return task;
}

}  // namespace engine::network

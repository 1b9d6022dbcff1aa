#pragma once
// The answer to one request, given to its callback on the main thread. `isSucceed` says that an
// HTTP answer arrived, whatever its status; when none arrived (refused, time-out, cut off) the
// error text says why and the code is 0. The body has any gzip encoding already undone.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"

namespace engine::network {

class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request) : _request(request) {}

    HttpRequest* getHttpRequest() const { return _request.get(); }
    bool isSucceed() const { return _succeed; }
    void setSucceed(bool succeed) { _succeed = succeed; }
    long getResponseCode() const { return _responseCode; }
    void setResponseCode(long code) { _responseCode = code; }
    const std::vector<char>& getResponseData() const { return _data; }
    std::string getResponseDataString() const { return std::string(_data.begin(), _data.end()); }
    void setResponseData(std::vector<char> data) { _data = std::move(data); }
    // Header lines of the final answer as received ("Name: value").
    const std::vector<std::string>& getResponseHeaders() const { return _headers; }
    void setResponseHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
    // Value of the first header with this name, any case; "" when there is none.
    std::string getResponseHeader(const std::string& name) const;
    const std::string& getErrorBuffer() const { return _error; }
    void setErrorBuffer(const std::string& error) { _error = error; }

private:
    RefPtr<HttpRequest> _request;
    bool _succeed = false;
    long _responseCode = 0;
    std::vector<char> _data;
    std::vector<std::string> _headers;
    std::string _error;
};

}  // namespace engine::network

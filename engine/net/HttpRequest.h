#pragma once
// One HTTP request as the game builds it: method, address, header lines ("Name:value", sent in
// this order), body bytes, a tag, and the callback that gets the answer. Hand it to
// `HttpClient::send`, which keeps it alive until the callback has run on the main thread.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine::network {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, PUT, DELETE };
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    HttpRequest() = default;
    // Autoreleased, for callers that do not keep their own reference.
    static HttpRequest* create() { return static_cast<HttpRequest*>((new HttpRequest())->autorelease()); }

    Type getRequestType() const { return _type; }
    void setRequestType(Type type) { _type = type; }
    const std::string& getUrl() const { return _url; }
    void setUrl(const std::string& url) { _url = url; }
    const std::vector<std::string>& getHeaders() const { return _headers; }
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<char>& getRequestData() const { return _data; }
    size_t getRequestDataSize() const { return _data.size(); }
    void setRequestData(const char* data, size_t size) { _data.assign(data, data + (data ? size : 0)); }
    const std::string& getTag() const { return _tag; }
    void setTag(const std::string& tag) { _tag = tag; }
    const ResponseCallback& getResponseCallback() const { return _callback; }
    void setResponseCallback(ResponseCallback callback) { _callback = std::move(callback); }

private:
    Type _type = Type::GET;
    std::string _url;
    std::vector<std::string> _headers;
    std::vector<char> _data;
    std::string _tag;
    ResponseCallback _callback;
};

const char* methodName(HttpRequest::Type type);

}  // namespace engine::network

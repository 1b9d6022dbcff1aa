#pragma once
// What a URL operation threw: the message of an exception of kind E, or a note that it threw
// nothing or something else, so that a test can compare one text against the expected message.
#include <exception>
#include <string>

namespace kavren::test {

template <class E, class F>
std::string messageOf(F&& action) {
    try {
        action();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("(another exception) ") + e.what();
    }
    return "(no exception)";
}

}  // namespace kavren::test

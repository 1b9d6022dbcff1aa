#pragma once
// The Java call service: static calls into the app's Java side by class path, method name and
// signature. The signature is derived from the native argument and result types, as the Java side
// declares them. There is no Java here: answers come from handlers that tests and the host
// register per class and method (one handler answers every signature of its method). A call with
// no handler yields the zero value of its result (0, false, "", empty array); the first such call
// of each method logs one warning.
// Every call is recorded (class, method, signature, arguments) for tests to read. Thread safe;
// handlers run on the calling thread, outside the service's lock.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                               std::vector<int>, std::vector<uint8_t>>;
using JavaHandler = std::function<JavaValue(const std::vector<JavaValue>& args)>;

struct JavaCall {
    std::string className;
    std::string methodName;
    std::string signature;
    std::vector<JavaValue> args;
};

namespace java_detail {

template <typename T>
inline constexpr bool kUnmapped = false;

// Signature letter of a native argument or result type.
template <typename T>
constexpr const char* typeCode() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, void>) return "V";
    else if constexpr (std::is_same_v<U, bool>) return "Z";
    else if constexpr (std::is_same_v<U, int>) return "I";
    else if constexpr (std::is_same_v<U, long> || std::is_same_v<U, long long>) {
        static_assert(sizeof(U) == 8, "a Java long is 64 bits");
        return "J";
    }
    else if constexpr (std::is_same_v<U, float>) return "F";
    else if constexpr (std::is_same_v<U, double>) return "D";
    else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view> ||
                       std::is_same_v<std::decay_t<U>, const char*> || std::is_same_v<std::decay_t<U>, char*>)
        return "Ljava/lang/String;";
    else if constexpr (std::is_same_v<U, std::vector<int>>) return "[I";
    else if constexpr (std::is_same_v<U, std::vector<uint8_t>>) return "[B";
    else static_assert(kUnmapped<U>, "no Java type for this native type: cast the argument");
}

template <typename T>
JavaValue toJava(T&& value) {
    using U = std::decay_t<T>;
    if constexpr (std::is_array_v<std::remove_reference_t<T>>) return std::string(value);
    else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>)
        return std::string(value ? value : "");
    else if constexpr (std::is_same_v<U, std::string_view>) return std::string(value);
    else if constexpr (std::is_same_v<U, long> || std::is_same_v<U, long long>)
        return static_cast<int64_t>(value);
    else return U(std::forward<T>(value));
}

// A handler's answer as the result type: exact types pass, numbers and bools convert among
// themselves, anything else is the zero value.
template <typename R>
R fromJava(const JavaValue& value) {
    if constexpr (std::is_arithmetic_v<R>) {
        return std::visit(
            [](const auto& v) -> R {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_arithmetic_v<V>) return static_cast<R>(v);
                else return R{};
            },
            value);
    } else {
        if (const R* exact = std::get_if<R>(&value)) return *exact;
        return R{};
    }
}

}  // namespace java_detail

class JavaCalls {
public:
    // "(ILjava/lang/String;)V" for a void method taking an int and a text.
    template <typename R, typename... Args>
    static std::string signatureOf() {
        std::string signature = "(";
        (signature.append(java_detail::typeCode<Args>()), ...);
        signature += ")";
        signature += java_detail::typeCode<R>();
        return signature;
    }

    template <typename... Args>
    static void callStaticVoidMethod(const std::string& cls, const std::string& method, Args&&... args) {
        call<void>(cls, method, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static std::string callStaticStringMethod(const std::string& cls, const std::string& method, Args&&... args) {
        return call<std::string>(cls, method, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static bool callStaticBooleanMethod(const std::string& cls, const std::string& method, Args&&... args) {
        return call<bool>(cls, method, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static int callStaticIntMethod(const std::string& cls, const std::string& method, Args&&... args) {
        return call<int>(cls, method, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static int64_t callStaticLongMethod(const std::string& cls, const std::string& method, Args&&... args) {
        return call<int64_t>(cls, method, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static float callStaticFloatMethod(const std::string& cls, const std::string& method, Args&&... args) {
        return call<float>(cls, method, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static double callStaticDoubleMethod(const std::string& cls, const std::string& method, Args&&... args) {
        return call<double>(cls, method, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static std::vector<int> callStaticIntArrayMethod(const std::string& cls, const std::string& method,
                                                     Args&&... args) {
        return call<std::vector<int>>(cls, method, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static std::vector<uint8_t> callStaticByteArrayMethod(const std::string& cls, const std::string& method,
                                                          Args&&... args) {
        return call<std::vector<uint8_t>>(cls, method, std::forward<Args>(args)...);
    }

    // The one path every call takes: records it, asks the handler, and gives its answer
    // (monostate when there is none).
    static JavaValue callStaticMethod(const std::string& cls, const std::string& method,
                                      const std::string& signature, std::vector<JavaValue> args);
    // True when a handler answers this class and method.
    static bool methodExists(const std::string& cls, const std::string& method, const std::string& signature);

    static void setHandler(const std::string& cls, const std::string& method, JavaHandler handler);
    static void removeHandler(const std::string& cls, const std::string& method);
    static void clearHandlers();

    static std::vector<JavaCall> getCalls();
    // The calls of one method, in order.
    static std::vector<JavaCall> getCalls(const std::string& cls, const std::string& method);
    static void clearCalls();

    // Java strings are plain UTF-8 text here; a null Java string reads as "".
    static std::string jstring2string(const std::string& text) { return text; }
    static std::string jstring2string(const char* text) { return text ? text : ""; }
    static std::string newStringUTF(const std::string& text) { return text; }

private:
    template <typename R, typename... Args>
    static R call(const std::string& cls, const std::string& method, Args&&... args) {
        std::vector<JavaValue> values;
        values.reserve(sizeof...(Args));
        (values.push_back(java_detail::toJava(std::forward<Args>(args))), ...);
        JavaValue answer = callStaticMethod(cls, method, signatureOf<R, Args...>(), std::move(values));
        if constexpr (!std::is_void_v<R>) return java_detail::fromJava<R>(answer);
    }
};

}  // namespace engine

#pragma once
// The rules for a service's base address taken from the environment (the host and tests point
// the game at local stand-ins this way): an https address with a host, or a plain http one whose
// host is loopback (127.0.0.0/8, localhost, [::1]); no user information, query, fragment, space
// or control character. An accepted override gets a trailing "/" so that base + path joins.
#include <string>
#include <string_view>

namespace kavren {

// Why an override would be refused; "" when it would be taken.
std::string baseAddressRefusal(std::string_view overrideUrl);
// The override (null or empty: none) when acceptable, else `builtIn`; a refusal is logged with
// the variable's name.
std::string resolveBaseAddress(const char* variable, const char* overrideUrl, const std::string& builtIn);
// Whether plain http may go to this host: 127.x.y.z (decimal, no leading zeros), "localhost" or
// "[::1]", case aside.
bool isLoopbackHost(std::string_view host);

}  // namespace kavren

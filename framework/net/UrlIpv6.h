#pragma once
// IP address texts of URL hosts: the dotted IPv4 form and IPv6 in its canonical text.
#include <string>
#include <string_view>

namespace kavren::urltext {

// Only digits and dots: a host of that shape must be an IPv4 address.
bool isDigitsAndDots(std::string_view s);
// Four decimal numbers from 0 to 255 without leading zeros, joined by dots.
bool isIpv4(std::string_view s);
// The canonical text of an IPv6 address (lower case, no leading zeros, the longest run of two or
// more zero groups as "::", a final dotted IPv4 part kept), or false when `s` is none.
bool normaliseIpv6(std::string_view s, std::string& out);

}  // namespace kavren::urltext

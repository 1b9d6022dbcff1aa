/*
 * Keeps one step list per property name in a process-wide map and uses it to coarsen integers into
 * text. The constructor filters and sorts a list once, so format can scan from the highest
 * threshold down and stop at the first match.
 */
#include "Classes/UserPropertyFormatter.h"

#include <algorithm>
#include <map>

namespace {

std::map<std::string, UserPropertyFormatter>& registry() {
    static std::map<std::string, UserPropertyFormatter> formatters;
    return formatters;
}

}  // namespace

UserPropertyFormatter::UserPropertyFormatter(std::vector<UserPropertyPrecision> steps) : _steps(std::move(steps)) {
    // format divides by the precision, so a zero must not get in.
    std::erase_if(_steps, [](const UserPropertyPrecision& s) { return s.precision == 0; });
    // Stable, so of two steps with equal thresholds the one given later wins in the scan from the
    // end.
    std::stable_sort(_steps.begin(), _steps.end(),
                     [](const UserPropertyPrecision& a, const UserPropertyPrecision& b) {
                         return a.threshold < b.threshold;
                     });
}

void UserPropertyFormatter::setFormatter(const std::string& name, const std::vector<UserPropertyPrecision>& steps) {
    registry().insert_or_assign(name, UserPropertyFormatter(steps));
}

const UserPropertyFormatter& UserPropertyFormatter::getFormatter(const std::string& name) {
    static const UserPropertyFormatter defaultFormatter({{0, 1}});
    const auto& formatters = registry();
    auto it = formatters.find(name);
    return it == formatters.end() ? defaultFormatter : it->second;
}

std::string UserPropertyFormatter::format(int value) const {
    // Stays 1 for a value below every threshold.
    int64_t precision = 1;
    for (auto it = _steps.rbegin(); it != _steps.rend(); ++it) {
        if (it->threshold <= value) {
            precision = it->precision;
            break;
        }
    }
    // 64-bit so that INT_MIN with a precision of -1 cannot overflow.
    const int64_t v = value;
    return std::to_string((v / precision) * precision);
}

#pragma once
// Rounding of integer user properties before they go to Firebase: per property name a list of
// steps (threshold, precision); the step with the highest threshold not above the value gives
// the precision, and the value is truncated toward zero to a multiple of it. A name without a
// registered formatter gets the default one (threshold 0, precision 1), which passes every
// value unchanged. Process-wide registry, main thread only.
#include <cstdint>
#include <string>
#include <vector>

struct UserPropertyPrecision {
    int32_t threshold = 0;
    // Never 0: such a step is dropped at registration.
    int32_t precision = 1;
};

class UserPropertyFormatter {
public:
    UserPropertyFormatter() = default;
    explicit UserPropertyFormatter(std::vector<UserPropertyPrecision> steps);

    // Registers a copy of the steps for `name`, replacing an earlier registration.
    static void setFormatter(const std::string& name, const std::vector<UserPropertyPrecision>& steps);
    // The registered formatter, else the default one.
    static const UserPropertyFormatter& getFormatter(const std::string& name);

    // Decimal text of the rounded value.
    std::string format(int value) const;

    // In ascending order of threshold.
    const std::vector<UserPropertyPrecision>& steps() const { return _steps; }

private:
    std::vector<UserPropertyPrecision> _steps;
};

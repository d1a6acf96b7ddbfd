// The platform's error: the one exception a command stops with. It carries the exact
// text that the application's default error handler shows.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

namespace zor {

class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const std::string& text) : std::runtime_error(text) {}
    std::string text() const { return what(); }
};

inline constexpr const char* ERR_DIV_ZERO = "Floating point division by zero";
inline constexpr const char* ERR_INVALID_OP = "Invalid floating point operation";
inline constexpr const char* ERR_OVERFLOW = "Floating point overflow";

// Floating-point faults are errors, not special values: these checks raise them
// where the arithmetic would otherwise produce an infinity or a NaN.

// a / b with the platform's division rules: x/0 is a division by zero, 0/0 invalid.
template <typename T>
inline T fpDiv(T a, T b) {
    if (std::isnan(a) || std::isnan(b)) throw PlatformError(ERR_INVALID_OP);
    if (b == 0) {
        if (a == 0) throw PlatformError(ERR_INVALID_OP);
        throw PlatformError(ERR_DIV_ZERO);
    }
    const T r = a / b;
    if (std::isinf(r) && !std::isinf(a)) throw PlatformError(ERR_OVERFLOW);
    return r;
}

// Stores an extended-precision result as a Double, raising the overflow the store would cause.
inline double toDouble(long double v) {
    if (std::isnan(v)) throw PlatformError(ERR_INVALID_OP);
    const double d = static_cast<double>(v);
    if (std::isinf(d)) throw PlatformError(ERR_OVERFLOW);
    return d;
}

// Checks a value just computed: NaN is an invalid operation, infinity an overflow.
template <typename T>
inline T checked(T v) {
    if (std::isnan(v)) throw PlatformError(ERR_INVALID_OP);
    if (std::isinf(v)) throw PlatformError(ERR_OVERFLOW);
    return v;
}

// Square root of a negative number is an invalid operation.
template <typename T>
inline T fpSqrt(T v) {
    if (std::isnan(v) || v < 0) throw PlatformError(ERR_INVALID_OP);
    return std::sqrt(v);
}

}  // namespace zor

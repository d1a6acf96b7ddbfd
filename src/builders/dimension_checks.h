// The relations a builder's dimensions must keep for the outline they draw to be one
// outline around an area: every size above 0, a thickness less than the depth or width
// it stands in, and so on. Each shape lists its rules; a broken rule is refused with the
// platform's error naming the dimensions by the labels of their rows, before anything is
// built: "Flange thickness(T) = 400 must be less than half of Overall depth(D) = 700".
#pragma once

#include <optional>
#include <span>
#include <string>

#include "builders/dimension_rows.h"
#include "model/platform_error.h"

namespace zor {

// "<label> = <value>", the value as the user's numbers are shown.
std::string namedDimension(const char* label, double value);

template <typename Input>
class DimensionCheck {
public:
    using Member = double Input::*;

    // Rules on `in`, whose dimensions are named by the labels of `rows`. With `refusal`,
    // any broken rule raises that text instead of its own.
    DimensionCheck(const Input& in, std::span<const DimensionRow<Input>> rows,
                   std::optional<std::string> refusal = std::nullopt)
        : in_(in), rows_(rows), refusal_(std::move(refusal)) {}

    void positive(Member a) const {
        if (!(in_.*a > 0)) fail(named(a) + " must be greater than 0");
    }
    void notNegative(Member a) const {
        if (!(in_.*a >= 0)) fail(named(a) + " must not be negative");
    }
    void lessThan(Member a, Member b) const {
        if (!(in_.*a < in_.*b)) fail(named(a) + " must be less than " + named(b));
    }
    void notGreaterThan(Member a, Member b) const {
        if (!(in_.*a <= in_.*b)) fail(named(a) + " must not be greater than " + named(b));
    }
    void lessThanHalfOf(Member a, Member b) const {
        if (!(2 * in_.*a < in_.*b)) fail(named(a) + " must be less than half of " + named(b));
    }
    void sumLessThan(Member a1, Member a2, Member b) const {
        if (!(in_.*a1 + in_.*a2 < in_.*b))
            fail(named(a1) + " and " + named(a2) + " together must be less than " + named(b));
    }

private:
    std::string named(Member a) const {
        for (const DimensionRow<Input>& row : rows_)
            if (row.value == a) return namedDimension(row.label, in_.*a);
        return namedDimension("", in_.*a);
    }
    [[noreturn]] void fail(const std::string& message) const { throw PlatformError(refusal_ ? *refusal_ : message); }

    const Input& in_;
    std::span<const DimensionRow<Input>> rows_;
    std::optional<std::string> refusal_;
};

// The rules of the shapes that the typical and the steel builders both offer.
// I section: the web is as thick as the flanges (T), so t does not enter.
template <typename In>
void checkISection(const DimensionCheck<In>& c) {
    for (auto a : {&In::D, &In::W, &In::T}) c.positive(a);
    c.lessThanHalfOf(&In::T, &In::D);
}
// T section: flange T thick at the top, web t thick below it.
template <typename In>
void checkTSection(const DimensionCheck<In>& c) {
    for (auto a : {&In::D, &In::W, &In::T, &In::t}) c.positive(a);
    c.lessThan(&In::T, &In::D);
}
// Channel: flanges T thick at the top and the bottom, web t thick.
template <typename In>
void checkChannel(const DimensionCheck<In>& c) {
    for (auto a : {&In::D, &In::W, &In::T, &In::t}) c.positive(a);
    c.lessThanHalfOf(&In::T, &In::D);
}
// Angle (and the steel cross): a leg T thick across the width W, one t thick along the
// depth D.
template <typename In>
void checkAngle(const DimensionCheck<In>& c) {
    for (auto a : {&In::D, &In::W, &In::T, &In::t}) c.positive(a);
    c.lessThan(&In::T, &In::D);
    c.lessThan(&In::t, &In::W);
}
// General I: flanges Wt x Tt at the top and Wb x Tb at the bottom, web t thick.
template <typename In>
void checkGeneralI(const DimensionCheck<In>& c) {
    for (auto a : {&In::D, &In::Wt, &In::Wb, &In::Tt, &In::Tb, &In::t}) c.positive(a);
    c.sumLessThan(&In::Tt, &In::Tb, &In::D);
}

}  // namespace zor

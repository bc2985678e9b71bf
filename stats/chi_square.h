#pragma once
// The chi-square test of the statistics: how far counts stand from what chance gives, and how
// often chance alone stands that far or farther.

namespace zorvane::stats {

// Q(a, x) = Γ(a, x) / Γ(a): the regularized upper incomplete gamma function, for a > 0 and
// x >= 0.
double upperGammaRatio(double a, double x);

// The chance that a chi-square variable of `degrees` degrees of freedom is at least `value`.
double chiSquarePValue(double value, int degrees);

} // namespace zorvane::stats

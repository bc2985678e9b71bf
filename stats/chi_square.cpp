/*
 * Computes the chance that a chi-square statistic is at least a given value, through the
 * regularized upper incomplete gamma function. upperGammaRatio chooses the series for P when x < a
 * + 1 and the continued fraction for Q otherwise, since each converges fast on its own side.
 * chiSquarePValue maps the value and degrees to x and a.
 */
#include "stats/chi_square.h"

#include <cmath>
#include <limits>

namespace zorvane::stats {

namespace {

constexpr int kMaxTerms = 1000;
constexpr double kPrecision = 1e-15;

// P(a, x) by its power series; converges quickly for x < a + 1.
double lowerBySeries(double a, double x) {
    double term = 1.0 / a;
    double sum = term;
    for (int n = 1; n < kMaxTerms; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * kPrecision) {
            break;
        }
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) by its continued fraction (modified Lentz); converges quickly for x >= a + 1.
double upperByFraction(double a, double x) {
    // A c or d that falls near zero is raised to kTiny, so no step divides by zero.
    constexpr double kTiny = std::numeric_limits<double>::min() / kPrecision;
    double b = x + 1.0 - a;
    double c = 1.0 / kTiny;
    double d = 1.0 / b;
    double h = d;
    for (int n = 1; n < kMaxTerms; ++n) {
        const double an = -n * (n - a);
        b += 2.0;
        d = an * d + b;
        if (std::fabs(d) < kTiny) {
            d = kTiny;
        }
        c = b + an / c;
        if (std::fabs(c) < kTiny) {
            c = kTiny;
        }
        d = 1.0 / d;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1.0) < kPrecision) {
            break;
        }
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

} // namespace

double upperGammaRatio(double a, double x) {
    if (x <= 0.0) {
        return 1.0;
    }
    if (x < a + 1.0) {
        return 1.0 - lowerBySeries(a, x);
    }
    return upperByFraction(a, x);
}

double chiSquarePValue(double value, int degrees) {
    // Nine degrees give a = 4.5, and a value of 0 gives x = 0 and so p = 1.
    return upperGammaRatio(degrees / 2.0, value / 2.0);
}

} // namespace zorvane::stats

/*
 * Judges two numbers by their ratio, or by plain order when it is not positive.
 */
#include "libs/q7rova/compare_with_tolerance.h"

namespace q7rova {

int CompareWithTolerance(double a, double b, double tol)
{
    if (b == 0.0)
        return (a > 0.0) - (a < 0.0);
    const double r = a / b;
    if (!(r > 0.0))
        return a < b ? -1 : 1;
    // Between negatives the order turns: -1 against -2 gives 0.5, and -1 is the greater.
    if (r <= 1.0 - tol)
        return a >= 0.0 ? -1 : 1;
    if (r < 1.0 + tol)
        return 0;
    return a >= 0.0 ? 1 : -1;
}

}  // namespace q7rova

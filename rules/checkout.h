// Checkout advice: the constant table of up to three darts that finish a remaining score.
// It knows nothing of the darts left in the turn; the turn engine decides whether advice fits.
#pragma once

#include <cstdint>

#include "rules/dart_code.h"

namespace tolvane {

// The darts in throwing order, contiguous from first, 0 where there is no dart.
struct CheckoutAdvice {
    DartCode first, second, third;
    friend bool operator==(const CheckoutAdvice&, const CheckoutAdvice&) = default;
};

// Every field is 0 for scores below 2, above 170, and for 159, 162, 163, 165, 166, 168, 169.
CheckoutAdvice LookUpCheckout(std::int32_t remainingScore);

}  // namespace tolvane

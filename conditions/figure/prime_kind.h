#pragma once
// 质合 (1301): 质 digits are 1 2 3 5 7, 合 digits 0 4 6 8 9 (players disagree on 1 and 0, so the
// panel says which is which). Option 质合比: how many 质 and 合 digits the number has:
// 质合比 值 =3:2,2:3

#include "conditions/kind_definition.h"

namespace zorvane {

namespace kind {
constexpr int kPrime = 1301; // 质合
} // namespace kind

const KindDefinition& primeKind();

} // namespace zorvane

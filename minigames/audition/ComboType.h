#pragma once
// The praise words shown after a passed Audition step: Great for a step with misses, then by
// the average time per arrow Cool (slow), Amazing, Perfect (fast).

#include <cstdint>

enum class ComboType : int32_t { Amazing = 0, Cool = 1, Great = 2, Perfect = 3 };

#pragma once
// RandomData: one choice of a weighted draw (UltilsFuntion::RandomItem).

#include <any>
#include <functional>
#include <utility>

namespace BeatFramework {

struct RandomData {
    /// What the choice stands for (any value).
    std::any value;
    /// The choice's weight, in percent of the draw's 0-100 range.
    float probability = 0.f;
    /// Runs when the choice is drawn; may be empty.
    std::function<void()> callBack;

    RandomData(std::any value_, float probability_, std::function<void()> callBack_ = {})
        : value(std::move(value_)), probability(probability_), callBack(std::move(callBack_)) {}
};

}  // namespace BeatFramework

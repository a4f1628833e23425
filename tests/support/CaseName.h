#pragma once
// Readable names for the rows of a parameterised suite: the row's own description, in words
// run together ("a lone CR ends a row" -> "ALoneCREndsARow"), or a screen size, so that CTest
// lists what each case holds instead of the bytes of its parameter.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testsupport {

/// `what` as a test name: letters and digits kept, each word starting upper case, everything
/// else dropped. A description without a letter or digit is a mistake of the table (asserted
/// by GoogleTest, which refuses empty names).
inline std::string CaseName(std::string_view what) {
    std::string name;
    bool wordStart = true;
    for (char ch : what) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(c)) : ch;
        wordStart = false;
    }
    return name;
}

/// A screen size as a test name: "1080x2520".
inline std::string SizeName(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

/// A name generator for INSTANTIATE_TEST_SUITE_P over rows with a `what` description.
struct NameByWhat {
    template <class Row>
    std::string operator()(const testing::TestParamInfo<Row>& info) const {
        return CaseName(info.param.what);
    }
};

}  // namespace testsupport

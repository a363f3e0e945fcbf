#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// A test name GoogleTest accepts, made from a table row's description: letters and digits are
// kept, every run of other characters becomes one underscore ("a 100 pixel square, inside out"
// gives "a_100_pixel_square_inside_out"). So a failing row names itself in the test listing.
inline std::string CaseName(std::string_view description)
{
    std::string name;
    bool gap = false;
    for (const char c : description) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) {
            gap = !name.empty();
            continue;
        }
        if (gap)
            name += '_';
        name += c;
        gap = false;
    }
    return name;
}

// The name generator of a table whose rows describe themselves in the member `Description`:
//   INSTANTIATE_TEST_SUITE_P(Cases, Table, ::testing::ValuesIn(Rows), NamedBy<&Row::name>());
template<auto Description>
struct NamedBy {
    template<typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return CaseName(info.param.*Description);
    }
};

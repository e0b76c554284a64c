#pragma once
// Names each case of a parameterised suite by its `name` field, so test
// listings and filters read "Suite/Test/ThatCase".
#include <string>

#include <gtest/gtest.h>

namespace support {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};

} // namespace support

// Names of parameterised test rows: a row's `name` field with every character that a test
// name cannot hold replaced by '_', so a failing row reads as its description.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct RowName {
    template <class Row>
    std::string operator()(const testing::TestParamInfo<Row>& info) const
    {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    }
};

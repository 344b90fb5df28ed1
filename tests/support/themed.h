#pragma once

// Including this in one file of a test program that links `components` gives all its windows the product's look.

#include "components/forms/theme.h"

#include <gtest/gtest.h>

class ThemedEnvironment : public testing::Environment
{
    void SetUp() override { ApplyTheme(); }
};

inline const auto* const themedEnvironment = testing::AddGlobalTestEnvironment(new ThemedEnvironment);

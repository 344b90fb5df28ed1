#include "finance/datas.h"
#include "finance/valores.h"

#include <gtest/gtest.h>

using namespace Financeiro;

namespace {

TEST(Duplicata, FillsToTheWidthAndKeepsLongerNumbers)
{
    EXPECT_EQ(FormataDuplicata(3), "03");
    EXPECT_EQ(FormataDuplicata(123), "123");
    EXPECT_EQ(FormataDuplicata(0), "00");
}

} // namespace

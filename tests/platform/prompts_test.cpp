#include "platform/error.h"
#include "support/printers.h"
#include "support/seams.h"

#include <gtest/gtest.h>

TEST(Guarded, ShowsAFailureOnceAndAnAbortNever)
{
    ScriptedPrompts prompts;

    EXPECT_TRUE(Guarded([] {}));
    EXPECT_FALSE(Guarded([] { throw Aborted(); }));
    EXPECT_FALSE(Guarded([] { throw Error("Não gravou."); }));

    EXPECT_EQ(prompts.TakeTexts(), QStringList{"Não gravou."});
}

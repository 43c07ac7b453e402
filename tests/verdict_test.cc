/*
 * Feeds a table of hand-written facts to Decide, one row at a time, and checks both the verdict
 * and the reason it returns.
 */
#include "finder/verdict.h"

#include <gtest/gtest.h>

namespace durorudi {
namespace {

TEST(VerdictTest, Decide) {
  struct Case {
    const char* name;
    // Filled by position in the rows below, so swapping two bool members of VerdictFacts would
    // still compile but change what the rows test.
    VerdictFacts facts;
    Verdict verdict;
    // Checked besides the verdict because kUnsure alone comes with three different reasons. The
    // number also matters: with the same flags, -7 gives kDifferent and -6.9 gives kUnsure.
    Reason reason;
  } cases[] = {
      {"a woman and a man, whatever else agrees",
       {true, true, false, true, false, 20},
       Verdict::kDifferent,
       Reason::kTwoSexes},
      {"a personal contact agrees",
       {false, true, true, false, true, -3},
       Verdict::kSame,
       Reason::kOwnContact},
      {"every contact differs, the signs at the bound",
       {false, false, true, false, true, -7},
       Verdict::kDifferent,
       Reason::kContactsDiffer},
      {"every contact differs, the names rare enough",
       {false, false, true, false, true, -6.9},
       Verdict::kUnsure,
       Reason::kMayHaveMoved},
      {"the household agrees, nothing personal against",
       {false, false, false, true, false, 5},
       Verdict::kLikely,
       Reason::kHousehold},
      {"the household agrees, a mobile differs",
       {false, false, true, true, false, 1},
       Verdict::kUnsure,
       Reason::kBothWays},
      {"a personal contact differs, no household",
       {false, false, true, false, false, -3},
       Verdict::kUnsure,
       Reason::kBothWays},
      {"the household differs, no personal contact",
       {false, false, false, false, true, -9},
       Verdict::kUnsure,
       Reason::kBothWays},
      {"nothing to go on", {}, Verdict::kUnsure, Reason::kNothingToGoOn},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, as all rows fail at the same lines.
    SCOPED_TRACE(c.name);
    const Decision decision = Decide(c.facts);
    // EXPECT rather than ASSERT, so a wrong verdict still lets the reason and the later rows be
    // checked.
    EXPECT_EQ(decision.verdict, c.verdict) << VerdictName(decision.verdict);
    EXPECT_EQ(decision.reason, c.reason) << ReasonName(decision.reason);
  }
}

}  // namespace
}  // namespace durorudi

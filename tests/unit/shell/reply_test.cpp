#include <gtest/gtest.h>

#include "shell/ipc/invocation.hpp"

namespace velmora::shell {
namespace {

struct Recorder {
  std::vector<ReplyOutcome> outcomes;
  Reply reply() {
    return Reply([this](ReplyOutcome o) { outcomes.push_back(std::move(o)); });
  }
};

TEST(Reply, SettlesExactlyOnce) {
  Recorder r;
  {
    Reply reply = r.reply();
    reply.resolve("first");
    reply.reject("second");
    EXPECT_TRUE(reply.settled());
  }
  ASSERT_EQ(r.outcomes.size(), 1u);
  EXPECT_TRUE(r.outcomes[0].ok);
  EXPECT_EQ(r.outcomes[0].value, "first");
}

TEST(Reply, DroppedOrOverwrittenWithoutAnAnswerRejectsSoThePageNeverHangs) {
  Recorder r;
  { Reply dropped = r.reply(); }
  Reply moved_from = r.reply();
  Reply target = std::move(moved_from);  // the moved-from reply no longer answers
  target = r.reply();                    // the replaced one rejects
  ASSERT_EQ(r.outcomes.size(), 2u);
  EXPECT_FALSE(r.outcomes[0].ok);
  EXPECT_FALSE(r.outcomes[1].ok);
  target.resolve(1);
  EXPECT_EQ(r.outcomes.size(), 3u);
}

}  // namespace
}  // namespace velmora::shell

// Stage hooks that remove hooks while their stage runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

TEST(StageHooks, AHookRemovingItselfOrAnotherSkipsNoOtherHook) {
  engine::Engine e;
  e.log().SetSink({});
  std::vector<std::string> ran;
  // Declared ahead of the hooks, which read the ids by reference once AddStageHook has filled them
  // in.
  int first = 0, third = 0;
  first = e.AddStageHook(engine::FrameStage::Input, [&] {
    ran.push_back("first");
    e.RemoveStageHook(first);
  });
  e.AddStageHook(engine::FrameStage::Input, [&] {
    ran.push_back("second");
    e.RemoveStageHook(third);
  });
  third = e.AddStageHook(engine::FrameStage::Input, [&] { ran.push_back("third"); });
  e.AddStageHook(engine::FrameStage::Input, [&] { ran.push_back("fourth"); });
  e.Step(0.02f);
  e.Step(0.02f);
  // In the first step, second removes third before its turn, and fourth still runs. In the next
  // step, second removes third again, which changes nothing.
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "fourth", "second", "fourth"}));
}

}  // namespace

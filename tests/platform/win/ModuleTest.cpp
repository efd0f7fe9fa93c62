/*
 * Checks that the program's own file name matches the target of /proc/self/exe and that a null
 * module has an empty name.
 */
#include "platform/win/Module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>

#include "platform/rtl/SysUtils.h"

TEST(Module, NamesTheFileOfTheRunningProgram) {
  char self[PATH_MAX] = {};
  // readlink writes no terminator, so one byte of the zeroed buffer is kept free for it.
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
  EXPECT_EQ(StringToUtf8(GetThisModuleFileName()), self);
  EXPECT_TRUE(GetModuleFileNameOf(nullptr).empty());
}

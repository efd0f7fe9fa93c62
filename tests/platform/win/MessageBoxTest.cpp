#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win/DebugOutput.h"
#include "platform/win/Locale.h"
#include "platform/win/MessageBox.h"

namespace {

using namespace win;

TEST(MessageBox, AnswersTheDefaultButtonUnlessAnAnswerIsQueued) {
  ResetMessageBoxes();
  struct TCase {
    uint32_t Flags;
    int32_t Answer;
  } cases[] = {
      {MB_OK | MB_ICONERROR, IDOK},           {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},       {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY}, {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
      {MB_OKCANCEL | MB_DEFBUTTON4, IDOK},    // no fourth button: the first
  };
  for (const auto& c : cases) EXPECT_EQ(MessageBoxW(nullptr, u"text", u"title", c.Flags), c.Answer) << c.Flags;
  // A queued answer serves one box. The next one falls back to its default button.
  QueueMessageBoxAnswer(IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, u"queued", u"title", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, u"again", u"title", MB_YESNO), IDYES);
  ASSERT_EQ(MessageBoxes().size(), std::size(cases) + 2);
  // The loop filled indexes 0 to size - 1, so this index is the first box after it.
  EXPECT_EQ(MessageBoxes()[std::size(cases)].Text, u"queued");
  EXPECT_EQ(MessageBoxes()[std::size(cases)].Answer, IDNO);
}

TEST(MessageBox, PrintsTitleFlagsAndTextOnOneLine) {
  ResetMessageBoxes();
  ::testing::internal::CaptureStderr();
  // Quotes and letters outside ASCII must come out unchanged, as UTF-8.
  MessageBoxW(nullptr, u"Zapis \"/tmp/ż.xlsx\"", u"Rendal Koviant", MB_ICONERROR);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "MessageBox [Rendal Koviant] flags 0x00000010: Zapis \"/tmp/ż.xlsx\"\n");
}

TEST(DebugOutput, KeepsOnlyTheNewestTexts) {
  ClearDebugOutput();
  // Five texts more than the limit push out t0 to t4, so the oldest left is t5. The last index is
  // the limit plus 4, which ends in 4 only while the limit is a multiple of ten.
  for (size_t i = 0; i < kDebugOutputLimit + 5; ++i) OutputDebugStringW(u"t" + std::u16string(1, char16_t(u'0' + i % 10)));
  EXPECT_EQ(DebugOutput().size(), kDebugOutputLimit);
  EXPECT_EQ(DebugOutput().front(), u"t5");
  EXPECT_EQ(DebugOutput().back(), u"t4");
}

TEST(Locale, UserLocaleComesFromTheEnvironment) {
  struct TCase {
    const char* Value;
    LCID Expected;
  } cases[] = {{nullptr, 1033}, {"1045", 1045}, {"x", 1033}, {"", 1033}, {"-5", 1033}};
  // A null value stands for an unset variable. Text that is no number, an empty text and a
  // negative number fall back to 1033.
  for (const auto& c : cases) {
    if (c.Value)
      ::setenv("RK_USER_LCID", c.Value, 1);
    else
      ::unsetenv("RK_USER_LCID");
    EXPECT_EQ(GetUserDefaultLCID(), c.Expected) << (c.Value ? c.Value : "unset");
  }
  ::unsetenv("RK_USER_LCID");
}

}  // namespace

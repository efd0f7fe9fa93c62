/*
 * Checks ownership and loading of components, direct message calls, the active form and control of
 * the screen, and how the application deals with exceptions. Controls and recorders write into
 * strings that the tests compare at the end. Application(), Screen() and the message box list are
 * shared by the whole program, so tests that install handlers take them off again and counts are
 * taken relative to a known start.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/vcl/Forms.h"
#include "platform/win/MessageBox.h"

namespace {

// A control that logs the messages it receives and answers 7 to message 0x1234.
class TLoggingControl : public TWinControl {
public:
  TLoggingControl(TComponent* aOwner, std::string& aLog) : TWinControl(aOwner), theLog(aLog) {}
  // The name can still be read here because the base part is destroyed after this body.
  ~TLoggingControl() override { theLog += "~" + StringToUtf8(Name()); }

protected:
  // The base handler is not called, so a message other than 0x1234 leaves Result as Perform set it
  // up, which is 0.
  void WndProc(TMessage& aMessage) override {
    theLog += std::to_string(aMessage.Msg) + ",";
    if (aMessage.Msg == 0x1234) aMessage.Result = 7;
  }

private:
  std::string& theLog;
};

TEST(Components, OwnersFreeWhatTheyOwnAndFreedComponentsLeaveTheirOwner) {
  std::string log;
  auto* form = new TForm(Application());
  auto* first = new TLoggingControl(form, log);
  first->SetName(u"first");
  auto* second = new TLoggingControl(form, log);
  second->SetName(u"second");
  EXPECT_EQ(form->ComponentCount(), 2);
  EXPECT_EQ(form->Components(1), second);
  // A component freed by hand must leave its owner's list. Otherwise the form would free it a
  // second time, and second would not move down to index 0.
  delete first;
  EXPECT_EQ(form->ComponentCount(), 1);
  EXPECT_EQ(form->Components(0), second);
  // The application may own other components, so the count is taken with the form still in it and
  // compared as owned - 1 later.
  const int owned = Application()->ComponentCount();
  delete form;
  EXPECT_EQ(log, "~first~second");
  EXPECT_EQ(Application()->ComponentCount(), owned - 1);
}

TEST(Components, LoadingLastsUntilLoaded) {
  TComponent component(nullptr);
  EXPECT_FALSE(component.Loading());
  component.BeginLoading();
  EXPECT_TRUE(component.Loading());
  component.Loaded();
  EXPECT_FALSE(component.Loading());
}

TEST(Controls, PerformRunsTheHandlerAtOnce) {
  std::string log;
  TLoggingControl control(nullptr, log);
  EXPECT_EQ(control.Perform(0x1234, 0, 0), 7);
  EXPECT_EQ(control.Perform(0x0500, 0, 0), 0);
  // The log holds decimal numbers: 0x1234 is 4660 and 0x0500 is 1280.
  EXPECT_EQ(log, "4660,1280,");
}

// Both handlers append to one string, so the order of events shows as well as their number.
// Changed also tells whether the sender was the screen.
struct TRecorder : TObject {
  void Changed(TObject* aSender) { Senders += aSender == Screen() ? "screen," : "other,"; }
  void Failed(TObject*, const Exception& aError) { Senders += StringToUtf8(aError.Message()); }
  std::string Senders;
};

TEST(Screen, ActiveChangesRaiseTheirEventsAndAFreedFormIsNoLongerActive) {
  TRecorder recorder;
  Screen()->OnActiveFormChange = TNotifyEvent::Of<&TRecorder::Changed>(&recorder);
  Screen()->OnActiveControlChange = TNotifyEvent::Of<&TRecorder::Changed>(&recorder);
  auto* form = new TForm(Application());
  Screen()->SetActiveForm(form);
  Screen()->SetActiveControl(form);
  EXPECT_EQ(Screen()->ActiveForm(), form);
  delete form;
  EXPECT_EQ(Screen()->ActiveForm(), nullptr);
  Screen()->SetActiveControl(nullptr);
  // The screen outlives the local recorder, so a handler left in place would point to a dead
  // object.
  Screen()->OnActiveFormChange = nullptr;
  Screen()->OnActiveControlChange = nullptr;
  // The two setters account for the first two entries. Deleting the form and then clearing the
  // control add just one more between them.
  EXPECT_EQ(recorder.Senders, "screen,screen,screen,");
}

TEST(Application, ExceptionsGoToTheHandlerOrElseToABox) {
  // The list of boxes is global. Emptying it first makes the size of 1 below count this test's box
  // alone.
  win::ResetMessageBoxes();
  Application()->SetHandle(reinterpret_cast<win::HWND>(0x42));
  Application()->HandleException(nullptr, Exception(u"shown"));
  ASSERT_EQ(win::MessageBoxes().size(), 1u);
  EXPECT_EQ(win::MessageBoxes()[0].Text, u"shown");
  EXPECT_EQ(win::MessageBoxes()[0].Owner, reinterpret_cast<win::HWND>(0x42));
  TRecorder recorder;
  Application()->OnException = TExceptionEvent::Of<&TRecorder::Failed>(&recorder);
  // With a handler installed the exception goes there and no box opens, so the count stays at 1.
  Application()->HandleException(nullptr, Exception(u"handled"));
  Application()->OnException = nullptr;
  Application()->SetHandle(nullptr);
  EXPECT_EQ(recorder.Senders, "handled");
  EXPECT_EQ(win::MessageBoxes().size(), 1u);
}

// A component that hooks the application's event and restores it when freed, as the
// language manager does.
class TExceptionHook : public TComponent {
public:
  TExceptionHook(TApplication* aApplication, TExceptionEvent* aSeen)
      : TComponent(aApplication), theApplication(aApplication), theSeen(aSeen) {}
  // This reads and writes a member of the application from inside the application's own
  // destruction. It is valid only if owned components are freed before that member is destroyed.
  ~TExceptionHook() override {
    *theSeen = theApplication->OnException;
    theApplication->OnException = nullptr;
  }

private:
  TApplication* theApplication;
  TExceptionEvent* theSeen;
};

TEST(Application, OwnedComponentsGoWhileTheApplicationIsWhole) {
  TRecorder recorder;
  TExceptionEvent seen;
  {
    // The inner scope ends the application before seen is compared. Both seen and the recorder are
    // declared outside it, so they survive. As seen starts unset, equality also proves that the
    // hook was freed.
    TApplication application(nullptr);
    application.OnException = TExceptionEvent::Of<&TRecorder::Failed>(&recorder);
    new TExceptionHook(&application, &seen);
  }
  EXPECT_EQ(seen, TExceptionEvent::Of<&TRecorder::Failed>(&recorder));
}

}  // namespace

/*
 * Tests an event that keeps an ordered list of handlers and calls them in turn. Listeners append
 * their names to a shared string, so a result such as "aba" shows both the order and the number of
 * calls. A listener may also carry an action that adds or removes handlers while it is being
 * called, or starts a nested dispatch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lib/hx/HxMulticastEvent.h"

namespace {

using TEventList = THxMulticastEvent<TNotifyEvent>;

// A handler object that logs its calls and may act on the event while it runs.
struct TListener : TObject {
  TListener(std::string aName, std::string& aLog) : Name(std::move(aName)), Log(aLog) {}
  void Handle(TObject* aSender) {
    Log += Name;
    LastSender = aSender;
    // Runs after the name is logged, so a handler that throws or removes itself still leaves its
    // trace.
    if (Action) Action();
  }
  void Other(TObject*) { Log += Name + "'"; }
  // Pairs the code with this object. Two calls on one listener give equal values, which is what
  // lets Remove() find a handler added earlier.
  TNotifyEvent Method() { return TNotifyEvent::Of<&TListener::Handle>(this); }

  std::string Name;
  std::string& Log;
  TObject* LastSender = nullptr;
  std::function<void()> Action;
};

TEST(MulticastEvent, InvokeReachesEveryHandlerInOrderWithTheSameSender) {
  std::string log;
  TEventList event;
  event.Invoke()(nullptr);  // no handlers: nothing happens
  TListener a("a", log), b("b", log);
  event.Add(a.Method());
  event.Add(b.Method());
  // The same handler may be added twice and is then called twice.
  event.Add(a.Method());
  TObject sender;
  event.Invoke()(&sender);
  EXPECT_EQ(log, "aba");
  EXPECT_EQ(a.LastSender, &sender);
  EXPECT_EQ(b.LastSender, &sender);
}

TEST(MulticastEvent, MethodsCompareByCodeAndObject) {
  std::string log;
  TListener a("a", log), b("b", log);
  TEventList event;
  event.Add(a.Method());
  event.Add(a.Method());
  struct TCase {
    TNotifyEvent Method;
    // The first match counts: a is in the list twice and is found at 0, while -1 means absent.
    int Index;
  } cases[] = {
      {a.Method(), 0},
      {b.Method(), -1},                                    // same code, other object
      {TNotifyEvent::Of<&TListener::Other>(&a), -1},       // same object, other code
      {TNotifyEvent(), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(event.IndexOf(c.Method), c.Index);
  event.Remove(b.Method());  // absent: nothing
  event.Remove(a.Method());  // only the first of the two
  EXPECT_EQ(event.Count(), 1);
  event.Invoke()(nullptr);
  EXPECT_EQ(log, "a");
}

TEST(MulticastEvent, ChangesDuringADispatchSkipNoHandler) {
  struct TCase {
    const char* What;
    std::function<void(TEventList&, TListener&, TListener&, TListener&, TListener&)> Arrange;
    const char* Expected;  // first dispatch, then "|" and a second one
  } cases[] = {
      {"a handler added meanwhile runs last in the same dispatch",
       [](TEventList& e, TListener& a, TListener&, TListener&, TListener& d) {
         // Clears itself so that the second dispatch does not add d again.
         a.Action = [&e, &a, &d] { e.Add(d.Method()); a.Action = nullptr; };
       },
       "abcd|abcd"},
      {"a handler removing itself",
       [](TEventList& e, TListener&, TListener& b, TListener&, TListener&) {
         b.Action = [&e, &b] { e.Remove(b.Method()); };
       },
       "abc|ac"},
      {"a handler removing one before it",
       [](TEventList& e, TListener& a, TListener& b, TListener&, TListener&) {
         // Removing a moves c from index 2 to 1 while b, at index 1, is running. A plain running
         // index would go on to 2 and miss c.
         b.Action = [&e, &a] { e.Remove(a.Method()); };
       },
       "abc|bc"},
      {"a handler removing one after it",
       [](TEventList& e, TListener&, TListener& b, TListener& c, TListener&) {
         b.Action = [&e, &c] { e.Remove(c.Method()); };
       },
       "ab|ab"},
      {"a nested dispatch removing the running handler",
       [](TEventList& e, TListener&, TListener& b, TListener&, TListener&) {
         b.Action = [&e, &b] {
           b.Action = [&e, &b] { e.Remove(b.Method()); };
           e.Invoke()(nullptr);
         };
       },
       "ababcc|ac"},
  };
  for (const auto& c : cases) {
    std::string log;
    TListener a("a", log), b("b", log), cc("c", log), d("d", log);
    TEventList event;
    // d starts outside the event, for the one case that adds it.
    for (TListener* listener : {&a, &b, &cc}) event.Add(listener->Method());
    c.Arrange(event, a, b, cc, d);
    event.Invoke()(nullptr);
    log += "|";
    // Shows the list that the first dispatch left behind.
    event.Invoke()(nullptr);
    EXPECT_EQ(log, c.Expected) << c.What;
  }
}

TEST(MulticastEvent, AHandlerThatRaisesEndsTheDispatch) {
  std::string log;
  TListener a("a", log), b("b", log);
  a.Action = [] { throw std::runtime_error("stop"); };
  TEventList event;
  event.Add(a.Method());
  event.Add(b.Method());
  // The exception passes through to the caller and b is not reached.
  EXPECT_THROW(event.Invoke()(nullptr), std::runtime_error);
  EXPECT_EQ(log, "a");
  a.Action = nullptr;
  event.Remove(a.Method());  // no dispatch is left running after the exception
  event.Invoke()(nullptr);
  EXPECT_EQ(log, "ab");
}

}  // namespace

#pragma once
// An event that holds any number of handlers and offers one ordinary event value, Invoke,
// whose call reaches every handler in the order they were added.

#include <vector>

#include "platform/vcl/Components.h"

// What every multicast event shares: the running dispatches, so that removing a handler
// while they run neither skips nor repeats one.
class THxMulticastEventBase {
public:
  THxMulticastEventBase() = default;
  THxMulticastEventBase(const THxMulticastEventBase&) = delete;
  THxMulticastEventBase& operator=(const THxMulticastEventBase&) = delete;

protected:
  // The position of one dispatch in the handler list, known to the event while it runs.
  class TWalk {
  public:
    explicit TWalk(THxMulticastEventBase& aEvent);
    ~TWalk();
    TWalk(const TWalk&) = delete;
    TWalk& operator=(const TWalk&) = delete;
    int Index = 0;

  private:
    THxMulticastEventBase& theEvent;
  };

  // Called after the handler at aIndex left the list.
  void Removed(int aIndex);

private:
  std::vector<TWalk*> theWalks;
};

template <typename T>
class THxMulticastEvent;

template <typename... TArgs>
class THxMulticastEvent<TEvent<TArgs...>> : public THxMulticastEventBase {
public:
  using TMethod = TEvent<TArgs...>;

  THxMulticastEvent() : theInvoke(TMethod::template Of<&THxMulticastEvent::Dispatch>(this)) {}

  // Appends; the same handler may be added more than once.
  void Add(const TMethod& aMethod) { theHandlers.push_back(aMethod); }
  // Removes the first entry equal to aMethod, if any.
  void Remove(const TMethod& aMethod) {
    const int index = IndexOf(aMethod);
    if (index < 0) return;
    theHandlers.erase(theHandlers.begin() + index);
    Removed(index);
  }
  int IndexOf(const TMethod& aMethod) const {
    for (size_t i = 0; i < theHandlers.size(); ++i)
      if (theHandlers[i] == aMethod) return static_cast<int>(i);
    return -1;
  }
  int Count() const { return static_cast<int>(theHandlers.size()); }
  // Calling it runs every handler with the same arguments. A handler added meanwhile runs
  // in the same dispatch; a handler that raises ends it.
  const TMethod& Invoke() const { return theInvoke; }

private:
  void Dispatch(TArgs... aArgs) {
    TWalk walk(*this);
    for (; walk.Index < Count(); ++walk.Index) {
      const TMethod handler = theHandlers[static_cast<size_t>(walk.Index)];
      handler(aArgs...);
    }
  }

  std::vector<TMethod> theHandlers;
  TMethod theInvoke;
};

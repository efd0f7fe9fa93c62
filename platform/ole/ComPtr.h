#pragma once
// A small owning interface pointer: one reference held, released when it goes.

#include <utility>

#include "platform/ole/OleTypes.h"

template <class T>
class TComPtr {
public:
  TComPtr() = default;
  // Takes a reference of its own on aInterface.
  explicit TComPtr(T* aInterface) : thePtr(aInterface) {
    if (thePtr != nullptr) thePtr->AddRef();
  }
  TComPtr(const TComPtr& aOther) : TComPtr(aOther.thePtr) {}
  TComPtr(TComPtr&& aOther) noexcept : thePtr(std::exchange(aOther.thePtr, nullptr)) {}
  ~TComPtr() { Reset(); }
  TComPtr& operator=(TComPtr aOther) noexcept {
    std::swap(thePtr, aOther.thePtr);
    return *this;
  }

  // Adopts a reference that the caller already owns (a getter's out value).
  static TComPtr Attach(T* aInterface) {
    TComPtr result;
    result.thePtr = aInterface;
    return result;
  }
  // Hands the reference to the caller.
  T* Detach() { return std::exchange(thePtr, nullptr); }
  void Reset() {
    if (T* old = std::exchange(thePtr, nullptr)) old->Release();
  }
  // For an out argument: drops what is held and hands out the slot.
  T** Out() {
    Reset();
    return &thePtr;
  }

  T* Get() const { return thePtr; }
  T* operator->() const { return thePtr; }
  explicit operator bool() const { return thePtr != nullptr; }

private:
  T* thePtr = nullptr;
};

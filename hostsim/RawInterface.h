#pragma once
// Calls into an object of the plug-in by slot number, as the host does: the object is a
// pointer to its vtable pointer and every method takes the object first.

#include <cstdint>
#include <string>

#include "hostsim/HostAbi.h"

namespace hostsim {

class TRawInterface {
public:
  explicit TRawInterface(void* aObject = nullptr) : theObject(aObject) {}

  void* Get() const { return theObject; }
  explicit operator bool() const { return theObject != nullptr; }

  // Entry aSlot of the object's table as a function of type Fn; Fn takes void* first.
  template <class Fn>
  Fn Slot(int aSlot) const {
    return reinterpret_cast<Fn>((*static_cast<void* const* const*>(theObject))[aSlot]);
  }
  template <class... Args>
  HRESULT Call(int aSlot, Args... aArgs) const {
    return Slot<HRESULT(SV_CALL*)(void*, Args...)>(aSlot)(theObject, aArgs...);
  }

  HRESULT QueryInterface(const GUID& aIid, void** aObject) const {
    return Call(kSlotQueryInterface, &aIid, aObject);
  }
  uint32_t AddRef() const { return Slot<uint32_t(SV_CALL*)(void*)>(kSlotAddRef)(theObject); }
  uint32_t Release() const { return Slot<uint32_t(SV_CALL*)(void*)>(kSlotRelease)(theObject); }

  // A text getter: the text, and the HRESULT through aResult. The BSTR is freed.
  std::u16string Text(int aSlot, HRESULT* aResult = nullptr) const;

private:
  void* theObject;
};

// Holds one reference to an object of the plug-in, released when it goes.
class TRawRef {
public:
  TRawRef() = default;
  // Adopts a reference the caller owns.
  explicit TRawRef(void* aObject) : theObject(aObject) {}
  ~TRawRef() { Reset(); }
  TRawRef(const TRawRef&) = delete;
  TRawRef& operator=(const TRawRef&) = delete;
  TRawRef(TRawRef&& aOther) noexcept : theObject(aOther.theObject) { aOther.theObject = nullptr; }

  void Reset() {
    if (theObject != nullptr) TRawInterface(theObject).Release();
    theObject = nullptr;
  }
  void** Out() {
    Reset();
    return &theObject;
  }
  void* Get() const { return theObject; }
  TRawInterface Raw() const { return TRawInterface(theObject); }
  void* Detach() {
    void* result = theObject;
    theObject = nullptr;
    return result;
  }

private:
  void* theObject = nullptr;
};

}  // namespace hostsim

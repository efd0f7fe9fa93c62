#pragma once
// Fake host objects for tests and sarvel-sim: shells with full-width vtables over the plain
// data of a solution (SolutionJson.h). Every slot the plug-in must never call is a trap that
// records "unexpected slot N of X". Objects keep real reference counts and the host counts
// the live ones; getters hand out a fresh referenced object on every call. A released object
// goes back to the host's pool, and until it is handed out again every call on it is recorded
// ("slot N of released X"). Faults can be injected per interface and slot: a failing HRESULT
// or a null out-interface on the k-th call.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/HostAbi.h"
#include "hostsim/SolutionJson.h"

namespace hostsim {

enum class TFakeKind : uint8_t {
  Sarvel,
  Solution,
  SolutionSheet,
  Sheet,
  Material,
  SolutionFormats,
  SolutionFormat,
  Format,
  SolutionWastes,
  SolutionWaste,
  EnumExtensionsCallback,
};
constexpr int kFakeKindCount = 11;
// The widest table, IFormat's.
constexpr int kMaxInterfaceWidth = 61;

// "IMaterial" and so on.
const char* InterfaceName(TFakeKind aKind);
// Slots in the object's table, IUnknown's three included.
int InterfaceWidth(TFakeKind aKind);

enum class TFaultMode { FailingResult, NullOut };

struct TFault {
  TFakeKind Kind;
  int Slot;
  int Call;  // the k-th call (from 1) of that slot on any object of the kind
  TFaultMode Mode = TFaultMode::FailingResult;
  HRESULT Result = E_FAIL;
};

struct TExtension {
  uint8_t Type;
  std::u16string Extension;
  std::u16string Title;
};

struct TFakeObject;

// One reference to a fake object, owned by the holder.
class TFakeRef {
public:
  TFakeRef() = default;
  ~TFakeRef() { Reset(); }
  TFakeRef(const TFakeRef&) = delete;
  TFakeRef& operator=(const TFakeRef&) = delete;
  TFakeRef(TFakeRef&& aOther) noexcept : theObject(std::exchange(aOther.theObject, nullptr)) {}
  TFakeRef& operator=(TFakeRef&& aOther) noexcept;

  // The interface pointer to hand to the plug-in.
  void* Get() const { return theObject; }
  uint32_t RefCount() const;
  void Reset();

private:
  friend class THost;
  explicit TFakeRef(TFakeObject* aObject) : theObject(aObject) {}
  TFakeObject* theObject = nullptr;
};

class THost {
public:
  explicit THost(TSolutionData aSolution = {});
  // Objects still alive keep a pointer to their host: release them first.
  ~THost();
  THost(const THost&) = delete;
  THost& operator=(const THost&) = delete;

  TFakeRef NewSarvel();
  TFakeRef NewSolution();
  TFakeRef NewEnumExtensionsCallback();

  void InjectFault(const TFault& aFault) { theFaults.push_back(aFault); }
  void ClearFaults() { theFaults.clear(); }

  const TSolutionData& Solution() const { return theSolution; }
  int LiveObjects() const { return theLive; }
  int Calls(TFakeKind aKind, int aSlot) const;
  // Every call the plug-in must not make, in order ("unexpected slot 4 of IFormat").
  const std::vector<std::string>& Unexpected() const { return theUnexpected; }
  const std::vector<TExtension>& Extensions() const { return theExtensions; }
  // The last SetExported of each sheet use; no value while it was never called.
  std::optional<bool> Exported(size_t aSheet) const;

private:
  friend struct TFakeSlots;
  TFakeObject* NewObject(TFakeKind aKind, size_t aSheet = 0, size_t aItem = 0, size_t aMaterial = 0);
  void Forget(TFakeObject* aObject);
  // Makes one more object for the list of released ones.
  void AddFreeObject();
  // Counts the call; answers the fault planned for it, if any.
  const TFault* Enter(TFakeKind aKind, int aSlot) {
    const int call = ++theCalls[static_cast<size_t>(aKind)][static_cast<size_t>(aSlot)];
    return theFaults.empty() ? nullptr : PlannedFault(aKind, aSlot, call);
  }
  const TFault* PlannedFault(TFakeKind aKind, int aSlot, int aCall) const;
  void RecordUnexpected(std::string aWhat) { theUnexpected.push_back(std::move(aWhat)); }

  TSolutionData theSolution;
  std::vector<TFault> theFaults;
  // The slot table of each kind, and that of a released object.
  std::array<const void* const*, kFakeKindCount> theTables{};
  const void* const* theReleasedTable = nullptr;
  std::array<std::array<int, kMaxInterfaceWidth>, kFakeKindCount> theCalls{};
  std::vector<std::string> theUnexpected;
  std::vector<TExtension> theExtensions;
  // Per sheet use: -1 while SetExported was never called, else the last value.
  std::vector<int8_t> theExported;
  // Every object ever made; the released ones wait in a list to be handed out again.
  std::vector<std::unique_ptr<TFakeObject>> theObjects;
  TFakeObject* theFree = nullptr;
  int theLive = 0;
};

}  // namespace hostsim

/*
 * Plays the host side of the binary interface. A data call through an object's slot table lands in
 * a static function of TFakeSlots, which finds the object's THost, lets Enter count the call and
 * look for a planned fault, and then reads the solution by the indices stored in the object.
 * Objects hold indices and no pointers to the object they came from, so a child stays usable after
 * its parent is released. Getters take objects from the host's pool, and the last Release puts
 * them back with another table. Calls that break the rules go into the host's list of unexpected
 * calls, and the run goes on.
 */
#include "hostsim/FakeHost.h"

#include <array>
#include <string_view>

namespace hostsim {

// Its address is the interface pointer itself, so a slot function receives its object without any
// adjustment. The indices are 0 where the creator passed none.
struct TFakeObject {
  const void* const* Table;  // first, as the binary interface wants
  THost* Host;
  TFakeKind Kind;
  uint32_t Refs;
  size_t Sheet;     // the sheet use the object belongs to
  size_t Item;      // format or waste index within it
  size_t Material;  // for materials
  TFakeObject* NextFree;  // while released
};

// Both are called for every object a getter hands out.
inline TFakeObject* THost::NewObject(TFakeKind aKind, size_t aSheet, size_t aItem, size_t aMaterial) {
  if (theFree == nullptr) AddFreeObject();
  // The second argument is read before theFree changes, so this unlinks the head of the list. The
  // object released last is the first to be reused.
  TFakeObject* object = std::exchange(theFree, theFree->NextFree);
  *object = {theTables[static_cast<size_t>(aKind)], this, aKind, 1, aSheet, aItem, aMaterial, nullptr};
  ++theLive;
  return object;
}

// Kind and Host stay as they were, because the released slots still need them to name the object
// and reach the host. The memory is kept, so a late call still finds a table.
inline void THost::Forget(TFakeObject* aObject) {
  --theLive;
  aObject->Table = theReleasedTable;
  aObject->NextFree = std::exchange(theFree, aObject);
}

namespace {

struct TKindInfo {
  const char* Name;
  int Width;
  // GUID_NULL marks a kind without an identifier of its own here; QueryInterface then answers only
  // IUnknown.
  GUID Iid;
};

// Widths reach the highest slot the plug-in may call; ISarvel keeps a few trap slots.
constexpr TKindInfo kKinds[kFakeKindCount] = {
    {"ISarvel", 16, kIidSarvel},
    {"ISolution", 5, kIidSolution},
    {"ISolutionSheet", 16, GUID_NULL},
    {"ISheet", 20, kIidSheet},
    {"IMaterial", 59, kIidMaterial},
    {"ISolutionFormats", 5, kIidSolutionFormats},
    {"ISolutionFormat", 4, GUID_NULL},
    {"IFormat", 61, kIidFormat},
    {"ISolutionWastes", 5, kIidSolutionWastes},
    {"ISolutionWaste", 6, kIidSolutionWaste},
    {"ISvEnumExtensionsCallback", 4, kIidEnumExtensionsCallback},
};

// The enum's value is the row number, so kKinds has to keep the order of TFakeKind.
const TKindInfo& Info(TFakeKind aKind) { return kKinds[static_cast<int>(aKind)]; }

std::string SlotText(int aSlot, TFakeKind aKind) {
  return "slot " + std::to_string(aSlot) + " of " + Info(aKind).Name;
}

}  // namespace

const char* InterfaceName(TFakeKind aKind) { return Info(aKind).Name; }
int InterfaceWidth(TFakeKind aKind) { return Info(aKind).Width; }

// The functions behind the slots. Each takes the object first, like every method of the
// binary interface.
struct TFakeSlots {
  // One function per slot number: a call does not carry its slot, so the template argument
  // supplies it for the message. Only the object is declared, and whatever else the caller passes
  // is ignored.
  template <int N>
  static HRESULT SV_CALL Trap(TFakeObject* aSelf) {
    aSelf->Host->RecordUnexpected("unexpected " + SlotText(N, aSelf->Kind));
    return E_UNEXPECTED;
  }
  template <int N>
  static HRESULT SV_CALL Released(TFakeObject* aSelf) {
    aSelf->Host->RecordUnexpected("slot " + std::to_string(N) + " of released " + Info(aSelf->Kind).Name);
    return E_UNEXPECTED;
  }

  // A match hands back the same object with one more reference, and a null aIid gets
  // E_NOINTERFACE. Enter is not involved, so these calls are not counted and no planned fault can
  // strike them.
  static HRESULT SV_CALL QueryInterface(TFakeObject* aSelf, const GUID* aIid, void** aObject) {
    if (aObject == nullptr) return Misuse(aSelf, kSlotQueryInterface, "null out pointer");
    const GUID& own = Info(aSelf->Kind).Iid;
    // The GUID_NULL test keeps a request for GUID_NULL from matching a kind without an identifier,
    // such as ISolutionSheet.
    if (aIid != nullptr && (*aIid == kIidUnknown || (own != GUID_NULL && *aIid == own))) {
      ++aSelf->Refs;
      *aObject = aSelf;
      return S_OK;
    }
    *aObject = nullptr;
    return E_NOINTERFACE;
  }
  // The count is a plain integer, so a host and its objects must not be used from several threads
  // at once.
  static uint32_t SV_CALL AddRef(TFakeObject* aSelf) { return ++aSelf->Refs; }
  static uint32_t SV_CALL Release(TFakeObject* aSelf) {
    // Refs is 0 while the object waits in the pool. Decrementing it would wrap to 4294967295 and
    // hide the extra release.
    if (aSelf->Refs == 0) {
      aSelf->Host->RecordUnexpected("release without reference of " + std::string(Info(aSelf->Kind).Name));
      return 0;
    }
    const uint32_t refs = --aSelf->Refs;
    if (refs == 0) aSelf->Host->Forget(aSelf);
    return refs;
  }

  // The getters return through this before they reach Enter, so a misused call does not advance
  // the call number that planned faults are matched against.
  static HRESULT Misuse(TFakeObject* aSelf, int aSlot, std::string_view aWhat) {
    aSelf->Host->RecordUnexpected(std::string(aWhat) + " to " + SlotText(aSlot, aSelf->Kind));
    return E_POINTER;
  }

  // Value getters: the planned failure, else the value.
  template <class T, class F>
  static HRESULT Value(TFakeObject* aSelf, int aSlot, T* aResult, F&& aValue) {
    if (aResult == nullptr) return Misuse(aSelf, aSlot, "null out pointer");
    // NullOut does not apply to a plain value: the call is counted and the value is written as
    // usual.
    if (auto fault = aSelf->Host->Enter(aSelf->Kind, aSlot)) {
      if (fault->Mode == TFaultMode::FailingResult) return fault->Result;
    }
    *aResult = aValue();
    return S_OK;
  }

  // A normal answer is a newly allocated BSTR that the caller has to free. A NullOut fault gives
  // S_OK with a null BSTR, which by OLE convention reads as an empty string.
  static HRESULT Text(TFakeObject* aSelf, int aSlot, BSTR* aResult, const std::u16string& aText) {
    if (aResult == nullptr) return Misuse(aSelf, aSlot, "null out pointer");
    if (auto fault = aSelf->Host->Enter(aSelf->Kind, aSlot)) {
      if (fault->Mode == TFaultMode::FailingResult) return fault->Result;
      *aResult = nullptr;
      return S_OK;
    }
    *aResult = SysAllocStringLen(aText.data(), static_cast<uint32_t>(aText.size()));
    return S_OK;
  }

  // Interface getters: a fresh object with one reference for the caller.
  template <class F>
  static HRESULT Object(TFakeObject* aSelf, int aSlot, void** aResult, F&& aMake) {
    if (aResult == nullptr) return Misuse(aSelf, aSlot, "null out pointer");
    // A failing fault leaves the out pointer untouched. aMake runs only when no fault applies, so
    // a faulted call adds no live object. Two good calls for the same item give two objects, each
    // needing its own Release.
    if (auto fault = aSelf->Host->Enter(aSelf->Kind, aSlot)) {
      if (fault->Mode == TFaultMode::FailingResult) return fault->Result;
      *aResult = nullptr;
      return S_OK;
    }
    *aResult = aMake();
    return S_OK;
  }

  // With 3 sheets, indices 0 to 2 pass, while -1 and 3 are recorded and the getter answers
  // E_INVALIDARG without touching its out pointer. The getters ask this before Enter, so a bad
  // index uses up no call number.
  static bool InRange(TFakeObject* aSelf, int aSlot, int32_t aIndex, size_t aCount) {
    if (aIndex >= 0 && static_cast<size_t>(aIndex) < aCount) return true;
    OutOfRange(aSelf, aSlot, aIndex);
    return false;
  }
  [[gnu::noinline]] static void OutOfRange(TFakeObject* aSelf, int aSlot, int32_t aIndex) {
    aSelf->Host->RecordUnexpected("index " + std::to_string(aIndex) + " out of range to " +
                                  SlotText(aSlot, aSelf->Kind));
  }

  // The index was checked when the sheet use was handed out, and the solution does not change
  // afterwards, so no check is repeated.
  static const TSheetData& SheetOf(TFakeObject* aSelf) { return aSelf->Host->theSolution.Sheets[aSelf->Sheet]; }
  // The index comes from the solution data and is not checked here; it must lie within Materials.
  static const TMaterialData& MaterialOf(TFakeObject* aSelf) {
    return aSelf->Host->theSolution.Materials[aSelf->Material];
  }
  static const TFormatData& FormatOf(TFakeObject* aSelf) { return SheetOf(aSelf).Formats[aSelf->Item]; }

  // ISolution
  static HRESULT SV_CALL SolutionGetCount(TFakeObject* aSelf, int32_t* aResult) {
    return Value(aSelf, kSolutionGetCount, aResult, [&] {
      return static_cast<int32_t>(aSelf->Host->theSolution.Sheets.size());
    });
  }
  static HRESULT SV_CALL SolutionGetItem(TFakeObject* aSelf, int32_t aIndex, void** aResult) {
    if (!InRange(aSelf, kSolutionGetItem, aIndex, aSelf->Host->theSolution.Sheets.size()))
      return E_INVALIDARG;
    return Object(aSelf, kSolutionGetItem, aResult, [&] {
      return aSelf->Host->NewObject(TFakeKind::SolutionSheet, static_cast<size_t>(aIndex));
    });
  }

  // ISolutionSheet
  static HRESULT SV_CALL SolutionSheetGetSheet(TFakeObject* aSelf, void** aResult) {
    return Object(aSelf, kSolutionSheetGetSheet, aResult,
                  [&] { return aSelf->Host->NewObject(TFakeKind::Sheet, aSelf->Sheet); });
  }
  static HRESULT SV_CALL SolutionSheetGetFormats(TFakeObject* aSelf, void** aResult) {
    return Object(aSelf, kSolutionSheetGetFormats, aResult,
                  [&] { return aSelf->Host->NewObject(TFakeKind::SolutionFormats, aSelf->Sheet); });
  }
  static HRESULT SV_CALL SolutionSheetGetWastes(TFakeObject* aSelf, void** aResult) {
    return Object(aSelf, kSolutionSheetGetWastes, aResult,
                  [&] { return aSelf->Host->NewObject(TFakeKind::SolutionWastes, aSelf->Sheet); });
  }
  static HRESULT SV_CALL SolutionSheetSetExported(TFakeObject* aSelf, bool aValue) {
    // There is no out pointer to null, so a fault of either mode fails the call with its Result,
    // and the sheet's record stays as it was.
    if (auto fault = aSelf->Host->Enter(aSelf->Kind, kSolutionSheetSetExported)) return fault->Result;
    aSelf->Host->theExported[aSelf->Sheet] = aValue ? 1 : 0;
    return S_OK;
  }

  // ISheet
  static HRESULT SV_CALL SheetGetId(TFakeObject* aSelf, int64_t* aResult) {
    return Value(aSelf, kSheetGetId, aResult, [&] { return SheetOf(aSelf).Id; });
  }
  static HRESULT SV_CALL SheetGetLength(TFakeObject* aSelf, uint32_t* aResult) {
    return Value(aSelf, kSheetGetLength, aResult, [&] { return SheetOf(aSelf).Length; });
  }
  static HRESULT SV_CALL SheetGetMaterial(TFakeObject* aSelf, void** aResult) {
    return Object(aSelf, kSheetGetMaterial, aResult, [&] {
      return aSelf->Host->NewObject(TFakeKind::Material, aSelf->Sheet, 0, SheetOf(aSelf).Material);
    });
  }

  // IMaterial
  static HRESULT SV_CALL MaterialGetGroup(TFakeObject* aSelf, BSTR* aResult) {
    return Text(aSelf, kMaterialGetGroup, aResult, MaterialOf(aSelf).Group);
  }
  static HRESULT SV_CALL MaterialGetKind(TFakeObject* aSelf, uint8_t* aResult) {
    return Value(aSelf, kMaterialGetKind, aResult, [&] { return MaterialOf(aSelf).Kind; });
  }
  static HRESULT SV_CALL MaterialGetMinWasteLength(TFakeObject* aSelf, uint32_t* aResult) {
    return Value(aSelf, kMaterialGetMinWasteLength, aResult,
                 [&] { return MaterialOf(aSelf).MinWasteLength; });
  }

  // ISolutionFormats and ISolutionFormat
  static HRESULT SV_CALL FormatsGetCount(TFakeObject* aSelf, int32_t* aResult) {
    return Value(aSelf, kSolutionFormatsGetCount, aResult,
                 [&] { return static_cast<int32_t>(SheetOf(aSelf).Formats.size()); });
  }
  static HRESULT SV_CALL FormatsGetItem(TFakeObject* aSelf, int32_t aIndex, void** aResult) {
    if (!InRange(aSelf, kSolutionFormatsGetItem, aIndex, SheetOf(aSelf).Formats.size()))
      return E_INVALIDARG;
    return Object(aSelf, kSolutionFormatsGetItem, aResult, [&] {
      return aSelf->Host->NewObject(TFakeKind::SolutionFormat, aSelf->Sheet, static_cast<size_t>(aIndex));
    });
  }
  static HRESULT SV_CALL SolutionFormatGetFormat(TFakeObject* aSelf, void** aResult) {
    return Object(aSelf, kSolutionFormatGetFormat, aResult, [&] {
      return aSelf->Host->NewObject(TFakeKind::Format, aSelf->Sheet, aSelf->Item);
    });
  }

  // IFormat
  static HRESULT SV_CALL FormatGetDescription(TFakeObject* aSelf, BSTR* aResult) {
    return Text(aSelf, kFormatGetDescription, aResult, FormatOf(aSelf).Description);
  }
  static HRESULT SV_CALL FormatGetMaterial(TFakeObject* aSelf, void** aResult) {
    return Object(aSelf, kFormatGetMaterial, aResult, [&] {
      return aSelf->Host->NewObject(TFakeKind::Material, aSelf->Sheet, aSelf->Item, FormatOf(aSelf).Material);
    });
  }
  static HRESULT SV_CALL FormatGetLength(TFakeObject* aSelf, uint32_t* aResult) {
    return Value(aSelf, kFormatGetLength, aResult, [&] { return FormatOf(aSelf).Length; });
  }

  // ISolutionWastes and ISolutionWaste
  static HRESULT SV_CALL WastesGetCount(TFakeObject* aSelf, int32_t* aResult) {
    return Value(aSelf, kSolutionWastesGetCount, aResult,
                 [&] { return static_cast<int32_t>(SheetOf(aSelf).Wastes.size()); });
  }
  static HRESULT SV_CALL WastesGetItem(TFakeObject* aSelf, int32_t aIndex, void** aResult) {
    if (!InRange(aSelf, kSolutionWastesGetItem, aIndex, SheetOf(aSelf).Wastes.size()))
      return E_INVALIDARG;
    return Object(aSelf, kSolutionWastesGetItem, aResult, [&] {
      return aSelf->Host->NewObject(TFakeKind::SolutionWaste, aSelf->Sheet, static_cast<size_t>(aIndex));
    });
  }
  static HRESULT SV_CALL WasteGetLength(TFakeObject* aSelf, uint32_t* aResult) {
    return Value(aSelf, kSolutionWasteGetLength, aResult,
                 [&] { return SheetOf(aSelf).Wastes[aSelf->Item].Length; });
  }

  // ISvEnumExtensionsCallback
  static HRESULT SV_CALL AddExtension(TFakeObject* aSelf, uint8_t aType, BSTR aExtension, BSTR aTitle) {
    // A fault of either mode fails the call, and the extension is then not listed.
    if (auto fault = aSelf->Host->Enter(aSelf->Kind, kEnumExtensionsAddExtension)) return fault->Result;
    aSelf->Host->theExtensions.push_back({aType, BstrToString(aExtension), BstrToString(aTitle)});
    return S_OK;
  }

  template <size_t... N>
  static std::array<const void*, kMaxInterfaceWidth> Traps(std::index_sequence<N...>) {
    return {reinterpret_cast<const void*>(&Trap<static_cast<int>(N)>)...};
  }

  // The table of a released object: Release still says that no reference is left.
  template <size_t... N>
  static std::array<const void*, kMaxInterfaceWidth> ReleasedSlots(std::index_sequence<N...>) {
    std::array<const void*, kMaxInterfaceWidth> table = {
        reinterpret_cast<const void*>(&Released<static_cast<int>(N)>)...};
    table[kSlotRelease] = reinterpret_cast<const void*>(&Release);
    return table;
  }
  // One table of full width serves every kind, so each slot that exists in a live table has an
  // entry here too. It is built once and shared by all hosts.
  static const void* const* ReleasedTable() {
    static const auto kTable = ReleasedSlots(std::make_index_sequence<kMaxInterfaceWidth>());
    return kTable.data();
  }

  using TTable = std::vector<const void*>;
  // Every slot starts as a trap, then the IUnknown slots and those in aSlots are replaced.
  // ISolutionSheet, for example, gets 16 entries: working functions in 0 to 5 and 15, traps in 6
  // to 14. A slot in aSlots must be below the kind's width, since the writes are not range
  // checked.
  static TTable Table(TFakeKind aKind, std::initializer_list<std::pair<int, const void*>> aSlots) {
    const auto traps = Traps(std::make_index_sequence<kMaxInterfaceWidth>());
    TTable table(traps.begin(), traps.begin() + InterfaceWidth(aKind));
    table[kSlotQueryInterface] = reinterpret_cast<const void*>(&QueryInterface);
    table[kSlotAddRef] = reinterpret_cast<const void*>(&AddRef);
    table[kSlotRelease] = reinterpret_cast<const void*>(&Release);
    for (const auto& [slot, function] : aSlots) table[static_cast<size_t>(slot)] = function;
    return table;
  }

  // Built on first use and not changed after that, so each THost can keep raw pointers into the
  // vectors. The entries must follow the order of TFakeKind, whose value picks them.
  static const TTable& TableOf(TFakeKind aKind) {
// The cast drops the signature, so the compiler cannot notice a function put in a slot whose
// callers pass other arguments.
#define RK_SLOT(slot, fn) {slot, reinterpret_cast<const void*>(&fn)}
    static const TTable kTables[kFakeKindCount] = {
        Table(TFakeKind::Sarvel, {}),
        Table(TFakeKind::Solution, {RK_SLOT(kSolutionGetCount, SolutionGetCount),
                                    RK_SLOT(kSolutionGetItem, SolutionGetItem)}),
        Table(TFakeKind::SolutionSheet, {RK_SLOT(kSolutionSheetGetSheet, SolutionSheetGetSheet),
                                         RK_SLOT(kSolutionSheetGetFormats, SolutionSheetGetFormats),
                                         RK_SLOT(kSolutionSheetGetWastes, SolutionSheetGetWastes),
                                         RK_SLOT(kSolutionSheetSetExported, SolutionSheetSetExported)}),
        Table(TFakeKind::Sheet, {RK_SLOT(kSheetGetId, SheetGetId), RK_SLOT(kSheetGetLength, SheetGetLength),
                                 RK_SLOT(kSheetGetMaterial, SheetGetMaterial)}),
        Table(TFakeKind::Material, {RK_SLOT(kMaterialGetGroup, MaterialGetGroup),
                                    RK_SLOT(kMaterialGetKind, MaterialGetKind),
                                    RK_SLOT(kMaterialGetMinWasteLength, MaterialGetMinWasteLength)}),
        Table(TFakeKind::SolutionFormats, {RK_SLOT(kSolutionFormatsGetCount, FormatsGetCount),
                                           RK_SLOT(kSolutionFormatsGetItem, FormatsGetItem)}),
        Table(TFakeKind::SolutionFormat, {RK_SLOT(kSolutionFormatGetFormat, SolutionFormatGetFormat)}),
        Table(TFakeKind::Format, {RK_SLOT(kFormatGetDescription, FormatGetDescription),
                                  RK_SLOT(kFormatGetMaterial, FormatGetMaterial),
                                  RK_SLOT(kFormatGetLength, FormatGetLength)}),
        Table(TFakeKind::SolutionWastes, {RK_SLOT(kSolutionWastesGetCount, WastesGetCount),
                                          RK_SLOT(kSolutionWastesGetItem, WastesGetItem)}),
        Table(TFakeKind::SolutionWaste, {RK_SLOT(kSolutionWasteGetLength, WasteGetLength)}),
        Table(TFakeKind::EnumExtensionsCallback,
              {RK_SLOT(kEnumExtensionsAddExtension, AddExtension)}),
    };
#undef RK_SLOT
    return kTables[static_cast<int>(aKind)];
  }
};

TFakeRef& TFakeRef::operator=(TFakeRef&& aOther) noexcept {
  // Without this test a self-move would release the reference and leave the holder empty.
  if (this != &aOther) {
    Reset();
    theObject = std::exchange(aOther.theObject, nullptr);
  }
  return *this;
}

uint32_t TFakeRef::RefCount() const { return theObject != nullptr ? theObject->Refs : 0; }

// The pointer is cleared before the release, so a second Reset or the destructor does nothing
// more.
void TFakeRef::Reset() {
  if (TFakeObject* object = std::exchange(theObject, nullptr)) TFakeSlots::Release(object);
}

// theExported is sized from theSolution because aSolution has already been moved from. This relies
// on theSolution being declared before it in the class.
THost::THost(TSolutionData aSolution)
    : theSolution(std::move(aSolution)), theExported(theSolution.Sheets.size(), -1) {
  for (int kind = 0; kind < kFakeKindCount; ++kind)
    theTables[static_cast<size_t>(kind)] = TFakeSlots::TableOf(static_cast<TFakeKind>(kind)).data();
  theReleasedTable = TFakeSlots::ReleasedTable();
}

// Defined here because destroying theObjects needs the complete TFakeObject, which the header only
// declares.
THost::~THost() = default;

// theObjects owns the object until the host is destroyed; the free list only links it. Each object
// has its own allocation, so growth of the vector does not move it. It has no table until
// NewObject fills it in.
void THost::AddFreeObject() {
  TFakeObject* object = theObjects.emplace_back(std::make_unique<TFakeObject>()).get();
  object->NextFree = std::exchange(theFree, object);
}

TFakeRef THost::NewSarvel() { return TFakeRef(NewObject(TFakeKind::Sarvel)); }
TFakeRef THost::NewSolution() { return TFakeRef(NewObject(TFakeKind::Solution)); }
TFakeRef THost::NewEnumExtensionsCallback() {
  return TFakeRef(NewObject(TFakeKind::EnumExtensionsCallback));
}

// The first match wins. Calls are numbered over all objects of the kind: a fault on slot 7 of
// ISheet with Call 2 strikes the second GetLength even if it goes to another sheet. The pointer
// leads into theFaults and is good only until faults are added or cleared.
const TFault* THost::PlannedFault(TFakeKind aKind, int aSlot, int aCall) const {
  for (const TFault& fault : theFaults)
    if (fault.Kind == aKind && fault.Slot == aSlot && fault.Call == aCall) return &fault;
  return nullptr;
}

// Only calls that reached Enter are counted, including those a fault made fail. The IUnknown slots
// and the traps therefore stay at 0.
int THost::Calls(TFakeKind aKind, int aSlot) const {
  if (aSlot < 0 || aSlot >= kMaxInterfaceWidth) return 0;
  return theCalls[static_cast<size_t>(aKind)][static_cast<size_t>(aSlot)];
}

// An index past the last sheet gives no value either, just like a sheet that was never marked.
std::optional<bool> THost::Exported(size_t aSheet) const {
  if (aSheet >= theExported.size() || theExported[aSheet] < 0) return std::nullopt;
  return theExported[aSheet] != 0;
}

}  // namespace hostsim

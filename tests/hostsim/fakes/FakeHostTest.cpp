// The fake host objects, called the way the plug-in calls them: through the plug-in's own
// declarations of the host interfaces. The two sides are declared apart, so this also
// checks that they agree slot by slot.

#include "hostsim/FakeHost.h"

#include <gtest/gtest.h>

#include "platform/ole/ComPtr.h"
#include "plugin/host/ISarvel.h"
#include "plugin/host/ISolution.h"
#include "plugin/host/ISvPluginCommon.h"

namespace {

using namespace hostsim;

// The two sheets differ on purpose-relevant points: the first mixes materials among its parts and
// has two wastes, while the second has a negative identifier and no waste at all. The last number
// of a part and the third of a sheet are indexes into Materials.
TSolutionData TwoSheets() {
  TSolutionData data;
  data.Materials = {{u"S235", u"Steel tube", 1, 50000}, {u"PMMA", u"Acrylic", 2, 20000}};
  TSheetData first{4010, 600000, 0, {}, {}};
  first.Formats = {{u"Gate stile", 210000, 0}, {u"Cross brace", 143525, 1}};
  first.Wastes = {{35575}, {120}};
  TSheetData second{-7, 300000, 1, {{u"Panel", 100000, 1}}, {}};
  data.Sheets = {first, second};
  return data;
}

// Takes over the reference a getter has already added, without adding another. A second reference
// here would never be released, and the live object count in TearDown would show it.
template <class T>
TComPtr<T> Take(T* aObject) {
  return TComPtr<T>::Attach(aObject);
}

class FakeHost : public ::testing::Test {
protected:
  // The locals of the test body are gone by now, so after the fixture drops its solution any
  // object still alive is a leaked reference.
  void TearDown() override {
    theSolution.Reset();
    EXPECT_EQ(theHost.LiveObjects(), 0);
  }
  // Lends the pointer without adding a reference, so callers must not release it unless they added
  // one themselves.
  ISolution* Solution() const { return static_cast<ISolution*>(theSolution.Get()); }
  TComPtr<ISolutionSheet> Sheet(int32_t aIndex) {
    ISolutionSheet* sheet = nullptr;
    // A fatal ASSERT needs a function returning void, so a failure is only noted here and the
    // caller may get an empty pointer.
    EXPECT_EQ(Solution()->GetItem(aIndex, &sheet), S_OK);
    return Take(sheet);
  }

  // Must be declared before theSolution, whose initializer calls it; members are also destroyed in
  // reverse order, so the host outlives the reference.
  THost theHost{TwoSheets()};
  TFakeRef theSolution = theHost.NewSolution();
};

TEST_F(FakeHost, AnswersEveryValueOfTheSolutionThroughThePluginsDeclarations) {
  int32_t count = 0;
  ASSERT_EQ(Solution()->GetCount(&count), S_OK);
  ASSERT_EQ(count, 2);
  for (int32_t s = 0; s < count; ++s) {
    // The expected values come from the host's own data, while the actual ones arrive through the
    // plug-in's declarations, so a slot that differs between the two sides shows up as a wrong
    // value or a trap.
    const TSheetData& data = theHost.Solution().Sheets[static_cast<size_t>(s)];
    auto use = Sheet(s);
    ISheet* rawSheet = nullptr;
    ASSERT_EQ(use->GetSheet(&rawSheet), S_OK);
    auto sheet = Take(rawSheet);
    int64_t id = 0;
    uint32_t length = 0;
    EXPECT_EQ(sheet->GetId(&id), S_OK);
    EXPECT_EQ(sheet->GetLength(&length), S_OK);
    EXPECT_EQ(id, data.Id);
    EXPECT_EQ(length, data.Length);
    IMaterial* rawMaterial = nullptr;
    ASSERT_EQ(sheet->GetMaterial(&rawMaterial), S_OK);
    auto material = Take(rawMaterial);
    const TMaterialData& m = theHost.Solution().Materials[data.Material];
    TBstr group;
    TMaterialKind kind{};
    uint32_t minWaste = 0;
    EXPECT_EQ(material->GetGroup(group.Out()), S_OK);
    EXPECT_EQ(material->GetKind(&kind), S_OK);
    EXPECT_EQ(material->GetMinWasteLength(&minWaste), S_OK);
    EXPECT_EQ(group.Text(), m.Group);
    EXPECT_EQ(static_cast<uint8_t>(kind), m.Kind);
    EXPECT_EQ(minWaste, m.MinWasteLength);

    ISolutionFormats* rawFormats = nullptr;
    ASSERT_EQ(use->GetFormats(&rawFormats), S_OK);
    auto formats = Take(rawFormats);
    int32_t formatCount = 0;
    EXPECT_EQ(formats->GetCount(&formatCount), S_OK);
    // Fatal, because the loop below uses the count to index data.Formats.
    ASSERT_EQ(formatCount, static_cast<int32_t>(data.Formats.size()));
    for (int32_t f = 0; f < formatCount; ++f) {
      ISolutionFormat* rawItem = nullptr;
      ASSERT_EQ(formats->GetItem(f, &rawItem), S_OK);
      auto item = Take(rawItem);
      IFormat* rawFormat = nullptr;
      ASSERT_EQ(item->GetFormat(&rawFormat), S_OK);
      auto format = Take(rawFormat);
      TBstr description;
      uint32_t formatLength = 0;
      IMaterial* rawFormatMaterial = nullptr;
      EXPECT_EQ(format->GetDescription(description.Out()), S_OK);
      EXPECT_EQ(format->GetLength(&formatLength), S_OK);
      ASSERT_EQ(format->GetMaterial(&rawFormatMaterial), S_OK);
      auto formatMaterial = Take(rawFormatMaterial);
      TBstr formatGroup;
      EXPECT_EQ(formatMaterial->GetGroup(formatGroup.Out()), S_OK);
      const TFormatData& fd = data.Formats[static_cast<size_t>(f)];
      EXPECT_EQ(description.Text(), fd.Description);
      EXPECT_EQ(formatLength, fd.Length);
      // The part's own material counts, not the sheet's: "Cross brace" has index 1 and must answer
      // "PMMA", although its sheet uses index 0, "S235".
      EXPECT_EQ(formatGroup.Text(), theHost.Solution().Materials[fd.Material].Group);
    }

    ISolutionWastes* rawWastes = nullptr;
    ASSERT_EQ(use->GetWastes(&rawWastes), S_OK);
    auto wastes = Take(rawWastes);
    int32_t wasteCount = 0;
    EXPECT_EQ(wastes->GetCount(&wasteCount), S_OK);
    // For the second sheet the list object still exists and answers 0, so the loop is skipped.
    ASSERT_EQ(wasteCount, static_cast<int32_t>(data.Wastes.size()));
    for (int32_t w = 0; w < wasteCount; ++w) {
      ISolutionWaste* rawWaste = nullptr;
      ASSERT_EQ(wastes->GetItem(w, &rawWaste), S_OK);
      auto waste = Take(rawWaste);
      uint32_t wasteLength = 0;
      EXPECT_EQ(waste->GetLength(&wasteLength), S_OK);
      EXPECT_EQ(wasteLength, data.Wastes[static_cast<size_t>(w)].Length);
    }
    // Sends true for sheet 0 and false for sheet 1, so the checks below tell the passed value
    // apart from a constant and from a call that never came.
    EXPECT_EQ(use->SetExported(s == 0), S_OK);
  }
  EXPECT_EQ(theHost.Exported(0), std::optional<bool>(true));
  EXPECT_EQ(theHost.Exported(1), std::optional<bool>(false));
  // The pointers taken inside the loops release their objects at the end of each pass.
  EXPECT_EQ(theHost.LiveObjects(), 1) << "only the solution is left";
  EXPECT_TRUE(theHost.Unexpected().empty());
}

TEST_F(FakeHost, GettersHandOutAFreshReferencedObjectEveryTime) {
  auto a = Sheet(0);
  auto b = Sheet(0);
  EXPECT_NE(a.Get(), b.Get());
  // The solution and two separate objects for the same sheet make three.
  EXPECT_EQ(theHost.LiveObjects(), 3);
  a.Reset();
  EXPECT_EQ(theHost.LiveObjects(), 2);
  // Sheet b is still alive here, so a sheet use does not add a reference to its solution.
  EXPECT_EQ(theSolution.RefCount(), 1u);
}

TEST_F(FakeHost, SlotsThePluginMustNotCallAreTrapsThatSayWhichSlot) {
  auto use = Sheet(0);
  ISheet* rawSheet = nullptr;
  ASSERT_EQ(use->GetSheet(&rawSheet), S_OK);
  auto sheet = Take(rawSheet);
  IMaterial* rawMaterial = nullptr;
  ASSERT_EQ(sheet->GetMaterial(&rawMaterial), S_OK);
  auto material = Take(rawMaterial);
  EXPECT_EQ(use->Reserved6(), E_UNEXPECTED);
  EXPECT_EQ(sheet->Reserved4(), E_UNEXPECTED);
  // Slot 57 is the last filler before GetMinWasteLength, so the right number here shows that the
  // long run of fillers is neither short nor long by one.
  EXPECT_EQ(material->Reserved57(), E_UNEXPECTED);
  EXPECT_EQ(theHost.Unexpected(), (std::vector<std::string>{"unexpected slot 6 of ISolutionSheet",
                                                           "unexpected slot 4 of ISheet",
                                                           "unexpected slot 57 of IMaterial"}));
}

TEST_F(FakeHost, TablesHaveTheFullWidthOfEachInterface) {
  struct TCase { TFakeKind kind; int width; };
  // The width is the last slot plus one, counting the three of IUnknown: GetMinWasteLength at 58
  // gives 59, and GetLength of a format at 60 gives 61.
  const TCase cases[] = {{TFakeKind::Material, 59}, {TFakeKind::Format, 61},
                         {TFakeKind::Sheet, 20},    {TFakeKind::SolutionSheet, 16},
                         {TFakeKind::Solution, 5},  {TFakeKind::SolutionWaste, 6}};
  for (const TCase& c : cases) EXPECT_EQ(InterfaceWidth(c.kind), c.width) << InterfaceName(c.kind);
}

TEST_F(FakeHost, InjectsAFailingResultOrANullObjectOnTheKthCall) {
  // The call number counts from 1 for this kind and slot, and the fault strikes once: the first
  // GetCount succeeds, the second fails and the third succeeds again.
  theHost.InjectFault({TFakeKind::Solution, kSolutionGetCount, 2, TFaultMode::FailingResult,
                       E_ACCESSDENIED});
  theHost.InjectFault({TFakeKind::Solution, kSolutionGetItem, 1, TFaultMode::NullOut});
  int32_t count = -1;
  EXPECT_EQ(Solution()->GetCount(&count), S_OK);
  EXPECT_EQ(Solution()->GetCount(&count), E_ACCESSDENIED);
  EXPECT_EQ(Solution()->GetCount(&count), S_OK);
  // Starts from a non-null dummy, so the null seen afterwards must have been written by the call.
  // The result is S_OK all the same, which is why a caller has to check the pointer too.
  ISolutionSheet* sheet = reinterpret_cast<ISolutionSheet*>(1);
  EXPECT_EQ(Solution()->GetItem(0, &sheet), S_OK);
  EXPECT_EQ(sheet, nullptr);
  EXPECT_EQ(Solution()->GetItem(0, &sheet), S_OK);
  ASSERT_NE(sheet, nullptr);
  // This pointer was not wrapped by Take, so its reference is given back by hand.
  sheet->Release();
  // The call that was made to fail is counted as well.
  EXPECT_EQ(theHost.Calls(TFakeKind::Solution, kSolutionGetCount), 3);
}

TEST_F(FakeHost, RecordsMisuseByThePlugin) {
  ISolutionSheet* sheet = nullptr;
  // Valid indexes are 0 and 1, so 2 is the first one past the end.
  EXPECT_EQ(Solution()->GetItem(2, &sheet), E_INVALIDARG);
  EXPECT_EQ(Solution()->GetCount(nullptr), E_POINTER);
  // Misuse is both answered with an error and recorded, in call order, so a plug-in that ignores
  // the error is still noticed.
  EXPECT_EQ(theHost.Unexpected(),
            (std::vector<std::string>{"index 2 out of range to slot 4 of ISolution",
                                      "null out pointer to slot 3 of ISolution"}));
}

TEST_F(FakeHost, CallsOnAReleasedObjectAreRecordedUntilItIsHandedOutAgain) {
  ISolutionSheet* stale = Sheet(0).Get();  // the only reference goes with the temporary
  EXPECT_EQ(theHost.LiveObjects(), 1);
  ISheet* sheet = nullptr;
  // The fake keeps released objects callable, which lets it record a late call instead of crashing
  // the test.
  EXPECT_EQ(stale->GetSheet(&sheet), E_UNEXPECTED);
  EXPECT_EQ(sheet, nullptr);
  EXPECT_EQ(stale->Release(), 0u);
  EXPECT_EQ(theHost.Unexpected(), (std::vector<std::string>{"slot 3 of released ISolutionSheet",
                                                           "release without reference of ISolutionSheet"}));
  // The surplus Release was only recorded; it did not lower the live count a second time.
  EXPECT_EQ(theHost.LiveObjects(), 1);
  // A new object answers as its own, whatever memory it took over.
  auto use = Sheet(1);
  ASSERT_EQ(use->GetSheet(&sheet), S_OK);
  int64_t id = 0;
  EXPECT_EQ(sheet->GetId(&id), S_OK);
  // The answer is the second sheet's identifier, so nothing of the released use of sheet 0 shows
  // through.
  EXPECT_EQ(id, -7);
  sheet->Release();
  // The solution and the new sheet use remain.
  EXPECT_EQ(theHost.LiveObjects(), 2);
  // Still the two entries from the stale pointer: the calls on the new object added none.
  EXPECT_EQ(theHost.Unexpected().size(), 2u);
}

TEST_F(FakeHost, QueryInterfaceAnswersTheObjectsOwnIdentifier) {
  void* object = nullptr;
  EXPECT_EQ(Solution()->QueryInterface(IID_ISolution, &object), S_OK);
  EXPECT_EQ(object, Solution());
  // A successful QueryInterface adds a reference, which is returned here; the final RefCount check
  // depends on it.
  Solution()->Release();
  EXPECT_EQ(Solution()->QueryInterface(IID_IUnknown, &object), S_OK);
  Solution()->Release();
  EXPECT_EQ(Solution()->QueryInterface(IID_ISheet, &object), E_NOINTERFACE);
  // The pointer was non-null after the previous query, so a failed one must clear it.
  EXPECT_EQ(object, nullptr);
  auto use = Sheet(0);
  EXPECT_EQ(use->QueryInterface(GUID_NULL, &object), E_NOINTERFACE) << "declared without an identifier";
  EXPECT_EQ(theSolution.RefCount(), 1u);
}

// Builds its own host without the fixture, so no solution adds to the live count.
TEST(FakeHostCallback, CollectsTheExtensionsItIsGiven) {
  THost host;
  TFakeRef callback = host.NewEnumExtensionsCallback();
  auto* cb = static_cast<ISvEnumExtensionsCallback*>(callback.Get());
  TBstr extension(u".xlsx"), title(u"Rendal Koviant");
  EXPECT_EQ(cb->AddExtension(TSvpExtensionType::etExportResults, extension.Get(), title.Get()), S_OK);
  ASSERT_EQ(host.Extensions().size(), 1u);
  // The plug-in's enumerator went in and the fake's own comes out, so this compares the two
  // separately declared numberings.
  EXPECT_EQ(host.Extensions()[0].Type, etExportResults);
  EXPECT_EQ(host.Extensions()[0].Extension, u".xlsx");
  EXPECT_EQ(host.Extensions()[0].Title, u"Rendal Koviant");
  auto* sarvel = static_cast<ISarvel*>(host.NewSarvel().Get());
  (void)sarvel;  // released with its TFakeRef at once
  // Only the callback is left.
  EXPECT_EQ(host.LiveObjects(), 1);
}

}  // namespace

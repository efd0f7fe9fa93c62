// The plug-in base object as the host sees it: every call goes through its slot number.

#include "plugin/SvpPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "hostsim/FakeHost.h"
#include "lib/hx/HxAutoScalingForm.h"
#include "hostsim/RawInterface.h"
#include "platform/crash/CrashReporter.h"
#include "platform/ole/ComObj.h"
#include "tests/plugin/TestPlugin.h"

namespace {

using namespace hostsim;
using rktest::TTestPlugin;

constexpr int kQueryCount = 13;  // slots 3 to 15

// What one call of a slot needs, and what it left behind.
struct TCall {
  // Borrowed: the destructor below frees Text and releases Object but leaves this one alone, so
  // whoever fills the struct must keep the plug-in referenced for as long as the call lasts.
  TRawInterface Plugin;
  THost& Host;
  // When set, Out and Res both answer null, so one flag turns a table row into its null-pointer
  // variant.
  bool NullOut = false;
  // Starts at a filler instead of zero, so an operation that returns without writing its result
  // does not look like one that wrote 0.
  uint8_t Result = 0xEE;
  BSTR Text = nullptr;
  // The address 1 stands for "not written". A failing query therefore has to store null itself
  // before a check for null can pass.
  void* Object = reinterpret_cast<void*>(1);
  ~TCall() {
    SysFreeString(Text);
    // Both null and the marker are skipped, because calling Release through address 1 would crash.
    // Any other value is a reference the slot handed out, and it is given back here.
    if (Object != nullptr && Object != reinterpret_cast<void*>(1)) TRawInterface(Object).Release();
  }
  template <class T>
  T* Out(T& aValue) {
    return NullOut ? nullptr : &aValue;
  }
  uint8_t* Res() { return NullOut ? nullptr : &Result; }
};

// One row per slot. HasOut is false just for the two setters, which take a plain value and so have
// no pointer that could be null.
struct TSlotCase {
  const char* Name;
  int Slot;
  bool HasOut;
  std::function<HRESULT(TCall&)> Call;
};

// Landing places for the numeric out values, for which TCall has no field. No test reads them, and
// they keep the last value written, so a test that cares about a value calls the slot with its own
// local.
int32_t gInt = 0;
int64_t gInt64 = 0;
float gFloat = 0;
bool gBool = false;
uint16_t gWord = 0;

// Every slot of ISvPlugin with the widths of its arguments.
std::vector<TSlotCase> AllSlots() {
  // A call by slot number has no declaration that could convert its arguments, so each literal is
  // spelled in the type of its parameter: uint8_t{0x1F} goes over as a byte, 7u as an unsigned
  // int. The rows capture nothing and get all their state from the TCall.
  return {
      {"GetApiVersion", psGetApiVersion, true, [](TCall& c) { return c.Plugin.Call(psGetApiVersion, c.Out(gInt)); }},
      {"GetName", psGetName, true, [](TCall& c) { return c.Plugin.Call(psGetName, c.Out(c.Text)); }},
      {"GetVersion", psGetVersion, true, [](TCall& c) { return c.Plugin.Call(psGetVersion, c.Out(gInt64)); }},
      {"GetTitle", psGetTitle, true, [](TCall& c) { return c.Plugin.Call(psGetTitle, c.Out(c.Text)); }},
      {"Reserved", psReserved, true, [](TCall& c) { return c.Plugin.Call(psReserved, c.Out(gBool)); }},
      {"GetRegRoot", psGetRegRoot, true, [](TCall& c) { return c.Plugin.Call(psGetRegRoot, c.Out(c.Text)); }},
      {"GetLanguageId", psGetLanguageId, true, [](TCall& c) { return c.Plugin.Call(psGetLanguageId, c.Out(gInt)); }},
      {"SetLanguageId", psSetLanguageId, false, [](TCall& c) { return c.Plugin.Call(psSetLanguageId, int32_t{1031}); }},
      {"GetFormScale", psGetFormScale, true, [](TCall& c) { return c.Plugin.Call(psGetFormScale, c.Out(gFloat)); }},
      {"SetFormScale", psSetFormScale, false, [](TCall& c) { return c.Plugin.Call(psSetFormScale, 1.0f); }},
      {"GetSarvel", psGetSarvel, true, [](TCall& c) { return c.Plugin.Call(psGetSarvel, c.Out(c.Object)); }},
      {"GetFeatures", psGetFeatures, true, [](TCall& c) { return c.Plugin.Call(psGetFeatures, c.Out(gWord)); }},
      {"GetPlotterInfo", psGetPlotterInfo, true, [](TCall& c) { return c.Plugin.Call(psGetPlotterInfo, c.Out(c.Object)); }},
      {"Initialize", psInitialize, true, [](TCall& c) {
         TBstr root(u"Software\\Test");
         TFakeRef sarvel = c.Host.NewSarvel();
         // The answer is kept before Finalize runs, so the row reports what Initialize said.
         const HRESULT hr = c.Plugin.Call(psInitialize, root.Get(), int32_t{1033}, sarvel.Get(), c.Res());
         // Finalize writes its result here and not into c.Result, which would otherwise no longer
         // hold the result of Initialize. The pointer is valid even when NullOut is set.
         uint8_t ignored = 0;
         c.Plugin.Call(psFinalize, &ignored);  // lets go of the host object before it goes
         return hr;
       }},
      {"Finalize", psFinalize, true, [](TCall& c) { return c.Plugin.Call(psFinalize, c.Res()); }},
      {"Configure", psConfigure, true, [](TCall& c) { return c.Plugin.Call(psConfigure, 7u, c.Res()); }},
      {"About", psAbout, true, [](TCall& c) { return c.Plugin.Call(psAbout, 0x1234u, c.Res()); }},
      {"LoadConfig", psLoadConfig, true, [](TCall& c) {
         TBstr key(u"Software\\Test\\Config"), version(u"5.1");
         return c.Plugin.Call(psLoadConfig, key.Get(), version.Get(), c.Res());
       }},
      {"SaveConfig", psSaveConfig, true, [](TCall& c) {
         TBstr key(u"Software\\Test\\Config");
         return c.Plugin.Call(psSaveConfig, key.Get(), c.Res());
       }},
      {"BackupConfig", psBackupConfig, true, [](TCall& c) {
         // The text goes in and out, so it lives in c.Text, where the destructor frees whatever
         // string is there after the call. Its address is valid even with NullOut; just the result
         // pointer becomes null in this row.
         c.Text = SysAllocString(u"{}");
         return c.Plugin.Call(psBackupConfig, &c.Text, c.Res());
       }},
      {"RestoreConfig", psRestoreConfig, true, [](TCall& c) {
         TBstr backup(u"{}");
         return c.Plugin.Call(psRestoreConfig, backup.Get(), uint8_t{0x1F}, c.Res());
       }},
      {"EnumExtensions", psEnumExtensions, true, [](TCall& c) {
         TFakeRef callback = c.Host.NewEnumExtensionsCallback();
         return c.Plugin.Call(psEnumExtensions, etExportResults, callback.Get(), c.Res());
       }},
      {"IsMyFile", psIsMyFile, true, [](TCall& c) { return c.Plugin.Call(psIsMyFile, 1u, c.Res()); }},
      {"LoadFile", psLoadFile, true, [](TCall& c) {
         std::vector<TFakeRef> refs;
         // Six separate objects, one for each reference parameter, so that a kept reference shows
         // up on the object it belongs to.
         for (int i = 0; i < 6; ++i) refs.push_back(c.Host.NewSarvel());
         const HRESULT hr = c.Plugin.Call(psLoadFile, 1u, 2u, refs[0].Get(), refs[1].Get(), refs[2].Get(),
                                          refs[3].Get(), refs[4].Get(), refs[5].Get(), c.Res());
         // A count of 1 is the reference held in refs. Anything higher means the plug-in still
         // holds the object after the call has returned.
         for (const TFakeRef& r : refs) EXPECT_EQ(r.RefCount(), 1u) << "LoadFile keeps a reference";
         return hr;
       }},
      {"SaveFile", psSaveFile, true, [](TCall& c) { return c.Plugin.Call(psSaveFile, 1u, 2u, 3u, 4u, c.Res()); }},
      {"SaveResult", psSaveResult, true, [](TCall& c) { return c.Plugin.Call(psSaveResult, 1u, 2u, 3u, c.Res()); }},
      {"BatchSaveResult", psBatchSaveResult, true, [](TCall& c) {
         TBstr path(u"/tmp/out.xlsx");
         // Released when the lambda returns, so a live object counted afterwards is one the
         // plug-in held on to.
         TFakeRef solution = c.Host.NewSolution();
         return c.Plugin.Call(psBatchSaveResult, 0u, uint8_t{0}, path.Get(), solution.Get(), c.Res());
       }},
      {"Plot", psPlot, true, [](TCall& c) { return c.Plugin.Call(psPlot, 1u, 2u, c.Res()); }},
      {"BatchPlot", psBatchPlot, true, [](TCall& c) { return c.Plugin.Call(psBatchPlot, 1u, 2u, c.Res()); }},
      {"SavePlot", psSavePlot, true, [](TCall& c) { return c.Plugin.Call(psSavePlot, 1u, 2u, 3u, c.Res()); }},
      {"BatchSavePlot", psBatchSavePlot, true, [](TCall& c) {
         return c.Plugin.Call(psBatchSavePlot, 1u, uint8_t{1}, 3u, 4u, c.Res());
       }},
  };
}

// theRef owns the plug-in; theObject is a plain pointer to the same object, used to set its hooks,
// and it dangles once theRef is reset.
class SvpPlugin : public ::testing::Test {
protected:
  void SetUp() override {
    crash::ResetReports();
    theObject = new TTestPlugin();
    // A new plug-in starts without a reference and this call takes the first one. That is why a
    // following AddRef answers 2.
    ASSERT_EQ(TRawInterface(static_cast<ISvPlugin*>(theObject)).QueryInterface(GUID_NULL, theRef.Out()), S_OK);
    ::testing::internal::CaptureStderr();  // crash reports
  }
  // The capture begun in SetUp has to end here, because gtest allows one stderr capture at a time
  // and the next SetUp starts another.
  void TearDown() override {
    ::testing::internal::GetCapturedStderr();
    // Dropped by hand and not left to the destructor, since the checks below count what is still
    // alive after the last reference is gone.
    theRef.Reset();
    EXPECT_EQ(TTestPlugin::Live, 0) << "the last Release frees the plug-in";
    EXPECT_EQ(theHost.LiveObjects(), 0);
    EXPECT_EQ(theHost.Unexpected(), std::vector<std::string>());
    crash::ResetReports();
  }
  TRawInterface Plugin() const { return theRef.Raw(); }

  THost theHost;
  TTestPlugin* theObject = nullptr;
  TRawRef theRef;
};

TEST_F(SvpPlugin, AnswersItsQueries) {
  int32_t api = 0;
  EXPECT_EQ(Plugin().Call(psGetApiVersion, &api), S_OK);
  EXPECT_EQ(api, 24);
  EXPECT_EQ(Plugin().Text(psGetName), u"TestPlugin");
  EXPECT_EQ(Plugin().Text(psGetTitle), u"Test Plugin");
  uint16_t features = 0;
  EXPECT_EQ(Plugin().Call(psGetFeatures, &features), S_OK);
  // The test plug-in is built with feAbout as its only feature, so the set comes back as the
  // single bit 11, which is 2048.
  EXPECT_EQ(features, 1u << 11);
  // Starts as true, and info below starts as 1, so each check passes just when the slot really
  // wrote its answer.
  bool reserved = true;
  EXPECT_EQ(Plugin().Call(psReserved, &reserved), S_OK);
  EXPECT_FALSE(reserved);
  void* info = reinterpret_cast<void*>(1);
  EXPECT_EQ(Plugin().Call(psGetPlotterInfo, &info), S_OK);
  EXPECT_EQ(info, nullptr);
}

TEST_F(SvpPlugin, KeepsLanguageAndFormScale) {
  EXPECT_EQ(Plugin().Call(psSetLanguageId, int32_t{1031}), S_OK);
  int32_t language = 0;
  EXPECT_EQ(Plugin().Call(psGetLanguageId, &language), S_OK);
  EXPECT_EQ(language, 1031);
  float scale = 0;
  EXPECT_EQ(Plugin().Call(psGetFormScale, &scale), S_OK);
  EXPECT_EQ(scale, 1.0f);
  EXPECT_EQ(Plugin().Call(psSetFormScale, 1.5f), S_OK);
  EXPECT_EQ(Plugin().Call(psGetFormScale, &scale), S_OK);
  EXPECT_EQ(scale, 1.5f);
  // The factor also reaches forms that were never handed to the plug-in, so it is put back to 1
  // for the tests that run later in the same process.
  EXPECT_EQ(Plugin().Call(psSetFormScale, 1.0f), S_OK);
}

TEST_F(SvpPlugin, TheFormScaleRescalesOpenDialogsAndRefusesAFactorWithoutSize) {
  // The form is not connected to the plug-in in any way; it follows the factor through state
  // shared by all forms.
  THxAutoScalingForm form(nullptr);
  form.SetBounds(10, 10, 400, 200);
  form.Loaded();
  EXPECT_EQ(Plugin().Call(psSetFormScale, 1.25f), S_OK);
  // The base is 96 pixels per inch: 96 * 1.25 = 120, and the width grows likewise, 400 * 1.25 =
  // 500.
  EXPECT_EQ(form.CurrentPPI(), 120);
  EXPECT_EQ(form.Width(), 500);
  // NaN needs its own case because it compares false with everything, so a plain test for "zero or
  // less" would let it through. Infinity passes such a test as well.
  for (const float bad : {0.0f, -1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
    // Cleared for each factor, so that a count of 1 means one report for this factor and not a
    // running total.
    crash::ResetReports();
    EXPECT_EQ(Plugin().Call(psSetFormScale, bad), E_UNEXPECTED);
    EXPECT_EQ(crash::ReportCount(), 1);
    EXPECT_EQ(crash::LastReport().Message, u"Invalid scale factor!");
  }
  float scale = 0;
  EXPECT_EQ(Plugin().Call(psGetFormScale, &scale), S_OK);
  // The four refused factors must leave both the stored scale and the open form as the last good
  // call set them.
  EXPECT_EQ(scale, 1.25f);
  EXPECT_EQ(form.CurrentPPI(), 120);
  EXPECT_EQ(Plugin().Call(psSetFormScale, 1.0f), S_OK);
  EXPECT_EQ(form.CurrentPPI(), 96);
  // Scaling back has to land on the starting size, 500 / 1.25 = 400, so no rounding error stays
  // behind in the form.
  EXPECT_EQ(form.Width(), 400);
}

TEST_F(SvpPlugin, VersionsPackFourSixteenBitParts) {
  // The first part is the highest: (1 << 48) + (2 << 32) + (3 << 16) + 4 = 281474976710656 +
  // 8589934592 + 196608 + 4.
  EXPECT_EQ(PackVersion(1, 2, 3, 4), 281483566841860);
  EXPECT_EQ(PackVersion(1, 0, 0, 0), int64_t{1} << 48);
  EXPECT_EQ(PackVersion(0, 0, 0, 0xFFFF), 0xFFFF);
  // With all 64 bits set the signed value reads as -1, so packed versions with a first part of
  // 0x8000 or more are negative.
  EXPECT_EQ(PackVersion(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF), -1);
  // Any value but 0 will do as a start, since 0 is the expected answer and must come from the
  // call.
  int64_t version = -7;
  EXPECT_EQ(Plugin().Call(psGetVersion, &version), S_OK);
  EXPECT_EQ(version, 0) << "a test program carries no version record";
}

TEST_F(SvpPlugin, HoldsTheHostObjectFromInitializeToFinalize) {
  EXPECT_EQ(Plugin().Text(psGetRegRoot), u"");
  TFakeRef sarvel = theHost.NewSarvel();
  TBstr root(u"Software\\Sarvel\\Plugins\\Test");
  uint8_t result = 0;
  ASSERT_EQ(Plugin().Call(psInitialize, root.Get(), int32_t{1045}, sarvel.Get(), &result), S_OK);
  EXPECT_EQ(result, vprOK);
  // One reference belongs to the test and one to the plug-in.
  EXPECT_EQ(sarvel.RefCount(), 2u);
  EXPECT_EQ(Plugin().Text(psGetRegRoot), u"Software\\Sarvel\\Plugins\\Test");
  int32_t language = 0;
  Plugin().Call(psGetLanguageId, &language);
  EXPECT_EQ(language, 1045);
  {
    // The block limits the life of this third reference. It is released at the closing brace, so
    // the count is back at 2 before Finalize and can fall to 1.
    TRawRef got;
    EXPECT_EQ(Plugin().Call(psGetSarvel, got.Out()), S_OK);
    EXPECT_EQ(got.Get(), sarvel.Get());
    EXPECT_EQ(sarvel.RefCount(), 3u);
  }
  ASSERT_EQ(Plugin().Call(psFinalize, &result), S_OK);
  EXPECT_EQ(result, vprOK);
  EXPECT_EQ(sarvel.RefCount(), 1u);
  // After Finalize the query still succeeds but has to write null, which the starting value of 1
  // makes visible.
  void* after = reinterpret_cast<void*>(1);
  EXPECT_EQ(Plugin().Call(psGetSarvel, &after), S_OK);
  EXPECT_EQ(after, nullptr);
  // Both may be called again.
  ASSERT_EQ(Plugin().Call(psInitialize, root.Get(), int32_t{1033}, sarvel.Get(), &result), S_OK);
  // The second round shows that Finalize leaves nothing behind that would stop a new Initialize,
  // and that the count ends at 1 again.
  ASSERT_EQ(Plugin().Call(psFinalize, &result), S_OK);
  EXPECT_EQ(sarvel.RefCount(), 1u);
}

TEST_F(SvpPlugin, OperationsItDoesNotOverrideAnswerNotImplementedAndTouchNothing) {
  TRawRef bare;
  // The base class itself and not the test plug-in, so no override or hook can supply an answer.
  auto* object = new TSvpPlugin(u"Bare", u"Bare", false, 0);
  ASSERT_EQ(TRawInterface(static_cast<ISvPlugin*>(object)).QueryInterface(GUID_NULL, bare.Out()), S_OK);
  int operations = 0;
  for (const TSlotCase& c : AllSlots()) {
    // The queries, Initialize and Finalize have real behaviour in the base and are left out; all
    // slots from Configure on are operations.
    if (c.Slot < psConfigure) continue;
    SCOPED_TRACE(c.Name);
    ++operations;
    TCall call{bare.Raw(), theHost};
    EXPECT_EQ(c.Call(call), S_OK);
    EXPECT_EQ(call.Result, vprNotImplemented);
    // The row has already dropped its own host objects, so anything still alive would be a
    // reference kept by the plug-in.
    EXPECT_EQ(theHost.LiveObjects(), 0);
  }
  // 31 slots less 13 queries, less Initialize and Finalize, leaves 16. The count guards against a
  // row missing from the table.
  EXPECT_EQ(operations, 16);
  // Counting starts at slot 3 because slots 0 to 2 are the IUnknown methods, and taking and
  // releasing a reference is allowed. Every other method of every fake must remain uncalled.
  for (int kind = 0; kind < kFakeKindCount; ++kind)
    for (int slot = 3; slot < InterfaceWidth(static_cast<TFakeKind>(kind)); ++slot)
      EXPECT_EQ(theHost.Calls(static_cast<TFakeKind>(kind), slot), 0);
  EXPECT_EQ(crash::ReportCount(), 0);
}

// Raises in the virtual method of every slot in turn; answers whether the guard held: a
// query fails with E_UNEXPECTED and a null out value, an operation answers vprException.
void ExpectEveryRaisingSlotGuarded(TTestPlugin& aObject, TRawInterface aPlugin, THost& aHost,
                                   bool aReporterFails,
                                   const std::function<void(const TSlotCase&)>& aCheck) {
  const auto slots = AllSlots();
  // Slots 3 to 33. Without this check a slot forgotten in the table would go untested unnoticed.
  ASSERT_EQ(slots.size(), 31u);
  for (const TSlotCase& c : slots) {
    SCOPED_TRACE(c.Name);
    aObject.ThrowingSlot = c.Slot;
    crash::ResetReports();
    // Arms one failure only. A second attempt to report would succeed and be counted, which is how
    // a caller can tell that none was made.
    if (aReporterFails) crash::FailNextReports(1);
    TCall call{aPlugin, aHost};
    HRESULT hr = S_OK;
    // Catching here turns an escaped exception into a failure of this one slot, and the loop goes
    // on to the others.
    try {
      hr = c.Call(call);
    } catch (...) {
      ADD_FAILURE() << "an exception crossed the boundary";
    }
    // Slots below Initialize are queries, which have no result byte and can show the failure in
    // the HRESULT alone. Operations answer S_OK and put the failure in the result.
    if (c.Slot < psInitialize) {
      EXPECT_EQ(hr, E_UNEXPECTED);
      EXPECT_EQ(call.Text, nullptr);
      // These are the two queries that write to Object; for the others it still holds its marker.
      if (c.Slot == psGetSarvel || c.Slot == psGetPlotterInfo) {
        EXPECT_EQ(call.Object, nullptr);
      }
    } else {
      EXPECT_EQ(hr, S_OK);
      EXPECT_EQ(call.Result, vprException);
    }
    aCheck(c);
  }
  // Without this the last slot of the table would go on raising in later calls to the same object.
  aObject.ThrowingSlot = -1;
}

TEST_F(SvpPlugin, ARaisingMethodIsReportedOnceAndNeverCrossesTheBoundary) {
  ExpectEveryRaisingSlotGuarded(*theObject, Plugin(), theHost, false, [](const TSlotCase& c) {
    // The Initialize row also calls Finalize, but only the chosen slot raises, so one report is
    // right there as well.
    EXPECT_EQ(crash::ReportCount(), 1);
    EXPECT_EQ(crash::LastReport().ExceptionClass, "EOleSysError");
    EXPECT_EQ(crash::LastReport().Message, u"raised at slot " + IntToStr(c.Slot));
  });
}

TEST_F(SvpPlugin, AFailingCrashReporterStillAnswersWithoutASecondReport) {
  ExpectEveryRaisingSlotGuarded(*theObject, Plugin(), theHost, true, [](const TSlotCase&) {
    // The single failing attempt leaves no report, and a retry would have left one, so zero rules
    // out the retry.
    EXPECT_EQ(crash::ReportCount(), 0);
  });
}

TEST_F(SvpPlugin, NullOutPointersAnswerEPointerWithoutAReport) {
  int withOut = 0;
  for (const TSlotCase& c : AllSlots()) {
    if (!c.HasOut) continue;
    SCOPED_TRACE(c.Name);
    ++withOut;
    TCall call{Plugin(), theHost};
    call.NullOut = true;
    // Together with the zero report count at the end, this shows that a null pointer is answered
    // as an ordinary error and not raised as an exception.
    EXPECT_EQ(c.Call(call), E_POINTER);
  }
  // The 31 slots less the two setters.
  EXPECT_EQ(withOut, 29);
  // The in-out text of BackupConfig as well.
  uint8_t result = 0;
  // The cast gives the null its pointer type, which a bare nullptr would not carry into a call
  // without a declaration. The result pointer is valid here, so it is the text pointer that gets
  // refused.
  EXPECT_EQ(Plugin().Call(psBackupConfig, static_cast<BSTR*>(nullptr), &result), E_POINTER);
  EXPECT_EQ(crash::ReportCount(), 0);
}

TEST_F(SvpPlugin, BackupConfigHandsTheTextBackToTheHost) {
  // The hook sees the host's text as a string and replaces it; the new text has to travel back
  // through the BSTR the host passed in.
  theObject->OnBackupConfig = [](std::u16string& aBackup) {
    EXPECT_EQ(aBackup, u"{\"from\":\"host\"}");
    aBackup = u"{\"from\":\"plugin\"}";
    return TSvpResult::vprOK;
  };
  // Ownership stays with the caller: whichever string the variable holds after the call, the old
  // or a new one, is freed once at the end.
  BSTR backup = SysAllocString(u"{\"from\":\"host\"}");
  uint8_t result = 0;
  EXPECT_EQ(Plugin().Call(psBackupConfig, &backup, &result), S_OK);
  EXPECT_EQ(result, vprOK);
  EXPECT_EQ(BstrToString(backup), u"{\"from\":\"plugin\"}");
  SysFreeString(backup);
}

// A walk over the host's objects as an export makes it, through the plug-in's declarations.
TSvpResult WalkSolution(ISolution* aSolution) {
  int32_t count = 0;
  check(checkAssigned(aSolution)->GetCount(&count));
  for (int32_t i = 0; i < count; ++i) {
    // Every getter hands over a reference of its own. Attach takes it without adding another, and
    // it does so before the next call that can raise, so an exception halfway releases what was
    // taken so far.
    ISolutionSheet* use = nullptr;
    check(aSolution->GetItem(i, &use));
    const auto heldUse = TComPtr<ISolutionSheet>::Attach(checkAssigned(use));
    ISheet* sheet = nullptr;
    check(use->GetSheet(&sheet));
    const auto heldSheet = TComPtr<ISheet>::Attach(checkAssigned(sheet));
    IMaterial* material = nullptr;
    check(sheet->GetMaterial(&material));
    const auto heldMaterial = TComPtr<IMaterial>::Attach(checkAssigned(material));
    TMaterialKind kind{};
    check(material->GetKind(&kind));
    // Comes last, so a sheet is flagged only after everything about it could be read.
    check(use->SetExported(true));
  }
  return TSvpResult::vprOK;
}

TEST_F(SvpPlugin, AFailingOrEmptyHostAnswerRaisesInsideThePluginAndEndsInTheGuard) {
  // An empty fault means the walk runs undisturbed. The number after the slot picks the call that
  // fails: with 2, the first sheet is walked in full and the second GetItem fails.
  struct TCase { const char* what; std::optional<TFault> fault; uint8_t result; int reports; };
  const TCase cases[] = {
      {"no fault", std::nullopt, vprOK, 0},
      {"GetItem fails", TFault{TFakeKind::Solution, kSolutionGetItem, 2, TFaultMode::FailingResult, E_FAIL}, vprException, 1},
      {"GetMaterial answers no object", TFault{TFakeKind::Sheet, kSheetGetMaterial, 1, TFaultMode::NullOut}, vprException, 1},
      {"GetKind fails", TFault{TFakeKind::Material, kMaterialGetKind, 1, TFaultMode::FailingResult, E_ACCESSDENIED}, vprException, 1},
  };
  theObject->OnBatchSaveResult = WalkSolution;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    crash::ResetReports();
    TSolutionData data;
    data.Materials = {{u"S235", u"Steel", 1, 0}};
    data.Sheets = {{1, 600000, 0, {}, {}}, {2, 300000, 0, {}, {}}};
    // A host for each case, so its call counts start afresh and the fault hits the intended call.
    // The fixture's own host stays out of it.
    THost host(data);
    if (c.fault) host.InjectFault(*c.fault);
    TFakeRef solution = host.NewSolution();
    TBstr path(u"/tmp/x.xlsx");
    uint8_t result = 0;
    // S_OK is expected in the failing cases too, as the failure is carried by the result byte.
    EXPECT_EQ(Plugin().Call(psBatchSaveResult, 0u, uint8_t{0}, path.Get(), solution.Get(), &result), S_OK);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(crash::ReportCount(), c.reports);
    if (c.reports > 0) {
      EXPECT_EQ(crash::LastReport().ExceptionClass, "EOleSysError");
    }
    // The one object left is the solution that the test itself holds.
    EXPECT_EQ(host.LiveObjects(), 1) << "every object the walk took is released";
    EXPECT_EQ(solution.RefCount(), 1u);
    EXPECT_TRUE(host.Unexpected().empty());
  }
}

TEST_F(SvpPlugin, QueryInterfaceKnowsIUnknownAndTheNullIdentifierOnly) {
  struct TCase { const char* name; GUID iid; HRESULT expected; };
  const TCase cases[] = {
      {"IUnknown", kIidUnknown, S_OK},
      {"all zero", GUID{}, S_OK},
      {"random", MakeGuid("{0D1A9C3E-5B7F-4E21-9A68-C3F0B2D4E6A8}"), E_NOINTERFACE},
      {"the plotter description", kIidPlotterInfo, E_NOINTERFACE},
      {"the host object", kIidSarvel, E_NOINTERFACE},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A refused query must overwrite this with null, so that a host which ignores the error does
    // not use a stale pointer.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(Plugin().QueryInterface(c.iid, &object), c.expected);
    if (c.expected == S_OK) {
      EXPECT_EQ(object, Plugin().Get()) << "one stable identity";
      // A successful query adds a reference. Left in place, it would keep the plug-in alive past
      // TearDown.
      TRawInterface(object).Release();
    } else {
      EXPECT_EQ(object, nullptr);
    }
  }
  EXPECT_EQ(Plugin().QueryInterface(kIidUnknown, nullptr), E_POINTER);
}

TEST(SvpStartPlugin, HandsOutTheInterfaceAndInitialisesIt) {
  THost host;
  TFakeRef sarvel = host.NewSarvel();
  ISvPlugin* plugin = nullptr;
  // SvpStartPlugin takes over the new object, so the test keeps no pointer to it and relies on the
  // one handed out.
  ASSERT_EQ(SvpStartPlugin(new TTestPlugin(), &plugin, u"Software\\Test", 1031, static_cast<ISarvel*>(sarvel.Get())), S_OK);
  // Adopts the reference that came with the pointer instead of adding one, so the Reset further
  // down frees the plug-in.
  TRawRef held(plugin);
  EXPECT_EQ(held.Raw().Text(psGetRegRoot), u"Software\\Test");
  EXPECT_EQ(sarvel.RefCount(), 2u);
  uint8_t result = 0;
  // Makes the plug-in let go of the host object before the plug-in itself is released.
  held.Raw().Call(psFinalize, &result);
  held.Reset();
  EXPECT_EQ(TTestPlugin::Live, 0);
  EXPECT_EQ(SvpStartPlugin(new TTestPlugin(), nullptr, u"", 0, nullptr), E_POINTER);
  EXPECT_EQ(TTestPlugin::Live, 0) << "the object is freed when there is nowhere to hand it";
}

TEST(SvpStartPlugin, AFailedInitializeAnswersEFailAndTheHostKeepsItsReference) {
  crash::ResetReports();
  auto* object = new TTestPlugin();
  // Set before the start, because Initialize runs inside SvpStartPlugin.
  object->ThrowingSlot = psInitialize;
  ISvPlugin* plugin = nullptr;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(SvpStartPlugin(object, &plugin, nullptr, 1033, nullptr), E_FAIL);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Failed to initialize the plugin!"), std::string::npos) << said;
  EXPECT_EQ(crash::ReportCount(), 1);
  // The pointer is handed out even though the start failed, so the caller owns a reference and has
  // to release it. The cast brings both pointers to the same base class before they are compared.
  ASSERT_EQ(static_cast<TSvpPlugin*>(plugin), object);
  // A count of 0 shows that the failed start kept no further reference to the plug-in.
  EXPECT_EQ(plugin->Release(), 0u);
  EXPECT_EQ(TTestPlugin::Live, 0);
  crash::ResetReports();
}

TEST_F(SvpPlugin, CountsReferencesLikeACOMObject) {
  EXPECT_EQ(Plugin().AddRef(), 2u);
  EXPECT_EQ(Plugin().Release(), 1u);
  EXPECT_EQ(TTestPlugin::Live, 1);
}

}  // namespace

/*
 * Sets up the language manager, feeds its texts to the crash reporter and the run-time library,
 * and owns the configuration. The event handlers are attached before Loaded, because loading asks
 * for the language file and then reports the language.
 */
#include "plugin/SvRkDataModule.h"

#include "lib/hx/HxApplication.h"
#include "plugin/CrashReportQdw.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/SysUtils.h"

TdmSvRkMain* dmSvRkMain = nullptr;

namespace {

constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr int32_t kCaptionTrue = 425;
constexpr int32_t kCaptionFalse = 426;

}  // namespace

TdmSvRkMain::TdmSvRkMain(TComponent* aOwner) : TDataModule(aOwner) {
  SetName(u"dmSvRkMain");
  // Owned by the module, so the base destructor frees it after the destructor's body has unlinked
  // the crash texts.
  QdwM = new TQdwLanguageManager(this);
  QdwM->BeginLoading();
  QdwM->SetName(u"QdwM");
  QdwM->SetStateNamesLangData(u"-1;-1;-1;-1;-1");
  QdwM->SetCharset(DEFAULT_CHARSET);
  QdwM->UserProfile().SetGroup(TQdwUserGroup::ugGuest);
  QdwM->OnUpdateLanguage = TNotifyEvent::Of<&TdmSvRkMain::QdwMUpdateLanguage>(this);
  QdwM->OnLangFileNeeded = TNotifyEvent::Of<&TdmSvRkMain::QdwMLangFileNeeded>(this);
  QdwM->SetLanguageFile(u"RendalKoviant.mld");
  QdwM->Loaded();
  // The configuration exists only from here on; handlers that run during loading must not use
  // Config().
  DataModuleCreate(this);
}

// The crash texts leave the manager before it goes.
TdmSvRkMain::~TdmSvRkMain() {
  UnlinkCrashTexts();
  DataModuleDestroy(this);
}

void TdmSvRkMain::DataModuleCreate(TObject*) { theConfig = std::make_unique<TSvRkConfig>(); }

void TdmSvRkMain::DataModuleDestroy(TObject*) { theConfig.reset(); }

void TdmSvRkMain::QdwMLangFileNeeded(TObject*) {
  LinkCrashTexts(QdwM);
  // Replaces the bare file name with a full path, so the current directory does not matter.
  QdwM->SetLanguageFile(ExtractFilePath(HxApplication()->ModuleName()) + u"RendalKoviant.mld");
}

void TdmSvRkMain::QdwMUpdateLanguage(TObject*) {
  TrueBoolStrs = {QdwM->GetCaption(kCaptionTrue)};
  FalseBoolStrs = {QdwM->GetCaption(kCaptionFalse)};
  RefreshCrashTexts();
}

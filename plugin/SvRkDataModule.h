#pragma once
// The plug-in's one data module: the language manager QdwM with the plug-in's language file
// beside the library, the run-time library's Boolean texts in the current language, and the
// configuration.

#include <memory>

#include "lib/qdw/QdwMain.h"
#include "platform/vcl/Components.h"
#include "plugin/SvRkConfig.h"

class TdmSvRkMain : public TDataModule {
public:
  // As the class library streams it: QdwM with its stored settings, whose loading reads the
  // language file, then the module's OnCreate.
  explicit TdmSvRkMain(TComponent* aOwner);
  ~TdmSvRkMain() override;

  TSvRkConfig& Config() const { return *theConfig; }

  TQdwLanguageManager* QdwM = nullptr;

private:
  void DataModuleCreate(TObject* aSender);
  void DataModuleDestroy(TObject* aSender);
  void QdwMLangFileNeeded(TObject* aSender);
  void QdwMUpdateLanguage(TObject* aSender);

  std::unique_ptr<TSvRkConfig> theConfig;
};

// The module while some plug-in object is initialised; null otherwise.
extern TdmSvRkMain* dmSvRkMain;

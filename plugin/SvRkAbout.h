#pragma once
// The About box: logo, title, version, two labelled texts of the build, web link and OK, in
// the current language of the data module's manager. Its placement is kept below RegRoot.

#include <string>

#include "lib/hx/HxAutoScalingForm.h"
#include "lib/qdw/QdwLabel.h"
#include "lib/qdw/QdwLinkLabel.h"
#include "lib/qdw/QdwSpeedButton.h"
#include "lib/qdw/QdwWindowPanel.h"
#include "platform/vcl/ExtCtrls.h"

class TfSvRkAbout : public THxAutoScalingForm {
public:
  // Builds the form as its reader would, so that Loaded runs and the panel sets the texts;
  // raises EQdwError without the data module's manager.
  explicit TfSvRkAbout(TComponent* aOwner);

  const std::u16string& RegRoot() const { return theRegRoot; }
  void SetRegRoot(std::u16string aValue) { theRegRoot = std::move(aValue); }

  TQdwWindowPanel* Qdw = nullptr;
  TImage* iLogo = nullptr;
  TQdwLabel* lName = nullptr;
  TQdwLabel* QdLabel1 = nullptr;
  TQdwLabel* lVersion = nullptr;
  TBevel* Bevel1 = nullptr;
  TQdwLabel* lAuthorsLabel = nullptr;
  TQdwLabel* lAuthors = nullptr;
  TQdwLabel* lContactLabel = nullptr;
  TQdwLabel* lContact = nullptr;
  TBevel* Bevel2 = nullptr;
  TQdwLinkLabel* lWebPage = nullptr;
  TQdwSpeedButton* bOK = nullptr;

private:
  void CreateControls();
  void FormShow(TObject* aSender);
  void FormCloseQuery(TObject* aSender, bool& aCanClose);
  void QdwUpdateLanguage(TObject* aSender);
  void bOKClick(TObject* aSender);
  void SetVersionText();

  std::u16string theRegRoot;
};

// Shown modally while it lives; null otherwise.
extern TfSvRkAbout* fSvRkAbout;

#pragma once
// The language-aware action: its caption and hint come from the language manager by
// caption id and follow every language change; it also carries the language bindings that
// its controls take, and passes later changes of them to those controls through their
// action links (IQdwActionLink).

#include <cstdint>
#include <string>

#include "lib/qdw/QdwTypes.h"
#include "platform/vcl/Actions.h"

class TQdwLanguageManager;

class TQdwAction : public TControlAction {
public:
  explicit TQdwAction(TComponent* aOwner);
  // Leaves the manager's caption-update event.
  ~TQdwAction() override;

  TQdwLanguageManager* QdwMain() const { return theQdwMain; }
  void SetQdwMain(TQdwLanguageManager* aValue);
  int32_t CaptionId() const { return theCaptionId; }
  void SetCaptionId(int32_t aValue);
  const std::u16string& CaptionSuffix() const { return theCaptionSuffix; }
  void SetCaptionSuffix(const std::u16string& aValue);
  // Appended for menu items; the clients are not told of it.
  const std::u16string& CaptionMenuSuffix() const { return theCaptionMenuSuffix; }
  void SetCaptionMenuSuffix(const std::u16string& aValue);
  int32_t HintId() const { return theHintId; }
  void SetHintId(int32_t aValue);
  const std::u16string& HotName() const { return theHotName; }
  void SetHotName(const std::u16string& aValue);
  int32_t HotNameId() const { return theHotNameId; }
  void SetHotNameId(int32_t aValue);

  // Gives each contained-action client the caption with its suffix (the menu suffix to menu
  // items) and keeps the plain text as the action's own caption.
  void SetCaption(const std::u16string& aValue) override;
  // RefreshImage to every language-aware client while the action list announces new images;
  // then OnChange and the clients' repaint.
  void Change() override;

  // The handler of the manager's caption-update event: UpdateCaption, then UpdateHint.
  void UpdateCaptions(TObject* aSender);

protected:
  void Notification(TComponent* aComponent, TOperation aOperation) override;

private:
  void UpdateCaption();
  void UpdateHint();
  // Each client whose link speaks IQdwActionLink, in client order.
  template <typename TTell>
  void TellClients(TTell&& aTell);

  TQdwLanguageManager* theQdwMain = nullptr;
  int32_t theCaptionId = -1;
  std::u16string theCaptionSuffix;
  std::u16string theCaptionMenuSuffix;
  int32_t theHintId = -1;
  std::u16string theHotName;
  int32_t theHotNameId = -1;
};

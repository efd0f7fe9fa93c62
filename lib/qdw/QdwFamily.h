#pragma once
// What the language-aware label, link label and speed button share: caption, hint and hot
// name by caption id from the language manager in effect, enabling by window state and user
// group, hot keys and key text through the form's window panel, the pack's control
// messages, the bindings taken from a language-aware action, and the action link through
// which that action reaches the control. Each member supplies only what differs: whether its
// hot key is active and what the hot key does.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "lib/qdw/QdwAction.h"
#include "lib/qdw/QdwMain.h"
#include "lib/qdw/QdwTypes.h"
#include "lib/qdw/QdwUserRights.h"
#include "lib/qdw/QdwWindowPanel.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Windows.h"

using TQdwGetHotKeyTextEvent = TEvent<TObject*, std::u16string&>;
using TQdwStateChangeEvent = TEvent<TObject*, bool&>;

// The bindings of a family member, as its action link reaches them.
class TQdwFamilyBindings {
public:
  virtual int32_t GetCaptionId() const = 0;
  virtual void SetCaptionId(int32_t aValue) = 0;
  virtual std::u16string GetCaptionSuffix() const = 0;
  virtual void SetCaptionSuffix(const std::u16string& aValue) = 0;
  virtual int32_t GetHintId() const = 0;
  virtual void SetHintId(int32_t aValue) = 0;
  virtual int32_t GetHotNameId() const = 0;
  virtual void SetHotNameId(int32_t aValue) = 0;
  // The control's own manager, else its window panel's, else none.
  virtual TQdwLanguageManager* GetLanguageManager() const = 0;
  virtual TQdwLanguageManager* QdwMain() const = 0;
  virtual void SetQdwMain(TQdwLanguageManager* aValue) = 0;
  virtual const std::u16string& HotName() const = 0;
  virtual void SetHotName(const std::u16string& aValue) = 0;
  // Only the speed button takes a glyph from the action's images.
  virtual void RefreshImage() {}

protected:
  ~TQdwFamilyBindings() = default;
};

// The action link of a family member: the class library's link of the member's base plus
// IQdwActionLink. Its reference count never frees it; the control owns it.
template <typename TLinkBase>
class TQdwActionLinkOf : public TLinkBase, public IQdwActionLink {
public:
  template <typename TClient>
  explicit TQdwActionLinkOf(TClient* aClient) : TLinkBase(aClient), theBindings(aClient) {}

  HRESULT SV_CALL QueryInterface(const GUID& aIid, void** aObject) override {
    if (!aObject) return E_POINTER;
    if (aIid != IID_IQdwActionLink && aIid != IID_IUnknown) {
      *aObject = nullptr;
      return E_NOINTERFACE;
    }
    *aObject = static_cast<IQdwActionLink*>(this);
    AddRef();
    return S_OK;
  }
  uint32_t SV_CALL AddRef() override { return ++theRefCount; }
  uint32_t SV_CALL Release() override { return --theRefCount; }

  bool IsQdwMainLinked() override { return QdwAction() && theBindings->QdwMain() == QdwAction()->QdwMain(); }
  bool IsCaptionIdLinked() override { return QdwAction() && theBindings->GetCaptionId() == QdwAction()->CaptionId(); }
  bool IsCaptionSuffixLinked() override {
    return QdwAction() && theBindings->GetCaptionSuffix() == QdwAction()->CaptionSuffix();
  }
  bool IsHintIdLinked() override { return QdwAction() && theBindings->GetHintId() == QdwAction()->HintId(); }
  bool IsHotNameLinked() override { return QdwAction() && theBindings->HotName() == QdwAction()->HotName(); }
  bool IsHotNameIdLinked() override { return QdwAction() && theBindings->GetHotNameId() == QdwAction()->HotNameId(); }
  void SetQdwMain(TQdwLanguageManager* aValue) override { theBindings->SetQdwMain(aValue); }
  void SetCaptionId(int32_t aValue) override { theBindings->SetCaptionId(aValue); }
  void SetCaptionSuffix(const std::u16string& aValue) override { theBindings->SetCaptionSuffix(aValue); }
  void SetHintId(int32_t aValue) override { theBindings->SetHintId(aValue); }
  void SetHotName(const std::u16string& aValue) override { theBindings->SetHotName(aValue); }
  void SetHotNameId(int32_t aValue) override { theBindings->SetHotNameId(aValue); }
  void RefreshImage() override { theBindings->RefreshImage(); }

  uint32_t RefCount() const { return theRefCount; }

private:
  TQdwAction* QdwAction() const { return dynamic_cast<TQdwAction*>(this->Action()); }

  TQdwFamilyBindings* theBindings;
  std::atomic<uint32_t> theRefCount{0};
};

template <typename TBase, typename TLinkBase>
class TQdwFamily : public TBase, public TQdwFamilyBindings {
public:
  using TActionLinkType = TQdwActionLinkOf<TLinkBase>;

  explicit TQdwFamily(TComponent* aOwner)
      : TBase(aOwner), theUserRights(this, kQdwAllUserGroups, kQdwAllUserGroups) {}

  // ---- Bindings ----
  int32_t GetCaptionId() const override { return theCaptionData.Id; }
  void SetCaptionId(int32_t aValue) override {
    if (aValue == theCaptionData.Id) return;
    theCaptionData.Id = aValue;
    if (aValue < 0 || !GetLanguageManager()) return;
    const std::u16string text = GetLanguageManager()->GetCaption(aValue);
    if (!text.empty()) this->SetCaption(text + theCaptionData.Suffix);
  }
  std::u16string GetCaptionSuffix() const override { return theCaptionData.Suffix; }
  void SetCaptionSuffix(const std::u16string& aValue) override {
    if (aValue == theCaptionData.Suffix) return;
    theCaptionData.Suffix = aValue;
    if (!GetLanguageManager()) return;
    const std::u16string text = GetLanguageManager()->GetCaption(theCaptionData.Id);
    if (!text.empty()) this->SetCaption(text + aValue);
  }
  int32_t GetHintId() const override { return theHintData.Id; }
  void SetHintId(int32_t aValue) override {
    if (aValue == theHintData.Id) return;
    theHintData.Id = aValue;
    if (const std::u16string text = Fetch(aValue); !text.empty()) this->SetHint(text);
  }
  int32_t GetHotNameId() const override { return theHotNameData.Id; }
  void SetHotNameId(int32_t aValue) override {
    if (aValue == theHotNameData.Id) return;
    theHotNameData.Id = aValue;
    if (const std::u16string text = Fetch(aValue); !text.empty()) SetHotName(text);
  }
  TQdwLanguageManager* GetLanguageManager() const override {
    if (theQdwMain) return theQdwMain;
    return theWindow ? theWindow->QdwMain() : nullptr;
  }
  TQdwLanguageManager* QdwMain() const override { return theQdwMain; }
  void SetQdwMain(TQdwLanguageManager* aValue) override { Follow(theQdwMain, aValue); }
  const std::u16string& HotName() const override { return theHotNameData.DefText; }
  void SetHotName(const std::u16string& aValue) override {
    theHotNameData.DefText = aValue;
    NotifyWindow();
  }
  const std::u16string& CaptionSuffix() const { return theCaptionData.Suffix; }

  // ---- Hot key, states, rights ----
  TShortCut HotKey() const { return theHotKey; }
  void SetHotKey(TShortCut aValue) {
    theHotKey = aValue;
    NotifyWindow();
  }
  TQdwHotKeyStyle HotKeyStyle() const { return theHotKeyStyle; }
  void SetHotKeyStyle(TQdwHotKeyStyle aValue) {
    if (aValue == theHotKeyStyle) return;
    theHotKeyStyle = aValue;
    NotifyWindow();
  }
  TWinControl* HotKeyReceiver() const { return theHotKeyReceiver; }
  void SetHotKeyReceiver(TWinControl* aValue) { Follow(theHotKeyReceiver, aValue); }
  TQdwWindowStates States() const { return theStates; }
  void SetStates(TQdwWindowStates aValue) {
    theStates = aValue;
    Enable();
  }
  bool IgnoreState() const { return theIgnoreState; }
  void SetIgnoreState(bool aValue) { theIgnoreState = aValue; }
  bool AutoUpdateCharset() const { return theAutoUpdateCharset; }
  void SetAutoUpdateCharset(bool aValue) { theAutoUpdateCharset = aValue; }
  TQdwCustomWindowPanel* Window() const { return theWindow; }
  void SetWindow(TQdwCustomWindowPanel* aValue) {
    NotifyWindow();
    Follow(theWindow, aValue);
    Enable();
    NotifyWindow();
  }
  TQdwUserRights& UserRights() { return theUserRights; }
  void SetUserRights(const TQdwUserRights& aValue) {
    theUserRights.SetVisibleRight(aValue.VisibleRight());
    theUserRights.SetEnabledRight(aValue.EnabledRight());
  }

  void Loaded() override {
    TBase::Loaded();
    UpdateCharset();
    UpdateCaptions();
  }

  TNotifyEvent OnHotKey;
  TQdwGetHotKeyTextEvent OnGetHotKeyText;
  TQdwStateChangeEvent OnStateChange;

protected:
  // Whether the hot key and the key text count now, and whether QDWM_HOTKEY acts.
  virtual bool HotKeyActive() const = 0;
  virtual bool HotKeyMessageActive() const = 0;
  // OnHotKey when set, else the member's own reaction.
  virtual void DoHotKey() = 0;

  // Enabled when the window's state lies in States and the user's group in EnabledRight;
  // OnStateChange may change the verdict.
  virtual void Enable() {
    TQdwLanguageManager* manager = GetLanguageManager();
    if (!theWindow || !manager || theIgnoreState) return;
    bool enable = theStates.Contains(theWindow->State()) &&
                  theUserRights.EnabledRight().Contains(manager->UserProfile().Group());
    if (OnStateChange) OnStateChange(this, enable);
    this->SetEnabled(enable);
  }

  // Tells the window panel that the form's key text changed.
  void NotifyWindow() {
    if (theWindow) theWindow->Perform(QDWM_KEYTEXTCHANGED, 0, 0);
  }

  std::unique_ptr<TBasicActionLink> CreateActionLink() override { return std::make_unique<TActionLinkType>(this); }

  void ActionChange(TObject* aSender, bool aCheckDefaults) override {
    TBase::ActionChange(aSender, aCheckDefaults);
    auto* action = dynamic_cast<TQdwAction*>(aSender);
    if (!action) return;
    if (!aCheckDefaults || !theQdwMain) SetQdwMain(action->QdwMain());
    if (!aCheckDefaults || theCaptionData.Id == -1) SetCaptionId(action->CaptionId());
    if (!aCheckDefaults || theCaptionData.Suffix.empty()) SetCaptionSuffix(action->CaptionSuffix());
    if (!aCheckDefaults || theHintData.Id == -1) SetHintId(action->HintId());
    if (!aCheckDefaults || theHotNameData.DefText.empty()) SetHotName(action->HotName());
    if (!aCheckDefaults || theHotNameData.Id == -1) SetHotNameId(action->HotNameId());
  }

  void Notification(TComponent* aComponent, TOperation aOperation) override {
    TBase::Notification(aComponent, aOperation);
    if (aOperation != TOperation::opRemove) return;
    if (aComponent == theWindow) theWindow = nullptr;
    if (aComponent == theQdwMain) theQdwMain = nullptr;
    if (aComponent == theHotKeyReceiver) theHotKeyReceiver = nullptr;
  }

  void WndProc(TMessage& aMessage) override {
    switch (aMessage.Msg) {
      case QDWM_STATECHANGED: Enable(); return;
      case QDWM_KEYDOWN: KeyDownMessage(aMessage); return;
      case QDWM_GETKEYTEXT: AppendKeyText(*reinterpret_cast<std::u16string*>(aMessage.LParam)); return;
      case QDWM_RIGHTSCHANGED: RightsChanged(); return;
      case QDWM_HOTKEY:
        if (HotKeyMessageActive()) DoHotKey();
        return;
      case QDWM_UPDATELANGUAGE:
        UpdateCharset();
        UpdateCaptions();
        return;
      case QDWM_ISQDWCONTROL: aMessage.Result = QDWM_ISQDWCONTROL; return;
      case QDWM_SETCAPTION:
        this->SetCaption(reinterpret_cast<const char16_t*>(aMessage.WParam));
        SetCaptionId(static_cast<int32_t>(aMessage.LParam));
        return;
      case QDWM_SETHINT:
        this->SetHint(reinterpret_cast<const char16_t*>(aMessage.WParam));
        SetHintId(static_cast<int32_t>(aMessage.LParam));
        return;
      case QDWM_SETHOTNAME:
        SetHotName(reinterpret_cast<const char16_t*>(aMessage.WParam));
        SetHotNameId(static_cast<int32_t>(aMessage.LParam));
        return;
      case QDWM_GETCAPTIONDATA:
        theCaptionData.DefText = this->Caption();
        aMessage.Result = reinterpret_cast<win::LRESULT>(&theCaptionData);
        return;
      case QDWM_GETHINTDATA:
        theHintData.DefText = this->Hint();
        aMessage.Result = reinterpret_cast<win::LRESULT>(&theHintData);
        return;
      case QDWM_GETHOTNAMEDATA: aMessage.Result = reinterpret_cast<win::LRESULT>(&theHotNameData); return;
      case QDWM_GETWINDOW: aMessage.Result = reinterpret_cast<win::LRESULT>(theWindow); return;
      case QDWM_GETQDWMAIN: aMessage.Result = reinterpret_cast<win::LRESULT>(GetLanguageManager()); return;
      case CM_ENABLEDCHANGED:
      case CM_VISIBLECHANGED:
        TBase::WndProc(aMessage);
        NotifyWindow();
        return;
      default: TBase::WndProc(aMessage);
    }
  }

  // The caption, hint and hot name in the current language; a text the language lacks
  // leaves the control's own.
  void UpdateCaptions() {
    if (!GetLanguageManager()) return;
    if (const std::u16string text = Fetch(theCaptionData.Id); !text.empty())
      this->SetCaption(text + theCaptionData.Suffix);
    if (const std::u16string text = Fetch(theHintData.Id); !text.empty()) this->SetHint(text);
    if (const std::u16string text = Fetch(theHotNameData.Id); !text.empty()) SetHotName(text);
  }

private:
  // The caption aId in the manager's current language; empty without an id or a manager.
  std::u16string Fetch(int32_t aId) const {
    TQdwLanguageManager* manager = GetLanguageManager();
    return aId >= 0 && manager ? manager->GetCaption(aId) : std::u16string();
  }

  void UpdateCharset() {
    if (!theAutoUpdateCharset || !GetLanguageManager()) return;
    this->Font().SetCharset(GetLanguageManager()->Charset());
    this->FontChanged();
  }

  void RightsChanged() {
    TQdwLanguageManager* manager = GetLanguageManager();
    if (!manager) return;
    this->SetVisible(theUserRights.VisibleRight().Contains(manager->UserProfile().Group()));
    Enable();
  }

  // A receiver that cannot take the focus silences the control's key text.
  bool ReceiverBlocks() const { return theHotKeyReceiver && !theHotKeyReceiver->CanFocus(); }

  void KeyDownMessage(const TMessage& aMessage) {
    if (!HotKeyActive()) return;
    uint16_t key = 0;
    TShiftState shift = 0;
    ShortCutToKey(theHotKey, key, shift);
    if (aMessage.WParam != key || (aMessage.LParam & 0xFFFF) != shift) return;
    if (!theHotKeyReceiver)
      DoHotKey();
    else if (IsQdwControl(theHotKeyReceiver))
      theHotKeyReceiver->Perform(QDWM_HOTKEY, 0, 0);
  }

  void AppendKeyText(std::u16string& aText) {
    if (!HotKeyActive() || ReceiverBlocks()) return;
    if (OnGetHotKeyText) {
      std::u16string text;
      OnGetHotKeyText(this, text);
      aText += text;
    } else if (theHotKey != 0 && !theHotNameData.DefText.empty()) {
      aText += FormatHotKeyText(theHotKey, theHotNameData.DefText);
    }
  }

  // Stores a reference and follows the referenced component's destruction.
  template <typename T>
  void Follow(T*& aField, T* aValue) {
    if (aField == aValue) return;
    if (aField) aField->RemoveFreeNotification(this);
    aField = aValue;
    if (aField) aField->FreeNotification(this);
  }

  TQdwWindowStates theStates = kQdwAllWindowStates;
  bool theIgnoreState = false;
  TQdwCustomWindowPanel* theWindow = nullptr;
  TQdwLanguageManager* theQdwMain = nullptr;
  TShortCut theHotKey = 0;
  TQdwUserRights theUserRights;
  TQdwHotKeyStyle theHotKeyStyle = TQdwHotKeyStyle::hksAlwaysActive;
  TWinControl* theHotKeyReceiver = nullptr;
  bool theAutoUpdateCharset = true;
  TQdwCaptionData theCaptionData;
  TQdwCaptionData theHintData;
  TQdwCaptionData theHotNameData;
};

// What the two windowed members share: the hot key counts while the control can take the
// focus (and, for hksActiveWhenFocused, has it), and a destroyed window posts
// QDWM_KEYTEXTCHANGED to the panel.
template <typename TBase, typename TLinkBase>
class TQdwWindowedFamily : public TQdwFamily<TBase, TLinkBase> {
public:
  using TQdwFamily<TBase, TLinkBase>::TQdwFamily;

protected:
  bool HotKeyActive() const override {
    return this->CanFocus() && (this->HotKeyStyle() == TQdwHotKeyStyle::hksAlwaysActive || this->Focused());
  }
  bool HotKeyMessageActive() const override { return this->CanFocus(); }

  void WndProc(TMessage& aMessage) override {
    TQdwFamily<TBase, TLinkBase>::WndProc(aMessage);
    if (aMessage.Msg == WM_DESTROY && this->Window() && this->Window()->HandleAllocated())
      win::PostMessage(this->Window()->Handle(), QDWM_KEYTEXTCHANGED, 0, 0);
  }
};

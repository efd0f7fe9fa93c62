#pragma once
// The window panel: the container that ties one form of the pack together. It links the
// form to the language manager, holds the form's window state and tells every pack control
// when it changes, passes the form's keys to the controls' hot keys, collects their key
// texts, announces language changes and paints itself like a plain panel.

#include <cstdint>
#include <string>

#include "lib/qdw/QdwTypes.h"
#include "platform/vcl/Forms.h"

class TQdwLanguageManager;

enum class TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
enum class TBorderStyle : uint8_t { bsNone, bsSingle };

using TQdwKeyTextEvent = TEvent<TObject*, const std::u16string&>;

class TQdwCustomWindowPanel : public TCustomControl {
public:
  explicit TQdwCustomWindowPanel(TComponent* aOwner);
  // Gives the form its former key handler back while the panel's own is still in place.
  ~TQdwCustomWindowPanel() override;
  // Hooks the form's key-down event, then runs UpdateLanguage once; without QdwMain it
  // raises EQdwError naming the panel and its form.
  void Loaded() override;

  TQdwLanguageManager* QdwMain() const { return theQdwMain; }
  // Makes the manager re-announce its profile, so that rights are evaluated against it.
  void SetQdwMain(TQdwLanguageManager* aValue);
  TQdwWindowState State() const { return theState; }
  // Tells every pack control among the owner's components (QDWM_STATECHANGED), then
  // rebuilds the key text and raises OnStateChange. Raises EQdwError when called from
  // inside the broadcast.
  void SetState(TQdwWindowState aValue);

  // Raises OnUpdateLanguage, except while loading.
  virtual void UpdateLanguage();
  // Collects every pack control's piece (QDWM_GETKEYTEXT) into one text for OnKeyTextChange.
  virtual void RebuildKeyText();

  TBevelCut BevelInner() const { return theBevelInner; }
  void SetBevelInner(TBevelCut aValue);
  TBevelCut BevelOuter() const { return theBevelOuter; }
  void SetBevelOuter(TBevelCut aValue);
  int32_t BevelWidth() const { return theBevelWidth; }
  void SetBevelWidth(int32_t aValue);
  int32_t BorderWidth() const { return theBorderWidth; }
  void SetBorderWidth(int32_t aValue);
  int32_t DefBorderWidth() const { return theDefBorderWidth; }
  TBorderStyle BorderStyle() const { return theBorderStyle; }
  void SetBorderStyle(TBorderStyle aValue);
  bool FullRepaint() const { return theFullRepaint; }
  void SetFullRepaint(bool aValue) { theFullRepaint = aValue; }
  bool Locked() const { return theLocked; }
  void SetLocked(bool aValue) { theLocked = aValue; }
  bool Ctl3D() const { return theCtl3D; }
  void SetCtl3D(bool aValue);
  std::u16string About() const { return {}; }
  void SetAbout(const std::u16string&) {}

  void AdjustClientRect(win::RECT& aRect) const override;

  TNotifyEvent OnStateChange;
  TNotifyEvent OnControlChange;
  TNotifyEvent OnUpdateLanguage;
  TQdwKeyTextEvent OnKeyTextChange;
  TNotifyEvent OnResize;

protected:
  // The key handler put on the form: QDWM_KEYDOWN to every enabled and visible pack control
  // of the owner, then the form's former handler.
  virtual void FormKeyDown(TObject* aSender, uint16_t& aKey, TShiftState aShift);
  virtual void DoStateChange();
  virtual void DoKeyTextChange(const std::u16string& aText);
  virtual void DoResize();
  void Paint() override;
  void CreateParams(TCreateParams& aParams) const override;
  void WndProc(TMessage& aMessage) override;
  void Notification(TComponent* aComponent, TOperation aOperation) override;

private:
  // The handler every panel puts on the form; panels recognise it by its code.
  static TKeyEvent KeyHandler(TQdwCustomWindowPanel* aPanel);
  // Border width plus the width of each bevel present.
  int32_t FrameWidth() const;
  // The form the panel works for: its owner when that is a form, else the form holding the
  // owner; none while the owner goes away.
  TForm* OwnerForm() const;
  void HookFormKeys();
  void LookChanged();
  void WindowPosChanged(TMessage& aMessage);
  void EraseBackground(TMessage& aMessage);

  TQdwLanguageManager* theQdwMain = nullptr;
  TKeyEvent theOldKeyEvent;
  bool theStateChanging = false;
  TQdwWindowState theState = TQdwWindowState::sBrowse;
  TBevelCut theBevelInner = TBevelCut::bvNone;
  TBevelCut theBevelOuter = TBevelCut::bvNone;
  int32_t theBevelWidth = 1;
  int32_t theBorderWidth = 0;
  int32_t theDefBorderWidth = 0;
  TBorderStyle theBorderStyle = TBorderStyle::bsNone;
  bool theFullRepaint = true;
  bool theLocked = false;
  bool theCtl3D = true;
};

// The panel forms use; it publishes the look and layout properties.
class TQdwWindowPanel : public TQdwCustomWindowPanel {
public:
  using TQdwCustomWindowPanel::TQdwCustomWindowPanel;
};

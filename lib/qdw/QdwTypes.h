#pragma once
// Declarations every part of the multi-language pack shares: the pack's control messages,
// the window states, the record that binds a text to a caption, the hot-key text and the
// interface through which a language-aware action reaches its controls.

#include <cstdint>
#include <string>

#include "platform/ole/OleTypes.h"
#include "platform/rtl/Sets.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Menus.h"

constexpr uint32_t QDWM_BASE = WM_USER + 256;
constexpr uint32_t QDWM_STATECHANGED = QDWM_BASE + 0;
// WParam: key code; LParam: shift state in its low 16 bits.
constexpr uint32_t QDWM_KEYDOWN = QDWM_BASE + 1;
// LParam: the std::u16string* being collected (see QdwKeyTextParam).
constexpr uint32_t QDWM_GETKEYTEXT = QDWM_BASE + 2;
constexpr uint32_t QDWM_KEYTEXTCHANGED = QDWM_BASE + 3;
constexpr uint32_t QDWM_RIGHTSCHANGED = QDWM_BASE + 4;
constexpr uint32_t QDWM_CONTROLCHANGE = QDWM_BASE + 5;
constexpr uint32_t QDWM_HOTKEY = QDWM_BASE + 6;
constexpr uint32_t QDWM_UPDATELANGUAGE = QDWM_BASE + 7;
// A pack control answers this message with its own number.
constexpr uint32_t QDWM_ISQDWCONTROL = QDWM_BASE + 8;
// WParam: zero-terminated wide text; LParam: caption id.
constexpr uint32_t QDWM_SETCAPTION = QDWM_BASE + 9;
constexpr uint32_t QDWM_SETHINT = QDWM_BASE + 10;
constexpr uint32_t QDWM_SETHOTNAME = QDWM_BASE + 11;
// Results: the address of the control's TQdwCaptionData, which stays the control's.
constexpr uint32_t QDWM_GETCAPTIONDATA = QDWM_BASE + 12;
constexpr uint32_t QDWM_GETHINTDATA = QDWM_BASE + 13;
constexpr uint32_t QDWM_GETHOTNAMEDATA = QDWM_BASE + 14;
// Results: the window panel, the language manager in effect (or 0).
constexpr uint32_t QDWM_GETWINDOW = QDWM_BASE + 15;
constexpr uint32_t QDWM_GETQDWMAIN = QDWM_BASE + 16;

enum class TQdwWindowState : uint8_t { sEdit, sInsert, sBrowse, sSelect, sReset };
constexpr int kQdwWindowStateCount = 5;

using TQdwWindowStates = TSet<TQdwWindowState>;
constexpr TQdwWindowStates kQdwAllWindowStates = TQdwWindowStates::FromBits(0x1F);

enum class TQdwHotKeyStyle : uint8_t { hksAlwaysActive, hksActiveWhenFocused };

// Binds one text of a control to the language data.
struct TQdwCaptionData {
  int32_t Id = -1;  // -1: no binding
  std::u16string DefText;
  std::u16string Suffix;
};

// "<" + the shortcut's menu text + "> " + aName + three blanks.
inline std::u16string FormatHotKeyText(TShortCut aShortCut, const std::u16string& aName) {
  return u"<" + ShortCutToText(aShortCut) + u"> " + aName + u"   ";
}

class TQdwLanguageManager;

constexpr GUID IID_IQdwActionLink = MakeGuid("{E241434D-F11F-473F-9507-1FEDB3D6669D}");

// What a language-aware action asks of the action link of each of its controls. The link's
// count never frees it: the control owns its link.
struct IQdwActionLink : IUnknown {
  virtual bool IsQdwMainLinked() = 0;
  virtual bool IsCaptionIdLinked() = 0;
  virtual bool IsCaptionSuffixLinked() = 0;
  virtual bool IsHintIdLinked() = 0;
  virtual bool IsHotNameLinked() = 0;
  virtual bool IsHotNameIdLinked() = 0;
  virtual void SetQdwMain(TQdwLanguageManager* aValue) = 0;
  virtual void SetCaptionId(int32_t aValue) = 0;
  virtual void SetCaptionSuffix(const std::u16string& aValue) = 0;
  virtual void SetHintId(int32_t aValue) = 0;
  virtual void SetHotName(const std::u16string& aValue) = 0;
  virtual void SetHotNameId(int32_t aValue) = 0;
  virtual void RefreshImage() = 0;

protected:
  ~IQdwActionLink() = default;
};

// ---- Typed forms of the pointer messages ----

inline void QdwSetCaption(TControl* aControl, const std::u16string& aText, int32_t aId) {
  aControl->Perform(QDWM_SETCAPTION, reinterpret_cast<win::WPARAM>(aText.c_str()), aId);
}
inline void QdwSetHint(TControl* aControl, const std::u16string& aText, int32_t aId) {
  aControl->Perform(QDWM_SETHINT, reinterpret_cast<win::WPARAM>(aText.c_str()), aId);
}
inline void QdwSetHotName(TControl* aControl, const std::u16string& aText, int32_t aId) {
  aControl->Perform(QDWM_SETHOTNAME, reinterpret_cast<win::WPARAM>(aText.c_str()), aId);
}
// The control's records; they stay the control's.
inline TQdwCaptionData* QdwGetCaptionData(TControl* aControl) {
  return reinterpret_cast<TQdwCaptionData*>(aControl->Perform(QDWM_GETCAPTIONDATA, 0, 0));
}
inline TQdwCaptionData* QdwGetHintData(TControl* aControl) {
  return reinterpret_cast<TQdwCaptionData*>(aControl->Perform(QDWM_GETHINTDATA, 0, 0));
}
inline TQdwCaptionData* QdwGetHotNameData(TControl* aControl) {
  return reinterpret_cast<TQdwCaptionData*>(aControl->Perform(QDWM_GETHOTNAMEDATA, 0, 0));
}
// The control appends its piece of the key text.
inline void QdwAppendKeyText(TControl* aControl, std::u16string& aText) {
  aControl->Perform(QDWM_GETKEYTEXT, 0, reinterpret_cast<win::LPARAM>(&aText));
}

#pragma once
// The pack's button base: a windowed control that shows one of 64 pictures, chosen by six
// state flags, and owns the button behaviour its descendants share: pressing by mouse and
// keyboard with capture, hover tracking, default and cancel buttons, accelerators, groups
// of buttons of which one stays down, a window region per state, and pictures made on
// demand through OnNeedPicture.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/vcl/Bitmap32.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Themes.h"

// The six flags that pick a picture.
struct TQdButtonState {
  bool Down = false;
  bool Pressed = false;
  bool Hovered = false;
  bool Focused = false;
  bool Active = false;
  bool Enabled = false;
  // 32 down + 16 pressed + 8 hovered + 4 focused + 2 active + enabled.
  int Index() const { return 32 * Down + 16 * Pressed + 8 * Hovered + 4 * Focused + 2 * Active + Enabled; }
};

using TQdNeedPictureEvent = TEvent<TObject*, TPicture*, bool, bool, bool, bool, bool, bool>;
using TQdDownChangingEvent = TEvent<TObject*, bool&>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int32_t, int32_t>;

// Where a picture of aPicture's size goes in a client area: its own size, the whole area
// (Stretch), or the largest rectangle of its aspect (Stretch and Proportional, rounded half
// to even); centred or at the top left.
win::RECT QdPictureRect(int32_t aClientWidth, int32_t aClientHeight, int32_t aPictureWidth, int32_t aPictureHeight,
                        bool aStretch, bool aProportional, bool aCenter);

class TQdPictureButton : public TCustomControl {
public:
  static constexpr int kPictureCount = 64;

  explicit TQdPictureButton(TComponent* aOwner);
  ~TQdPictureButton() override;
  // A grouped button applies its loaded Down once more through the setter.
  void Loaded() override;

  // Empties all pictures; the next paint asks for them again.
  void ClearAllPictures();
  // Clicks only once the window exists and while no press is held.
  void Click() override;
  // Fills the current picture through OnNeedPicture when it is empty.
  virtual void NeedPicture();
  TPicture& GetPictures(const TQdButtonState& aState) { return *thePictures[static_cast<size_t>(aState.Index())]; }
  void SetPictures(const TQdButtonState& aState, const TPicture& aPicture) { GetPictures(aState).Assign(aPicture); }
  TPicture* Picture() const { return thePicture; }
  // The flags of the moment.
  virtual TQdButtonState GetState() const;

  bool Down() const { return theDown; }
  void SetDown(bool aValue);
  int32_t GroupIndex() const { return theGroupIndex; }
  void SetGroupIndex(int32_t aValue);
  bool AllowAllUp() const { return theAllowAllUp; }
  void SetAllowAllUp(bool aValue);
  bool AllowUp() const { return theAllowUp; }
  void SetAllowUp(bool aValue) { theAllowUp = aValue; }
  bool Default() const { return theDefault; }
  void SetDefault(bool aValue);
  bool Cancel() const { return theCancel; }
  void SetCancel(bool aValue) { theCancel = aValue; }
  bool Stretch() const { return theStretch; }
  void SetStretch(bool aValue);
  bool Center() const { return theCenter; }
  void SetCenter(bool aValue);
  bool Proportional() const { return theProportional; }
  void SetProportional(bool aValue);
  bool Hovered() const { return theMouseIn; }
  void SetHovered(bool aValue);
  bool UseWindowRegion() const { return theUseWindowRegion; }
  void SetUseWindowRegion(bool aValue);
  // The region given to the window last; none without UseWindowRegion.
  themes::HRGN CurrentRegion() const { return theCurrentRegion; }
  // The button acts as the dialog's default right now.
  bool Active() const { return theActive; }

  void MouseDown(TMouseButton aButton, TShiftState aShift, int32_t aX, int32_t aY) override;
  void MouseMove(TShiftState aShift, int32_t aX, int32_t aY) override;
  void MouseUp(TMouseButton aButton, TShiftState aShift, int32_t aX, int32_t aY) override;
  void KeyDown(uint16_t& aKey, TShiftState aShift) override;
  void KeyUp(uint16_t& aKey, TShiftState aShift) override;

  TQdNeedPictureEvent OnNeedPicture;
  TQdDownChangingEvent OnDownChanging;
  TMouseMoveEvent OnMouseHover;
  TNotifyEvent OnMouseLeave;

protected:
  virtual void DoDownChanging();
  // The window region for a state; none here.
  virtual themes::HRGN GetRegion(const TQdButtonState& aState);
  // Takes the picture of the flags of the moment (see the class comment), then repaints.
  void UpdatePicture();
  void Paint() override;
  void AdjustSize() override;
  void CreateWnd() override;
  void WndProc(TMessage& aMessage) override;

private:
  void PictureChanged(TObject* aSender);
  void SetRegion(themes::HRGN aRegion);
  bool AnyDownInGroup() const;
  TQdPictureButton* FirstDownInGroup() const;
  void ReleaseCapture();
  void TakeCapture() { SetCaptureControl(this); }
  void DialogKey(TMessage& aMessage);
  void DialogChar(TMessage& aMessage);
  void FocusChanged(TMessage& aMessage);
  void EnabledChanged();
  void FillOutside(const win::RECT& aDrawn);

  bool thePictureLocked = false;
  TPicture* thePicture = nullptr;
  std::array<std::unique_ptr<TPicture>, kPictureCount> thePictures;
  bool theActive = false;
  bool theDefault = false;
  bool theCancel = false;
  bool theAllowAllUp = false;
  bool theAllowUp = true;
  int32_t theGroupIndex = 0;
  bool theStretch = false;
  bool theCenter = false;
  bool theProportional = false;
  bool theDown = false;
  bool theMouseDown = false;
  bool theMouseIn = false;
  bool theMouseTracking = false;
  bool theSpaceDown = false;
  bool theCanClick = false;
  themes::HRGN theCurrentRegion = nullptr;
  bool theUseWindowRegion = false;
};

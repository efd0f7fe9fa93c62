#pragma once
// Stand-in for the class library's actions: an action keeps the links of its clients and
// passes each property change to them through the links' setters; an action list holds
// actions and the image list they show, and announces a change of its images to them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/Components.h"

class TControl;
class TCustomImageList;
class TBasicAction;
class TCustomActionList;

// A client's tie to an action. The client owns its link; a link leaves its action when freed.
class TBasicActionLink : public TObject {
public:
  explicit TBasicActionLink(TObject* aClient) : theClientObject(aClient) {}
  ~TBasicActionLink() override;

  TBasicAction* Action() const { return theAction; }
  virtual void SetAction(TBasicAction* aAction);
  TObject* ClientObject() const { return theClientObject; }
  // Runs the action's OnExecute; false when there is none.
  virtual bool Execute();
  // The action changed as a whole; the client repaints.
  virtual void Change() {}

private:
  friend class TBasicAction;
  TObject* theClientObject;
  TBasicAction* theAction = nullptr;
};

// A link that follows the action's common properties. Each setter is called before the
// action stores the value, and passes it on only while the client shows the old one.
class TActionLink : public TBasicActionLink {
public:
  using TBasicActionLink::TBasicActionLink;
  virtual bool IsCaptionLinked() const { return Action() != nullptr; }
  virtual bool IsHintLinked() const { return Action() != nullptr; }
  virtual bool IsEnabledLinked() const { return Action() != nullptr; }
  virtual bool IsVisibleLinked() const { return Action() != nullptr; }
  virtual bool IsCheckedLinked() const { return Action() != nullptr; }
  virtual bool IsGroupIndexLinked() const { return Action() != nullptr; }
  virtual bool IsImageIndexLinked() const { return Action() != nullptr; }
  virtual void SetCaption(const std::u16string&) {}
  virtual void SetHint(const std::u16string&) {}
  virtual void SetEnabled(bool) {}
  virtual void SetVisible(bool) {}
  virtual void SetChecked(bool) {}
  virtual void SetGroupIndex(int32_t) {}
  virtual void SetImageIndex(int32_t) {}
};

class TBasicAction : public TComponent {
public:
  using TComponent::TComponent;
  ~TBasicAction() override;

  int ClientCount() const { return static_cast<int>(theClients.size()); }
  TBasicActionLink* Clients(int aIndex) const { return theClients.at(static_cast<size_t>(aIndex)); }
  // OnExecute when set; answers whether it ran.
  virtual bool Execute();
  // OnChange, then every client's Change.
  virtual void Change();

  TNotifyEvent OnChange;
  TNotifyEvent OnExecute;

private:
  friend class TBasicActionLink;
  std::vector<TBasicActionLink*> theClients;
};

// An action of an action list, with the properties that controls and menu items show.
class TCustomAction : public TBasicAction {
public:
  using TBasicAction::TBasicAction;
  ~TCustomAction() override;

  TCustomActionList* ActionList() const { return theActionList; }
  void SetActionList(TCustomActionList* aList);

  const std::u16string& Caption() const { return theCaption; }
  virtual void SetCaption(const std::u16string& aValue);
  const std::u16string& Hint() const { return theHint; }
  void SetHint(const std::u16string& aValue);
  bool Enabled() const { return theEnabled; }
  void SetEnabled(bool aValue);
  bool Visible() const { return theVisible; }
  void SetVisible(bool aValue);
  bool Checked() const { return theChecked; }
  void SetChecked(bool aValue);
  int32_t GroupIndex() const { return theGroupIndex; }
  void SetGroupIndex(int32_t aValue);
  int32_t ImageIndex() const { return theImageIndex; }
  void SetImageIndex(int32_t aValue);

protected:
  // Tells each link (through aSetter) of a new value before storing it; then Change.
  template <typename T, typename TArg>
  void Broadcast(T& aField, const T& aValue, void (TActionLink::*aSetter)(TArg));
  // Stores the caption without telling the clients.
  void StoreCaption(const std::u16string& aValue) { theCaption = aValue; }

private:
  TCustomActionList* theActionList = nullptr;
  std::u16string theCaption;
  std::u16string theHint;
  bool theEnabled = true;
  bool theVisible = true;
  bool theChecked = false;
  int32_t theGroupIndex = 0;
  int32_t theImageIndex = -1;
};

class TControlAction : public TCustomAction {
public:
  using TCustomAction::TCustomAction;
};

class TCustomActionList : public TComponent {
public:
  using TComponent::TComponent;
  ~TCustomActionList() override;

  int ActionCount() const { return static_cast<int>(theActions.size()); }
  TCustomAction* Actions(int aIndex) const { return theActions.at(static_cast<size_t>(aIndex)); }
  TCustomImageList* Images() const { return theImages; }
  // Shows another image list; every action hears of it through Change.
  void SetImages(TCustomImageList* aImages);
  // True while the list tells its actions that its images changed.
  bool ImageListChanging() const { return theImageListChanging; }

protected:
  void Notification(TComponent* aComponent, TOperation aOperation) override;

private:
  friend class TCustomAction;
  void ImageListChange(TObject* aSender);

  std::vector<TCustomAction*> theActions;
  TCustomImageList* theImages = nullptr;
  bool theImageListChanging = false;
};

// The link of a control: it sets the control's properties.
class TControlActionLink : public TActionLink {
public:
  explicit TControlActionLink(TControl* aClient);
  TControl* Client() const { return theClient; }
  void Change() override;
  bool IsCaptionLinked() const override;
  bool IsHintLinked() const override;
  bool IsEnabledLinked() const override;
  bool IsVisibleLinked() const override;
  void SetCaption(const std::u16string& aValue) override;
  void SetHint(const std::u16string& aValue) override;
  void SetEnabled(bool aValue) override;
  void SetVisible(bool aValue) override;

protected:
  // The action as a custom action, or none.
  TCustomAction* CustomAction() const;

private:
  TControl* theClient;
};

#pragma once
// Stand-in for the class library's component layer: the root object, comparable method
// references (events) and components with a name, an owner and the components they own.

#include <cstdint>
#include <string>
#include <vector>

class TObject {
public:
  virtual ~TObject() = default;
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
};

// A method reference: an object and one of its methods. Two references are equal when they
// name the same method of the same object, which is what removing a handler compares.
//   TNotifyEvent e = TNotifyEvent::Of<&TMyForm::Changed>(form);
template <typename... TArgs>
class TEvent {
public:
  TEvent() = default;
  TEvent(std::nullptr_t) {}

  template <auto aMethod, typename TOwner>
  static TEvent Of(TOwner* aObject) {
    TEvent event;
    event.theData = aObject;
    event.theCode = &Call<TOwner, aMethod>;
    return event;
  }

  explicit operator bool() const { return theCode != nullptr; }
  void operator()(TArgs... aArgs) const { theCode(theData, aArgs...); }
  bool operator==(const TEvent& aOther) const = default;
  void* Data() const { return theData; }
  // Whether both run the same method, whatever object each is bound to.
  bool SameCode(const TEvent& aOther) const { return theCode == aOther.theCode; }

private:
  using TCode = void (*)(void*, TArgs...);
  template <typename TOwner, auto aMethod>
  static void Call(void* aData, TArgs... aArgs) {
    (static_cast<TOwner*>(aData)->*aMethod)(aArgs...);
  }

  void* theData = nullptr;
  TCode theCode = nullptr;
};

using TNotifyEvent = TEvent<TObject*>;

enum class TOperation : uint8_t { opInsert, opRemove };

// A component belongs to its owner, which frees it; freeing a component frees what it owns.
class TComponent : public TObject {
public:
  explicit TComponent(TComponent* aOwner);
  ~TComponent() override;

  const std::u16string& Name() const { return theName; }
  void SetName(std::u16string aName) { theName = std::move(aName); }
  TComponent* Owner() const { return theOwner; }
  int ComponentCount() const { return static_cast<int>(theComponents.size()); }
  TComponent* Components(int aIndex) const { return theComponents.at(static_cast<size_t>(aIndex)); }

  // True between BeginLoading, which a form reader calls before it sets the stored
  // properties, and Loaded, which it calls afterwards.
  bool Loading() const { return theLoading; }
  void BeginLoading() { theLoading = true; }
  virtual void Loaded() { theLoading = false; }

  // Marks the component and what it owns as going away. The owner does so before it frees a
  // component; a class that must know it in its own destructor calls it there first.
  void Destroying();
  bool IsDestroying() const { return theDestroying; }

  // aComponent hears (Notification, opRemove) when this component is freed, and this one
  // when aComponent is. A freed component is also announced to its owner, which passes it
  // on to everything it owns.
  void FreeNotification(TComponent* aComponent);
  void RemoveFreeNotification(TComponent* aComponent);

protected:
  virtual void Notification(TComponent* aComponent, TOperation aOperation);

  // Frees the owned components, last first. A class whose components reach back into it
  // calls this in its own destructor, while it is still whole.
  void DestroyComponents();

private:
  std::u16string theName;
  TComponent* theOwner;
  std::vector<TComponent*> theComponents;
  std::vector<TComponent*> theFreeNotifies;
  bool theLoading = false;
  bool theDestroying = false;
};

// Reads a component the way the form reader does: aRead sets the stored properties while
// aRoot and every component created under it are loading; then aRoot's Loaded runs first and
// the others' in creation order.
template <typename TRead>
void LoadComponent(TComponent* aRoot, TRead&& aRead);

void LoadComponentBegin(TComponent* aRoot);
void LoadComponentEnd(TComponent* aRoot);

template <typename TRead>
void LoadComponent(TComponent* aRoot, TRead&& aRead) {
  LoadComponentBegin(aRoot);
  aRead();
  LoadComponentEnd(aRoot);
}

// A non-visual container of components.
class TDataModule : public TComponent {
public:
  using TComponent::TComponent;
};

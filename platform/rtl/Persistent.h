#pragma once
// Stand-in for the class library's persistent base: objects that copy themselves from one
// another through Assign, each class handling the sources it knows in AssignTo.

#include <string>

#include "platform/rtl/SysUtils.h"

class TPersistent {
public:
  TPersistent() = default;
  virtual ~TPersistent() = default;
  TPersistent(const TPersistent&) = delete;
  TPersistent& operator=(const TPersistent&) = delete;

  // aSource->AssignTo(this); a null source cannot be assigned.
  virtual void Assign(const TPersistent* aSource);
  // The class name as declared, for messages.
  std::u16string ClassName() const;

protected:
  // Raises EConvertError "Cannot assign a <source> to a <this>".
  virtual void AssignTo(TPersistent* aDest) const;
  [[noreturn]] void AssignError(const TPersistent* aSource) const;
};

// The class name of any object, as declared ("TWbExport").
std::u16string ClassNameOf(const std::type_info& aType);

/*
 * Finds module and program files through dladdr and /proc/self/exe, with realpath making the names
 * absolute.
 */
#include "platform/win/Module.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include "platform/rtl/SysUtils.h"

std::u16string GetModuleFileNameOf(const void* aAddress) {
  Dl_info info{};
  if (::dladdr(aAddress, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0') return {};
  // dladdr reports the name the module was opened by; resolve it to a full path.
  char* resolved = ::realpath(info.dli_fname, nullptr);
  // A name that realpath cannot resolve is returned as dladdr gave it.
  if (resolved == nullptr) return Utf8ToString(info.dli_fname);
  std::u16string result = Utf8ToString(resolved);
  ::free(resolved);
  return result;
}

std::u16string GetThisModuleFileName() {
  // A static object lies in the module's own image, where dladdr can find it; a stack variable
  // would not.
  static const char kAnchor = 0;
  return GetModuleFileNameOf(&kAnchor);
}

std::u16string GetExecutableFileName() {
  char* resolved = ::realpath("/proc/self/exe", nullptr);
  if (resolved == nullptr) return {};
  std::u16string result = Utf8ToString(resolved);
  ::free(resolved);
  return result;
}

#pragma once
// Stand-in for the module functions of the operating system: which file a module was
// loaded from.

#include <string>

// The full path of the shared object or program that holds aAddress (a function or object
// of that module); empty when the system cannot tell.
std::u16string GetModuleFileNameOf(const void* aAddress);

// The module of the caller: the shared object that this code was linked into.
std::u16string GetThisModuleFileName();

// The program file of the running process.
std::u16string GetExecutableFileName();

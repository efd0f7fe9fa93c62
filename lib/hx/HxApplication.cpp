/*
 * Holds what the application knows of itself, its version, data folder and logs, and saves and
 * restores window placements in the registry. Positions and sizes are stored in 96 DPI units and
 * scaled back on reading. The reading methods share RestorePlacement, giving it one function that
 * opens the stored sizes and one that applies a normal window; where no placement is found, the
 * form is centred. The version read by the constructor selects the versioned registry keys, and
 * the application id must be set before the data folder or the file log is asked for.
 */
#include "lib/hx/HxApplication.h"

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <random>

#include "lib/hx/HxRegistry.h"
#include "lib/hx/HxSystemInfo.h"
#include "platform/vcl/Forms.h"
#include "platform/win/WinBase.h"
#include "platform/win/Windows.h"
#include "platform/rtl/FileFaults.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/win/Module.h"
#include "platform/win/VersionInfo.h"
#include "platform/win/WinError.h"

namespace {

// A fresh GUID (version 4) in its braced registry form of 38 characters.
std::u16string NewGuidText() {
  std::random_device random;
  uint8_t bytes[16];
  for (auto& byte : bytes) byte = static_cast<uint8_t>(random());
  // The high half of this byte is the version, 4: 0xA7 becomes 0x47.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
  // The two top bits must be 10, the standard variant: 0xFF becomes 0xBF.
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  std::u16string text = u"{";
  for (int i = 0; i < 16; ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits; with the braces
    // that makes 38 characters.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += u'-';
    text += IntToHex(bytes[i], 2);
  }
  return text + u"}";
}

// Creates the probe file exclusively, deleted as soon as it is closed, and writes one byte.
void WriteProbe(const std::u16string& aFileName) {
  const std::string name = StringToUtf8(aFileName);
  // O_EXCL refuses a name that already exists, so no other file is opened or unlinked by mistake.
  // A simulated failure sets errno itself and so takes the same way out as a real one.
  const int fd = FileFaults::CreateFails() ? (errno = EACCES, -1)
                                           : ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) win::RaiseLastOSError(win::ErrorFromErrno(errno));
  ::unlink(name.c_str());
  // The name is already gone from the folder at this point, so neither exception below leaves a
  // probe behind.
  const uint8_t zero = 0;
  const int64_t allowed = FileFaults::AllowWrite(1);
  // When no byte is allowed the write is skipped and counts as 0 bytes, which ends in the
  // exception for an incomplete probe.
  const ssize_t written = allowed > 0 ? ::write(fd, &zero, 1) : 0;
  // Saved before close, which may change errno.
  const int error = errno;
  ::close(fd);
  if (written < 0) win::RaiseLastOSError(win::ErrorFromErrno(error));
  if (written != 1) throw EHxApplication(u"Incomplete application data write probe");
}

constexpr int32_t kBaseDPI = 96;

// Half the extent is added to the near edge, so areas at negative coordinates work: from -1920 to
// 0 the centre is -960.
win::POINT WorkAreaCenter(const win::RECT& aArea) {
  return {aArea.left + (aArea.right - aArea.left) / 2, aArea.top + (aArea.bottom - aArea.top) / 2};
}

void CenterOnMonitor(TForm& aForm) {
  const win::RECT area = Screen()->MonitorFromWindow(aForm.Handle()).WorkareaRect();
  aForm.SetBounds((area.right - area.left - aForm.Width()) / 2 + area.left,
                  (area.bottom - area.top - aForm.Height()) / 2 + area.top, aForm.Width(), aForm.Height());
}

// Keeps a window that lies wholly outside [aLow, aHigh) on that side of the work area.
int32_t Clamp(int32_t aPos, int32_t aSize, int32_t aLow, int32_t aHigh) {
  // For an area from 0 to 1920 and a size of 800, position -900 ends at -100 and becomes 0, and
  // 2000 becomes 1120. At -700 a strip of 100 is still inside, so the position stays.
  if (aPos + aSize < aLow) aPos = aLow;
  if (aPos >= aHigh) aPos = aHigh - aSize;
  return aPos;
}

// A child window's position goes through screen coordinates for the clamping.
win::HWND ChildParent(TForm& aForm) {
  if (!aForm.ParentWindow()) return nullptr;
  // Null means that the form's position is already in screen coordinates: it has no parent window,
  // or its style is not that of a child.
  return (win::GetWindowLong(aForm.Handle(), win::GWL_STYLE) & static_cast<int32_t>(win::WS_CHILD))
             ? aForm.ParentWindow()
             : nullptr;
}

// State 0 of JustReadWindowRect: the stored rectangle on the monitor it was saved on.
void PlaceOnStoredMonitor(TForm& aForm, THxRegistry& aReg) {
  // The monitor must be found first, because its resolution is needed to scale the other stored
  // values.
  const win::POINT center{aReg.ReadInteger(u"Monitor Center X"), aReg.ReadInteger(u"Monitor Center Y")};
  const TMonitor& monitor = Screen()->MonitorFromPoint(center);
  aForm.SetWindowState(TWindowState::wsNormal);
  const int32_t ppi = monitor.PixelsPerInch();
  // Stored values are for 96 DPI: a Left of 100 becomes 150 on a monitor at 144.
  win::POINT pos{win::MulDiv(aReg.ReadInteger(u"Left"), ppi, kBaseDPI),
                 win::MulDiv(aReg.ReadInteger(u"Top"), ppi, kBaseDPI)};
  const bool sizeable = aForm.Sizeable();
  // A form of fixed size ignores the stored width. Its own width, scaled to the target monitor, is
  // used for the clamping alone.
  const int32_t width = sizeable ? win::MulDiv(aReg.ReadInteger(u"Width"), ppi, kBaseDPI)
                                 : win::MulDiv(aForm.Width(), ppi, aForm.CurrentPPI());
  const int32_t height = sizeable ? win::MulDiv(aReg.ReadInteger(u"Height"), ppi, kBaseDPI)
                                  : win::MulDiv(aForm.Height(), ppi, aForm.CurrentPPI());
  const win::HWND parent = ChildParent(aForm);
  // The clamping compares with the monitor's work area, so a child's position is converted to
  // screen coordinates before it and back after it.
  if (parent) win::ClientToScreen(parent, &pos);
  const win::RECT area = monitor.WorkareaRect();
  pos.x = Clamp(pos.x, width, area.left, area.right);
  pos.y = Clamp(pos.y, height, area.top, area.bottom);
  if (parent) win::ScreenToClient(parent, &pos);
  // A fixed-size form keeps its present width and height and just moves.
  aForm.SetBounds(pos.x, pos.y, sizeable ? width : aForm.Width(), sizeable ? height : aForm.Height());
}

// State 0 of JustReadWindowDims: only a sizeable form's size, at the form's own scale.
void RestoreSize(TForm& aForm, THxRegistry& aReg) {
  aForm.SetWindowState(TWindowState::wsNormal);
  if (!aForm.Sizeable()) return;
  aForm.SetBounds(aForm.Left(), aForm.Top(), win::MulDiv(aReg.ReadInteger(u"Width"), aForm.CurrentPPI(), kBaseDPI),
                  win::MulDiv(aReg.ReadInteger(u"Height"), aForm.CurrentPPI(), kBaseDPI));
}

using TOpenSizes = std::function<bool(THxRegistry&)>;
using TApplyNormal = void (*)(TForm&, THxRegistry&);

// Reads the stored state and applies it; false when the placement is not there.
bool ApplyPlacement(TForm& aForm, const TOpenSizes& aOpenSizes, TApplyNormal aApplyNormal, bool aOtherStates,
                    int32_t& aState) {
  // Full access, because the opener passed by ReadWindowRect may create and move keys.
  THxRegistry reg(win::KEY_ALL_ACCESS);
  // aOpenSizes must leave reg at the "Window Sizes" key, since the form's own key is opened by its
  // bare name from there.
  if (!aOpenSizes(reg) || !reg.OpenKey(aForm.Name(), false)) return false;
  // Stored through the reference before anything is applied, so RestorePlacement knows the state
  // even if a later step throws. Just the low byte counts: 258 is taken as 2.
  aState = reg.ReadInteger(u"WindowState") & 0xFF;
  if (aState == 2) {
    // Posted, not sent, so the form is maximised when its message queue is next handled and not
    // yet on return.
    win::PostMessage(aForm.Handle(), win::WM_SYSCOMMAND, win::SC_MAXIMIZE, 0);
  } else if (aState == 0) {
    aApplyNormal(aForm, reg);
  } else if (aOtherStates && aState == static_cast<int32_t>(TWindowState::wsMinimized)) {
    // Only the states the form knows; a stray stored number changes nothing.
    aForm.SetWindowState(TWindowState::wsMinimized);
  }
  return true;
}

// Centres the form when nothing was applied and the state is still 0: the keys are missing, the
// state could not be read, or placing a normal window failed partway. A failure after another
// state was read leaves the form where it is.
void RestorePlacement(TForm& aForm, const TOpenSizes& aOpenSizes, TApplyNormal aApplyNormal, bool aOtherStates) {
  int32_t state = 0;
  bool applied = false;
  try {
    applied = ApplyPlacement(aForm, aOpenSizes, aApplyNormal, aOtherStates, state);
  } catch (const std::exception&) {
    // A stored value that is missing or unreadable must not keep the window from opening, so the
    // exception ends here.
    applied = false;
  }
  if (!applied && state == 0) CenterOnMonitor(aForm);
}

TOpenSizes OpenSizesBelow(std::u16string_view aRegKey) {
  // Captures the view, not a copy of the text, so the key's text must outlive the returned
  // function. The two callers use it up within their own call.
  return [aRegKey](THxRegistry& aReg) { return aReg.OpenKey(aRegKey, false) && aReg.OpenKey(u"Window Sizes", false); };
}

void OpenOrRaise(THxRegistry& aReg, std::u16string_view aKey) {
  if (!aReg.OpenKey(aKey, true)) throw ERegistryException(Format(u"Failed to create key %s", aKey));
}

}  // namespace

THxApplication::THxApplication() {
  // In a library the module and the executable differ: the version comes from the module, the
  // application path from the executable.
  theModuleName = GetThisModuleFileName();
  if (theModuleName.empty()) theModuleName = GetExecutableFileName();
  theAppPath = ExtractFilePath(GetExecutableFileName());
  GetProductVersion(theModuleName, theVersionMajor, theVersionMinor, theVersionRelease, theVersionBuild);
  theBaseVersion = Format(u"%d.%d", static_cast<int32_t>(theVersionMajor), static_cast<int32_t>(theVersionMinor));
}

void THxApplication::GetProductVersion(const std::u16string& aFileName, uint16_t& aMajor, uint16_t& aMinor,
                                       uint16_t& aRelease, uint16_t& aBuild) {
  const win::TProductVersion version = win::GetProductVersion(aFileName);
  aMajor = version.Major;
  aMinor = version.Minor;
  aRelease = version.Release;
  aBuild = version.Build;
}

// Tries a real write, which also shows a full disk or a read-only mount that permission bits would
// not. Failure is told by an exception; returning means that the byte was written.
void THxApplication::EnsureWritableDataDirectory(const std::u16string& aDirectory) {
  if (aDirectory.empty() || aDirectory.front() != u'/')
    throw EHxApplication(Format(u"Application data directory must be absolute: %s", aDirectory));
  if (!ForceDirectories(aDirectory))
    throw EHxApplication(Format(u"Cannot create application data directory: %s", aDirectory));
  // The random name keeps checks running at the same time from meeting on one file, which O_EXCL
  // would refuse.
  WriteProbe(IncludeTrailingPathDelimiter(aDirectory) + u".write-check-" + NewGuidText());
}

// Worked out on the first call and then kept, so the id has to be set before that; without it this
// throws and stores nothing.
const std::u16string& THxApplication::DataPath() {
  if (!theDataPath.empty()) return theDataPath;
  if (theId.empty()) throw EHxApplication(u"Application id is not set!");
  std::u16string path = HxSystemInfo()->AppDataPath() + u"Halvex/" + theId + u"/";
  // A folder that cannot be made shows when the first file is written there.
  ForceDirectories(path);
  theDataPath = std::move(path);
  return theDataPath;
}

// Goes through DataPath, so it throws as well while the id is not set.
void THxApplication::LogToFile() { theLog.AddOutput(std::make_unique<THxFileLogOutput>(DataPath() + u"Log.txt")); }

void THxApplication::LogToDebugView() { theLog.AddOutput(std::make_unique<THxDebugLogOutput>()); }

// The inverse of PlaceOnStoredMonitor: a Left of 150 on a form at 144 DPI is stored as 100. The
// keys are created as needed, and a key that cannot be opened raises an exception, unlike the
// reading methods, which fall back quietly.
void THxApplication::SaveWindowRect(TForm& aForm, std::u16string_view aRegKey) const {
  THxRegistry reg(win::KEY_WRITE);
  OpenOrRaise(reg, aRegKey);
  OpenOrRaise(reg, u"Window Sizes");
  OpenOrRaise(reg, aForm.Name());
  const int32_t ppi = aForm.CurrentPPI();
  reg.WriteInteger(u"Left", win::MulDiv(aForm.Left(), kBaseDPI, ppi));
  reg.WriteInteger(u"Top", win::MulDiv(aForm.Top(), kBaseDPI, ppi));
  reg.WriteInteger(u"Width", win::MulDiv(aForm.Width(), kBaseDPI, ppi));
  reg.WriteInteger(u"Height", win::MulDiv(aForm.Height(), kBaseDPI, ppi));
  reg.WriteInteger(u"WindowState", static_cast<int32_t>(aForm.WindowState()));
  // The centre is stored unscaled, because it is looked up again as a screen point to find the
  // monitor.
  const win::POINT center = WorkAreaCenter(Screen()->MonitorFromWindow(aForm.Handle()).WorkareaRect());
  reg.WriteInteger(u"Monitor Center X", center.x);
  reg.WriteInteger(u"Monitor Center Y", center.y);
}

void THxApplication::JustReadWindowRect(TForm& aForm, std::u16string_view aRegKey) const {
  RestorePlacement(aForm, OpenSizesBelow(aRegKey), PlaceOnStoredMonitor, true);
}

// Restores the size and window state but leaves a normal window's position alone, unless nothing
// is stored and the form is centred.
void THxApplication::JustReadWindowDims(TForm& aForm, std::u16string_view aRegKey) const {
  RestorePlacement(aForm, OpenSizesBelow(aRegKey), RestoreSize, true);
}

void THxApplication::ReadWindowRect(TForm& aForm, std::u16string_view aBaseRegKey, bool aAllowMinimized) const {
  const auto openSizes = [&](THxRegistry& aReg) {
    std::u16string version;
    // version receives the version whose key was opened, which decides below whether the
    // placements must be moved.
    if (!aReg.OpenAppRootKey(aBaseRegKey, version) || !aReg.OpenKey(u"Window Sizes", false)) return false;
    if (version == theBaseVersion) return true;
    // An older version's placements: carry them over to the running version.
    if (!aReg.OpenKey(aBaseRegKey, true)) return false;
    // Both names are relative to the base key, hence its reopening just before: with "3.1" found
    // and "3.2" running, "3.1\Window Sizes" goes to "3.2\Window Sizes".
    aReg.MoveKey(version + u"\\Window Sizes", theBaseVersion + u"\\Window Sizes", false);
    return aReg.OpenKey(theBaseVersion + u"\\Window Sizes", false);
  };
  RestorePlacement(aForm, openSizes, PlaceOnStoredMonitor, aAllowMinimized);
}

// The two shorter overloads end up here with empty texts for what they leave out. The running
// version's major and minor numbers go into the search, and aVersion receives the version found.
bool THxApplication::OpenAppRootKey(THxRegistry& aReg, std::u16string_view aAppBaseRootKey,
                                    std::u16string_view aSubKey, std::u16string_view aReqValue,
                                    std::u16string& aVersion) const {
  return aReg.OpenVersionKey({aAppBaseRootKey, aSubKey, aReqValue, theVersionMajor, theVersionMinor, true}, aVersion);
}

bool THxApplication::OpenAppRootKey(THxRegistry& aReg, std::u16string_view aAppBaseRootKey,
                                    std::u16string_view aReqValue, std::u16string& aVersion) const {
  return OpenAppRootKey(aReg, aAppBaseRootKey, u"", aReqValue, aVersion);
}

bool THxApplication::OpenAppRootKey(THxRegistry& aReg, std::u16string_view aAppBaseRootKey,
                                    std::u16string& aVersion) const {
  return OpenAppRootKey(aReg, aAppBaseRootKey, u"", u"", aVersion);
}

// Built on the first call, which the language makes safe between threads. The static pointer keeps
// ownership, so callers must not delete the result.
THxApplication* HxApplication() {
  static const std::unique_ptr<THxApplication> instance = std::make_unique<THxApplication>();
  return instance.get();
}

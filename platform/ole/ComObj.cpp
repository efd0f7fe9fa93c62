#include "platform/ole/ComObj.h"

EOleSysError::EOleSysError(std::u16string aMessage, HRESULT aErrorCode)
    : EOleError(std::move(aMessage)), theErrorCode(aErrorCode) {}

std::u16string OleErrorMessage(HRESULT aResult) {
  switch (static_cast<uint32_t>(aResult)) {
    case 0x80004001u: return u"Not implemented";
    case 0x80004002u: return u"No such interface supported";
    case 0x80004003u: return u"Invalid pointer";
    case 0x80004004u: return u"Operation aborted";
    case 0x80004005u: return u"Unspecified error";
    case 0x8000FFFFu: return u"Catastrophic failure";
    case 0x80070005u: return u"Access is denied";
    case 0x8007000Eu: return u"Not enough memory resources are available to complete this operation";
    case 0x80070057u: return u"The parameter is incorrect";
    default: return u"Error 0x" + IntToHex(static_cast<uint32_t>(aResult), 8);
  }
}

HRESULT check(HRESULT aResult) {
  if (Failed(aResult)) throw EOleSysError(OleErrorMessage(aResult), aResult);
  return aResult;
}

// The XML document loaded from the input; what it accepts is saved, loaded again and saved
// again, and the two saves must be the same bytes (the first save is the normal form).

#include "fuzz/FuzzSupport.h"
#include "workbook/xml/WbXmlPDOM.h"

namespace {

std::vector<uint8_t> Resaved(const std::vector<uint8_t>& aSaved) {
  TXMLDocument document;
  rkfuzz::Check(document.LoadFromBuffer(aSaved.data(), aSaved.size()), "a saved document did not load again");
  return document.SaveToBuffer();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  TXMLDocument document;
  if (!document.LoadFromBuffer(aData, aSize)) {
    rkfuzz::Check(document.ParseError() != nullptr, "a failed load told no parse error");
    return 0;
  }
  const std::vector<uint8_t> saved = document.SaveToBuffer();
  rkfuzz::Check(Resaved(saved) == saved, "saving a loaded save gave other bytes");
  return 0;
}

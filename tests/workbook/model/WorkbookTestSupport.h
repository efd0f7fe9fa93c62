#pragma once
// Shared pieces of the workbook model tests: the date/time globals, fake text metrics and
// small test exporters.

#include <cmath>
#include <string>

#include "platform/rtl/Classes.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"

namespace wbtest {

// Every character is 7 pixels wide in a font of size 10, scaled with the size.
inline int FakeTextWidth(const std::u16string& aText, const TExportFont& aFont) {
  return static_cast<int>(aText.size()) * 7 * std::max(aFont.Size(), 1) / 10;
}
inline int FakeDigitWidth(const TExportFont& aFont) { return FakeTextWidth(u"0", aFont); }

// Sets the globals a workbook needs and restores them afterwards.
class TModelScope {
public:
  explicit TModelScope(bool aWithMetrics = true) {
    WbExportDateFormat = u"%sysdate%";
    WbExportTimeFormat = u"%systime%";
    WbExportGetDigitWidth = aWithMetrics ? &FakeDigitWidth : nullptr;
    WbExportGetTextWidth = aWithMetrics ? &FakeTextWidth : nullptr;
  }
  ~TModelScope() {
    WbExportDateFormat.clear();
    WbExportTimeFormat.clear();
    WbExportGetDigitWidth = nullptr;
    WbExportGetTextWidth = nullptr;
  }
  TModelScope(const TModelScope&) = delete;
  TModelScope& operator=(const TModelScope&) = delete;
};

// Writes each sheet's title and its cells' texts, one line per row, in pieces; it can be
// told to fail after some rows. Its multi-line measure wraps text at the column width.
class TTextExporter : public TWbCustomExporter {
public:
  int FailAfterRows = -1;

  void ExportToStream(TStream& aStream) override {
    int rows = 0;
    const TExportWorkSheets& sheets = Owner()->WorkSheets();
    for (int32_t s = 0; s < sheets.Count(); ++s) {
      TExportWorkSheet* sheet = sheets.GetWS(s);
      Write(aStream, u"[" + sheet->Title() + u"]\n");
      for (int32_t r = 0; r < sheet->Rows().Count(); ++r) {
        if (rows++ == FailAfterRows) throw EWbExportException(u"test exporter stops");
        const TExportCells& cells = sheet->Rows().GetI(r)->Cells();
        std::u16string line;
        for (int32_t c = 0; c < cells.Count(); ++c) line += (c ? u"|" : u"") + cells.GetC(c)->FormattedText();
        Write(aStream, line + u"\n");
      }
    }
  }

  // Lines of the text at the width (whole words, as wide as the fake metrics say) times
  // the row height of the cell's font.
  double GetMultiLineRowHeight(const TExportCellString& aCell, double aRealColWidth) override {
    const TExportFont& font = aCell.Font_ReadOnly();
    int lines = 1;
    double used = 0;
    std::u16string word;
    auto place = [&] {
      if (word.empty()) return;
      const double width = FakeTextWidth(word, font);
      const double space = used > 0 ? FakeTextWidth(u" ", font) : 0;
      if (used > 0 && used + space + width > aRealColWidth) {
        ++lines;
        used = width;
      } else {
        used += space + width;
      }
      word.clear();
    };
    for (const char16_t c : aCell.Text() + u" ") {
      if (c == u' ') place();
      else word += c;
    }
    return lines * GetRowHeightFromFont(font);
  }

private:
  static void Write(TStream& aStream, const std::u16string& aText) {
    const std::string bytes = StringToUtf8(aText);
    aStream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  }
};

}  // namespace wbtest

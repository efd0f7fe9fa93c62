/*
 * Wraps the peer library's calls so that its benchmarks open, style and close their workbooks in
 * the same way. The formats are created from an open book and stay valid until it is closed.
 * Closing comes last: it writes the file and frees the book with its sheets and formats.
 */
#include "bench/PeerWorkbook.h"

#include "bench/Workloads.h"

namespace bench {

lxw_workbook* NewPeerWorkbook(const std::string& aPath, bool aConstantMemory) {
  // The braces zero the options that are not set below, which leaves them at the library's
  // defaults.
  lxw_workbook_options options{};
  options.constant_memory = aConstantMemory ? LXW_TRUE : LXW_FALSE;
  options.use_zip64 = LXW_TRUE;
  return workbook_new_opt(aPath.c_str(), &options);
}

TPeerFormats AddPeerFormats(lxw_workbook* aBook) {
  TPeerFormats formats{workbook_add_format(aBook), workbook_add_format(aBook), workbook_add_format(aBook),
                       workbook_add_format(aBook)};
  format_set_bg_color(formats.Header, kHeaderBackgroundRgb);
  format_set_pattern(formats.Header, LXW_PATTERN_SOLID);
  format_set_font_color(formats.Header, kHeaderFontRgb);
  format_set_text_wrap(formats.Header);
  format_set_align(formats.Header, LXW_ALIGN_CENTER);
  // Horizontal and vertical alignment are stored separately, so this call adds to the one before.
  format_set_align(formats.Header, LXW_ALIGN_VERTICAL_CENTER);
  format_set_text_wrap(formats.Text);
  format_set_num_format(formats.Length, kLengthFormat);
  format_set_num_format(formats.Quantity, kQuantityFormat);
  return formats;
}

void WritePeerHeader(lxw_worksheet* aSheet, const TPeerFormats& aFormats, const char* const* aTexts,
                     const int* aWidthPixels, int aColumns) {
  // A width of 200 pixels becomes (200 - 5) / 7, about 27.86 characters.
  for (int c = 0; c < aColumns; ++c) {
    // The peer sizes columns in characters of the default font: pixels = width * 7 + 5.
    worksheet_set_column(aSheet, c, c, (aWidthPixels[c] - 5) / 7.0, nullptr);
    worksheet_write_string(aSheet, 0, c, aTexts[c], aFormats.Header);
  }
}

void ClosePeerWorkbook(benchmark::State& aState, lxw_workbook* aBook) {
  if (workbook_close(aBook) != LXW_NO_ERROR) aState.SkipWithError("the peer failed to write the workbook");
}

}  // namespace bench

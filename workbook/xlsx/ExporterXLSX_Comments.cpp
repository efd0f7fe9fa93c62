/*
 * Gathers the comments of one sheet and writes them to the archive in two forms: a comments part
 * with the texts, and a VML drawing with one box per comment. CreateAddComment fills the list
 * while cells are written; the two export methods are const and walk it in insertion order, so
 * neither depends on the other having run. What ties a text to its box is the cell position, and
 * what ties the two parts to the sheet is the stem in their names.
 */
#include "workbook/xlsx/ExporterXLSX_Comments.h"

#include <cmath>

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "workbook/lists/DoubleList.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"
#include "workbook/xlsx/ExporterXLSX_CellText.h"
#include "workbook/xlsx/ExporterXLSX_TextPart.h"
#include "workbook/xlsx/WbTextHelpers.h"
#include "workbook/xlsx/WbXLSSharedStrings.h"
#include "workbook/zip/WbZip.h"

namespace {

// An alignment without a case here comes out as "left". The result goes into both the text-align
// style and the TextHAlign element of a note box.
const char* HAlignmentText(TCellHAlignment aAlignment) {
  switch (aAlignment) {
    case TCellHAlignment::cahCenter: return "center";
    case TCellHAlignment::cahRight: return "right";
    case TCellHAlignment::cahFilled: return "fill";
    case TCellHAlignment::cahJustify: return "justify";
    case TCellHAlignment::cahCenterContinuous: return "centerContinuous";
    case TCellHAlignment::cahDistributed: return "distributed";
    default: return "left";
  }
}

const char* VAlignmentText(TCellVAlignment aAlignment) {
  switch (aAlignment) {
    case TCellVAlignment::cavTop: return "top";
    case TCellVAlignment::cavCenter: return "center";
    case TCellVAlignment::cavJustify: return "justify";
    case TCellVAlignment::cavDistributed: return "distributed";
    default: return "bottom";
  }
}

// Converts pixels to points at 96 pixels per 72 points, so 100 pixels become 75.
std::string Points(double aPixels) {
  std::string text;
  AppendFloatXMLText(text, aPixels * 0.75);
  return text;
}

// An index past the end of the list, or a negative entry, means that no size was set and gives the
// default. An entry of 0 counts as a real size, so such a column or row adds nothing to the sum.
double SizeOf(const TDoubleList& aSizes, int32_t aIndex, double aDefault) {
  return aIndex < aSizes.Count() && aSizes[aIndex] >= 0 ? aSizes[aIndex] : aDefault;
}

void AddRaw(TWbZipArchive& aZip, const std::u16string& aName, const std::string& aText) {
  TMemoryStream stream;
  stream.WriteBuffer(aText.data(), static_cast<int64_t>(aText.size()));
  // Writing leaves the position at the end, so the stream is rewound before the archive reads it.
  stream.SetPosition(0);
  aZip.AddFromStream(aName, stream, TWbZipCompression::zcDeflate);
}

}  // namespace

TExporterXLSX_Comment::TExporterXLSX_Comment(const TExportCellComment& aFrom, int32_t aColIndex, int32_t aRowIndex)
    : TExportCellComment(nullptr), theColIndex(aColIndex), theRowIndex(aRowIndex) {
  // The base is built without an owner and then takes over the cell comment's content.
  Assign(&aFrom);
}

void TExporterXLSX_CommentsInWorkSheet::CreateAddComment(const TExportCellComment& aComment, int32_t aColIndex,
                                                         int32_t aRowIndex) {
  // Each entry is allocated separately, so a reference from GetC stays valid when the vector
  // grows.
  theComments.push_back(std::make_unique<TExporterXLSX_Comment>(aComment, aColIndex, aRowIndex));
}

void TExporterXLSX_CommentsInWorkSheet::ExportCommentXLSX(TWbZipArchive& aZip, const std::u16string& aStem) const {
  TExporterXLSX_TextPart part;
  TWbXmlEmitter& xml = part.Xml();
  // Each text says itself where its blanks count.
  xml.Raw("<comments xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
  // One empty author is declared because each comment must name an author by index; authorId 0
  // below points at it.
  xml.Raw("<authors><author /></authors>");
  xml.Start("commentList").Open();
  TStringRichTextTagTextList runs;
  std::string text;
  for (const auto& comment : theComments) {
    // Row indexes count from 0 but cell references from 1, so row index 4 is written as 5. The
    // widening to 64 bits comes before the addition, which therefore can't overflow.
    xml.Start("comment")
        .Attribute("ref", ColIndexToLetters(comment->ColIndex()) + IntToStr(static_cast<int64_t>(comment->RowIndex()) + 1))
        .Attribute("authorId", "0")
        .Open();
    // The buffer is shared by the whole loop and the helpers append to it, so without this a
    // comment would also carry the texts before it.
    text.clear();
    if (comment->HasRichText()) {
      comment->FillTextList(runs);
      AppendXLSXRichStringItemUtf8(text, runs);
    } else {
      AppendXLSXStringItemUtf8(text, comment->Text());
    }
    xml.ElementAsIs("text", text);
    xml.End("comment");
  }
  xml.End("commentList");
  xml.End("comments");
  // Archive entries have no leading slash, so "/xl/comments1.xml" is stored as "xl/comments1.xml".
  part.AddTo(aZip, CommentsPartName(aStem).substr(1));
}

void TExporterXLSX_CommentsInWorkSheet::ExportVmlDrawingXLSX(TWbZipArchive& aZip, TWbCustomExporter& aExporter,
                                                             const TExportWorkSheet& aWorkSheet,
                                                             const TDoubleList& aColWidths,
                                                             const TDoubleList& aRowHeights,
                                                             const std::u16string& aStem) const {
  const double defaultWidth = aExporter.SheetDefaultColWidth(aWorkSheet);
  const double defaultHeight = aExporter.SheetDefaultRowHeight(aWorkSheet, false);
  std::string vml =
      "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
      "xmlns:x=\"urn:schemas-microsoft-com:office:excel\">"
      "<o:shapelayout v:ext=\"edit\"><o:idmap v:ext=\"edit\" data=\"1\" /></o:shapelayout>"
      "<v:shapetype id=\"_x0000_t202\" coordsize=\"21600,21600\" o:spt=\"202\" path=\"m,l,21600r21600,l21600,xe\">"
      "<v:stroke joinstyle=\"miter\" /><v:path gradientshapeok=\"t\" o:connecttype=\"rect\" /></v:shapetype>";
  for (size_t i = 0; i < theComments.size(); ++i) {
    const TExporterXLSX_Comment& comment = *theComments[i];
    // The box starts right of the commented cell, level with its top; summed, then rounded once.
    double x = comment.Rect().Left();
    // The commented column itself is included here, while the row loop below stops before the
    // commented row. With a left offset of 10, default columns of 64 and column index 1, x is 10 +
    // 64 + 64 = 138, written as 103.5pt.
    for (int32_t c = 0; c <= comment.ColIndex(); ++c) x += SizeOf(aColWidths, c, defaultWidth);
    double y = comment.Rect().Top();
    for (int32_t r = 0; r < comment.RowIndex(); ++r) y += SizeOf(aRowHeights, r, defaultHeight);
    const std::string colour = StringToUtf8(ColorToHTML(comment.BGColor(), true));
    // The type must match the id of the shapetype written at the start. Shape ids and z-indexes
    // both follow the list position, which keeps them unique within the drawing.
    vml += "<v:shape id=\"_x0000_s" + std::to_string(i + 1025) + "\" type=\"#_x0000_t202\" style=\"position:absolute;";
    vml += "margin-left:" + Points(std::nearbyint(x)) + "pt;margin-top:" + Points(std::nearbyint(y)) + "pt;";
    vml += "width:" + Points(comment.Rect().Width()) + "pt;height:" + Points(comment.Rect().Height()) + "pt;";
    vml += "z-index:" + std::to_string(i + 1) + ";visibility:hidden;mso-wrap-style:tight\" fillcolor=\"" + colour +
           "\" o:insetmode=\"auto\">";
    vml += "<v:fill color2=\"" + colour + "\" />";
    vml += "<v:shadow on=\"t\" color=\"black\" obscured=\"t\" /><v:path o:connecttype=\"none\" />";
    vml += "<v:textbox style=\"mso-direction-alt:auto\"><div style=\"text-align:" +
           std::string(HAlignmentText(comment.Alignment())) + "\"></div></v:textbox>";
    vml += "<x:ClientData ObjectType=\"Note\"><x:MoveWithCells /><x:SizeWithCells /><x:Anchor />"
           "<x:AutoFill>False</x:AutoFill>";
    vml += "<x:TextHAlign>" + std::string(HAlignmentText(comment.Alignment())) + "</x:TextHAlign>";
    vml += "<x:TextVAlign>" + std::string(VAlignmentText(comment.VAlignment())) + "</x:TextVAlign>";
    // Row and column tie the box to its cell, and both count from 0 here, unlike the reference in
    // the comments part.
    vml += "<x:Row>" + std::to_string(comment.RowIndex()) + "</x:Row><x:Column>" + std::to_string(comment.ColIndex()) +
           "</x:Column></x:ClientData></v:shape>";
  }
  vml += "</xml>";
  AddRaw(aZip, VmlPartName(aStem).substr(1), vml);
}

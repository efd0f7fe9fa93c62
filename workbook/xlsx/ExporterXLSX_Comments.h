#pragma once
// The comments of one sheet: gathered as its cells are written, then written as the sheet's
// comments part and the legacy drawing that gives each note its box.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "workbook/model/ExportCellComment.h"

class TDoubleList;
class TExportWorkSheet;
class TWbCustomExporter;
class TWbZipArchive;

// A copy of a cell's comment, with the cell's position when the sheet was written.
class TExporterXLSX_Comment : public TExportCellComment {
public:
  TExporterXLSX_Comment(const TExportCellComment& aFrom, int32_t aColIndex, int32_t aRowIndex);
  int32_t ColIndex() const { return theColIndex; }
  int32_t RowIndex() const { return theRowIndex; }

private:
  int32_t theColIndex;
  int32_t theRowIndex;
};

class TExporterXLSX_CommentsInWorkSheet {
public:
  void CreateAddComment(const TExportCellComment& aComment, int32_t aColIndex, int32_t aRowIndex);
  int32_t CommentCount() const { return static_cast<int32_t>(theComments.size()); }
  const TExporterXLSX_Comment& GetC(int32_t aIndex) const { return *theComments.at(static_cast<size_t>(aIndex)); }

  // The part names as other parts refer to them, for the sheet of part number aStem.
  static std::u16string CommentsPartName(const std::u16string& aStem) { return u"/xl/comments" + aStem + u".xml"; }
  static std::u16string VmlPartName(const std::u16string& aStem) { return u"/xl/drawings/vmlDrawing" + aStem + u".vml"; }
  // "xl/commentsN.xml".
  void ExportCommentXLSX(TWbZipArchive& aZip, const std::u16string& aStem) const;
  // "xl/drawings/vmlDrawingN.vml": one hidden note box per comment, placed by the sheet's
  // column widths and row heights.
  void ExportVmlDrawingXLSX(TWbZipArchive& aZip, TWbCustomExporter& aExporter, const TExportWorkSheet& aWorkSheet,
                            const TDoubleList& aColWidths, const TDoubleList& aRowHeights,
                            const std::u16string& aStem) const;

private:
  std::vector<std::unique_ptr<TExporterXLSX_Comment>> theComments;
};

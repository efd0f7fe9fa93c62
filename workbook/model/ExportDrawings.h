#pragma once
// Pictures and charts of a workbook and their placements on cells. A drawing is kept once in
// the workbook's drawing list; each placement on a cell (with its own rectangle and look)
// refers to it, and a drawing goes when the last placement that showed it goes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Classes.h"
#include "workbook/lists/OwnedList.h"
#include "workbook/model/ExportDrawingStyle.h"
#include "workbook/model/WbClasses.h"

class TExportCell;
class TExportCellDrawing;
class TExportDrawings;
class TExportWorkSheet;
class TWbExport;

class TExportDrawing : public TOwnedListObject {
public:
  RK_OWNED_CLASS(TExportDrawing)
  // The placements that still show it forget it.
  ~TExportDrawing() override;

  // The name inside an archive the drawing was read from; empty for drawings made here.
  const std::u16string& ZipFileName() const { return theZipFileName; }
  void SetZipFileName(std::u16string aValue) { theZipFileName = std::move(aValue); }
  // The placements that show it, in the order they were made.
  const std::vector<TExportCellDrawing*>& CellDrawings() const { return theCellDrawings; }
  // Without extension.
  const std::u16string& Name() const { return theName; }
  void SetName(std::u16string aValue) { theName = std::move(aValue); }
  // The workbook whose drawing list holds it; null for none.
  TWbExport* ExportObject() const;

  virtual std::u16string GetFileExtension() const = 0;
  virtual std::u16string GetContentType() const = 0;
  // The last word of the relationship type from a drawing part.
  virtual std::u16string GetRelationshipType() const = 0;
  // aIndex: the drawing's position in the workbook's list.
  virtual std::u16string GetXLSXPartName(int32_t aIndex) const = 0;
  virtual std::u16string GetXLSXElementName() const = 0;
  virtual std::u16string GetXLSXContentTypeOverride(int32_t) const { return {}; }

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  friend class TExportCellDrawing;
  friend class TExportDrawings;
  void Unlink(const TExportCellDrawing* aCellDrawing);

  std::u16string theZipFileName;
  std::vector<TExportCellDrawing*> theCellDrawings;
  std::u16string theName;
};

class TExportImage : public TExportDrawing {
public:
  RK_OWNED_CLASS(TExportImage)
  // Appended to aAddTo; takes aStream, stores aName and aExt in lower case.
  static TExportImage* CreateAdd(TExportDrawings* aAddTo, std::u16string_view aExt, std::u16string aName,
                                 std::unique_ptr<TStream> aStream);

  // Without the dot, lower case.
  const std::u16string& Ext() const { return theExt; }
  // The picture's bytes; an empty memory stream when there are none yet.
  TStream& Stream();

  std::u16string GetFileExtension() const override { return theExt; }
  std::u16string GetContentType() const override;
  std::u16string GetRelationshipType() const override { return u"image"; }
  std::u16string GetXLSXPartName(int32_t aIndex) const override;
  std::u16string GetXLSXElementName() const override { return u"pic"; }
  // Whether the archive stores the bytes as they are: formats that are compressed already.
  bool StoredUncompressed() const;

protected:
  // Another image takes the extension, a copy of the bytes and the name.
  void AssignTo(TPersistent* aDest) const override;

private:
  std::u16string theExt;
  std::unique_ptr<TStream> theStream;
};

// The workbook's drawings; its owner object is the workbook.
class TExportDrawings : public TOwnedList {
public:
  explicit TExportDrawings(TWbExport* aExport);
  ~TExportDrawings() override { Clear(); }
  TWbExport* ExportObject() const;
  TExportDrawing* GetI(int32_t aIndex) const { return static_cast<TExportDrawing*>(TOwnedList::GetI(aIndex)); }

  // A picture of the file's bytes, read at once; its name is the file's name without folder
  // and extension. Answers its position. EWbExportFileNameException for a name without a
  // usable extension, the file-open error for a file that cannot be read.
  int32_t AddImage(const std::u16string& aFileName);
  // A picture of the stream, which it takes.
  int32_t AddImage(std::unique_ptr<TStream> aStream, const std::u16string& aFileName);
  // A picture of a copy of the stream's bytes from its position to its end.
  int32_t AddImage(TStream& aStream, const std::u16string& aFileName);
  // A chart of aChartType (a class derived from TExportChart) whose category sheet is
  // aWorkSheet. Answers its position.
  int32_t AddChart(TExportWorkSheet* aWorkSheet, TOwnedListObjectClass aChartType);
  // The first drawing of that archive name, else -1.
  int32_t IndexOfZipFileName(std::u16string_view aName) const;
  // Every drawing forgets the placement; a drawing that showed nothing else goes.
  void RemoveCellDrawing(const TExportCellDrawing* aCellDrawing);
};

// One placement of a drawing on a cell; its owner object is the cell.
class TExportCellDrawing : public TOwnedListObject {
public:
  RK_OWNED_CLASS(TExportCellDrawing)
  // Unless the whole workbook goes, a drawing that only this placement showed goes too.
  ~TExportCellDrawing() override;

  TExportCell* Cell() const;
  // Left and Top from the cell's top-left corner, Width and Height the size, in pixels.
  TClassRect& Rect() { return theRect; }
  const TClassRect& Rect() const { return theRect; }
  TExportDrawing* Drawing() const { return theDrawing; }
  // Shows aDrawing from now on, and no longer the drawing before.
  void SetDrawing(TExportDrawing* aDrawing);
  // The drawing's position in its workbook's list, -1 when it is in none.
  int32_t DrawingIndex() const;
  TExportDrawingStyle& DrawingStyle() { return theDrawingStyle; }
  const TExportDrawingStyle& DrawingStyle() const { return theDrawingStyle; }
  TExportDrawingFill& Fill() { return theDrawingStyle.Fill(); }
  TExportDrawingBorder& Border() { return theDrawingStyle.Border(); }
  TExportDrawingShadow& Shadow() { return theDrawingStyle.Shadow(); }

protected:
  // Another placement takes the rectangle and the look, and shows this drawing when it is
  // in the same workbook, else the target workbook's drawing of the same non-empty archive
  // name, else a copy made there. Any other target is ignored.
  void AssignTo(TPersistent* aDest) const override;

private:
  friend class TExportDrawing;
  TClassRect theRect;
  TExportDrawingStyle theDrawingStyle;
  TExportDrawing* theDrawing = nullptr;
};

// The placements of one cell; its owner object is the cell.
class TExportCellDrawings : public TOwnedList {
public:
  explicit TExportCellDrawings(TExportCell* aCell);
  ~TExportCellDrawings() override { Clear(); }
  TExportCellDrawing* GetI(int32_t aIndex) const { return static_cast<TExportCellDrawing*>(TOwnedList::GetI(aIndex)); }
  // A placement of aDrawing with the rectangle.
  TExportCellDrawing* Add(TExportDrawing* aDrawing, int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight);
};

// The extension of a picture's file name, lower case without the dot: what follows the last
// "." after any "/" or "\", of ASCII letters and digits only, and none of the package's own
// xml, rels and vml. EWbExportFileNameException otherwise.
std::u16string ImageFileExtension(std::u16string_view aFileName);

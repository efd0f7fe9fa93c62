/*
 * Keeps the pictures and charts of a workbook and the placements that show them in cells. A
 * drawing sits in the workbook's list and may be shown by several placements: each placement
 * points to its drawing, and the drawing lists its placements in theCellDrawings. SetDrawing
 * changes both sides together, and the destructors undo the link from either end. When a placement
 * is destroyed while the workbook lives, a drawing that loses its last one goes too. Copying a
 * placement to another workbook reuses or copies the drawing there.
 */
#include "workbook/model/ExportDrawings.h"

#include <algorithm>
#include <utility>

#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportChart.h"
#include "workbook/model/WbExport.h"
#include "workbook/model/WbExportLNG.h"

namespace {

constexpr int64_t kCopyBlock = 1024 * 1024;

bool IsAsciiLetterOrDigit(char16_t aChar) {
  return (aChar >= u'a' && aChar <= u'z') || (aChar >= u'A' && aChar <= u'Z') || (aChar >= u'0' && aChar <= u'9');
}

// The part of a file name after its folders.
std::u16string_view BaseName(std::u16string_view aFileName) {
  // Both separators count, so "pics\old/logo.png" gives "logo.png" on any platform.
  const size_t slash = aFileName.find_last_of(u"/\\");
  return slash == std::u16string_view::npos ? aFileName : aFileName.substr(slash + 1);
}

// The base name without its extension.
std::u16string NameWithoutExtension(std::u16string_view aFileName) {
  const std::u16string_view base = BaseName(aFileName);
  // Cuts at the last dot, so "plan.v2.png" gives "plan.v2"; without a dot rfind returns npos and
  // the whole name stays.
  return std::u16string(base.substr(0, base.rfind(u'.')));
}

// The bytes of aStream from its position to its end, in blocks.
std::unique_ptr<TMemoryStream> CopyRest(TStream& aStream) {
  auto copy = std::make_unique<TMemoryStream>();
  std::vector<uint8_t> block(static_cast<size_t>(kCopyBlock));
  // A short read is no end: the loop runs until Read returns 0 or less. 2.5 MB arrive as, say, 1
  // MB, 1 MB and 0.5 MB, and each block is written with the count really read.
  for (int64_t read; (read = aStream.Read(block.data(), kCopyBlock)) > 0;) copy->WriteBuffer(block.data(), read);
  copy->SetPosition(0);
  return copy;
}

}  // namespace

std::u16string ImageFileExtension(std::u16string_view aFileName) {
  // The dot is looked for after the folders, so "v1.2/logo" has no extension and throws, as does
  // "logo." with nothing behind the dot.
  const std::u16string_view base = BaseName(aFileName);
  const size_t dot = base.rfind(u'.');
  if (dot == std::u16string_view::npos || dot + 1 == base.size()) throw EWbExportFileNameException(WbExportLngNoExtension);
  const std::u16string ext = LowerCase(base.substr(dot + 1));
  // The extension becomes part of the part name and the content type, so only ASCII letters and
  // digits pass. The three refused names belong to other kinds of package part.
  const bool usable = std::all_of(ext.begin(), ext.end(), IsAsciiLetterOrDigit) && ext != u"xml" && ext != u"rels" &&
                      ext != u"vml";
  if (!usable) throw EWbExportFileNameException(Format(u"The file extension \"%s\" cannot be used for a picture.", {ext}));
  return ext;
}

// ---- TExportDrawing ----

TExportDrawing::~TExportDrawing() {
  // Placements can outlive the drawing; with a null pointer their destructor returns at once
  // instead of reaching into freed memory.
  for (TExportCellDrawing* cellDrawing : theCellDrawings) cellDrawing->theDrawing = nullptr;
}

TWbExport* TExportDrawing::ExportObject() const {
  // Null while the drawing is in no TExportDrawings list, which callers have to expect.
  const auto* drawings = OwnerListAs<TExportDrawings>(OwnerList());
  return drawings ? drawings->ExportObject() : nullptr;
}

void TExportDrawing::Unlink(const TExportCellDrawing* aCellDrawing) { std::erase(theCellDrawings, aCellDrawing); }

void TExportDrawing::AssignTo(TPersistent* aDest) const {
  TOwnedListObject::AssignTo(aDest);
  // The list of placements is not copied: those cells still show the source, and the copy gets its
  // own through SetDrawing.
  if (auto* dest = dynamic_cast<TExportDrawing*>(aDest)) dest->theName = theName;
}

// ---- TExportImage ----

TExportImage* TExportImage::CreateAdd(TExportDrawings* aAddTo, std::u16string_view aExt, std::u16string aName,
                                      std::unique_ptr<TStream> aStream) {
  auto* image = TOwnedListObject::CreateAdd<TExportImage>(aAddTo);
  image->theStream = std::move(aStream);
  image->SetName(std::move(aName));
  // Lower case matters, as the content type and compression tests compare theExt with lower case
  // names.
  image->theExt = LowerCase(aExt);
  return image;
}

TStream& TExportImage::Stream() {
  if (!theStream) theStream = std::make_unique<TMemoryStream>();
  return *theStream;
}

std::u16string TExportImage::GetContentType() const {
  // These extensions differ from their MIME subtype; others are used as they are, so "jpg" gives
  // "image/jpeg" and "png" gives "image/png".
  static constexpr std::pair<std::u16string_view, std::u16string_view> kSubtypes[] = {
      {u"jpg", u"jpeg"}, {u"tif", u"tiff"}, {u"wmf", u"x-wmf"}, {u"emf", u"x-emf"}};
  for (const auto& [ext, subtype] : kSubtypes)
    if (theExt == ext) return u"image/" + std::u16string(subtype);
  return u"image/" + theExt;
}

std::u16string TExportImage::GetXLSXPartName(int32_t aIndex) const {
  // Part names count from 1: index 0 with "png" gives "xl/media/image1.png". Widening before the
  // addition keeps the largest index from overflowing.
  return u"xl/media/image" + IntToStr(static_cast<int64_t>(aIndex) + 1) + u"." + theExt;
}

bool TExportImage::StoredUncompressed() const {
  for (std::u16string_view ext : {u"jpg", u"jpeg", u"png", u"gif", u"tif", u"tiff"})
    if (theExt == ext) return true;
  return false;
}

void TExportImage::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TExportImage*>(aDest);
  if (dest != nullptr && dest != this) {
    dest->theExt = theExt;
    auto copy = std::make_unique<TMemoryStream>();
    if (theStream) {
      // The whole picture is copied wherever the source stream stood. Both streams end at position
      // 0, so the source's earlier position is lost; a source without a stream gives an empty one.
      theStream->SetPosition(0);
      copy->CopyFrom(*theStream, theStream->GetSize());
      theStream->SetPosition(0);
    }
    copy->SetPosition(0);
    dest->theStream = std::move(copy);
  }
  TExportDrawing::AssignTo(aDest);
}

// ---- TExportDrawings ----

TExportDrawings::TExportDrawings(TWbExport* aExport) : TOwnedList(aExport) {}

TWbExport* TExportDrawings::ExportObject() const { return static_cast<TWbExport*>(OwnerObject()); }

int32_t TExportDrawings::AddImage(const std::u16string& aFileName) {
  // Checked before the file is loaded and before anything joins the list, so a bad name throws and
  // leaves the list unchanged.
  const std::u16string ext = ImageFileExtension(aFileName);
  auto stream = std::make_unique<TMemoryStream>();
  stream->LoadFromFile(aFileName);
  stream->SetPosition(0);
  return TExportImage::CreateAdd(this, ext, NameWithoutExtension(aFileName), std::move(stream))->IndexInList();
}

int32_t TExportDrawings::AddImage(std::unique_ptr<TStream> aStream, const std::u16string& aFileName) {
  const std::u16string ext = ImageFileExtension(aFileName);
  // The stream now belongs to the image and keeps the position it came with.
  return TExportImage::CreateAdd(this, ext, NameWithoutExtension(aFileName), std::move(aStream))->IndexInList();
}

int32_t TExportDrawings::AddImage(TStream& aStream, const std::u16string& aFileName) {
  const std::u16string ext = ImageFileExtension(aFileName);
  // The caller keeps aStream, which is read to its end; bytes before its current position are not
  // part of the picture.
  return TExportImage::CreateAdd(this, ext, NameWithoutExtension(aFileName), CopyRest(aStream))->IndexInList();
}

int32_t TExportDrawings::AddChart(TExportWorkSheet* aWorkSheet, TOwnedListObjectClass aChartType) {
  TExportChart* chart = NewChart(aChartType, this);
  chart->XTicsRange().SetRange(aWorkSheet, -1, -1, 1, 1);
  return chart->IndexInList();
}

int32_t TExportDrawings::IndexOfZipFileName(std::u16string_view aName) const {
  // The first match wins. An empty name would match a drawing that has none, so callers test for
  // that first.
  for (int32_t i = 0; i < Count(); ++i)
    if (GetI(i)->ZipFileName() == aName) return i;
  return -1;
}

void TExportDrawings::RemoveCellDrawing(const TExportCellDrawing* aCellDrawing) {
  // Runs backwards because Delete moves the later drawings down, and those have been visited
  // already.
  for (int32_t i = Count() - 1; i >= 0; --i) {
    TExportDrawing* drawing = GetI(i);
    const size_t before = drawing->theCellDrawings.size();
    drawing->Unlink(aCellDrawing);
    // The count from before the unlinking spares drawings that had no placement at all, such as an
    // image just added and not yet placed.
    if (drawing->theCellDrawings.empty() && before > 0) Delete(i);
  }
}

// ---- TExportCellDrawing ----

TExportCellDrawing::~TExportCellDrawing() {
  if (theDrawing == nullptr) return;
  TWbExport* book = theDrawing->ExportObject();
  if (book != nullptr && !book->IsDestroying()) {
    // It may free the drawing.
    book->Drawings().RemoveCellDrawing(this);
    return;
  }
  // A drawing in no workbook's list, or one that the workbook frees with everything else.
  theDrawing->Unlink(this);
}

TExportCell* TExportCellDrawing::Cell() const { return dynamic_cast<TExportCell*>(OwnerObject()); }

void TExportCellDrawing::SetDrawing(TExportDrawing* aDrawing) {
  if (aDrawing == theDrawing) return;
  // The old drawing stays in its list even if this was its last placement; deletion happens only
  // when a placement is destroyed.
  if (theDrawing != nullptr) theDrawing->Unlink(this);
  theDrawing = aDrawing;
  if (theDrawing != nullptr) theDrawing->theCellDrawings.push_back(this);
}

int32_t TExportCellDrawing::DrawingIndex() const {
  // -1 also stands for a drawing that is in no workbook, since its index would mean nothing there.
  return theDrawing != nullptr && theDrawing->ExportObject() != nullptr ? theDrawing->IndexInList() : -1;
}

void TExportCellDrawing::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TExportCellDrawing*>(aDest);
  if (dest == nullptr || dest == this) return;
  dest->theRect.Assign(&theRect);
  dest->theDrawingStyle.Assign(&theDrawingStyle);
  TExportCell* cell = dest->Cell();
  TWbExport* book = cell != nullptr ? cell->ExportObject() : nullptr;
  // Within one workbook, or when the target has none, both placements share the drawing and
  // nothing is copied.
  if (theDrawing == nullptr || book == nullptr || book == theDrawing->ExportObject()) {
    dest->SetDrawing(theDrawing);
    return;
  }
  const std::u16string& zipName = theDrawing->ZipFileName();
  // A drawing of the same zip name in the target workbook is taken for the same one, so copying
  // ten cells with one logo adds it once. Without a name there is nothing to match, and a copy is
  // made.
  const int32_t same = zipName.empty() ? -1 : book->Drawings().IndexOfZipFileName(zipName);
  if (same >= 0) {
    dest->SetDrawing(book->Drawings().GetI(same));
    return;
  }
  // Created by the source's class, so a picture stays a picture and a chart a chart.
  auto* copy = static_cast<TExportDrawing*>(TOwnedListObject::CreateAdd(theDrawing->ClassType(), &book->Drawings()));
  copy->Assign(theDrawing);
  // The name lets the next placement of the same source find this copy above.
  copy->SetZipFileName(zipName);
  if (auto* chart = dynamic_cast<TExportChart*>(copy)) chart->RebindWorkSheets(*book);
  dest->SetDrawing(copy);
}

// ---- TExportCellDrawings ----

TExportCellDrawings::TExportCellDrawings(TExportCell* aCell) : TOwnedList(aCell) {}

TExportCellDrawing* TExportCellDrawings::Add(TExportDrawing* aDrawing, int32_t aLeft, int32_t aTop, int32_t aWidth,
                                             int32_t aHeight) {
  auto* cellDrawing = TOwnedListObject::CreateAdd<TExportCellDrawing>(this);
  TClassRect& rect = cellDrawing->Rect();
  rect.SetLeft(aLeft);
  rect.SetTop(aTop);
  rect.SetWidth(aWidth);
  rect.SetHeight(aHeight);
  // Links both sides, so the drawing knows this placement; a null drawing leaves the placement
  // empty.
  cellDrawing->SetDrawing(aDrawing);
  return cellDrawing;
}

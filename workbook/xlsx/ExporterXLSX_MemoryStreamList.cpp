/*
 * Presents a list of plain and deflated buffers as one continuous stream of plain bytes, and
 * builds a sheet's XML in chunks that a worker pool can deflate. TExporterXLSX_Chunks adds entries
 * in reading order. A consumer either calls Read, which inflates one entry after another, or, if
 * HoldsDeflateMembers agrees, takes the deflated data as it is through WriteDeflateMembers. Sizes
 * and positions are worked out at the first access after an insertion, waiting for the workers
 * where a size is still unknown.
 */
#include "workbook/xlsx/ExporterXLSX_MemoryStreamList.h"

#include <algorithm>

#include "workbook/zip/WbZLibEx.h"

namespace {

constexpr int64_t kMiB = 1048576;

// A chunk's XML written into aStream as UTF-8 without a signature.
void WriteChunkXml(TStream& aStream, const TExporterXLSX_Chunks::TFormat& aFormat) {
  TXMLWriter writer;
  writer.SetWriteBOM(false);
  writer.InitStream(aStream);
  TWbXmlEmitter xml(writer);
  aFormat(xml);
  // The emitter must hand its pending text to the writer before the writer lets go of the stream.
  xml.Flush();
  writer.ReleaseDocument();
}

// Seeking to the end makes the inflater run through all the data, which costs a full
// decompression. The stream is rewound again for the later reading.
int64_t UncompressedSize(TMemoryStream& aCompressed) {
  aCompressed.SetPosition(0);
  TZDecompressionStream inflater(aCompressed);
  const int64_t size = inflater.Seek(0, TSeekOrigin::soEnd);
  aCompressed.SetPosition(0);
  return size;
}

}  // namespace

TExporterXLSX_MemoryStreamList_Item::TExporterXLSX_MemoryStreamList_Item() = default;

// The inflater reads from the compressed stream, so it goes first.
TExporterXLSX_MemoryStreamList_Item::~TExporterXLSX_MemoryStreamList_Item() { DecompressionStream.reset(); }

TExporterXLSX_MemoryStreamList::TExporterXLSX_MemoryStreamList(TProgress aProgress)
    : theProgress(std::move(aProgress)) {}

TExporterXLSX_MemoryStreamList::~TExporterXLSX_MemoryStreamList() = default;

void TExporterXLSX_MemoryStreamList::AddStream(std::unique_ptr<TMemoryStream> aStream, int aIndex) {
  auto item = std::make_unique<TExporterXLSX_MemoryStreamList_Item>();
  aStream->SetPosition(0);
  item->Size = aStream->GetSize();
  item->DataStream = std::move(aStream);
  Insert(std::move(item), aIndex);
}

void TExporterXLSX_MemoryStreamList::AddCompressedStream(std::unique_ptr<TMemoryStream> aStream, int aIndex) {
  auto item = std::make_unique<TExporterXLSX_MemoryStreamList_Item>();
  item->Size = UncompressedSize(*aStream);
  item->CompressedStream = std::move(aStream);
  Insert(std::move(item), aIndex);
}

void TExporterXLSX_MemoryStreamList::AddDeflatedStream(std::unique_ptr<TMemoryStream> aStream, int aIndex) {
  auto item = std::make_unique<TExporterXLSX_MemoryStreamList_Item>();
  // The size must be taken before the stream is moved into the pool.
  item->Size = aStream->GetSize();
  item->Member = std::make_unique<TWbDeflateMember>();
  // The pool keeps a reference to the member. It is allocated on its own, so it stays in place
  // when the item moves into the list or the list grows.
  Pool().Submit(std::move(aStream), *item->Member);
  Insert(std::move(item), aIndex);
}

void TExporterXLSX_MemoryStreamList::AddDeflatedStream(TWbDeflatePool::TWrite aWrite) {
  auto item = std::make_unique<TExporterXLSX_MemoryStreamList_Item>();
  // The plain size is unknown until a worker has run the function; -1 marks this for
  // PrepareToRead.
  item->Size = -1;
  item->Member = std::make_unique<TWbDeflateMember>();
  Pool().Submit(std::move(aWrite), *item->Member);
  Insert(std::move(item), -1);
}

TWbDeflatePool& TExporterXLSX_MemoryStreamList::Pool() {
  // Created on first use, so a list with nothing but plain streams has no pool.
  if (!thePool) thePool = std::make_unique<TWbDeflatePool>();
  return *thePool;
}

void TExporterXLSX_MemoryStreamList::WaitForMembers() {
  if (thePool) thePool->Wait();
}

void TExporterXLSX_MemoryStreamList::Insert(std::unique_ptr<TExporterXLSX_MemoryStreamList_Item> aItem,
                                            int aIndex) {
  // With three entries, index 1 inserts before the second, while -1 and 3 both append.
  if (aIndex < 0 || static_cast<size_t>(aIndex) >= theStreams.size())
    theStreams.push_back(std::move(aItem));
  else
    theStreams.insert(theStreams.begin() + aIndex, std::move(aItem));
  theMustPrepareToRead = true;
}

void TExporterXLSX_MemoryStreamList::PrepareToRead() {
  if (!theMustPrepareToRead) return;
  // Waits only if a size is missing; otherwise the positions can be computed while the workers are
  // still busy.
  if (std::any_of(theStreams.begin(), theStreams.end(), [](const auto& aItem) { return aItem->Size < 0; }))
    WaitForMembers();
  int64_t total = 0;
  for (auto& item : theStreams) {
    if (item->Size < 0) item->Size = item->Member->PlainSize;
    // Sizes of 10, 0 and 5 give the positions 0, 10 and 10 and a total of 15.
    item->Position = total;
    total += item->Size;
  }
  theSize = total;
  theMustPrepareToRead = false;
}

void TExporterXLSX_MemoryStreamList::ReportProgress(int64_t aPosition) {
  if (!theProgress) return;
  const int64_t mib = aPosition / kMiB;
  // Read may be called with small buffers, so the callback runs only when the whole-MiB count
  // changes. At 2.5 MiB of 4 it receives 2 and 4.
  if (mib == theLastProgressPosition) return;
  theLastProgressPosition = mib;
  theProgress(static_cast<int>(mib), static_cast<int>(theSize / kMiB));
}

TStream& TExporterXLSX_MemoryStreamList::Source(TExporterXLSX_MemoryStreamList_Item& aItem) {
  if (aItem.DataStream) return *aItem.DataStream;
  if (aItem.DecompressionStream) return *aItem.DecompressionStream;
  if (aItem.Member) {
    // The worker may still be filling the member, so its data must not be touched before this
    // wait.
    WaitForMembers();
    // A member ends on a sync flush, so its plain bytes come out without a stream's end.
    TWbDeflateMember& member = *aItem.Member;
    aItem.MemberStream = std::make_unique<TReadOnlyMemoryStream>(member.Data.data(), member.Data.size());
    // Negative window bits tell zlib to expect raw deflate data without a header. The compressed
    // streams in the other branch do have one.
    aItem.DecompressionStream = std::make_unique<TZDecompressionStream>(*aItem.MemberStream, -15);
  } else {
    aItem.CompressedStream->SetPosition(0);
    aItem.DecompressionStream = std::make_unique<TZDecompressionStream>(*aItem.CompressedStream);
  }
  return *aItem.DecompressionStream;
}

void TExporterXLSX_MemoryStreamList::ReleaseReadingState(TExporterXLSX_MemoryStreamList_Item& aItem) {
  // The inflater reads from the member stream, so it must be destroyed first. The rewinds below
  // allow the entry to be read again from its start.
  aItem.DecompressionStream.reset();
  aItem.MemberStream.reset();
  if (aItem.DataStream) aItem.DataStream->SetPosition(0);
  if (aItem.CompressedStream) aItem.CompressedStream->SetPosition(0);
}

int64_t TExporterXLSX_MemoryStreamList::Read(void* aBuffer, int64_t aCount) {
  PrepareToRead();
  ReportProgress(thePosition);
  if (thePosition < 0 || aCount <= 0 || thePosition >= theSize) return 0;
  const int64_t wanted = std::min(aCount, theSize - thePosition);
  auto* out = static_cast<uint8_t*>(aBuffer);
  int64_t done = 0;
  while (done < wanted) {
    TExporterXLSX_MemoryStreamList_Item& item = *theStreams[theCurrentStream];
    // The rest of the current entry limits each step. An empty entry gives 0 here and is simply
    // passed over.
    const int64_t part = std::min(wanted - done, item.Position + item.Size - thePosition);
    if (part > 0) {
      Source(item).ReadBuffer(out + done, part);
      done += part;
      thePosition += part;
    }
    const bool last = theCurrentStream + 1 == theStreams.size();
    // Moves on as soon as the next entry starts at the reached position, which frees the inflater
    // early. At the very end the index stays on the last entry, so it never runs past the list.
    if (thePosition >= theSize || (!last && theStreams[theCurrentStream + 1]->Position <= thePosition)) {
      ReleaseReadingState(item);
      if (!last) ++theCurrentStream;
    }
  }
  return done;
}

int64_t TExporterXLSX_MemoryStreamList::Write(const void*, int64_t) { return 0; }

int64_t TExporterXLSX_MemoryStreamList::Seek(int64_t aOffset, TSeekOrigin aOrigin) {
  PrepareToRead();
  if (aOffset == 0 && aOrigin == TSeekOrigin::soBeginning) {
    // Entries before the current one were reset when Read left them, so only this one can still
    // hold a half-read state.
    if (theCurrentStream < theStreams.size()) ReleaseReadingState(*theStreams[theCurrentStream]);
    thePosition = 0;
    theCurrentStream = 0;
    return 0;
  }
  if (aOffset == 0 && aOrigin == TSeekOrigin::soCurrent) return thePosition;
  if (aOffset == 0 && aOrigin == TSeekOrigin::soEnd) return theSize;
  // A seek to the position already reached changes nothing and is allowed; other moves would need
  // inflating again and throw.
  if (aOrigin == TSeekOrigin::soBeginning && aOffset == thePosition) return thePosition;
  throw EStreamError(u"TExporterXLSX_MemoryStreamList supports seeking only to 0.");
}

int64_t TExporterXLSX_MemoryStreamList::GetSize() {
  PrepareToRead();
  return theSize;
}

bool TExporterXLSX_MemoryStreamList::HoldsDeflateMembers() {
  PrepareToRead();
  // The members can only be passed on whole, so this no longer works once reading has begun.
  if (thePosition != 0) return false;
  bool members = false;
  for (auto& item : theStreams) {
    // Data with a zlib header can't be joined to raw members, so one such entry rules out the
    // direct way. Plain entries don't, but at least one member must exist.
    if (item->CompressedStream) return false;
    members = members || item->Member;
  }
  return members;
}

void TExporterXLSX_MemoryStreamList::WriteDeflateMembers(TStream& aDest, uint32_t& aCrc32, int64_t& aPlainSize) {
  for (auto& item : theStreams) {
    // Plain entries are deflated now and give up their stream. Afterwards each entry must have a
    // member, which holds only if HoldsDeflateMembers returned true before.
    if (!item->DataStream) continue;
    item->Member = std::make_unique<TWbDeflateMember>();
    Pool().Submit(std::move(item->DataStream), *item->Member);
  }
  WaitForMembers();
  aCrc32 = 0;
  aPlainSize = 0;
  for (auto& item : theStreams) {
    const TWbDeflateMember& member = *item->Member;
    aDest.WriteBuffer(member.Data.data(), static_cast<int64_t>(member.Data.size()));
    // The checksum of the whole is computed from those of the parts and their plain lengths,
    // without the plain bytes. It depends on the order, which must be that of the data written.
    aCrc32 = CombineCrc32(aCrc32, member.Crc32, member.PlainSize);
    aPlainSize += member.PlainSize;
    ReportProgress(aPlainSize);
  }
}

// ---- TExporterXLSX_Chunk ----

TExporterXLSX_Chunk::TExporterXLSX_Chunk(bool aCompress)
    : theData(std::make_unique<TMemoryStream>()), theCompress(aCompress) {}

TExporterXLSX_Chunk::~TExporterXLSX_Chunk() = default;

// Gives the buffer away, so a chunk can be finished only once.
void TExporterXLSX_Chunk::Finish(TExporterXLSX_MemoryStreamList& aList) {
  if (theCompress) aList.AddDeflatedStream(std::move(theData));
  else aList.AddStream(std::move(theData));
}

// ---- TExporterXLSX_Chunks ----

TExporterXLSX_Chunks::TExporterXLSX_Chunks(TExporterXLSX_MemoryStreamList& aList, bool aCompress)
    : theList(aList), theCompress(aCompress) {}

TExporterXLSX_Chunks::~TExporterXLSX_Chunks() = default;

void TExporterXLSX_Chunks::Open() {
  // A chunk still open is finished first and so keeps its place before the new one.
  Close();
  theChunk = std::make_unique<TExporterXLSX_Chunk>(theCompress);
  theWriter = std::make_unique<TXMLWriter>();
  // The chunks are joined into one text, where a signature in the middle would be a stray
  // character.
  theWriter->SetWriteBOM(false);
  theWriter->InitStream(theChunk->Stream());
  theXml = std::make_unique<TWbXmlEmitter>(*theWriter);
}

void TExporterXLSX_Chunks::Add(TFormat aFormat, bool aOnWorker) {
  Close();
  if (theCompress && aOnWorker) {
    // The entry takes its place in the list at once, though the XML is made later on a worker.
    // Whatever the function refers to must stay alive and unchanged until the pool has been waited
    // for.
    theList.AddDeflatedStream([format = std::move(aFormat)](TStream& aPlain) { WriteChunkXml(aPlain, format); });
    return;
  }
  Open();
  aFormat(Xml());
  Close();
}

void TExporterXLSX_Chunks::Close() {
  if (!theChunk) return;
  // The emitter writes to the writer and the writer to the chunk's stream, so they are flushed and
  // released in that order before the stream is given away.
  theXml->Flush();
  theXml.reset();
  theWriter->ReleaseDocument();
  theWriter.reset();
  theChunk->Finish(theList);
  theChunk.reset();
}

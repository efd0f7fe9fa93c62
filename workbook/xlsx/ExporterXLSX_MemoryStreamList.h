#pragma once
// The chunks of a large package part (worksheet rows, shared strings) and the read-only
// stream through which they are read one after the other, so that the part never exists as
// one text. A chunk is kept deflated in memory when asked: deflated once, on the list's
// pool of workers, as a member of the entry's raw deflate stream, so that the archive
// copies the members into the entry as they are. Any other reader reads the plain bytes.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/Classes.h"
#include "workbook/xml/WbXmlEmitter.h"
#include "workbook/xml/WbXmlWriter.h"
#include "workbook/zip/WbDeflateMembers.h"

class TZDecompressionStream;

struct TExporterXLSX_MemoryStreamList_Item {
  TExporterXLSX_MemoryStreamList_Item();
  ~TExporterXLSX_MemoryStreamList_Item();

  std::unique_ptr<TMemoryStream> DataStream;
  std::unique_ptr<TMemoryStream> CompressedStream;  // zlib format
  std::unique_ptr<TWbDeflateMember> Member;          // raw deflate member, filled by the pool
  std::unique_ptr<TReadOnlyMemoryStream> MemberStream;  // over Member's bytes, while being read
  std::unique_ptr<TZDecompressionStream> DecompressionStream;  // while being read
  int64_t Size = 0;      // uncompressed; below 0 until the pool has made the member
  int64_t Position = 0;  // start in the whole
};

class TExporterXLSX_MemoryStreamList : public TStream, public TWbDeflateMemberSource {
public:
  // Called with the read position and the total size in MiB, at most once per MiB read.
  using TProgress = std::function<void(int aPosition, int aCount)>;

  explicit TExporterXLSX_MemoryStreamList(TProgress aProgress = {});
  ~TExporterXLSX_MemoryStreamList() override;

  // Take ownership of a chunk and append it (aIndex < 0) or insert it at aIndex.
  void AddStream(std::unique_ptr<TMemoryStream> aStream, int aIndex = -1);
  void AddCompressedStream(std::unique_ptr<TMemoryStream> aStream, int aIndex = -1);
  // Takes the plain bytes of a chunk and keeps them as a deflate member, deflated on the
  // pool while the caller goes on. Raises the failure of a member deflated earlier.
  void AddDeflatedStream(std::unique_ptr<TMemoryStream> aStream, int aIndex = -1);
  // The same for the plain bytes that aWrite writes on the worker that deflates them.
  void AddDeflatedStream(TWbDeflatePool::TWrite aWrite);
  // Waits until the members are made and deflated; raises the failure of any.
  void WaitForMembers();

  // Read from the start, the list holds members and no zlib chunks; the plain chunks (the
  // head and tail of a sheet) become members too when the members are written.
  bool HoldsDeflateMembers() override;
  void WriteDeflateMembers(TStream& aDest, uint32_t& aCrc32, int64_t& aPlainSize) override;

  int64_t Read(void* aBuffer, int64_t aCount) override;
  // Writing takes nothing.
  int64_t Write(const void* aBuffer, int64_t aCount) override;
  // Only to the start, to the place already held, or a query of the place or the end;
  // anything else raises EStreamError.
  int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) override;
  int64_t GetSize() override;

  int Count() const { return static_cast<int>(theStreams.size()); }
  // Waits until the members are deflated.
  TExporterXLSX_MemoryStreamList_Item& GetM(int aIndex) {
    WaitForMembers();
    PrepareToRead();
    return *theStreams.at(static_cast<size_t>(aIndex));
  }

private:
  void Insert(std::unique_ptr<TExporterXLSX_MemoryStreamList_Item> aItem, int aIndex);
  void PrepareToRead();
  void ReportProgress(int64_t aPosition);
  TStream& Source(TExporterXLSX_MemoryStreamList_Item& aItem);
  void ReleaseReadingState(TExporterXLSX_MemoryStreamList_Item& aItem);
  TWbDeflatePool& Pool();

  std::vector<std::unique_ptr<TExporterXLSX_MemoryStreamList_Item>> theStreams;
  int64_t theSize = 0;
  int64_t thePosition = 0;
  size_t theCurrentStream = 0;
  bool theMustPrepareToRead = true;
  TProgress theProgress;
  int64_t theLastProgressPosition = 0;
  // Last, so that its workers are joined before the items they fill go.
  std::unique_ptr<TWbDeflatePool> thePool;
};

// One chunk being written: a memory stream, handed to the list as a deflate member when
// asked. Whatever writes into Stream() must have flushed before Finish.
class TExporterXLSX_Chunk {
public:
  explicit TExporterXLSX_Chunk(bool aCompress);
  ~TExporterXLSX_Chunk();
  TExporterXLSX_Chunk(const TExporterXLSX_Chunk&) = delete;
  TExporterXLSX_Chunk& operator=(const TExporterXLSX_Chunk&) = delete;

  TStream& Stream() { return *theData; }
  // Completes the chunk and hands it to aList as a plain or a deflated member.
  void Finish(TExporterXLSX_MemoryStreamList& aList);

private:
  std::unique_ptr<TMemoryStream> theData;
  bool theCompress;
};

// The chunks of one part, each written as UTF-8 without a signature through an XML writer of
// its own over a fresh chunk, and an emitter over that writer: either in turn, through Xml(),
// or each by a function that the pool runs on the worker that deflates the chunk.
class TExporterXLSX_Chunks {
public:
  // Writes one chunk's XML; it may run on another thread than the one that adds it.
  using TFormat = std::function<void(TWbXmlEmitter& aXml)>;

  TExporterXLSX_Chunks(TExporterXLSX_MemoryStreamList& aList, bool aCompress);
  ~TExporterXLSX_Chunks();
  TExporterXLSX_Chunks(const TExporterXLSX_Chunks&) = delete;
  TExporterXLSX_Chunks& operator=(const TExporterXLSX_Chunks&) = delete;

  // Closes the open chunk, if any, and starts the next one.
  void Open();
  // Hands the open chunk to the list.
  void Close();
  // Closes the open chunk, if any, and adds one that aFormat writes: on the worker that
  // deflates it when aOnWorker, or at once (always when the chunks stay plain).
  void Add(TFormat aFormat, bool aOnWorker = true);
  TWbXmlEmitter& Xml() { return *theXml; }

private:
  TExporterXLSX_MemoryStreamList& theList;
  bool theCompress;
  // Each goes before what it writes into.
  std::unique_ptr<TExporterXLSX_Chunk> theChunk;
  std::unique_ptr<TXMLWriter> theWriter;
  std::unique_ptr<TWbXmlEmitter> theXml;
};

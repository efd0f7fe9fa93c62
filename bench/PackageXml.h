#pragma once
// The XML bytes of a finished package: every entry inflated and joined in archive order, the
// input of the deflate limit. Read through the central directory with zlib, independent of
// the archive code under test.

#include <string>

namespace bench {

std::string PackageXml(const std::string& aZipBytes);

}  // namespace bench

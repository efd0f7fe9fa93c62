#pragma once
// Stand-in for the class library's file-name and file-system routines. Paths use "/".

#include <string>
#include <string_view>

bool FileExists(const std::u16string& aFileName);       // an existing file that is not a folder
bool DirectoryExists(const std::u16string& aDirectory);
bool DeleteFile(const std::u16string& aFileName);
// Creates the folder and every missing parent; false when that fails.
bool ForceDirectories(const std::u16string& aDirectory);

// "/a/b/c.txt": path "/a/b/", name "c.txt", extension ".txt".
std::u16string ExtractFilePath(std::u16string_view aFileName);
std::u16string ExtractFileDir(std::u16string_view aFileName);  // without the last "/"
std::u16string ExtractFileName(std::u16string_view aFileName);
std::u16string ExtractFileExt(std::u16string_view aFileName);
std::u16string ChangeFileExt(std::u16string_view aFileName, std::u16string_view aExtension);
std::u16string IncludeTrailingPathDelimiter(std::u16string_view aPath);

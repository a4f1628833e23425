#pragma once
// Files of the device: existence, deletion, whole-file reads and writes. Paths are used as
// given; callers that build a path from outside input check the names first (see
// FileUltil::IsSafeFileName).

#include <string>
#include <string_view>
#include <vector>

namespace BeatFramework {

class FileUltil {
public:
    /// Writes `datas` to `pathfile` (which must contain a "/"), creating its folder. The file is
    /// written beside and then renamed over the old one, so a failed write never loses the old
    /// file. Throws std::runtime_error naming the file when the folder or the write fails.
    static void WriteFile(const std::string& pathfile, const std::vector<unsigned char>& datas,
                          bool isReplace);
    /// The same with the bytes of a text.
    static void WriteFile(const std::string& pathfile, std::string_view content, bool isReplace);
    /// Whether a regular file exists at `pathfile`.
    static bool IsFileExists(const std::string& pathfile);
    /// Deletes the file; a missing file is no error. Throws std::runtime_error naming the file
    /// when it exists and cannot be deleted (or is a folder).
    static void DeleteFile(const std::string& pathfile);
    /// Deletes the folder with everything in it when it exists; nothing otherwise. Throws
    /// std::runtime_error naming the folder when it cannot be deleted.
    static void DeleteFolder(const std::string& path);
    /// The whole file as text / as bytes. Throws std::runtime_error naming the file when it is
    /// missing or cannot be read.
    static std::string ReadFile(const std::string& pathfile);
    static std::vector<unsigned char> ReadFileByte(const std::string& pathfile);

    /// True when `name` can stand for one file or folder name inside a folder: not empty, not
    /// "." or "..", and without a "/", a "\", a ":" or a control character, so a path made from
    /// it cannot leave the folder.
    static bool IsSafeFileName(std::string_view name);
};

}  // namespace BeatFramework

/*
 * Reads, writes and deletes whole files, turning failures into std::runtime_error with the path in
 * the message. The filesystem calls take an error_code so that they do not throw errors of their
 * own. Both writers share WriteBytes, which fills a ".tmp" file beside the target and then renames
 * it; both readers share ReadBytes.
 */
#include "framework/util/FileUltil.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace BeatFramework {
namespace {

namespace fs = std::filesystem;

template <class Bytes>
void WriteBytes(const std::string& pathfile, const Bytes& datas) {
    size_t slash = pathfile.rfind('/');
    // "save.dat" is refused, while "data/save.dat" gives the folder "data". A path such as
    // "/save.dat" gives an empty folder name, and the creation step is skipped.
    if (slash == std::string::npos)
        throw std::runtime_error("'" + pathfile + "' has no folder part");
    fs::path folder = pathfile.substr(0, slash);
    std::error_code ec;
    if (!folder.empty() && !fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec)
            throw std::runtime_error("folder '" + folder.string() +
                                     "' cannot be made: " + ec.message());
    }
    // The old file is replaced only once the new bytes are safely written.
    fs::path tmp = pathfile + ".tmp";
    {
        // The enclosing block closes the stream before the rename, as some systems refuse to
        // rename an open file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("'" + tmp.string() + "' cannot be written");
        out.write(reinterpret_cast<const char*>(datas.data()),
                  static_cast<std::streamsize>(datas.size()));
        // Buffered bytes may fail only when they reach the disk. Flushing here brings that failure
        // to the check below; the destructor would swallow it.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(tmp, ec);
            throw std::runtime_error("writing '" + pathfile + "' failed");
        }
    }
    fs::rename(tmp, pathfile, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw std::runtime_error("'" + pathfile + "' cannot be replaced");
    }
}

template <class Bytes>
Bytes ReadBytes(const std::string& pathfile) {
    std::error_code ec;
    if (!fs::is_regular_file(pathfile, ec))
        throw std::runtime_error("'" + pathfile + "' is no file");
    std::ifstream in(pathfile, std::ios::binary);
    if (!in) throw std::runtime_error("'" + pathfile + "' cannot be read");
    // Stream buffer iterators take the bytes as they are, whitespace included. An empty file gives
    // an empty result, not an error.
    Bytes out{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("reading '" + pathfile + "' failed");
    return out;
}

}  // namespace

// The unnamed flag has no effect: an existing file is replaced either way.
void FileUltil::WriteFile(const std::string& pathfile, const std::vector<unsigned char>& datas,
                          bool) {
    WriteBytes(pathfile, datas);
}

void FileUltil::WriteFile(const std::string& pathfile, std::string_view content, bool) {
    WriteBytes(pathfile, content);
}

bool FileUltil::IsFileExists(const std::string& pathfile) {
    std::error_code ec;
    // A folder gives false, and so does a path that cannot be examined.
    return fs::is_regular_file(pathfile, ec);
}

void FileUltil::DeleteFile(const std::string& pathfile) {
    std::error_code ec;
    if (!fs::exists(pathfile, ec)) return;
    // Checked separately because fs::remove would also delete an empty folder.
    if (fs::is_directory(pathfile, ec))
        throw std::runtime_error("'" + pathfile + "' is a folder, not a file");
    fs::remove(pathfile, ec);
    if (ec) throw std::runtime_error("'" + pathfile + "' cannot be deleted: " + ec.message());
}

void FileUltil::DeleteFolder(const std::string& path) {
    std::error_code ec;
    // A regular file at this path is left alone without an error.
    if (!fs::is_directory(path, ec)) return;
    fs::remove_all(path, ec);
    if (ec) throw std::runtime_error("folder '" + path + "' cannot be deleted: " + ec.message());
}

std::string FileUltil::ReadFile(const std::string& pathfile) {
    return ReadBytes<std::string>(pathfile);
}

std::vector<unsigned char> FileUltil::ReadFileByte(const std::string& pathfile) {
    return ReadBytes<std::vector<unsigned char>>(pathfile);
}

bool FileUltil::IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The cast matters where char is signed: byte 0xC3 of a UTF-8 name would be -61, fall below
    // 0x20 and be refused, while as unsigned it is 195 and passes.
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

}  // namespace BeatFramework

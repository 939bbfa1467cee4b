// Small file helpers for the engine tests: a fresh temporary folder, and whole-file reads and
// writes in binary.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace enginetest {

/// A new empty folder under /tmp whose name starts with "quandrix-<what>-"; "/tmp" (and a test
/// failure) if it cannot be made.
inline std::string makeTempDir(const std::string& what) {
    std::string pattern = "/tmp/quandrix-" + what + "-XXXXXX";
    const char* dir = ::mkdtemp(pattern.data());
    if (!dir) ADD_FAILURE() << "mkdtemp failed";
    return dir ? dir : "/tmp";
}

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace enginetest

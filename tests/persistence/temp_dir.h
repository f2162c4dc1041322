/*
 * Gives a test a private place for real files: the constructor creates the folder, the helpers
 * build paths in it and move raw bytes in and out, and the destructor deletes the whole tree.
 */
#pragma once
// TempDir: a fresh folder under the system's temp directory for one test, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace nf::persistence::testing {

class TempDir {
  public:
    TempDir() {
        std::random_device seed;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("ninefold-") + (info ? info->name() : "test") + "-" +
                           std::to_string(seed());
        // Names of parameterised tests contain a slash, as in "Test/DiskFull". Left in, it would
        // create nested folders, and the destructor would remove only the inner one.
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload does not throw on a failed removal; an exception leaving a
        // destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Files in the folder whose name starts with `prefix`.
    int countStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(path_)) {
            // Searching backwards from position 0 can match only at the start of the name.
            if (e.path().filename().string().rfind(prefix, 0) == 0)
                ++n;
        }
        return n;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace nf::persistence::testing

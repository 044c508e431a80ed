// The files the settings dialog reads and writes: the settings record and
// poem collections.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veska {

using Poem = std::vector<std::string>;
using PoemList = std::vector<Poem>;

// The settings file's bytes, at most the 68 of one record; nullopt when the
// file cannot be opened for reading and writing.
std::optional<std::string> ReadSettingsRecord(const std::filesystem::path& file);

// Replaces the settings file with `record` without ever leaving it half
// written. Errors are thrown.
void WriteSettingsRecord(const std::filesystem::path& file, const std::string& record);

// Appends the collection's poems to `poems` and guarantees a non-empty list.
void LoadCollection(PoemList& poems, const std::filesystem::path& file);

// Writes the poems as a collection file. False when the file cannot be
// created; errors while writing are thrown.
bool SaveCollection(const PoemList& poems, const std::filesystem::path& file);

// A collection file opened for installing. Opening comes first, so that the
// dialog can ask its question between opening and reading.
class InstallSource {
public:
    // nullopt when the file cannot be opened for reading.
    static std::optional<InstallSource> Open(const std::filesystem::path& file);
    // Hands over every poem with at least one line, empty lines kept empty,
    // without a placeholder for an empty file.
    void ReadPoems(const std::function<void(Poem&&)>& poem);

    InstallSource(InstallSource&&) noexcept;
    InstallSource& operator=(InstallSource&&) noexcept;
    ~InstallSource();

private:
    struct Impl;
    explicit InstallSource(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace veska

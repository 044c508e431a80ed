#include "settings/FileLocations.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace veska {
namespace {

namespace fs = std::filesystem;

// A machine described by what exists and what may be written.
struct Machine {
    std::set<fs::path> writableFolders;
    std::set<fs::path> files;
    std::set<fs::path> writableFiles;

    FileProbes Probes() const {
        return {
            .FolderWritable = [this](const fs::path& p) { return writableFolders.count(p) > 0; },
            .FileWritable = [this](const fs::path& p) { return writableFiles.count(p) > 0; },
            .FileExists = [this](const fs::path& p) { return files.count(p) > 0; },
        };
    }
};

const fs::path kExe = "/opt/v/veska";
const UserFolders kUser{"/home/u/.config/veska",
                        {"/home/u/.local/share/veska", "/usr/share/veska"}};

TEST(FileLocationsTest, PortableUseKeepsEveryFileBesideTheExecutable) {
    struct Case {
        const char* name;
        Machine machine;
        UserFolders folders;
    };
    const Case cases[] = {
        {"writable folder", {{"/opt/v"}, {}, {}}, kUser},
        {"read-only folder with a writable veska.cfg",
         {{}, {"/opt/v/veska.cfg"}, {"/opt/v/veska.cfg"}},
         kUser},
    };
    for (const Case& c : cases) {
        const FileLocations places(kExe, c.folders, c.machine.Probes());
        EXPECT_TRUE(places.Portable()) << c.name;
        EXPECT_EQ(places.SettingsFile(), "/opt/v/veska.cfg") << c.name;
        EXPECT_EQ(places.CollectionToRead(), "/opt/v/veska.pms") << c.name;
        EXPECT_EQ(places.UserCollection(), "/opt/v/veska.pms") << c.name;
        EXPECT_EQ(places.FontFile(), "/opt/v/veska.fon") << c.name;
    }
}

TEST(FileLocationsTest, WindowsSaverNamesItsFilesAfterItself) {
    const Machine machine{{"C:/S"}, {}, {}};
    const FileLocations places("C:/S/veska.scr", {}, machine.Probes());
    EXPECT_EQ(places.SettingsFile(), "C:/S/veska.cfg");
    EXPECT_EQ(places.FontFile(), "C:/S/veska.fon");
}

TEST(FileLocationsTest, InstalledUseSendsTheUsersFilesToTheUserFolder) {
    struct Case {
        const char* name;
        std::set<fs::path> files;
        fs::path font;
        fs::path collection;
    };
    const Case cases[] = {
        {"nothing installed", {}, "/opt/v/veska.fon", "/home/u/.config/veska/veska.pms"},
        {"data in the last shared folder",
         {"/usr/share/veska/veska.fon", "/usr/share/veska/veska.pms"},
         "/usr/share/veska/veska.fon",
         "/usr/share/veska/veska.pms"},
        {"the user's data folder before the shared one",
         {"/home/u/.local/share/veska/veska.fon", "/usr/share/veska/veska.fon",
          "/usr/share/veska/veska.pms", "/home/u/.local/share/veska/veska.pms"},
         "/home/u/.local/share/veska/veska.fon",
         "/home/u/.local/share/veska/veska.pms"},
        {"beside the executable first",
         {"/opt/v/veska.fon", "/usr/share/veska/veska.fon", "/opt/v/veska.pms"},
         "/opt/v/veska.fon",
         "/opt/v/veska.pms"},
        {"the user's own collection wins",
         {"/opt/v/veska.pms", "/home/u/.config/veska/veska.pms"},
         "/opt/v/veska.fon",
         "/home/u/.config/veska/veska.pms"},
        {"a read-only veska.cfg beside it does not keep it portable",
         {"/opt/v/veska.cfg"},
         "/opt/v/veska.fon",
         "/home/u/.config/veska/veska.pms"},
    };
    for (const Case& c : cases) {
        const Machine machine{{}, c.files, {}};
        const FileLocations places(kExe, kUser, machine.Probes());
        EXPECT_FALSE(places.Portable()) << c.name;
        EXPECT_EQ(places.SettingsFile(), "/home/u/.config/veska/veska.cfg") << c.name;
        EXPECT_EQ(places.UserCollection(), "/home/u/.config/veska/veska.pms") << c.name;
        EXPECT_EQ(places.FontFile(), c.font) << c.name;
        EXPECT_EQ(places.CollectionToRead(), c.collection) << c.name;
    }
}

TEST(FileLocationsTest, XdgVariablesSetUnsetEmptyOrRelative) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        Env env;
        fs::path config;
        std::vector<fs::path> data;
    };
    const std::vector<fs::path> defaultShared{"/usr/local/share/veska", "/usr/share/veska"};
    const Case cases[] = {
        {"only HOME",
         {{"HOME", "/h"}},
         "/h/.config/veska",
         {"/h/.local/share/veska", "/usr/local/share/veska", "/usr/share/veska"}},
        {"all set",
         {{"HOME", "/h"},
          {"XDG_CONFIG_HOME", "/c"},
          {"XDG_DATA_HOME", "/d"},
          {"XDG_DATA_DIRS", "/s1:/s2"}},
         "/c/veska",
         {"/d/veska", "/s1/veska", "/s2/veska"}},
        {"empty values count as unset",
         {{"HOME", "/h"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}, {"XDG_DATA_DIRS", ""}},
         "/h/.config/veska",
         {"/h/.local/share/veska", "/usr/local/share/veska", "/usr/share/veska"}},
        {"relative values and empty entries are skipped",
         {{"HOME", "/h"}, {"XDG_CONFIG_HOME", "rel"}, {"XDG_DATA_DIRS", "::rel:/s:"}},
         "/h/.config/veska",
         {"/h/.local/share/veska", "/s/veska"}},
        {"no HOME", {}, "", defaultShared},
        {"no HOME but XDG_CONFIG_HOME", {{"XDG_CONFIG_HOME", "/c"}}, "/c/veska", defaultShared},
    };
    for (const Case& c : cases) {
        const UserFolders folders = XdgUserFolders([&](const std::string& name) {
            const auto it = c.env.find(name);
            return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
        EXPECT_EQ(folders.Config, c.config) << c.name;
        EXPECT_EQ(folders.Data, c.data) << c.name;
    }
}

TEST(FileLocationsTest, WithoutAPerUserFolderTheUsersFilesStayBesideButAreNeverCreated) {
    const Machine machine{{}, {"/usr/share/veska/veska.pms"}, {}};
    const FileLocations places(kExe, {{}, {"/usr/share/veska"}}, machine.Probes());
    EXPECT_FALSE(places.Portable());
    EXPECT_EQ(places.SettingsFile(), "/opt/v/veska.cfg");
    EXPECT_EQ(places.UserCollection(), "/opt/v/veska.pms");
    EXPECT_EQ(places.CollectionToRead(), "/usr/share/veska/veska.pms");
}

} // namespace
} // namespace veska

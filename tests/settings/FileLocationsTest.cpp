#include "settings/FileLocations.h"

#include "base/Errors.h"
#include "base/SafeFile.h"
#include "tests/settings/TestFiles.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace veska {
namespace {

namespace fs = std::filesystem;

// A machine described by what exists and what may be written, and where
// its symbolic links lead.
struct Machine {
    std::set<fs::path> writableFolders;
    std::set<fs::path> files;
    std::set<fs::path> writableFiles;
    std::map<fs::path, fs::path> links;

    FileProbes Probes() const {
        return {
            .FolderWritable = [this](const fs::path& p) { return writableFolders.count(p) > 0; },
            .FileWritable = [this](const fs::path& p) { return writableFiles.count(p) > 0; },
            .FileExists = [this](const fs::path& p) { return files.count(p) > 0; },
            .RealPath =
                [this](const fs::path& p) {
                    const auto it = links.find(p);
                    return it == links.end() ? p : it->second;
                },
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
        {"writable folder", {{"/opt/v"}, {}, {}, {}}, kUser},
        {"read-only folder with a writable veska.cfg",
         {{}, {"/opt/v/veska.cfg"}, {"/opt/v/veska.cfg"}, {}},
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

TEST(FileLocationsTest, AProgramInAPrefixTheUserMayWriteIsInstalledNotPortable) {
    struct Case {
        const char* name;
        std::set<fs::path> files;
        bool portable;
    };
    const fs::path shared = "/home/u/.local/share/veska/veska.fon";
    const Case cases[] = {
        {"~/.local with its data in share/veska", {shared}, false},
        {"its font beside it as well", {shared, "/home/u/.local/bin/veska.fon"}, true},
        {"no prefix data: a folder of its own", {}, true},
    };
    for (const Case& c : cases) {
        const Machine machine{{"/home/u/.local/bin"}, c.files, {}, {}};
        const FileLocations places("/home/u/.local/bin/veska", kUser, machine.Probes());
        EXPECT_EQ(places.Portable(), c.portable) << c.name;
        EXPECT_EQ(places.SettingsFile(),
                  c.portable ? "/home/u/.local/bin/veska.cfg" : "/home/u/.config/veska/veska.cfg")
            << c.name;
    }
    // A writable veska.cfg beside it keeps the user's portable setup.
    const Machine kept{{"/home/u/.local/bin"},
                       {shared, "/home/u/.local/bin/veska.cfg"},
                       {"/home/u/.local/bin/veska.cfg"},
                       {}};
    EXPECT_TRUE(FileLocations("/home/u/.local/bin/veska", kUser, kept.Probes()).Portable());
}

TEST(FileLocationsTest, AnInstallersMarkerKeepsAWritableFolderOfItsOwnToTheUserFolder) {
    // System32 as an elevated saver sees it: writable, a veska.cfg of an
    // earlier portable use beside it, the font and the poems.
    const fs::path exe = "C:/Windows/System32/veska.scr";
    const UserFolders appData{"C:/Users/u/AppData/Roaming/Veska", {}};
    Machine machine{{"C:/Windows/System32"},
                    {"C:/Windows/System32/veska.fon", "C:/Windows/System32/veska.pms",
                     "C:/Windows/System32/veska.cfg"},
                    {"C:/Windows/System32/veska.cfg"},
                    {}};
    EXPECT_TRUE(FileLocations(exe, appData, machine.Probes()).Portable());
    machine.files.insert("C:/Windows/System32/veska.installed");
    const FileLocations places(exe, appData, machine.Probes());
    EXPECT_TRUE(places.InstalledByInstaller());
    EXPECT_FALSE(places.Portable());
    EXPECT_EQ(places.SettingsFile(), "C:/Users/u/AppData/Roaming/Veska/veska.cfg");
    EXPECT_EQ(places.UserCollection(), "C:/Users/u/AppData/Roaming/Veska/veska.pms");
    // The bundled poems are read until the user saves a copy of their own.
    EXPECT_EQ(places.CollectionToRead(), "C:/Windows/System32/veska.pms");
    machine.files.insert("C:/Users/u/AppData/Roaming/Veska/veska.pms");
    EXPECT_EQ(FileLocations(exe, appData, machine.Probes()).CollectionToRead(),
              "C:/Users/u/AppData/Roaming/Veska/veska.pms");
    EXPECT_EQ(places.FontFile(), "C:/Windows/System32/veska.fon");
}

TEST(FileLocationsTest, WindowsSaverNamesItsFilesAfterItself) {
    const Machine machine{{"C:/S"}, {}, {}, {}};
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
        const Machine machine{{}, c.files, {}, {}};
        const FileLocations places(kExe, kUser, machine.Probes());
        EXPECT_FALSE(places.Portable()) << c.name;
        EXPECT_EQ(places.SettingsFile(), "/home/u/.config/veska/veska.cfg") << c.name;
        EXPECT_EQ(places.UserCollection(), "/home/u/.config/veska/veska.pms") << c.name;
        EXPECT_EQ(places.FontFile(), c.font) << c.name;
        EXPECT_EQ(places.CollectionToRead(), c.collection) << c.name;
    }
}

TEST(FileLocationsTest, DataIsFoundBesideThenInThePrefixThenInTheDataFolders) {
    const fs::path bin = "/opt/p/bin/veska";
    const fs::path hack = "/opt/p/libexec/xscreensaver/veska";
    const fs::path prefixFont = "/opt/p/share/veska/veska.fon";
    const fs::path homeFont = "/home/u/.local/share/veska/veska.fon";
    const fs::path sharedFont = "/usr/share/veska/veska.fon";
    struct Case {
        const char* name;
        fs::path executable;
        std::set<fs::path> files;
        fs::path font;
    };
    const Case cases[] = {
        {"the prefix outside the data folders", bin, {prefixFont}, prefixFont},
        {"XScreenSaver's link into the prefix", hack, {prefixFont}, prefixFont},
        {"beside the executable first",
         bin,
         {"/opt/p/bin/veska.fon", prefixFont},
         "/opt/p/bin/veska.fon"},
        {"the prefix before the user's data folder", bin, {homeFont, prefixFont}, prefixFont},
        {"the data folders after the prefix", hack, {homeFont, sharedFont}, homeFont},
        {"the shared folder last", bin, {sharedFont}, sharedFont},
    };
    for (const Case& c : cases) {
        const Machine machine{{}, c.files, {}, {{hack, bin}}};
        const FileLocations places(c.executable, kUser, machine.Probes());
        EXPECT_EQ(places.FontFile(), c.font) << c.name;
        EXPECT_EQ(places.FontToRead(), c.font) << c.name;
    }
    // A link that is not followed leaves the prefix unfound.
    const Machine unresolved{{}, {prefixFont}, {}, {}};
    EXPECT_EQ(FileLocations(hack, kUser, unresolved.Probes()).FontFile(),
              "/opt/p/libexec/xscreensaver/veska.fon");
}

TEST(FileLocationsTest, EveryPlaceIsLookedInOnceAndNamedWhenNothingIsFound) {
    struct Case {
        const char* name;
        fs::path executable;
        std::vector<fs::path> places;
    };
    const Case cases[] = {
        {"a prefix of its own",
         "/opt/p/bin/veska",
         {"/opt/p/bin/veska.fon", "/opt/p/share/veska/veska.fon",
          "/home/u/.local/share/veska/veska.fon", "/usr/share/veska/veska.fon"}},
        {"the prefix is a data folder",
         "/usr/bin/veska",
         {"/usr/bin/veska.fon", "/usr/share/veska/veska.fon",
          "/home/u/.local/share/veska/veska.fon"}},
    };
    for (const Case& c : cases) {
        const Machine machine;
        const FileLocations places(c.executable, kUser, machine.Probes());
        EXPECT_EQ(places.DataCandidates(".fon"), c.places) << c.name;
        try {
            places.FontToRead();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EFOpenError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("Cannot open file veska.fon", 0), 0u) << message;
            for (fs::path place : c.places)
                EXPECT_NE(message.find("\n" + place.make_preferred().string()), std::string::npos)
                    << c.name << ": " << place << " not in " << message;
        }
    }
}

// The links of an installed prefix are a POSIX matter (and Wine makes none).
#ifndef _WIN32
TEST(FileLocationsTest, TheSystemsProbeFollowsLinks) {
    test::TempFolder dir;
    const fs::path bin = dir.Path() / "bin" / "veska";
    const fs::path hack = dir.Path() / "libexec" / "xscreensaver" / "veska";
    fs::create_directories(bin.parent_path());
    fs::create_directories(hack.parent_path());
    fs::create_directories(dir.Path() / "share" / "veska");
    test::WriteBytes(bin, "");
    test::WriteBytes(dir.Path() / "share" / "veska" / "veska.fon", "");
    fs::create_symlink("../../bin/veska", hack);
    const FileLocations places(hack, {});
    EXPECT_EQ(places.FontToRead(), fs::canonical(dir.Path()) / "share" / "veska" / "veska.fon");
}
#endif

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
    const Machine machine{{}, {"/usr/share/veska/veska.pms"}, {}, {}};
    const FileLocations places(kExe, {{}, {"/usr/share/veska"}}, machine.Probes());
    EXPECT_FALSE(places.Portable());
    EXPECT_EQ(places.SettingsFile(), "/opt/v/veska.cfg");
    EXPECT_EQ(places.UserCollection(), "/opt/v/veska.pms");
    EXPECT_EQ(places.CollectionToRead(), "/usr/share/veska/veska.pms");
}

TEST(FileLocationsTest, TheSaversOwnFilesAreKnownByWhatTheyAreNotByTheirNames) {
    // A portable build folder with its files, and a user folder of its own.
    test::TempFolder dir;
    const fs::path build = dir.Path() / "build";
    const fs::path config = dir.Path() / "config" / "veska";
    fs::create_directories(build);
    fs::create_directories(config);
    const fs::path exe = build / "veska";
    for (const char* name : {"veska", "veska.cfg", "veska.pen", "veska.pms", "veska.fon"})
        test::WriteBytes(build / name, name);
    test::WriteBytes(config / "veska.cfg", "user settings");
    test::WriteBytes(dir.Path() / "out.png", "an old page");
    const FileLocations places(exe, UserFolders{config, {}});
    ASSERT_TRUE(places.Portable());

    struct Case {
        const char* name;
        fs::path target;
        bool own;
    };
    std::error_code ec;
    fs::create_hard_link(build / "veska.cfg", dir.Path() / "hard-link", ec);
    const bool hardLinks = !ec;
    fs::create_symlink(build / "veska.pms", dir.Path() / "soft-link", ec);
    const bool softLinks = !ec;
    std::vector<Case> cases = {
        {"the settings file", build / "veska.cfg", true},
        {"the same by another spelling", build / ".." / "build" / "." / "veska.fon", true},
        {"the running program", exe, true},
        {"the pen's choice", build / "veska.pen", true},
        {"the user folder's settings", config / "veska.cfg", true},
        {"a choice file not made yet", config / "veska.pen", true},
        {"a page the user made", dir.Path() / "out.png", false},
        {"a new page", build / "page.png", false},
        {"a namesake elsewhere", dir.Path() / "veska.cfg", false},
    };
    if (hardLinks)
        cases.push_back({"a second name of the settings", dir.Path() / "hard-link", true});
    if (softLinks) cases.push_back({"a link to the collection", dir.Path() / "soft-link", true});
    for (const Case& c : cases) {
        EXPECT_EQ(places.OwnFileAt(c.target).has_value(), c.own) << c.name;
        if (c.own) {
            try {
                CheckOutputFile(places, c.target);
                ADD_FAILURE() << c.name << " passed the check";
            } catch (const ETargetRefused& e) {
                EXPECT_NE(std::string(e.what()).find("the saver's own file"), std::string::npos)
                    << e.what();
            }
        } else {
            EXPECT_NO_THROW(CheckOutputFile(places, c.target)) << c.name;
        }
    }
    // Nothing was written or changed by asking.
    for (const char* name : {"veska", "veska.cfg", "veska.pen", "veska.pms", "veska.fon"})
        EXPECT_EQ(test::ReadBytes(build / name), name);
    EXPECT_FALSE(fs::exists(config / "veska.pen"));
    // And what no write may replace is refused the same way.
    fs::create_directory(dir.Path() / "folder.png");
    EXPECT_THROW(CheckOutputFile(places, dir.Path() / "folder.png"), ETargetRefused);
}

} // namespace
} // namespace veska

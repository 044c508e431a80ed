// The safe-write rule on a target of any kind, with any step failing, for
// content of any length. The first input byte chooses what the target is
// (see kKinds), the second which step fails (none beyond the last), the rest
// is the content.
//
// Promises checked: a missing file, a regular file and a link (or a chain of
// links) to one are written, the content exactly, the links kept; anything
// else is refused and, like any failed write, leaves every name in the
// folder as it was, with the same content; no temporary file is ever left.
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "FuzzSupport.h"
#include "base/SafeFile.h"

namespace {

namespace fs = std::filesystem;

enum Kind : std::uint8_t {
    Missing,
    Regular,
    Folder,
    Fifo,
    LinkToRegular,
    ChainToRegular,
    Dangling,
    LinkToFolder,
    LinkToFifo,
    kKinds
};

bool Writable(Kind kind) {
    return kind == Missing || kind == Regular || kind == LinkToRegular || kind == ChainToRegular;
}

// Every name in the folder with what it is: a link's text, a file's bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const fs::path& p = entry.path();
        std::string what;
        if (fs::is_symlink(p)) {
            what = "link:" + fs::read_symlink(p).string();
        } else if (fs::is_regular_file(p)) {
            std::ifstream in(p, std::ios::binary);
            what = "file:" + std::string(std::istreambuf_iterator<char>(in), {});
        } else {
            what = "other:" + std::to_string(static_cast<int>(fs::status(p).type()));
        }
        names[p.filename().string()] = what;
    }
    return names;
}

void Make(Kind kind, const fs::path& folder) {
    const fs::path target = folder / "target";
    auto file = [](const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    };
    switch (kind) {
    case Regular:
        file(target, "old");
        break;
    case Folder:
        fs::create_directory(target);
        break;
    case Fifo:
        FUZZ_CHECK(::mkfifo(target.c_str(), 0600) == 0);
        break;
    case LinkToRegular:
        file(folder / "named", "old");
        fs::create_symlink("named", target);
        break;
    case ChainToRegular:
        file(folder / "named", "old");
        fs::create_symlink("named", folder / "middle");
        fs::create_symlink("middle", target);
        break;
    case Dangling:
        fs::create_symlink("nothing", target);
        break;
    case LinkToFolder:
        fs::create_directory(folder / "named");
        fs::create_symlink("named", target);
        break;
    case LinkToFifo:
        FUZZ_CHECK(::mkfifo((folder / "named").c_str(), 0600) == 0);
        fs::create_symlink("named", target);
        break;
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veska;
    static fuzz::ScratchFile scratch("unused");
    const fs::path folder = scratch.Path().parent_path() / "work";
    fs::remove_all(folder);
    fs::create_directory(folder);

    fuzz::InputCursor in(data, size);
    const auto kind = static_cast<Kind>(in.Byte() % kKinds);
    const int failing = in.Byte() % 8; // 7: none
    const std::string content = in.Rest();
    Make(kind, folder);
    const auto before = Snapshot(folder);

    SetSafeWriteFault([failing](SafeWriteStep step) { return static_cast<int>(step) == failing; });
    bool written = false;
    bool refused = false;
    try {
        WriteFileSafely(folder / "target", content);
        written = true;
    } catch (const ETargetRefused& e) {
        refused = true;
        FUZZ_CHECK(std::string(e.what()).find("target") != std::string::npos);
    } catch (const EInOutError&) {
    }
    SetSafeWriteFault({});

    FUZZ_CHECK(refused == !Writable(kind));
    FUZZ_CHECK(written == (Writable(kind) && failing == 7));
    auto after = Snapshot(folder);
    if (!written) {
        FUZZ_CHECK(after == before);
        return 0;
    }
    // Only the file the target names changed, and it holds the content.
    const std::string changed = kind == Missing || kind == Regular ? "target" : "named";
    FUZZ_CHECK(after.at(changed) == "file:" + content);
    after.erase(changed);
    auto expected = before;
    expected.erase(changed);
    FUZZ_CHECK(after == expected);
    return 0;
}

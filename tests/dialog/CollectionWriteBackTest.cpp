// The dialog writes the collection back only when its poems differ from what
// was read, in the form the file came in, and never over what it could not
// read exactly without asking.
#include "DialogFixture.h"

#include "base/CodePage.h"
#include "settings/Poems.h"

namespace veska::test {
namespace {

using Lines = std::vector<std::string>;

class CollectionWriteBackTest : public DialogTest {
protected:
    // Opens the dialog on `bytes` as the collection, in English.
    TParsForm& OpenOn(const std::string& bytes) {
        WriteBytes(paths.collectionFile, bytes);
        WriteBytes(paths.settingsFile, Record({0, 1, 1, 5, 40, 0, 0, 0x8080, 0x808000, 0, 0, 0, 0,
                                               5, 10, 0x3FE999999999999A}));
        // A second name of the file: a write replaces the file and leaves
        // this name on the old one.
        std::filesystem::remove(witness);
        std::error_code ec;
        std::filesystem::create_hard_link(paths.collectionFile, witness, ec);
        hardLinks = !ec;
        return Open();
    }
    // The file is the one that was there, with the same bytes.
    void ExpectUntouched(const std::string& bytes, const std::string& label) {
        EXPECT_EQ(ReadBytes(paths.collectionFile), bytes) << label;
        if (hardLinks) {
            EXPECT_TRUE(std::filesystem::equivalent(paths.collectionFile, witness)) << label;
        }
    }

    std::filesystem::path witness = dir / "witness";
    bool hardLinks = false;
};

struct Unchanged {
    const char* name;
    std::string bytes;
};

TEST_F(CollectionWriteBackTest, AListNobodyChangedIsNeverWrittenOnOkOrClose) {
    const Unchanged cases[] = {
        // Its empty lines read as one space each: written back, it would grow.
        {"empty lines", Collection({{"A", "", "B"}, {"C", ""}})},
        {"a thousand empty poems",
         [] {
             std::string bytes;
             for (int i = 0; i < 1000; ++i)
                 bytes += "~next part~\r\n";
             return bytes;
         }()},
        {"no separator at the end", "A\r\nB\r\n"},
        {"UTF-8 with LF", "\xD0\x96\n~next part~\n"},
        {"NUL bytes", std::string(64, '\0')},
        {"an old end-of-file mark", Collection({{"A"}}) + "\x1A"},
    };
    for (const Unchanged& c : cases) {
        for (const bool ok : {true, false}) {
            const std::string label = std::string(c.name) + (ok ? ", OK" : ", close");
            view = FakeParsView();
            auto& f = OpenOn(c.bytes);
            f.SpeedButton7Click(); // looking through the poems changes none
            f.SpeedButton6Click();
            if (ok) f.BitBtn2Click();
            f.FormClose();
            ExpectUntouched(c.bytes, label);
            EXPECT_TRUE(view.questions.empty()) << label;
            EXPECT_TRUE(view.messages.empty())
                << label << ": " << testing::PrintToString(view.messages);
        }
    }
}

TEST_F(CollectionWriteBackTest, AChangedListIsWrittenOnceInTheFormTheFileCameIn) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string written; // after the first line became "new"
    };
    const Case cases[] = {
        {"Windows-1251 with CR LF", Collection({{"A", ""}, {"B"}}),
         Collection({{"new", " "}, {"B"}})},
        {"UTF-8 with LF", "\xD0\x96\n\n~next part~\nB\n~next part~\n",
         "new\n \n~next part~\nB\n~next part~\n"},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF\xD0\x96\r\n~next part~\r\n",
         "\xEF\xBB\xBFnew\r\n~next part~\r\n"},
    };
    for (const Case& c : cases) {
        view = FakeParsView();
        auto& f = OpenOn(c.bytes);
        view.memo.replace(0, view.memo.find('\n'), "new");
        f.BitBtn2Click();
        EXPECT_EQ(ReadBytes(paths.collectionFile), c.written) << c.name;
        // Written: the file is another one now. The close finds nothing new.
        ASSERT_TRUE(std::filesystem::exists(paths.collectionFile));
        std::filesystem::remove(witness);
        std::error_code ec;
        std::filesystem::create_hard_link(paths.collectionFile, witness, ec);
        f.FormClose();
        ExpectUntouched(c.written, c.name);
    }
}

TEST_F(CollectionWriteBackTest, ACollectionReadWithLossesIsToldAndReplacedOnlyWhenTheUserAgrees) {
    const std::string longLine(5000, 'w');
    struct Case {
        const char* name;
        std::string bytes;
        std::string notice;
    };
    const Case cases[] = {
        {"text after a byte 26", Collection({{"A"}}) + "\x1A" + Collection({{"B"}}),
         "The poem collection veska.pms was not read exactly as it is stored: the 16 bytes after "
         "the character with code 26 at offset 16 were not read. The file stays as it is unless "
         "you change the list."},
        {"characters Windows-1251 lacks", "\xE6\x97\xA5 A\n~next part~\n",
         "The poem collection veska.pms was not read exactly as it is stored: characters the "
         "Windows-1251 code page lacks are shown as \"?\" (1 of them). The file stays as it is "
         "unless you change the list."},
        {"a line too long", Collection({{"A"}, {"Title", longLine}}),
         "The poem collection veska.pms was not read exactly as it is stored: lines longer than "
         "4096 characters were cut there (1 of them, the first in poem 2 \"Title\"). The file "
         "stays as it is unless you change the list."},
    };
    for (const Case& c : cases) {
        for (const DialogAnswer answer : {DialogAnswer::No, DialogAnswer::Yes}) {
            const std::string label =
                std::string(c.name) + (answer == DialogAnswer::Yes ? ", yes" : ", no");
            // Unchanged: told once, never asked, never written.
            view = FakeParsView();
            auto& f = OpenOn(c.bytes);
            EXPECT_EQ(view.messages, Lines{c.notice}) << label;
            f.BitBtn2Click();
            f.FormClose();
            EXPECT_TRUE(view.questions.empty()) << label;
            ExpectUntouched(c.bytes, label);

            // Changed: asked once, with what would be lost; Enter keeps the file.
            view = FakeParsView();
            auto& g = OpenOn(c.bytes);
            view.memo = "edited";
            view.answers = {answer};
            g.BitBtn2Click();
            g.FormClose();
            ASSERT_EQ(view.questions.size(), 1u) << label;
            EXPECT_NE(view.questions[0].find("Replace the collection anyway?"), std::string::npos)
                << view.questions[0];
            // What would be lost, as the notice said it.
            const std::size_t from = c.notice.find("stored: ") + 8;
            const std::string losses = c.notice.substr(from, c.notice.find(". The file") - from);
            EXPECT_NE(view.questions[0].find(losses), std::string::npos)
                << view.questions[0] << " lacks " << losses;
            EXPECT_EQ(view.presets, std::vector<DialogAnswer>{DialogAnswer::No}) << label;
            if (answer == DialogAnswer::No) {
                ExpectUntouched(c.bytes, label);
            } else {
                EXPECT_NE(ReadBytes(paths.collectionFile), c.bytes) << label;
                EXPECT_EQ(ReadBytes(paths.collectionFile).find("edited"), 0u) << label;
            }
        }
    }
}

TEST_F(CollectionWriteBackTest, AnInstalledCollectionReadWithLossesIsToldInTheDialogsLanguage) {
    auto& f = OpenOn(Collection({{"mine"}}));
    f.Button1Click(); // Russian
    const auto other = dir / "other.pms";
    WriteBytes(other, "\xE6\x97\xA5\xE6\x9C\xAC\n~next part~\n");
    view.openResults = {other};
    view.answers = {DialogAnswer::No}; // keep the list
    f.SpeedButton8Click();
    EXPECT_EQ(f.Poems(), (PoemList{{"mine"}, {"??"}}));
    EXPECT_EQ(view.messages,
              Lines{Utf8ToCp1251("Сборник стихов other.pms прочитан не в точности так, как он "
                                 "записан: символов, которых нет в кодировке Windows-1251: 2, они "
                                 "показаны знаком \"?\". Файл останется как есть, если вы не "
                                 "измените список.")});
}

} // namespace
} // namespace veska::test

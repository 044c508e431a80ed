// The About box's texts and links.
#include "host/about/AboutForm.h"

#include "base/CodePage.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace veska {
namespace {

class FakeAboutView : public AboutView {
public:
    std::map<AboutLabel, std::string> texts;
    std::map<AboutLink, bool> hot;
    std::vector<std::string> events; // closes and opened addresses, in order
    int repaints = 0;
    void SetText(AboutLabel l, const std::string& t) override { texts[l] = t; }
    void SetLinkHot(AboutLink l, bool h) override { hot[l] = h; }
    void Repaint() override { ++repaints; }
    void CloseOk() override { events.push_back("close"); }
    void OpenUrl(const std::string& url) override { events.push_back(url); }
};

TEST(AboutForm, TextsFollowTheLanguageAndTheNoteWordStaysRussian) {
    struct Case {
        bool russian;
        const char *label1, *label4;
    } cases[] = {{true, "Хранитель экрана", "Версия 1.4"}, {false, "Screen Saver", "Version 1.4"}};
    for (const auto& c : cases) {
        FakeAboutView view;
        TAboutForm form(view);
        form.RussianUI = c.russian;
        form.FormCreate();
        form.FormShow();
        EXPECT_EQ(view.texts[AboutLabel::Label1], Utf8ToCp1251(c.label1));
        EXPECT_EQ(view.texts[AboutLabel::Label4], Utf8ToCp1251(c.label4));
        EXPECT_EQ(view.texts[AboutLabel::Label2], "Veska");
        EXPECT_EQ(view.texts[AboutLabel::Label3], Utf8ToCp1251("записки"));
        EXPECT_EQ(view.texts[AboutLabel::LMail], SupportEmail());
        EXPECT_EQ(view.texts[AboutLabel::LWWW], WebPage());
        EXPECT_NE(view.texts[AboutLabel::Label5], "");
        EXPECT_NE(
            view.texts[AboutLabel::Label8].find(c.russian ? Utf8ToCp1251("(дизайн)") : "(design)"),
            std::string::npos);
        // The font's licence asks for these names wherever the font goes.
        for (const char* name : {"Hershey", "Hurt", "Cognition"})
            EXPECT_NE(view.texts[AboutLabel::Credits].find(name), std::string::npos) << name;
    }
}

TEST(AboutForm, LinksLightUpUnderTheMouseAndGoOutElsewhere) {
    FakeAboutView view;
    TAboutForm form(view);
    form.FormCreate();
    EXPECT_FALSE(form.WebHot);
    EXPECT_FALSE(form.MailHot);
    form.LMailMouseMove();
    form.LMailMouseMove();
    EXPECT_TRUE(form.MailHot);
    EXPECT_TRUE(view.hot[AboutLink::Mail]);
    EXPECT_EQ(view.repaints, 1);
    form.LWWWMouseMove();
    EXPECT_TRUE(view.hot[AboutLink::Web]);
    form.Panel1MouseMove();
    EXPECT_FALSE(form.WebHot);
    EXPECT_FALSE(form.MailHot);
    EXPECT_FALSE(view.hot[AboutLink::Mail]);
    EXPECT_FALSE(view.hot[AboutLink::Web]);
    form.Panel1MouseMove();
    EXPECT_EQ(view.repaints, 4);
}

TEST(AboutForm, ClickingALinkClosesTheBoxThenOpensTheAddress) {
    FakeAboutView view;
    TAboutForm form(view);
    form.FormCreate();
    form.LMailMouseUp();
    form.LWWWMouseUp();
    form.Button1Click();
    EXPECT_EQ(view.events,
              (std::vector<std::string>{
                  "close", "mailto:" + SupportEmail() + "?Subject=Mail from VESKA Screen Saver.",
                  "close", WebPage(), "close"}));
    EXPECT_TRUE(WebPage().ends_with("/veska/index.htm"));
    EXPECT_NE(SupportEmail().find('@'), std::string::npos);
}

} // namespace
} // namespace veska

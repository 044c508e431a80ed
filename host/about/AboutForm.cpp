#include "host/about/AboutForm.h"

#include "base/CodePage.h"
#include "base/Identity.h"

namespace veska {
namespace {

struct Texts {
    const char* russian;
    const char* english;
};

// Written in UTF-8 for the reader; the box holds them as Windows-1251.
constexpr Texts kLabel1{"Хранитель экрана", "Screen Saver"};
constexpr Texts kLabel4{"Версия 1.4", "Version 1.4"};
constexpr Texts kLabel5{"Команда Veska", "The Veska team"};
constexpr Texts kLabel8{"Кворван (дизайн)", "Quorvan (design)"};
constexpr const char* kLabel2 = "Veska";
constexpr const char* kLabel3 = "записки";
constexpr const char* kLabel6Sign = "\xC2\xA9 ";
constexpr const char* kLabel6Year = ", 2026";
// The Latin letters began as the Hershey script font, whose licence asks
// that these names go with the font's data.
constexpr const char* kCredits = "Latin letters: the Hershey Fonts by A. V. Hershey\n"
                                 "(U. S. NBS); format by J. Hurt, Cognition, Inc.";

} // namespace

const std::string& SupportEmail() {
    static const std::string address = kSupportEmail;
    return address;
}

const std::string& WebPage() {
    static const std::string page = kWebPage;
    return page;
}

std::string TAboutForm::MailUrl() {
    return "mailto:" + SupportEmail() + "?Subject=Mail from VESKA Screen Saver.";
}

void TAboutForm::FormCreate() {
    WebHot = false;
    MailHot = false;
    view_.SetText(AboutLabel::Label2, kLabel2);
    view_.SetText(AboutLabel::Label3, Utf8ToCp1251(kLabel3));
    view_.SetText(AboutLabel::Label6,
                  Utf8ToCp1251(std::string(kLabel6Sign) + kVendor + kLabel6Year));
    view_.SetText(AboutLabel::LMail, SupportEmail());
    view_.SetText(AboutLabel::LWWW, WebPage());
    view_.SetText(AboutLabel::Credits, kCredits);
    view_.SetText(AboutLabel::Button1, "Ok");
    view_.SetLinkHot(AboutLink::Mail, false);
    view_.SetLinkHot(AboutLink::Web, false);
}

void TAboutForm::FormShow() {
    auto pick = [&](const Texts& t) { return Utf8ToCp1251(RussianUI ? t.russian : t.english); };
    view_.SetText(AboutLabel::Label1, pick(kLabel1));
    view_.SetText(AboutLabel::Label4, pick(kLabel4));
    view_.SetText(AboutLabel::Label5, pick(kLabel5));
    view_.SetText(AboutLabel::Label8, pick(kLabel8));
}

void TAboutForm::LMailMouseMove() {
    if (MailHot) return;
    MailHot = true;
    view_.SetLinkHot(AboutLink::Mail, true);
    view_.Repaint();
}

void TAboutForm::LWWWMouseMove() {
    if (WebHot) return;
    WebHot = true;
    view_.SetLinkHot(AboutLink::Web, true);
    view_.Repaint();
}

void TAboutForm::Panel1MouseMove() {
    if (WebHot) {
        WebHot = false;
        view_.SetLinkHot(AboutLink::Web, false);
        view_.Repaint();
    }
    if (MailHot) {
        MailHot = false;
        view_.SetLinkHot(AboutLink::Mail, false);
        view_.Repaint();
    }
}

void TAboutForm::LMailMouseUp() {
    view_.CloseOk();
    view_.OpenUrl(MailUrl());
}

void TAboutForm::LWWWMouseUp() {
    view_.CloseOk();
    view_.OpenUrl(WebPage());
}

void TAboutForm::Button1Click() {
    view_.CloseOk();
}

} // namespace veska

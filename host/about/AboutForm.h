// TAboutForm: the About box's state and events. It names the product in the
// settings dialog's language and offers the support mail and web links.
#pragma once

#include "host/about/AboutView.h"

#include <string>

namespace veska {

// The build's support address and web page (base/Identity.h).
const std::string& SupportEmail();
const std::string& WebPage();

class TAboutForm {
public:
    explicit TAboutForm(AboutView& view) : view_(view) {}

    bool WebHot = false;
    bool MailHot = false;
    bool RussianUI = true; // set by the settings dialog before the box is shown

    void FormCreate();
    void FormShow();
    void LMailMouseMove();
    void LWWWMouseMove();
    void Panel1MouseMove();
    void LMailMouseUp();
    void LWWWMouseUp();
    void Button1Click();

    // The address LMailMouseUp opens.
    static std::string MailUrl();

private:
    AboutView& view_;
};

} // namespace veska

// What the About box's logic asks of a window. Texts are Windows-1251 bytes.
#pragma once

#include <string>

namespace veska {

enum class AboutLabel {
    Label1,
    Label2,
    Label3,
    Label4,
    Label5,
    Label6,
    Label8,
    LMail,
    LWWW,
    // The font's credits, which its licence asks to travel with it; two
    // lines, in English in both languages (they are names).
    Credits,
    Button1
};
enum class AboutLink { Mail, Web };

class AboutView {
public:
    virtual ~AboutView() = default;
    virtual void SetText(AboutLabel label, const std::string& text) = 0;
    // A hot link is red and underlined, a cold one black.
    virtual void SetLinkHot(AboutLink link, bool hot) = 0;
    virtual void Repaint() = 0;
    // Ends the modal box with the result OK.
    virtual void CloseOk() = 0;
    // Hands the address to the system's mail program or web browser.
    virtual void OpenUrl(const std::string& url) = 0;
};

} // namespace veska

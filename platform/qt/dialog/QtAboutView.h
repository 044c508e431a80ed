// The About box in Qt Widgets: a black-framed panel with the product's name,
// artwork and two links, wired to a TAboutForm. Object names are the form's
// control names ("LMail", "LWWW", "Button1", ...).
#pragma once

#include "host/about/AboutForm.h"
#include "host/about/AboutView.h"

#include <QDialog>

#include <filesystem>
#include <map>

class QLabel;

namespace veska {

class QtAboutView : public QDialog, public AboutView {
public:
    // `fontFile`: the font whose quill picture is the artwork.
    QtAboutView(QWidget* parent, const std::filesystem::path& fontFile);
    void Attach(TAboutForm& form);

    void SetText(AboutLabel label, const std::string& text) override;
    void SetLinkHot(AboutLink link, bool hot) override;
    void Repaint() override;
    void CloseOk() override;
    void OpenUrl(const std::string& url) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* panel_ = nullptr;
    std::map<AboutLabel, QWidget*> widgets_;
    TAboutForm* form_ = nullptr;
};

// Shows the About box modally in the given language, its artwork from the
// font beside the program.
void RunAboutBox(QWidget* owner, bool russian);

} // namespace veska

#include "platform/qt/dialog/QtAboutView.h"

#include "host/about/AboutLayout.h"
#include "platform/qt/dialog/AboutArt.h"
#include "platform/qt/dialog/DialogLook.h"
#include "platform/qt/dialog/Text1251.h"
#include "settings/FileLocations.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace veska {
namespace {

QRect OnPanel(const AboutRect& r) {
    return QRect(r.Left, r.Top, r.Width, r.Height);
}

} // namespace

QtAboutView::QtAboutView(QWidget* parent, const std::filesystem::path& fontFile) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kAboutWidth, kAboutHeight);
    setFont(DialogFont(kAboutTextPixels));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(kAboutInset, kAboutInset, kAboutPanelWidth, kAboutPanelHeight);
    QPalette face = QDialog::palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    face.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(face);
    panel->setAutoFillBackground(true);
    panel_ = panel;

    auto* art = new AboutArt(panel, OnPanel(kAboutArt).size(), fontFile);
    art->setObjectName(QStringLiteral("Image2"));
    art->move(OnPanel(kAboutArt).topLeft());
    std::vector<QWidget*> tracked{panel, art};

    for (const auto& place : AboutLabelPlaces()) {
        auto* label = new QLabel(panel);
        label->setObjectName(QString::fromLatin1(place.Name));
        label->setGeometry(OnPanel(place.Place));
        QFont font = DialogFont(place.Pixels);
        font.setBold(place.Bold);
        label->setFont(font);
        if (place.Navy) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, ToQColor(kAboutNavy));
            label->setPalette(palette);
        }
        widgets_[place.Id] = label;
        tracked.push_back(label);
    }
    for (QWidget* link : {widgets_[AboutLabel::LMail], widgets_[AboutLabel::LWWW]})
        link->setCursor(Qt::PointingHandCursor);

    auto* ok = new QPushButton(panel);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setGeometry(OnPanel(kAboutButton));
    ok->setDefault(true);
    widgets_[AboutLabel::Button1] = ok;
    tracked.push_back(ok);

    for (QWidget* w : tracked) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(kAboutWidth / 2, kAboutHeight / 2));
}

void QtAboutView::Attach(TAboutForm& form) {
    form_ = &form;
    connect(static_cast<QPushButton*>(widgets_[AboutLabel::Button1]), &QPushButton::clicked, this,
            [this] { form_->Button1Click(); });
}

bool QtAboutView::eventFilter(QObject* watched, QEvent* event) {
    if (!form_) return QDialog::eventFilter(watched, event);
    const bool mail = watched == widgets_[AboutLabel::LMail];
    const bool web = watched == widgets_[AboutLabel::LWWW];
    switch (event->type()) {
    case QEvent::MouseMove:
        if (mail)
            form_->LMailMouseMove();
        else if (web)
            form_->LWWWMouseMove();
        else
            form_->Panel1MouseMove();
        // The button keeps its own mouse handling; everything else stops here
        // so that the panel does not undo what the link just did.
        return watched != widgets_[AboutLabel::Button1];
    case QEvent::MouseButtonPress:
        // Taking the press makes the link receive the release.
        return mail || web;
    case QEvent::MouseButtonRelease:
        if (mail) form_->LMailMouseUp();
        if (web) form_->LWWWMouseUp();
        return mail || web;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void QtAboutView::SetText(AboutLabel label, const std::string& text) {
    QWidget* widget = widgets_.at(label);
    if (auto* l = qobject_cast<QLabel*>(widget))
        l->setText(FromCp1251(text));
    else if (auto* b = qobject_cast<QPushButton*>(widget))
        b->setText(FromCp1251(text));
}

void QtAboutView::SetLinkHot(AboutLink link, bool hot) {
    QWidget* label = widgets_.at(link == AboutLink::Mail ? AboutLabel::LMail : AboutLabel::LWWW);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ToQColor(hot ? kAboutHotLink : kAboutColdLink));
    label->setPalette(palette);
    QFont font = label->font();
    font.setUnderline(hot);
    label->setFont(font);
}

void QtAboutView::Repaint() {
    update();
}

void QtAboutView::CloseOk() {
    accept();
}

void QtAboutView::OpenUrl(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(url), QUrl::TolerantMode));
}

void RunAboutBox(QWidget* owner, bool russian) {
    const std::filesystem::path program =
        QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    QtAboutView view(owner,
                     FileLocations(program, XdgUserFolders(ProcessEnvironment())).FontFile());
    TAboutForm form(view);
    view.Attach(form);
    form.RussianUI = russian;
    form.FormCreate();
    form.FormShow();
    view.exec();
}

} // namespace veska

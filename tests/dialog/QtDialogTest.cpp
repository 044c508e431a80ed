// The Qt views' wiring, headless: real widgets driven by simulated input.
#include "DialogFixture.h"
#include "UrlCatcher.h"

#include "base/CodePage.h"
#include "platform/qt/dialog/AboutArt.h"
#include "platform/qt/dialog/QtAboutView.h"
#include "platform/qt/dialog/QtParsView.h"
#include "platform/qt/dialog/Text1251.h"
#include "settings/dialog/ParsTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace veska::test {
namespace {

using enum ParsControl;

// Types any text, also characters no keyboard layout of the test machine has.
void TypeText(QWidget* widget, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

class QtDialogTest : public DialogTest {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_qt_dialog";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }

    void OpenQt() {
        qtView = std::make_unique<QtParsView>(QStringLiteral("Veska test"));
        form = std::make_unique<TParsForm>(*qtView, paths);
        qtView->Attach(*form);
        form->FormCreate();
        qtView->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(qtView.get()));
    }
    template <class T> T* W(ParsControl c) { return qobject_cast<T*>(qtView->Control(c)); }

    // Closes every message box that opens while the test runs, noting its text.
    void CloseMessageBoxes() {
        closer = std::make_unique<QTimer>();
        QObject::connect(closer.get(), &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told << box->text();
                box->close();
            }
        });
        closer->start(5);
    }

    std::unique_ptr<QtParsView> qtView;
    std::unique_ptr<QTimer> closer;
    QStringList told;
};

TEST_F(QtDialogTest, EditingAndOkWriteTheRecordAndTheCollection) {
    OpenQt();
    auto* memo = W<QPlainTextEdit>(Memo);
    memo->setFocus();
    memo->selectAll();
    QTest::keyClicks(memo, "Hello");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "world");
    EXPECT_EQ(W<QComboBox>(CBPoems)->currentText(), "Hello");
    EXPECT_EQ(W<QComboBox>(CBPoems)->itemText(0), "Hello");

    QTest::mouseClick(W<QCheckBox>(CBRandNumber), Qt::LeftButton);
    QTest::mouseClick(W<QCheckBox>(CBBold), Qt::LeftButton);
    W<QSlider>(TBSpeed)->setFocus();
    QTest::keyClick(W<QSlider>(TBSpeed), Qt::Key_End);
    W<QSlider>(TBPause)->setFocus();
    QTest::keyClick(W<QSlider>(TBPause), Qt::Key_PageUp);
    auto* spin = W<QSpinBox>(SEFontSize);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, "33");
    QTest::mouseClick(W<QAbstractButton>(Button1), Qt::LeftButton);

    QTest::mouseClick(W<QAbstractButton>(BitBtn2), Qt::LeftButton);
    EXPECT_EQ(qtView->result(), QDialog::Accepted);
    EXPECT_EQ(ReadBytes(paths.settingsFile), Record({0, 1, 0, 80, 40, 1, 0, 0x008080, 0x808000, 0,
                                                     0, 0, 0, 11, 33, 0x3FE999999999999A}));
    EXPECT_EQ(ReadBytes(paths.collectionFile), Collection({{"Hello", "world"}}));
}

TEST_F(QtDialogTest, LanguageButtonSwitchesEveryCaptionAndHint) {
    OpenQt();
    for (bool russian : {true, false, true}) {
        for (const auto& row : ParsCaptionTable()) {
            const QString want = FromCp1251(russian ? row.russian : row.english);
            QWidget* w = qtView->Control(row.control);
            QString shown;
            if (row.property == TextProperty::Hint)
                shown = w->toolTip();
            else if (row.control == Form)
                shown = w->windowTitle();
            else if (auto* label = qobject_cast<QLabel*>(w))
                shown = label->text();
            else
                shown = qobject_cast<QAbstractButton*>(w)->text();
            EXPECT_EQ(shown, want) << ControlName(row.control) << " russian=" << russian;
        }
        QTest::mouseClick(W<QAbstractButton>(Button1), Qt::LeftButton);
    }
}

TEST_F(QtDialogTest, CyrillicIsStoredAs1251AndLostCharactersAreToldOnce) {
    WriteBytes(paths.collectionFile, Collection({{Utf8ToCp1251("Мороз и солнце")}, {"two"}}));
    OpenQt();
    auto* memo = W<QPlainTextEdit>(Memo);
    EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("Мороз и солнце"));
    EXPECT_EQ(W<QComboBox>(CBPoems)->itemText(0), QString::fromUtf8("Мороз и солнце"));

    CloseMessageBoxes();
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    TypeText(memo, QString::fromUtf8(", день чудесный 中"));
    TypeText(memo, QString::fromUtf8("中"));
    QTest::mouseClick(W<QAbstractButton>(BitBtn2), Qt::LeftButton);
    EXPECT_EQ(told, QStringList{FromCp1251(ParsTexts().lostCharsRussian)});
    EXPECT_EQ(ReadBytes(paths.collectionFile),
              Collection({{Utf8ToCp1251("Мороз и солнце, день чудесный ??")}, {"two"}}));
}

TEST_F(QtDialogTest, ChooserSelectionAndTypingReachTheForm) {
    WriteBytes(paths.collectionFile, Collection({{"one"}, {"two", "2b"}, {"three"}}));
    OpenQt();
    auto* combo = W<QComboBox>(CBPoems);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(form->PoemIndex(), 1);
    EXPECT_EQ(W<QPlainTextEdit>(Memo)->toPlainText(), "two\n2b");
    EXPECT_EQ(W<QLabel>(Label6)->text(), "2");

    QTest::mouseClick(W<QAbstractButton>(SpeedButton7), Qt::LeftButton);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(combo->currentText(), "three");

    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "t");
    EXPECT_EQ(form->PoemItemIndex(), -1);
    EXPECT_EQ(combo->currentText(), "t");
    EXPECT_EQ(W<QPlainTextEdit>(Memo)->toPlainText(), "one");

    QTest::mouseClick(W<QAbstractButton>(SpeedButton2), Qt::LeftButton);
    EXPECT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->currentIndex(), 3);
    EXPECT_EQ(W<QLabel>(Label4)->text(), "4");
    EXPECT_EQ(W<QPlainTextEdit>(Memo)->toPlainText(), "");
    QTest::mouseClick(W<QAbstractButton>(SpeedButton4), Qt::LeftButton);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), "three");
}

TEST_F(QtDialogTest, ColourButtonsShowTheirColourAsABar) {
    WriteBytes(paths.settingsFile,
               Record({1, 1, 1, 5, 40, 0, 0, 0x0000FF, 0x00FF00, 0xFF0000, 0, 0, 0, 5, 10, 0}));
    OpenQt();
    struct Case {
        ParsControl button;
        QColor color;
    } cases[] = {{BBFontColor, Qt::red}, {BBPictColor, Qt::green}, {BBGroundColor, Qt::blue}};
    for (const auto& c : cases) {
        QImage image = qtView->Control(c.button)->grab().toImage();
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), c.color)
            << ControlName(c.button);
        EXPECT_NE(image.pixelColor(1, 1), c.color);
    }
}

TEST_F(QtDialogTest, ColourButtonRunsTheColourDialogFromItsColour) {
    OpenQt();
    QColor start;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        start = dialog->currentColor();
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    QTest::mouseClick(W<QAbstractButton>(BBPictColor), Qt::LeftButton);
    EXPECT_EQ(start, QColor(0x00, 0x80, 0x80)); // teal: 0x808000 as 0x00BBGGRR
    QTest::mouseClick(W<QAbstractButton>(BitBtn2), Qt::LeftButton);
    EXPECT_EQ(FieldAt(ReadBytes(paths.settingsFile), 32), 0x563412);
}

TEST_F(QtDialogTest, InstallRunsTheFileDialogWithItsFiltersThenAsks) {
    WriteBytes(paths.collectionFile, Collection({{"one"}}));
    WriteBytes(dir / "other.pms", Collection({{"two"}, {"three"}}));
    OpenQt();
    QStringList filters;
    QString suffix;
    QTimer::singleShot(0, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(files, nullptr);
        filters = files->nameFilters();
        suffix = files->defaultSuffix();
        files->selectFile(QString::fromStdString((dir / "other.pms").string()));
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            told << box->text();
            box->button(QMessageBox::No)->click();
        });
        QMetaObject::invokeMethod(files, "accept");
    });
    QTest::mouseClick(W<QAbstractButton>(SpeedButton8), Qt::LeftButton);
    EXPECT_EQ(filters, (QStringList{"collection's file (*.pms)", "any file (*)"}));
    EXPECT_EQ(suffix, "Txt");
    EXPECT_EQ(told, QStringList{FromCp1251(ParsTexts().clearListRussian)});
    EXPECT_EQ(W<QComboBox>(CBPoems)->count(), 3);
    EXPECT_EQ(W<QComboBox>(CBPoems)->itemText(2), "three");
    EXPECT_EQ(W<QLabel>(Label4)->text(), "3");
}

TEST_F(QtDialogTest, AboutBoxSpeaksTheDialogsLanguageAndItsLinksLightUpAndOpen) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("mailto", &catcher, "Open");
    // The web page's own scheme, http or https as the build was given it.
    const QString webScheme = QUrl(QString::fromStdString(WebPage())).scheme();
    QDesktopServices::setUrlHandler(webScheme, &catcher, "Open");
    OpenQt();
    QTest::mouseClick(W<QAbstractButton>(Button1), Qt::LeftButton); // English

    QString label1, label3;
    QColor hotColor, coldColor;
    bool hotUnderlined = false;
    QTimer::singleShot(0, [&] {
        auto* about = dynamic_cast<QtAboutView*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        label1 = about->findChild<QLabel*>("Label1")->text();
        label3 = about->findChild<QLabel*>("Label3")->text();
        auto* mail = about->findChild<QLabel*>("LMail");
        QTest::mouseMove(mail, mail->rect().center());
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), mail->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(mail, &move);
        hotColor = mail->palette().color(QPalette::WindowText);
        hotUnderlined = mail->font().underline();
        auto* panel = about->findChild<QWidget*>("Panel1");
        QMouseEvent away(QEvent::MouseMove, QPointF(2, 2), panel->mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &away);
        coldColor = mail->palette().color(QPalette::WindowText);
        QTest::mouseClick(about->findChild<QLabel*>("LWWW"), Qt::LeftButton);
    });
    QTest::mouseClick(W<QAbstractButton>(SpeedButton1), Qt::LeftButton);

    EXPECT_EQ(label1, "Screen Saver");
    EXPECT_EQ(label3, QString::fromUtf8("записки"));
    EXPECT_EQ(hotColor, QColor(Qt::red));
    EXPECT_TRUE(hotUnderlined);
    EXPECT_EQ(coldColor, QColor(Qt::black));
    EXPECT_EQ(catcher.urls, QStringList{QString::fromStdString(WebPage())});
    QDesktopServices::unsetUrlHandler("mailto");
    QDesktopServices::unsetUrlHandler(webScheme);
}

TEST_F(QtDialogTest, AboutArtworkIsTheFontsQuillWhereTheFontIsThere) {
    auto inked = [](AboutArt& art) {
        QImage image = art.grab().toImage();
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).blue() > 2 * image.pixelColor(x, y).red() + 20) ++ink;
        return ink;
    };
    AboutArt fromFont(nullptr, QSize(170, 184), VESKA_BIN_DIR "/veska.fon");
    EXPECT_TRUE(fromFont.FromFont());
    EXPECT_GT(inked(fromFont), 200);
    AboutArt plain(nullptr, QSize(170, 184), dir / "no-such.fon");
    EXPECT_FALSE(plain.FromFont());
    EXPECT_GT(inked(plain), 200);
}

} // namespace
} // namespace veska::test

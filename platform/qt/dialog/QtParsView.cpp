#include "platform/qt/dialog/QtParsView.h"

#include "platform/qt/dialog/ColorButton.h"
#include "platform/qt/dialog/DialogLook.h"
#include "platform/qt/dialog/LeftCaptionCheckBox.h"
#include "platform/qt/dialog/QtAboutView.h"
#include "platform/qt/dialog/Text1251.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTextBlock>
#include <QToolButton>

#include <exception>
#include <stdexcept>

namespace veska {
namespace {

using enum ParsControl;

const QColor kNavy(0, 0, 128);

QString FilePattern(const std::string& pattern) {
    // "*.*" means every file to the user, also names without a dot.
    return pattern == "*.*" ? QStringLiteral("*") : QString::fromStdString(pattern);
}

QWidget* MakeControl(const ControlPlace& place, QWidget* parent) {
    switch (place.kind) {
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        return combo;
    }
    case ControlKind::ArrowButton: {
        auto* button = new QToolButton(parent);
        button->setAutoRaise(true);
        button->setIcon(ButtonIcon(place.picture));
        button->setIconSize(QSize(16, 16));
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    }
    case ControlKind::Memo: {
        auto* memo = new QPlainTextEdit(parent);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setTabChangesFocus(true);
        QPalette palette = memo->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        memo->setPalette(palette);
        return memo;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(parent);
        if (place.picture != ButtonPicture::None) {
            button->setIcon(ButtonIcon(place.picture));
            button->setIconSize(QSize(16, 16));
        }
        return button;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(parent);
        label->setAlignment(
            (place.labelStyle == LabelStyle::NavyRight ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignTop);
        if (place.labelStyle != LabelStyle::Plain) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, kNavy);
            label->setPalette(palette);
        }
        return label;
    }
    case ControlKind::SpinEdit: {
        auto* spin = new QSpinBox(parent);
        const auto& range = RangeOf(place.id);
        spin->setRange(range.min, range.max);
        return spin;
    }
    case ControlKind::CheckBox: {
        if (place.captionLeft) return new LeftCaptionCheckBox(parent);
        return new QCheckBox(parent);
    }
    case ControlKind::ColorButton:
        return new ColorButton(parent);
    case ControlKind::TrackBar: {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        const auto& range = RangeOf(place.id);
        slider->setRange(range.min, range.max);
        slider->setPageStep(range.pageStep);
        slider->setSingleStep(1);
        slider->setTickInterval(range.tickEvery);
        slider->setTickPosition(QSlider::TicksBelow);
        return slider;
    }
    }
    throw std::logic_error("MakeControl: unknown kind");
}

template <class T> T* As(QWidget* widget) {
    auto* typed = qobject_cast<T*>(widget);
    if (!typed) throw std::logic_error("QtParsView: control of another kind");
    return typed;
}

} // namespace

QtParsView::QtParsView(QString title, QWidget* parent) : QDialog(parent), title_(std::move(title)) {
    Build();
}

void QtParsView::Build() {
    setObjectName(QString::fromLatin1(ControlName(Form)));
    // A fixed dialog with a title bar only: no close box, no system menu.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kParsClientWidth, kParsClientHeight);
    setFont(DialogFont(kParsFontPixels));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    for (const auto& frame : ParsBevelFrames()) {
        auto* bevel = new QFrame(this);
        if (frame.topLineOnly) {
            bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
            bevel->setGeometry(frame.left, frame.top, frame.width, 2);
        } else {
            bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
            bevel->setGeometry(frame.left, frame.top, frame.width, frame.height);
        }
    }
    for (const auto& place : ParsControlPlaces()) {
        QWidget* control = MakeControl(place, this);
        control->setObjectName(QString::fromLatin1(ControlName(place.id)));
        control->setGeometry(place.left, place.top, place.width, place.height);
        controls_[place.id] = control;
    }
    controls_[Form] = this;
    combo_ = As<QComboBox>(Control(CBPoems));
    memo_ = As<QPlainTextEdit>(Control(Memo));
    memo_->installEventFilter(this);
    As<QPushButton>(Control(BitBtn2))->setDefault(true);
    memo_->setFocus();
}

QWidget* QtParsView::Control(ParsControl control) const {
    auto it = controls_.find(control);
    if (it == controls_.end()) throw std::logic_error("QtParsView: no such control");
    return it->second;
}

void QtParsView::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        QMessageBox::critical(this, title_, QString::fromUtf8(e.what()));
    }
}

void QtParsView::Attach(TParsForm& form) {
    form_ = &form;
    auto click = [&](ParsControl control, void (TParsForm::*handler)()) {
        auto* button = qobject_cast<QAbstractButton*>(Control(control));
        connect(button, &QAbstractButton::clicked, this,
                [this, handler] { Guarded([&] { (form_->*handler)(); }); });
    };
    click(SpeedButton6, &TParsForm::SpeedButton6Click);
    click(SpeedButton7, &TParsForm::SpeedButton7Click);
    click(SpeedButton2, &TParsForm::SpeedButton2Click);
    click(SpeedButton4, &TParsForm::SpeedButton4Click);
    click(SpeedButton8, &TParsForm::SpeedButton8Click);
    click(SpeedButton9, &TParsForm::SpeedButton9Click);
    click(Button1, &TParsForm::Button1Click);
    click(SpeedButton1, &TParsForm::SpeedButton1Click);
    click(BBFontColor, &TParsForm::BBFontColorClick);
    click(BBPictColor, &TParsForm::BBPictColorClick);
    click(BBGroundColor, &TParsForm::BBGroundColorClick);
    // OK closes the dialog even when storing fails; the error is shown first.
    connect(As<QPushButton>(Control(BitBtn2)), &QPushButton::clicked, this, [this] {
        Guarded([this] { form_->BitBtn2Click(); });
        accept();
    });

    connect(combo_, &QComboBox::activated, this, [this](int index) {
        selected_ = index;
        Guarded([&] { form_->PoemChosen(index); });
    });
    connect(combo_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        // Typing leaves the chooser without a selection, as in a native combo box.
        if (combo_->currentIndex() != -1) {
            QSignalBlocker block(combo_);
            const int cursor = combo_->lineEdit()->cursorPosition();
            combo_->setCurrentIndex(-1);
            combo_->lineEdit()->setText(text);
            combo_->lineEdit()->setCursorPosition(cursor);
        }
        selected_ = -1;
        Guarded([&] { form_->PoemTitleTyped(ToCp1251(text)); });
    });
    connect(memo_, &QPlainTextEdit::textChanged, this,
            [this] { Guarded([this] { form_->MemoChange(); }); });
}

bool QtParsView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memo_ && event->type() == QEvent::KeyRelease && form_)
        Guarded([this] { form_->MemoKeyUp(); });
    return QDialog::eventFilter(watched, event);
}

void QtParsView::keyPressEvent(QKeyEvent* event) {
    // The dialog has no Cancel: Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void QtParsView::SetCaption(ParsControl control, const std::string& text) {
    QWidget* widget = Control(control);
    const QString shown = FromCp1251(text);
    if (control == Form)
        setWindowTitle(shown);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(shown);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(shown);
    else
        throw std::logic_error("QtParsView::SetCaption: the control has no caption");
}

void QtParsView::SetHint(ParsControl control, const std::string& text) {
    Control(control)->setToolTip(FromCp1251(text));
}

void QtParsView::Repaint() {
    update();
}

void QtParsView::RestoreSelection() {
    if (combo_->currentIndex() == selected_) return;
    QSignalBlocker block(combo_);
    const QString text = combo_->currentText();
    combo_->setCurrentIndex(selected_);
    if (selected_ == -1) combo_->setEditText(text);
}

void QtParsView::ComboSetItems(const std::vector<std::string>& items) {
    QSignalBlocker block(combo_);
    combo_->clear();
    for (const auto& item : items)
        combo_->addItem(FromCp1251(item));
    selected_ = -1;
    combo_->setCurrentIndex(-1);
    combo_->setEditText(QString());
}

void QtParsView::ComboAddItem(const std::string& text) {
    QSignalBlocker block(combo_);
    combo_->addItem(FromCp1251(text));
    RestoreSelection();
}

void QtParsView::ComboDeleteItem(std::int32_t index) {
    QSignalBlocker block(combo_);
    combo_->removeItem(index);
    selected_ = combo_->currentIndex();
}

void QtParsView::ComboSetItem(std::int32_t index, const std::string& text) {
    QSignalBlocker block(combo_);
    combo_->setItemText(index, FromCp1251(text));
}

void QtParsView::ComboSelect(std::int32_t index) {
    QSignalBlocker block(combo_);
    selected_ = index;
    combo_->setCurrentIndex(index);
    combo_->setEditText(index >= 0 ? combo_->itemText(index) : QString());
}

void QtParsView::ComboSetText(const std::string& text) {
    QSignalBlocker block(combo_);
    combo_->setEditText(FromCp1251(text));
}

std::string QtParsView::MemoText(bool& lost) {
    // Block by block, so that the text comes back exactly as typed (the plain
    // text export would turn no-break spaces into spaces).
    QString text;
    for (QTextBlock block = memo_->document()->begin(); block.isValid(); block = block.next()) {
        if (block != memo_->document()->begin()) text += QLatin1Char('\n');
        text += block.text();
    }
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return ToCp1251(text, &lost);
}

void QtParsView::SetMemoLines(const std::vector<std::string>& lines) {
    QStringList shown;
    for (const auto& line : lines)
        shown << FromCp1251(line);
    QSignalBlocker block(memo_);
    memo_->setPlainText(shown.join(QLatin1Char('\n')));
}

void QtParsView::SetChecked(ParsControl control, bool checked) {
    As<QCheckBox>(Control(control))->setChecked(checked);
}

bool QtParsView::Checked(ParsControl control) {
    return As<QCheckBox>(Control(control))->isChecked();
}

void QtParsView::SetPosition(ParsControl control, std::int32_t position) {
    As<QSlider>(Control(control))->setValue(position);
}

std::int32_t QtParsView::Position(ParsControl control) {
    return As<QSlider>(Control(control))->value();
}

void QtParsView::SetSpinValue(ParsControl control, std::int32_t value) {
    As<QSpinBox>(Control(control))->setValue(value);
}

std::string QtParsView::SpinText(ParsControl control) {
    return As<QSpinBox>(Control(control))->text().toStdString();
}

void QtParsView::SetColor(ParsControl control, TColor color) {
    static_cast<ColorButton*>(As<QPushButton>(Control(control)))->SetColor(color);
}

void QtParsView::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, title_, FromCp1251(text), QMessageBox::Ok, this);
    box.exec();
}

DialogAnswer QtParsView::AskYesNoCancel(const std::string& text, DialogAnswer preset) {
    QMessageBox box(QMessageBox::Question, title_, FromCp1251(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.setDefaultButton(preset == DialogAnswer::Yes  ? QMessageBox::Yes
                         : preset == DialogAnswer::No ? QMessageBox::No
                                                      : QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return DialogAnswer::Yes;
    case QMessageBox::No:
        return DialogAnswer::No;
    default:
        return DialogAnswer::Cancel;
    }
}

std::optional<std::filesystem::path> QtParsView::RunFileDialog(const FileDialogRequest& request,
                                                               bool save) {
    QFileDialog dialog(this, QString(), QFile::decodeName(request.initialDir.string().c_str()));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    QStringList filters;
    for (const auto& filter : request.filters)
        filters << QString::fromStdString(filter.name) + QStringLiteral(" (") +
                       FilePattern(filter.pattern) + QStringLiteral(")");
    dialog.setNameFilters(filters);
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(QFile::encodeName(dialog.selectedFiles().front()).toStdString());
}

std::optional<std::filesystem::path> QtParsView::RunOpenDialog(const FileDialogRequest& request) {
    return RunFileDialog(request, false);
}

std::optional<std::filesystem::path> QtParsView::RunSaveDialog(const FileDialogRequest& request) {
    return RunFileDialog(request, true);
}

std::optional<TColor> QtParsView::RunColorDialog(TColor initial) {
    QColor chosen = QColorDialog::getColor(ToQColor(initial), this);
    if (!chosen.isValid()) return std::nullopt;
    return FromQColor(chosen);
}

void QtParsView::ShowAbout(bool russian) {
    RunAboutBox(this, russian);
}

} // namespace veska

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/config/ConfigurationDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "core/common/Messages.h"
#include "core/config/FieldRules.h"
#include "core/log/SessionLog.h"
#include "core/platform/FileLookup.h"
#include "gui/common/Style.h"
#include "gui/common/WindowHost.h"
#include "gui/config/SettingsFileChoice.h"
#include "gui/log/Browser.h"

namespace wendmark {
namespace {

// Runs the configuration dialog: it fills the controls from the settings, applies the rules of a
// field when the user leaves it, and hands over to the settings file functions to save or open.
// Two tables pair the controls with the members of DialogFields and serve both directions. An edit
// is reported to the host, which also holds the dialog's save action, so both must be cleared when
// the dialog goes. The event filter handles dragging by the title, clicks on the tabs and focus in
// the fields.
constexpr int kPageTitles[ConfigurationDialog::kPageCount] = {
    kMsgRatesTab, kMsgTimeRateTab, kMsgTimersTitle, kMsgOtherTitle, kMsgSoundsTab};
// The page with the log file field, shown first. It is an index into the titles above and must
// agree with the cases in SelectPage.
constexpr int kLogPage = 3;

// The cast is valid for focus events alone, so the caller tests the type first. Going to another
// window or opening a popup isn't leaving the field, and its text must not be rewritten then.
bool IsWindowSwitch(const QEvent* event) {
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

void SelectAllOf(QLineEdit* field) {
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

}  // namespace

// The caller doesn't own the dialog: it deletes itself on closing, so the pointer returned is good
// only until then. The host is captured by reference and must outlive it.
QWidget* OpenConfigurationDialog(WindowHost& host, int titleMessage, ConfigurationStart start) {
    auto* dialog = new ConfigurationDialog(host);
    QObject::connect(dialog, &ConfigurationDialog::installRequested, dialog,
                     [&host](int option) { RunInstallMethod(host.install(), option); });
    dialog->FillDialog();
    if (start == ConfigurationStart::WelcomePage) {
        dialog->ShowWelcomePage();
    }
    // The title comes after the page, because choosing a page sets its own title. 0 keeps that
    // one.
    if (titleMessage != 0) {
        dialog->SetTitle(host.configuration().messages[titleMessage]);
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Half the dialog's size is taken from the middle of the free screen area: 600 by 400 on
        // 1920 by 1080 gives (959, 539) - (299, 199) = (660, 340).
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    // The constructor selected this field while it was empty, and filling it cleared the
    // selection, so it is selected again. A child counts as visible only after show(), and on the
    // welcome page its hidden page rules it out.
    if (dialog->logFileField()->isVisible()) {
        SelectAllOf(dialog->logFileField());
    }
    return dialog;
}

ConfigurationDialog::ConfigurationDialog(WindowHost& host)
    // A window of its own that stays above the main window it belongs to.
    : QWidget(&host.mainWindowView().Widget(), Qt::Window | Qt::FramelessWindowHint),
      host_(host),
      config_(host.configuration()) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Build comes first: connecting looks up the child fields and uses the control pointers.
    Build();
    ConnectControls();
    host_.SetConfigurationDialogOpen(true);
    // The action captures this dialog, so the host must not keep it longer than the dialog lives;
    // closeEvent and the destructor take it back.
    host_.SetSaveConfigurationAs([this] { ChooseSettingsFileToSave(host_, *this); });
    host_.mainWindowView().DisableDialogButtons();
    SelectPage(kLogPage);
}

// Repeats what closeEvent does, for a dialog that is deleted without being closed, as when its
// parent window goes.
ConfigurationDialog::~ConfigurationDialog() {
    host_.SetConfigurationDialogOpen(false);
    host_.SetConfigurationChanged(false);
    host_.SetSaveConfigurationAs(nullptr);
}

void ConfigurationDialog::ConnectControls() {
    // Looking the fields up covers a newly added one too. textChanged also fires when the program
    // sets a text, which is why Changed has to ignore the filling.
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        connect(field, &QLineEdit::textChanged, this, &ConfigurationDialog::Changed);
    }
    for (const auto& [check, member] : CheckFields()) {
        // clicked comes from the user and not from setChecked, so filling the boxes raises nothing
        // here.
        connect(check, &QCheckBox::clicked, this, &ConfigurationDialog::Changed);
    }
    for (QRadioButton* option : timesUpOptions_) {
        connect(option, &QRadioButton::clicked, this, &ConfigurationDialog::Changed);
    }
    // The dialer choice is saved like the rest, so leaving it unsaved is a
    // change too.
    for (QRadioButton* option : dialerOptions_) {
        connect(option, &QRadioButton::clicked, this, &ConfigurationDialog::Changed);
    }
    connect(weekendsCheck_, &QCheckBox::clicked, this,
            [this](bool on) { config_.settings.WeekendsAtBandB = on; });
    for (int i = 0; i < int(timesUpOptions_.size()); ++i) {
        connect(timesUpOptions_[i], &QRadioButton::clicked, this,
                [this, i] { config_.settings.TimesUpAction = i; });
    }
    connect(alarmCheck_, &QCheckBox::clicked, this, &ConfigurationDialog::ShowAlarmFields);
    connect(watchCheck_, &QCheckBox::clicked, this, &ConfigurationDialog::ShowWatchChoices);

    connect(saveButton_, &QPushButton::clicked, this, &ConfigurationDialog::Save);
    connect(saveAsButton_, &QPushButton::clicked, this, &ConfigurationDialog::SaveAs);
    connect(openButton_, &QPushButton::clicked, this, &ConfigurationDialog::Open);
    connect(closeButton_, &QPushButton::clicked, this, &ConfigurationDialog::CloseDialog);
    connect(installButton_, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < int(dialerOptions_.size()); ++i) {
            if (dialerOptions_[i]->isChecked()) {
                // The position of the checked dialer option is the number of the install method
                // that is asked for.
                emit installRequested(i);
            }
        }
    });
    for (const auto& [field, button] : browseButtons_) {
        connect(button, &QPushButton::clicked, this, [this, field = field] { Browse(field); });
    }
}

// The one list of text fields, read by ApplyFields to show values and by Fields to collect them. A
// field missing here would be neither shown nor collected.
std::vector<std::pair<QLineEdit*, QString DialogFields::*>> ConfigurationDialog::TextFields()
    const {
    using F = DialogFields;
    return {
        {bandA_.startField, &F::BandAStart},
        {bandB_.startField, &F::BandBStart},
        {unitPriceField_, &F::UnitPrice},
        {bandA_.secondsField, &F::BandASecondsPerUnit},
        {bandB_.secondsField, &F::BandBSecondsPerUnit},
        {bandA_.rateField, &F::BandAHourlyRate},
        {bandB_.rateField, &F::BandBHourlyRate},
        {timeRateField_, &F::TimeRate},
        {dataPriceField_, &F::DataPrice},
        {messageSecondsField_, &F::MessageSeconds},
        {alarmMinutesField_, &F::AlarmMinutes},
        {alarmTextField_, &F::AlarmText},
        {allowanceField_, &F::AllowanceMegabytes},
        {billingDayField_, &F::BillingDay},
        {allowanceAlarmField_, &F::AllowanceAlarmPercent},
        {connectSoundField_, &F::ConnectSound},
        {disconnectSoundField_, &F::DisconnectSound},
        {timesUpSoundField_, &F::TimesUpSound},
        {coinSoundField_, &F::CoinSound},
        {logFileField_, &F::LogFilePath},
        {currencyField_, &F::CurrencyName},
    };
}

// The same pairing for the check boxes. The times-up options are in neither list: FillDialog and
// their click handlers deal with them.
std::vector<std::pair<QCheckBox*, bool DialogFields::*>> ConfigurationDialog::CheckFields() const {
    using F = DialogFields;
    return {
        {weekendsCheck_, &F::WeekendsAtBandB},  {alarmCheck_, &F::AlarmEnabled},
        {watchCheck_, &F::ShowWatch},           {startMessageCheck_, &F::StartMessage},
        {endMessageCheck_, &F::EndMessage},     {watchOnTopCheck_, &F::WatchOnTop},
        {watchSecondsCheck_, &F::WatchSeconds}, {receivedOnlyCheck_, &F::DataPriceReceivedOnly},
    };
}

// Call it with filling_ set, as FillDialog does, or the new texts count as the user's changes.
void ConfigurationDialog::ApplyFields(const DialogFields& fields) {
    for (const auto& [field, member] : TextFields()) {
        field->setText(fields.*member);
    }
    for (const auto& [check, member] : CheckFields()) {
        check->setChecked(fields.*member);
    }
    // A number out of range takes the nearest option, so 7 checks the last and -1 the first, and
    // the index stays inside the three buttons.
    dialerOptions_[std::clamp(fields.dialerOption, 0, 2)]->setChecked(true);
}

// Reads the controls as they stand, without the rules of LeaveField, so an edit in progress should
// be finished first. If no dialer button is checked, the default of DialogFields stays.
DialogFields ConfigurationDialog::Fields() const {
    DialogFields fields;
    for (const auto& [field, member] : TextFields()) {
        fields.*member = field->text();
    }
    for (const auto& [check, member] : CheckFields()) {
        fields.*member = check->isChecked();
    }
    for (int i = 0; i < int(dialerOptions_.size()); ++i) {
        if (dialerOptions_[i]->isChecked()) {
            fields.dialerOption = i;
        }
    }
    return fields;
}

void ConfigurationDialog::FillDialog() {
    const SettingsRecord& s = config_.settings;
    // From here to the reset below, text changes are the program's own and must not mark the
    // configuration as changed.
    filling_ = true;
    ApplyFields(FieldsOf(s, config_.dialog()));
    ShowCurrency(s.CurrencyName);
    // Setting the boxes raised no clicked signal, so the parts that depend on them are shown or
    // hidden by hand.
    ShowWatchChoices(watchCheck_->isChecked());
    ShowAlarmFields(alarmCheck_->isChecked());
    // Filling the dialog can therefore create the log file, if the settings name one that doesn't
    // exist.
    PrepareLogFile(s.LogFilePath);
    // Any value other than 1 falls back to the first option.
    timesUpOptions_[s.TimesUpAction == 1 ? 1 : 0]->setChecked(true);
    filling_ = false;
    // The controls now match the settings, so there is nothing to save under another name until
    // the next edit.
    host_.SetConfigurationChanged(false);
    saveAsButton_->setEnabled(false);
    // With the configuration broken the dialog can only be left by saving.
    closeButton_->setEnabled(!config_.configurationProblem);
}

// An index that matches no tab, such as the -1 of the welcome page, leaves them all in the back.
void ConfigurationDialog::MarkFrontTab(int index) {
    for (int i = 0; i < kPageCount; ++i) {
        const bool front = i == index;
        SetColours(*tabs_[i], front ? colours::kLightYellow : colours::kDarkGrey,
                   front ? Qt::black : Qt::white);
        tabs_[i]->setFrameShadow(front ? QFrame::Sunken : QFrame::Raised);
    }
}

// The index must lie between 0 and kPageCount - 1, as it picks the title. Pages are switched
// before the focus is set, because a hidden field can't take it.
void ConfigurationDialog::SelectPage(int index) {
    for (int i = 0; i < kPageCount; ++i) {
        pages_[i]->setVisible(i == index);
    }
    MarkFrontTab(index);
    welcomePage_->hide();
    SetTitle(config_.messages[kPageTitles[index]]);
    // The focus goes to a field of the page with its text selected, so that typing replaces it.
    // The timers page has no such field; it shows its alarm fields again if the alarm is on.
    switch (index) {
        case 0:
            SelectAllOf(unitPriceField_);
            break;
        case 1:
            SelectAllOf(timeRateField_);
            break;
        case 2:
            if (alarmCheck_->isChecked()) {
                ShowAlarmFields(true);
            }
            break;
        case 3:
            SelectAllOf(logFileField_);
            break;
        case 4:
            SelectAllOf(connectSoundField_);
            break;
        default:
            break;
    }
}

void ConfigurationDialog::ShowWelcomePage() {
    for (QWidget* page : pages_) {
        page->hide();
    }
    MarkFrontTab(-1);
    welcomePage_->show();
    welcomePage_->raise();
}

void ConfigurationDialog::SetTitle(const QString& title) {
    titleLabel_->setText(title);
    // Borderless, the dialog shows no title of its own; other processes
    // find it by this one. A blank alone would make "Wendmark Configuration",
    // the title of the box that refuses a second configuration.
    setWindowTitle(config_.messages[kMsgProgramName] + QStringLiteral(" - ") + title);
}

void ConfigurationDialog::Changed() {
    if (filling_) {
        return;
    }
    // The host needs this for the question at the orderly exit. Both marks stay until the dialog
    // is filled again or closed.
    host_.SetConfigurationChanged(true);
    saveAsButton_->setEnabled(true);
}

void ConfigurationDialog::ShowAlarmFields(bool shown) {
    for (QWidget* widget : alarmFields_) {
        widget->setVisible(shown);
    }
}

void ConfigurationDialog::ShowWatchChoices(bool shown) {
    for (QWidget* widget : watchChoices_) {
        widget->setVisible(shown);
    }
}

namespace {

// A currency word longer than its place ("Schweizer Franken") is set in a
// smaller type, down to a size still readable, and cut with "…" beyond
// that; the whole word is in its tool tip. It never reaches the field
// beside it.
void FitCurrency(QLabel& label, const QString& currency, const QFont& font) {
    constexpr double kSmallestPoints = 6.0;
    QFont fitted = font;
    while (QFontMetrics(fitted).horizontalAdvance(currency) > label.width() &&
           fitted.pointSizeF() - 0.5 >= kSmallestPoints) {
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    }
    label.setFont(fitted);
    // A text that fits comes back unchanged, so the comparison below gives a tool tip just to a
    // word that was cut.
    label.setText(QFontMetrics(fitted).elidedText(currency, Qt::ElideRight, label.width()));
    label.setToolTip(label.text() == currency ? QString() : currency);
}

}  // namespace

void ConfigurationDialog::ShowCurrency(const QString& currency) {
    for (QLabel* label : currencyLabels_) {
        // The fit starts from the dialog's font and not the label's, which an earlier long word
        // may have made smaller; a shorter word gets its full size back.
        FitCurrency(*label, currency, font());
    }
}

void ConfigurationDialog::PrepareLogFile(const QString& path) {
    // An existing file is left alone, also when its name differs only in case, so this never
    // starts a log over one that is there.
    if (path.isEmpty() || FileExistsIgnoringCase(path)) {
        return;
    }
    // A new log is written where the field points, not where the settings
    // point yet. A failure has been told in a box; the field keeps the path.
    static_cast<void>(config_.logAt(path).CreateLog());
}

// Applies the rule of the field just left. Seconds per unit and hourly rate express the same
// price, so editing one works out the other. The texts set here count as a change only if they
// differ, since QLineEdit reports no change for an equal text.
void ConfigurationDialog::LeaveField(QLineEdit* field) {
    SettingsRecord& s = config_.settings;
    const QString& programFolder = config_.programFolder;
    if (field == bandA_.secondsField || field == bandB_.secondsField) {
        // The text is put in order first, because the rate is worked out from what the field then
        // holds.
        field->setText(KeepLastThree(field->text()));
        QLineEdit* rate = field == bandA_.secondsField ? bandA_.rateField : bandB_.rateField;
        rate->setText(PadOneDecimal(HourlyRateText(s.UnitPrice, field->text())));
    } else if (field == bandA_.rateField || field == bandB_.rateField) {
        QLineEdit* seconds = field == bandA_.rateField ? bandA_.secondsField : bandB_.secondsField;
        seconds->setText(SecondsPerUnitText(unitPriceField_->text(), field->text()));
    } else if (field == unitPriceField_) {
        // Stored at once, since the seconds branch above takes the unit price from the settings.
        s.UnitPrice = unitPriceField_->text();
    } else if (field == currencyField_) {
        ShowCurrency(currencyField_->text());
    } else if (field == logFileField_) {
        // An empty path stays empty, and both save buttons then do nothing.
        if (!logFileField_->text().isEmpty()) {
            logFileField_->setText(LogPathRule(logFileField_->text(), programFolder));
            // Reads the field again, so the log is made at the path the rule produced and not at
            // the one typed.
            PrepareLogFile(logFileField_->text());
        }
    } else if (field == connectSoundField_ || field == disconnectSoundField_ ||
               field == timesUpSoundField_ || field == coinSoundField_) {
        field->setText(SoundFieldRule(field->text(), programFolder));
    }
}

// A save can start while the cursor is still in a field, which then has had no focus-out event;
// its rule is applied here instead.
void ConfigurationDialog::FinishEditing() {
    if (auto* field = qobject_cast<QLineEdit*>(focusWidget())) {
        LeaveField(field);
    }
}

// The borderless dialog moves by its title strip: the compositor or the
// window manager moves it where it takes the drag, the program itself where
// that is refused and it may place its windows.
bool ConfigurationDialog::DragByTitle(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
        case QEvent::MouseButtonPress:
            if (mouse->button() != Qt::LeftButton) {
                return false;
            }
            dragging_ = true;
            systemMoveTried_ = false;
            pressedAt_ = mouse->globalPosition().toPoint();
            // The distance from the window's corner to the pointer, kept through the drag. Pressed
            // at (500, 310) with the window at (400, 300) it is (100, 10); a pointer at (520, 330)
            // then puts the window at (420, 320).
            dragOffset_ = pressedAt_ - pos();
            return true;
        case QEvent::MouseMove: {
            const QPoint at = mouse->globalPosition().toPoint();
            // A small tremble of the hand is no drag. Until the threshold is passed the moves are
            // swallowed, and without a pressed button they go on to the label. After the first
            // attempt the threshold no longer counts, so the window can be dragged back near its
            // start.
            if (!dragging_ || (!systemMoveTried_ && (at - pressedAt_).manhattanLength() <
                                                        QApplication::startDragDistance())) {
                return dragging_;
            }
            if (!systemMoveTried_) {
                // Asked once per press: a refusal holds until the button is released.
                systemMoveTried_ = true;
                if (placing_->StartSystemMove(*this)) {
                    // The system has the pointer now, so later moves must not place the window a
                    // second time.
                    dragging_ = false;
                    return true;
                }
            }
            if (placing_->PlacesWindows()) {
                move(at - dragOffset_);
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            return true;
        default:
            return false;
    }
}

// Returns true for what is dealt with here, the title drag and the tabs. Focus events and clicks
// in fields go on to the field, which needs them for its own work.
bool ConfigurationDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == titleLabel_ && DragByTitle(event)) {
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < kPageCount; ++i) {
            if (watched == tabs_[i]) {
                SelectPage(i);
                return true;
            }
        }
    }
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field != nullptr && event->type() == QEvent::FocusIn) {
        // A click that gives the focus would put the cursor where it lands;
        // the field is selected once the click is over.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
            selectOnRelease_ = field;
        } else {
            // Waits for the event loop, so that the field has finished its own focus handling,
            // which could undo the selection. With the field as context, the call is dropped if
            // the field is gone.
            QTimer::singleShot(0, field, [field] { field->selectAll(); });
        }
    } else if (field != nullptr && field == selectOnRelease_ &&
               event->type() == QEvent::MouseButtonRelease) {
        selectOnRelease_ = nullptr;
        QTimer::singleShot(0, field, [field] { field->selectAll(); });
    } else if (field != nullptr && event->type() == QEvent::FocusOut && !IsWindowSwitch(event)) {
        LeaveField(field);
    }
    return QWidget::eventFilter(watched, event);
}

void ConfigurationDialog::Save() {
    // Must precede the tests, because leaving a field can rewrite its text.
    FinishEditing();
    // Without a log file or a currency nothing is saved and the dialog stays open; SaveAs below
    // asks for the log file alone.
    if (!logFileField_->text().isEmpty() && !currencyField_->text().isEmpty()) {
        SaveSettings(host_, *this);
    }
}

void ConfigurationDialog::SaveAs() {
    FinishEditing();
    if (!logFileField_->text().isEmpty()) {
        ChooseSettingsFileToSave(host_, *this);
    }
}

void ConfigurationDialog::Open() {
    // A session in progress, in this process or another, uses the settings, so no other file is
    // opened under it.
    if (config_.TimerRunning()) {
        config_.boxes.Show(config_.messages[kMsgOpenDuringSession],
                           config_.messages[kMsgProgramName], MessageIcon::Information,
                           MessageButtons::Ok);
        return;
    }
    ChooseSettingsFileToOpen(host_, *this);
}

void ConfigurationDialog::Browse(QLineEdit* field) {
    const std::pair<QLineEdit*, PickPurpose> purposes[] = {
        {logFileField_, PickPurpose::LogFile},
        {connectSoundField_, PickPurpose::ConnectSound},
        {disconnectSoundField_, PickPurpose::DisconnectSound},
        {timesUpSoundField_, PickPurpose::TimesUpSound},
        {coinSoundField_, PickPurpose::CoinSound},
    };
    PickRequest request;
    for (const auto& [candidate, purpose] : purposes) {
        if (candidate == field) {
            request.purpose = purpose;
        }
    }
    request.pattern = field == logFileField_ ? QStringLiteral("*.log") : QStringLiteral("*.wav");
    request.currentValue = field->text();
    // The answer comes through a callback, and the dialog may be gone by then. The field belongs
    // to the dialog, so this one test covers both pointers.
    QPointer<ConfigurationDialog> self(this);
    Browser::Open(config_.picker(), request, [self, field](const QString& path) {
        if (self) {
            self->SetField(field, path);
        }
    });
}

// Puts a picked path into the settings as well as the field, so it holds before a save. The
// field's text change then marks the configuration as changed.
void ConfigurationDialog::SetField(QLineEdit* field, const QString& path) {
    SettingsRecord& s = config_.settings;
    const std::pair<QLineEdit*, QString SettingsRecord::*> settings[] = {
        {logFileField_, &SettingsRecord::LogFilePath},
        {connectSoundField_, &SettingsRecord::ConnectSound},
        {disconnectSoundField_, &SettingsRecord::DisconnectSound},
        {timesUpSoundField_, &SettingsRecord::TimesUpSound},
        {coinSoundField_, &SettingsRecord::CoinSound},
    };
    for (const auto& [candidate, member] : settings) {
        if (candidate == field) {
            s.*member = path;
        }
    }
    field->setText(path);
}

void ConfigurationDialog::CloseDialog() {
    close();
}

void ConfigurationDialog::CloseAfterSave() {
    // Set before closing, since closeEvent refuses while the close button is disabled, which it
    // still is after a broken configuration is mended.
    saved_ = true;
    close();
}

void ConfigurationDialog::closeEvent(QCloseEvent* event) {
    // While the configuration is broken the dialog is left only by saving.
    if (!closeButton_->isEnabled() && !saved_) {
        event->ignore();
        return;
    }
    host_.SetConfigurationDialogOpen(false);
    host_.SetConfigurationChanged(false);
    host_.SetSaveConfigurationAs(nullptr);
    // Asks for the main window there is, so that closing doesn't make one. It then shows the log
    // the settings name now, which may have changed while the dialog was open.
    if (MainWindowView* main = host_.existingMainWindow()) {
        main->ShowLogFile(config_.settings.LogFilePath);
    }
    event->accept();
}

}  // namespace wendmark

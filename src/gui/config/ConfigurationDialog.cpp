// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/config/ConfigurationDialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "core/common/Messages.h"
#include "core/config/FieldRules.h"
#include "core/log/SessionLog.h"
#include "core/platform/FileLookup.h"
#include "gui/config/SettingsFileChoice.h"
#include "gui/log/Browser.h"
#include "gui/startup/App.h"
#include "gui/ui/MainWindow.h"
#include "gui/ui/Style.h"

namespace wendmark {
namespace {

constexpr int kPageTitles[ConfigurationDialog::kPageCount] = {
    kMsgRatesTab, kMsgTimeRateTab, kMsgTimersTitle, kMsgOtherTitle, kMsgSoundsTab};
constexpr int kLogPage = 3;

bool IsWindowSwitch(const QEvent* event) {
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

void SelectAllOf(QLineEdit* field) {
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

}  // namespace

void OpenConfigurationDialog(App& app, int titleMessage, ConfigurationStart start) {
    auto* dialog = new ConfigurationDialog(app);
    QObject::connect(dialog, &ConfigurationDialog::installRequested, dialog,
                     [&app](int option) { RunInstallMethod(app, option); });
    dialog->FillDialog();
    if (start == ConfigurationStart::WelcomePage) {
        dialog->ShowWelcomePage();
    }
    if (titleMessage != 0) {
        dialog->SetTitle(app.program.messages[titleMessage]);
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    if (dialog->Text9->isVisible()) {
        SelectAllOf(dialog->Text9);
    }
}

ConfigurationDialog::ConfigurationDialog(App& app)
    // A window of its own that stays above the main window it belongs to.
    : QWidget(&app.mainWindow(), Qt::Window | Qt::FramelessWindowHint), app_(app) {
    setAttribute(Qt::WA_DeleteOnClose);
    Build();
    ConnectControls();
    app_.SetConfigurationDialogOpen(true);
    app_.SetSaveConfigurationAs([this] { ChooseSettingsFileToSave(app_, *this); });
    app_.mainWindow().DisableDialogButtons();
    SelectPage(kLogPage);
}

ConfigurationDialog::~ConfigurationDialog() {
    app_.SetConfigurationDialogOpen(false);
    app_.SetConfigurationChanged(false);
    app_.SetSaveConfigurationAs(nullptr);
}

void ConfigurationDialog::ConnectControls() {
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        connect(field, &QLineEdit::textChanged, this, &ConfigurationDialog::Changed);
    }
    for (const auto& [check, member] : CheckFields()) {
        connect(check, &QCheckBox::clicked, this, &ConfigurationDialog::Changed);
    }
    for (QRadioButton* option : Option1) {
        connect(option, &QRadioButton::clicked, this, &ConfigurationDialog::Changed);
    }
    // The dialer choice is saved like the rest, so leaving it unsaved is a
    // change too.
    for (QRadioButton* option : Option2) {
        connect(option, &QRadioButton::clicked, this, &ConfigurationDialog::Changed);
    }
    connect(Check1, &QCheckBox::clicked, this,
            [this](bool on) { app_.program.settings.WeekendsAtBandB = on; });
    for (int i = 0; i < int(Option1.size()); ++i) {
        connect(Option1[i], &QRadioButton::clicked, this,
                [this, i] { app_.program.settings.TimesUpAction = i; });
    }
    connect(Check2, &QCheckBox::clicked, this, &ConfigurationDialog::ShowAlarmFields);
    connect(Check3, &QCheckBox::clicked, this, &ConfigurationDialog::ShowWatchChoices);

    connect(Command21, &QPushButton::clicked, this, &ConfigurationDialog::Save);
    connect(Save_Button, &QPushButton::clicked, this, &ConfigurationDialog::SaveAs);
    connect(Command13, &QPushButton::clicked, this, &ConfigurationDialog::Open);
    connect(Command50, &QPushButton::clicked, this, &ConfigurationDialog::CloseDialog);
    connect(Command49, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < int(Option2.size()); ++i) {
            if (Option2[i]->isChecked()) {
                emit installRequested(i);
            }
        }
    });
    for (const auto& [field, button] : browseButtons_) {
        connect(button, &QPushButton::clicked, this, [this, field = field] { Browse(field); });
    }
}

DialogContext ConfigurationDialog::Context() const {
    const Program& program = app_.program;
    return DialogContext{program.messages, program.timeSeparator, program.programFolder,
                         program.configurationProblem};
}

std::vector<std::pair<QLineEdit*, QString DialogFields::*>> ConfigurationDialog::TextFields()
    const {
    using F = DialogFields;
    return {
        {Text5, &F::Text5},   {Text6, &F::Text6},   {Text24, &F::Text24}, {Text23, &F::Text23},
        {Text22, &F::Text22}, {Text1, &F::Text1},   {Text4, &F::Text4},   {Text7, &F::Text7},
        {Text25, &F::Text25}, {Text12, &F::Text12}, {Text19, &F::Text19}, {Text10, &F::Text10},
        {Text11, &F::Text11}, {Text20, &F::Text20}, {Text26, &F::Text26}, {Text9, &F::Text9},
        {Text2, &F::Text2},
    };
}

std::vector<std::pair<QCheckBox*, bool DialogFields::*>> ConfigurationDialog::CheckFields() const {
    using F = DialogFields;
    return {
        {Check1, &F::Check1}, {Check2, &F::Check2}, {Check3, &F::Check3}, {Check4, &F::Check4},
        {Check5, &F::Check5}, {Check6, &F::Check6}, {Check7, &F::Check7},
    };
}

void ConfigurationDialog::ApplyFields(const DialogFields& fields) {
    for (const auto& [field, member] : TextFields()) {
        field->setText(fields.*member);
    }
    for (const auto& [check, member] : CheckFields()) {
        check->setChecked(fields.*member);
    }
    Option2[std::clamp(fields.dialerOption, 0, 2)]->setChecked(true);
}

DialogFields ConfigurationDialog::Fields() const {
    DialogFields fields;
    for (const auto& [field, member] : TextFields()) {
        fields.*member = field->text();
    }
    for (const auto& [check, member] : CheckFields()) {
        fields.*member = check->isChecked();
    }
    for (int i = 0; i < int(Option2.size()); ++i) {
        if (Option2[i]->isChecked()) {
            fields.dialerOption = i;
        }
    }
    return fields;
}

void ConfigurationDialog::FillDialog() {
    const SettingsRecord& s = app_.program.settings;
    filling_ = true;
    ApplyFields(FieldsOf(s, Context()));
    ShowCurrency(s.CurrencyName);
    ShowWatchChoices(Check3->isChecked());
    ShowAlarmFields(Check2->isChecked());
    PrepareLogFile(s.LogFilePath);
    Option1[s.TimesUpAction == 1 ? 1 : 0]->setChecked(true);
    filling_ = false;
    app_.SetConfigurationChanged(false);
    Save_Button->setEnabled(false);
    // With the configuration broken the dialog can only be left by saving.
    Command50->setEnabled(!app_.program.configurationProblem);
}

void ConfigurationDialog::MarkFrontTab(int index) {
    for (int i = 0; i < kPageCount; ++i) {
        const bool front = i == index;
        SetColours(*Label14[i], front ? colours::kLightYellow : colours::kDarkGrey,
                   front ? Qt::black : Qt::white);
        Label14[i]->setFrameShadow(front ? QFrame::Sunken : QFrame::Raised);
    }
}

void ConfigurationDialog::SelectPage(int index) {
    for (int i = 0; i < kPageCount; ++i) {
        pages_[i]->setVisible(i == index);
    }
    MarkFrontTab(index);
    SetConfigurationDialogue->hide();
    SetTitle(app_.program.messages[kPageTitles[index]]);
    switch (index) {
        case 0:
            SelectAllOf(Text24);
            break;
        case 1:
            SelectAllOf(Text7);
            break;
        case 2:
            if (Check2->isChecked()) {
                ShowAlarmFields(true);
            }
            break;
        case 3:
            SelectAllOf(Text9);
            break;
        case 4:
            SelectAllOf(Text10);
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
    SetConfigurationDialogue->show();
    SetConfigurationDialogue->raise();
}

void ConfigurationDialog::SetTitle(const QString& title) {
    Label49->setText(title);
    // Borderless, the dialog shows no title of its own; other processes
    // find it by this one. A blank alone would make "Wendmark Configuration",
    // the title of the box that refuses a second configuration.
    setWindowTitle(app_.program.messages[kMsgProgramName] + QStringLiteral(" - ") + title);
}

void ConfigurationDialog::Changed() {
    if (filling_) {
        return;
    }
    app_.SetConfigurationChanged(true);
    Save_Button->setEnabled(true);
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

void ConfigurationDialog::ShowCurrency(const QString& currency) {
    for (QLabel* label : currencyLabels_) {
        label->setText(currency);
    }
}

void ConfigurationDialog::PrepareLogFile(const QString& path) {
    if (path.isEmpty() || FileExistsIgnoringCase(path)) {
        return;
    }
    // A new log is written where the field points, not where the settings
    // point yet.
    Program scratch = app_.program;
    scratch.settings.LogFilePath = path;
    SessionLog(scratch).CreateLog();
}

void ConfigurationDialog::LeaveField(QLineEdit* field) {
    SettingsRecord& s = app_.program.settings;
    const QString& programFolder = app_.program.programFolder;
    if (field == Text23 || field == Text22) {
        field->setText(KeepLastThree(field->text()));
        QLineEdit* rate = field == Text23 ? Text1 : Text4;
        rate->setText(PadOneDecimal(HourlyRateText(s.UnitPrice, field->text())));
    } else if (field == Text1 || field == Text4) {
        QLineEdit* seconds = field == Text1 ? Text23 : Text22;
        seconds->setText(SecondsPerUnitText(Text24->text(), field->text()));
    } else if (field == Text24) {
        s.UnitPrice = Text24->text();
    } else if (field == Text2) {
        ShowCurrency(Text2->text());
    } else if (field == Text9) {
        if (!Text9->text().isEmpty()) {
            Text9->setText(LogPathRule(Text9->text(), programFolder));
            PrepareLogFile(Text9->text());
        }
    } else if (field == Text10 || field == Text11 || field == Text20 || field == Text26) {
        field->setText(SoundFieldRule(field->text(), programFolder));
    }
}

void ConfigurationDialog::FinishEditing() {
    if (auto* field = qobject_cast<QLineEdit*>(focusWidget())) {
        LeaveField(field);
    }
}

bool ConfigurationDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < kPageCount; ++i) {
            if (watched == Label14[i]) {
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
    FinishEditing();
    if (!Text9->text().isEmpty() && !Text2->text().isEmpty()) {
        SaveSettings(app_, *this);
    }
}

void ConfigurationDialog::SaveAs() {
    FinishEditing();
    if (!Text9->text().isEmpty()) {
        ChooseSettingsFileToSave(app_, *this);
    }
}

void ConfigurationDialog::Open() {
    const Program& program = app_.program;
    if (program.windowLookup != nullptr &&
        program.windowLookup->WindowExists(program.TimerWindowTitle())) {
        program.boxes->Show(program.messages[kMsgOpenDuringSession],
                            program.messages[kMsgProgramName], MessageIcon::Information,
                            MessageButtons::Ok);
        return;
    }
    ChooseSettingsFileToOpen(app_, *this);
}

void ConfigurationDialog::Browse(QLineEdit* field) {
    const std::pair<QLineEdit*, PickPurpose> purposes[] = {
        {Text9, PickPurpose::LogFile},          {Text10, PickPurpose::ConnectSound},
        {Text11, PickPurpose::DisconnectSound}, {Text20, PickPurpose::TimesUpSound},
        {Text26, PickPurpose::CoinSound},
    };
    PickRequest request;
    for (const auto& [candidate, purpose] : purposes) {
        if (candidate == field) {
            request.purpose = purpose;
        }
    }
    request.pattern = field == Text9 ? QStringLiteral("*.log") : QStringLiteral("*.wav");
    request.currentValue = field->text();
    QPointer<ConfigurationDialog> self(this);
    Browser::Open(app_.program, request, [self, field](const QString& path) {
        if (self) {
            self->SetField(field, path);
        }
    });
}

void ConfigurationDialog::SetField(QLineEdit* field, const QString& path) {
    SettingsRecord& s = app_.program.settings;
    const std::pair<QLineEdit*, QString SettingsRecord::*> settings[] = {
        {Text9, &SettingsRecord::LogFilePath},      {Text10, &SettingsRecord::ConnectSound},
        {Text11, &SettingsRecord::DisconnectSound}, {Text20, &SettingsRecord::TimesUpSound},
        {Text26, &SettingsRecord::CoinSound},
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
    saved_ = true;
    close();
}

void ConfigurationDialog::closeEvent(QCloseEvent* event) {
    // While the configuration is broken the dialog is left only by saving.
    if (!Command50->isEnabled() && !saved_) {
        event->ignore();
        return;
    }
    app_.SetConfigurationDialogOpen(false);
    app_.SetConfigurationChanged(false);
    app_.SetSaveConfigurationAs(nullptr);
    if (app_.hasMainWindow()) {
        app_.mainWindow().ShowLogFile(app_.program.settings.LogFilePath);
    }
    event->accept();
}

}  // namespace wendmark

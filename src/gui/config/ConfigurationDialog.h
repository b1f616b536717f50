// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "core/config/CollectDialog.h"

namespace wendmark {

class App;
class SpinButton;

// How the dialog opens: on its pages (the log file page in front), or with
// the welcome page that the configure mode shows first.
enum class ConfigurationStart { Pages, WelcomePage };

// Opens the configuration dialog. `titleMessage` is the catalogue number of
// its title label, 0 for the title of the page in front.
void OpenConfigurationDialog(App& app, int titleMessage, ConfigurationStart start);

// Runs the install method chosen with the dialer options (0 dial-up
// networking, 1 Trumpet Winsock, 2 none); the dialog's install button calls
// it.
void RunInstallMethod(App& app, int installOption);

// The configuration dialog: five pages of settings behind tabs, and the
// welcome page. It edits texts of its own and writes them into the settings
// record only when saved, apart from a few immediate effects.
class ConfigurationDialog final : public QWidget {
    Q_OBJECT
  public:
    explicit ConfigurationDialog(App& app);
    ~ConfigurationDialog() override;

    static constexpr int kPageCount = 5;

    void FillDialog();
    void SelectPage(int index);
    void ShowWelcomePage();
    void SetTitle(const QString& title);
    // The fields as texts, for CollectDialog.
    DialogFields Fields() const;
    // Puts a file chosen with the picker into its field.
    void SetField(QLineEdit* field, const QString& path);
    void CloseDialog();
    // A save ends the dialog, also where closing it is not offered.
    void CloseAfterSave();
    // Runs the leaving action of the field that has the focus, so a save
    // sees what leaving it would have made of it.
    void FinishEditing();

    QLineEdit* Text9 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text11 = nullptr;
    QLineEdit* Text20 = nullptr;
    QLineEdit* Text26 = nullptr;

  signals:
    void installRequested(int installOption);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // Building (ConfigurationPages.cpp).
    void Build();
    QWidget* MakePage(const char* name);
    QLabel* MakeLabel(QWidget* page, const char* name, int message, QRect place);
    QLineEdit* MakeField(QWidget* page, const char* name, QRect place);
    QCheckBox* MakeCheck(QWidget* page, const char* name, QRect place);
    QPushButton* MakeButton(QWidget* parent, const char* name, int message, QRect place);
    using Stepper = std::function<QString(const QString& text, int direction)>;
    SpinButton* MakeSpin(QWidget* page, const QString& name, QLineEdit* field, QRect place,
                         Stepper stepper, bool coarse);
    void BuildFrame();
    void BuildTabs();
    void BuildRatesPage();
    void BuildTimeRatePage();
    void BuildTimersPage();
    void BuildMiscPage();
    void BuildSoundsPage();
    void BuildWelcomePage();
    void BuildCommands();

    // Event handlers (ConfigurationDialog.cpp).
    void ConnectControls();
    void Changed();
    void LeaveField(QLineEdit* field);
    void ShowAlarmFields(bool shown);
    void ShowWatchChoices(bool shown);
    void ShowCurrency(const QString& currency);
    void MarkFrontTab(int index);
    void Save();
    void SaveAs();
    void Open();
    void Browse(QLineEdit* field);
    void PrepareLogFile(const QString& path);
    void ApplyFields(const DialogFields& fields);
    // Which control shows which field of DialogFields.
    std::vector<std::pair<QLineEdit*, QString DialogFields::*>> TextFields() const;
    std::vector<std::pair<QCheckBox*, bool DialogFields::*>> CheckFields() const;

    DialogContext Context() const;

    App& app_;
    bool filling_ = false;
    bool saved_ = false;
    QLineEdit* selectOnRelease_ = nullptr;

    QWidget* Dialogue_Frame = nullptr;
    QLabel* Label49 = nullptr;
    std::array<QLabel*, kPageCount> Label14{};
    std::array<QWidget*, kPageCount> pages_{};
    QWidget* SetConfigurationDialogue = nullptr;
    QWidget* pageArea_ = nullptr;

    QLineEdit *Text24 = nullptr, *Text5 = nullptr, *Text23 = nullptr, *Text1 = nullptr;
    QLineEdit *Text6 = nullptr, *Text22 = nullptr, *Text4 = nullptr, *Text7 = nullptr;
    QLineEdit *Text12 = nullptr, *Text19 = nullptr, *Text25 = nullptr, *Text2 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr;
    QCheckBox *Check5 = nullptr, *Check6 = nullptr, *Check7 = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    std::array<QRadioButton*, 3> Option2{};
    std::vector<QLabel*> currencyLabels_;
    std::vector<QWidget*> alarmFields_;
    std::vector<QWidget*> watchChoices_;
    std::map<QLineEdit*, QPushButton*> browseButtons_;

    QPushButton *Command21 = nullptr, *Save_Button = nullptr, *Command13 = nullptr;
    QPushButton *Command50 = nullptr, *Command49 = nullptr;
};

}  // namespace wendmark

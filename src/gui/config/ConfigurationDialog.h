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
#include <memory>
#include <utility>
#include <vector>

#include "core/config/CollectDialog.h"
#include "gui/common/WindowContexts.h"
#include "gui/platform/WindowPlatform.h"

namespace wendmark {

class WindowHost;
class SpinButton;
struct InstallContext;

// How the dialog opens: on its pages (the log file page in front), or with
// the welcome page that the configure mode shows first.
enum class ConfigurationStart { Pages, WelcomePage };

// Opens the configuration dialog. `titleMessage` is the catalogue number of
// its title label, 0 for the title of the page in front.
QWidget* OpenConfigurationDialog(WindowHost& host, int titleMessage, ConfigurationStart start);

// Runs the install method chosen with the dialer options (0 dial-up
// networking, 1 Trumpet Winsock, 2 none); the dialog's install button calls
// it.
void RunInstallMethod(const InstallContext& context, int installOption);

// The configuration dialog: five pages of settings behind tabs, and the
// welcome page. It edits texts of its own and writes them into the settings
// record only when saved, apart from a few immediate effects.
class ConfigurationDialog final : public QWidget {
    Q_OBJECT
  public:
    explicit ConfigurationDialog(WindowHost& host);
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

    QLineEdit* logFileField() const { return logFileField_; }

  signals:
    void installRequested(int installOption);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // Building (ConfigurationPages.cpp).
    void Build();
    QWidget* MakePage();
    QLabel* MakeLabel(QWidget* page, int message, QRect place);
    enum class FieldHolds { Value, Path };
    QLineEdit* MakeField(QWidget* page, QRect place, FieldHolds holds = FieldHolds::Value);
    QCheckBox* MakeCheck(QWidget* page, QRect place);
    QPushButton* MakeButton(QWidget* parent, int message, QRect place);
    using Stepper = std::function<QString(const QString& text, int direction)>;
    SpinButton* MakeSpin(QWidget* page, QLineEdit* field, QRect place, Stepper stepper,
                         bool coarse);
    void BuildFrame();
    void BuildTabs();
    void BuildRatesPage();
    void BuildDataPriceRow(QWidget* page);
    void BuildTimeRatePage();
    void BuildTimersPage();
    void BuildAllowanceFields(QWidget* page);
    void BuildMiscPage();
    void BuildSoundsPage();
    void BuildWelcomePage();
    void BuildCommands();
    void NameControls();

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

    WindowHost& host_;
    const ConfigurationContext config_;
    bool filling_ = false;
    bool saved_ = false;
    QLineEdit* selectOnRelease_ = nullptr;

    // Moving the dialog by its title strip.
    bool DragByTitle(QEvent* event);
    std::unique_ptr<WindowPlacing> placing_ = std::make_unique<DesktopWindowPlacing>();
    bool dragging_ = false;
    bool systemMoveTried_ = false;
    QPoint pressedAt_;
    QPoint dragOffset_;

    QWidget* frame_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    std::array<QLabel*, kPageCount> tabs_{};
    std::array<QWidget*, kPageCount> pages_{};
    QWidget* welcomePage_ = nullptr;
    QWidget* pageArea_ = nullptr;

    // Rates: the unit price, then a column for each band.
    struct BandControls {
        QLabel *heading = nullptr, *startsAtLabel = nullptr, *unitLabel = nullptr;
        QLabel *currencyLabel = nullptr, *perHourLabel = nullptr;
        QLineEdit *startField = nullptr, *secondsField = nullptr, *rateField = nullptr;
        SpinButton *startMinuteSpin = nullptr, *startHourSpin = nullptr;
        SpinButton *secondsSpin = nullptr, *rateFineSpin = nullptr, *rateCoarseSpin = nullptr;
    };
    QLabel *unitPriceLabel_ = nullptr, *unitPriceCurrency_ = nullptr;
    QLineEdit* unitPriceField_ = nullptr;
    SpinButton *unitPriceFineSpin_ = nullptr, *unitPriceCoarseSpin_ = nullptr;
    QLabel *unitLengthLabel_ = nullptr, *hourCostLabel_ = nullptr;
    BandControls bandA_, bandB_;
    QCheckBox* weekendsCheck_ = nullptr;
    QLabel *weekendsLabel_ = nullptr, *bandsExplained_ = nullptr, *ratesFollow_ = nullptr;
    QLabel *dataPriceLabel_ = nullptr, *dataPriceCurrency_ = nullptr;
    QLineEdit* dataPriceField_ = nullptr;
    SpinButton *dataPriceFineSpin_ = nullptr, *dataPriceCoarseSpin_ = nullptr;
    QCheckBox* receivedOnlyCheck_ = nullptr;
    QLabel* receivedOnlyLabel_ = nullptr;

    // Time rate.
    QLabel *timeRateLabel_ = nullptr, *timeRateCurrency_ = nullptr, *timeRatePerHour_ = nullptr;
    QLineEdit* timeRateField_ = nullptr;
    SpinButton *timeRateFineSpin_ = nullptr, *timeRateCoarseSpin_ = nullptr;
    std::array<QLabel*, 3> hiddenCurrencyLabels_{};

    // Timers: the watch, the session messages, the alarm, the hang-up.
    QLabel *watchHeading_ = nullptr, *showWatchLabel_ = nullptr;
    QLabel *watchOnTopLabel_ = nullptr, *watchSecondsLabel_ = nullptr;
    QCheckBox *watchCheck_ = nullptr, *watchOnTopCheck_ = nullptr, *watchSecondsCheck_ = nullptr;
    QLabel *messagesHeading_ = nullptr, *startMessageLabel_ = nullptr;
    QLabel *endMessageLabel_ = nullptr, *messagesAfterLabel_ = nullptr;
    QLabel* messageSecondsUnit_ = nullptr;
    QCheckBox *startMessageCheck_ = nullptr, *endMessageCheck_ = nullptr;
    QLineEdit* messageSecondsField_ = nullptr;
    SpinButton* messageSecondsSpin_ = nullptr;
    QLabel *alarmHeading_ = nullptr, *alarmOnLabel_ = nullptr, *alarmAfterLabel_ = nullptr;
    QLabel *alarmMinutesUnit_ = nullptr, *alarmTextLabel_ = nullptr;
    QCheckBox* alarmCheck_ = nullptr;
    QLineEdit *alarmMinutesField_ = nullptr, *alarmTextField_ = nullptr;
    SpinButton* alarmMinutesSpin_ = nullptr;
    QLabel* hangUpHeading_ = nullptr;
    QLabel *allowanceHeading_ = nullptr, *allowanceLabel_ = nullptr, *allowanceUnit_ = nullptr;
    QLabel *billingDayLabel_ = nullptr, *allowanceAlarmLabel_ = nullptr;
    QLabel* allowanceAlarmUnit_ = nullptr;
    QLineEdit *allowanceField_ = nullptr, *billingDayField_ = nullptr;
    QLineEdit* allowanceAlarmField_ = nullptr;
    SpinButton *allowanceSpin_ = nullptr, *billingDaySpin_ = nullptr;
    SpinButton* allowanceAlarmSpin_ = nullptr;
    std::array<QRadioButton*, 2> timesUpOptions_{};
    std::array<QLabel*, 2> timesUpLabels_{};

    // Other: the log file, the currency, the dialer.
    QLabel *logFileLabel_ = nullptr, *currencyLabel_ = nullptr;
    QLabel *dialerLabel_ = nullptr, *installForLabel_ = nullptr;
    QLineEdit *logFileField_ = nullptr, *currencyField_ = nullptr;
    std::array<QRadioButton*, 3> dialerOptions_{};
    QPushButton* installButton_ = nullptr;

    // Sounds.
    QLabel *connectSoundLabel_ = nullptr, *disconnectSoundLabel_ = nullptr;
    QLabel *timesUpSoundLabel_ = nullptr, *coinSoundLabel_ = nullptr;
    QLineEdit *connectSoundField_ = nullptr, *disconnectSoundField_ = nullptr;
    QLineEdit *timesUpSoundField_ = nullptr, *coinSoundField_ = nullptr;

    // The welcome page.
    QLabel* welcomeHeading_ = nullptr;
    std::array<QLabel*, 3> welcomeLines_{};

    std::vector<QLabel*> currencyLabels_;
    std::vector<QWidget*> alarmFields_;
    std::vector<QWidget*> watchChoices_;
    std::map<QLineEdit*, QPushButton*> browseButtons_;

    QPushButton *saveButton_ = nullptr, *saveAsButton_ = nullptr, *openButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace wendmark

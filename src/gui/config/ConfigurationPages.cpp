// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Builds the configuration dialog's controls; its event handlers are in
// ConfigurationDialog.cpp.
#include <QPainter>

#include "core/common/Messages.h"
#include "core/common/Twips.h"
#include "core/config/FieldRules.h"
#include "gui/config/ConfigurationDialog.h"
#include "gui/startup/App.h"
#include "gui/ui/HelpTopics.h"
#include "gui/ui/Pictures.h"
#include "gui/ui/SpinButton.h"
#include "gui/ui/Style.h"

namespace wendmark {
namespace {

constexpr int kWidth = 7200;
constexpr int kHeight = 5310;
constexpr int kHelpTopic = 6;
// Settings files cut longer values when they read them.
constexpr int kLongestValue = 254;
constexpr int kRow = 315;  // a field's height
constexpr int kSpinWidth = 210;

const QRect& TitleArea() {
    static const QRect area = Twips(105, 30, 6990, 255);
    return area;
}
const QRect& PageArea() {
    static const QRect area = Twips(105, 330, 6990, 3840);
    return area;
}

QString Step(const QString& text, double step, int direction, MoneyKind kind) {
    return SpinMoney(text, step * direction, kind);
}

}  // namespace

QWidget* ConfigurationDialog::MakePage(const char* name) {
    auto* page = new QWidget(pageArea_);
    page->setObjectName(QLatin1String(name));
    page->setGeometry(0, 0, pageArea_->width(), pageArea_->height());
    SetColours(*page, colours::kLightYellow, Qt::black);
    return page;
}

QLabel* ConfigurationDialog::MakeLabel(QWidget* page, const char* name, int message, QRect place) {
    auto* label = new QLabel(page);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (message != 0) {
        label->setText(app_.program.messages[message]);
    }
    return label;
}

QLineEdit* ConfigurationDialog::MakeField(QWidget* page, const char* name, QRect place) {
    auto* field = new QLineEdit(page);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(place);
    field->setMaxLength(kLongestValue);
    field->installEventFilter(this);
    return field;
}

QCheckBox* ConfigurationDialog::MakeCheck(QWidget* page, const char* name, QRect place) {
    auto* check = new QCheckBox(page);
    check->setObjectName(QLatin1String(name));
    check->setGeometry(place);
    return check;
}

QPushButton* ConfigurationDialog::MakeButton(QWidget* parent, const char* name, int message,
                                             QRect place) {
    auto* button = new QPushButton(app_.program.messages[message], parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    return button;
}

SpinButton* ConfigurationDialog::MakeSpin(QWidget* page, const QString& name, QLineEdit* field,
                                          QRect place, Stepper stepper, bool coarse) {
    auto* spin = new SpinButton(page);
    spin->setObjectName(name);
    spin->setGeometry(place);
    // Up and Down in the field take the fine step, Page Up and Page Down
    // the coarse one.
    spin->ServeField(field, coarse ? Qt::Key_PageUp : Qt::Key_Up,
                     coarse ? Qt::Key_PageDown : Qt::Key_Down);
    const auto step = [field, stepper](int direction) {
        field->setText(stepper(field->text(), direction));
        field->setFocus(Qt::OtherFocusReason);
    };
    connect(spin, &SpinButton::up, this, [step] { step(1); });
    connect(spin, &SpinButton::down, this, [step] { step(-1); });
    return spin;
}

void ConfigurationDialog::Build() {
    setObjectName(QStringLiteral("Configuration"));
    setFixedSize(Twips(0, 0, kWidth, kHeight).size());
    SetColours(*this, colours::kLightGrey, Qt::black);
    setFont(PointFont(8.25));
    SetHelpTopic(*this, kHelpTopic);
    BuildFrame();
    BuildRatesPage();
    BuildTimeRatePage();
    BuildTimersPage();
    BuildMiscPage();
    BuildSoundsPage();
    BuildWelcomePage();
    BuildTabs();
    BuildCommands();
}

void ConfigurationDialog::BuildFrame() {
    Dialogue_Frame = new QWidget(this);
    Dialogue_Frame->setObjectName(QStringLiteral("Dialogue_Frame"));
    Dialogue_Frame->setGeometry(rect());
    Dialogue_Frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    Dialogue_Frame->lower();
    Label49 = new QLabel(this);
    Label49->setObjectName(QStringLiteral("Label49"));
    Label49->setGeometry(TitleArea());
    Label49->setAlignment(Qt::AlignCenter);
    Label49->setFont(PointFont(8.25, true));
    SetTextColour(*Label49, Qt::white);
    pageArea_ = new QWidget(this);
    pageArea_->setObjectName(QStringLiteral("PageArea"));
    pageArea_->setGeometry(PageArea());
}

void ConfigurationDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawImage(TitleArea().topLeft(), TitlePicture(TitleArea().size()));
    painter.setPen(QPen(colours::kDarkRed, 2));
    painter.drawRect(PageArea().adjusted(-1, -1, 0, 0));
}

void ConfigurationDialog::BuildTabs() {
    const int captions[kPageCount] = {kMsgRatesTab, kMsgTimeRateTab, kMsgTimersTab, kMsgOtherTab,
                                      kMsgSoundsTab};
    for (int i = 0; i < kPageCount; ++i) {
        auto* tab = new QLabel(app_.program.messages[captions[i]], this);
        tab->setObjectName(QStringLiteral("Label14(%1)").arg(i));
        tab->setGeometry(Twips(105 + i * 1402, 4230, 1380, 360));
        tab->setAlignment(Qt::AlignCenter);
        tab->setFrameStyle(QFrame::Panel | QFrame::Raised);
        tab->setCursor(Qt::PointingHandCursor);
        tab->installEventFilter(this);
        Label14[i] = tab;
    }
}

void ConfigurationDialog::BuildCommands() {
    Command21 = MakeButton(this, "Command21", kMsgSave, Twips(105, 4725, 1650, 450));
    Save_Button = MakeButton(this, "Save_Button", kMsgSaveAs, Twips(1885, 4725, 1650, 450));
    Command13 = MakeButton(this, "Command13", kMsgOpen, Twips(3665, 4725, 1650, 450));
    Command50 = MakeButton(this, "Command50", kMsgCloseDialog, Twips(5445, 4725, 1650, 450));
}

void ConfigurationDialog::BuildRatesPage() {
    QWidget* page = pages_[0] = MakePage("SetRatesDialogue");
    MakeLabel(page, "Label1", kMsgUnitPriceLabel, Twips(120, 180, 2700, kRow));
    Text24 = MakeField(page, "Text24", Twips(2880, 180, 840, kRow));
    MakeSpin(
        page, QStringLiteral("Spin3(0)"), Text24, Twips(3735, 180, kSpinWidth, kRow),
        [](const QString& t, int d) { return Step(t, 0.01, d, MoneyKind::Price); }, false);
    MakeSpin(
        page, QStringLiteral("Spin3(1)"), Text24, Twips(3960, 180, kSpinWidth, kRow),
        [](const QString& t, int d) { return Step(t, 1.0, d, MoneyKind::Price); }, true);
    currencyLabels_.push_back(MakeLabel(page, "Label28", 0, Twips(4260, 180, 2600, kRow)));

    QFont bold = PointFont(8.25, true);
    MakeLabel(page, "Label8", kMsgUnitLength, Twips(120, 1440, 1620, kRow));
    MakeLabel(page, "Label9", kMsgCostOfAnHour, Twips(120, 1860, 1620, kRow));
    struct Band {
        int left;
        const char *heading, *startsAt, *start, *seconds, *rate, *unit, *currency, *perHour;
        int headingMessage;
        int spin;  // first index of the band's spin buttons
        QLineEdit** startField;
        QLineEdit** secondsField;
        QLineEdit** rateField;
    };
    const Band bands[] = {
        {1800, "Label3", "Label59", "Text5", "Text23", "Text1", "Label51", "Label29", "Label50",
         kMsgBandA, 0, &Text5, &Text23, &Text1},
        {4380, "Label4", "Label63", "Text6", "Text22", "Text4", "Label52", "Label65", "Label60",
         kMsgBandB, 6, &Text6, &Text22, &Text4},
    };
    const QString& separator = app_.program.timeSeparator;
    for (const Band& b : bands) {
        const int x = b.left;
        MakeLabel(page, b.heading, b.headingMessage, Twips(x, 660, 2400, kRow))->setFont(bold);
        MakeLabel(page, b.startsAt, kMsgStartsAt, Twips(x, 1020, 750, kRow));
        QLineEdit* start = *b.startField =
            MakeField(page, b.start, Twips(x + 780, 1020, 660, kRow));
        MakeSpin(
            page, QStringLiteral("Spin3(%1)").arg(b.spin + 6), start,
            Twips(x + 1455, 1020, kSpinWidth, kRow),
            [separator](const QString& t, int d) {
                return SpinTime(t, TimePart::Minute, d, separator);
            },
            false);
        MakeSpin(
            page, QStringLiteral("Spin3(%1)").arg(b.spin + 7), start,
            Twips(x + 1680, 1020, kSpinWidth, kRow),
            [separator](const QString& t, int d) {
                return SpinTime(t, TimePart::Hour, d, separator);
            },
            true);
        QLineEdit* seconds = *b.secondsField =
            MakeField(page, b.seconds, Twips(x, 1440, 660, kRow));
        MakeSpin(
            page, QStringLiteral("Spin3(%1)").arg(b.spin + 5), seconds,
            Twips(x + 675, 1440, kSpinWidth, kRow),
            [](const QString& t, int d) { return SpinWhole(t, d, 0, kSpinUnbounded); }, false);
        MakeLabel(page, b.unit, kMsgSecondsPerUnit, Twips(x + 930, 1440, 1600, kRow));
        QLineEdit* rate = *b.rateField = MakeField(page, b.rate, Twips(x, 1860, 660, kRow));
        MakeSpin(
            page, QStringLiteral("Spin3(%1)").arg(b.spin + 2), rate,
            Twips(x + 675, 1860, kSpinWidth, kRow),
            [](const QString& t, int d) { return Step(t, 0.01, d, MoneyKind::HourlyRate); }, false);
        MakeSpin(
            page, QStringLiteral("Spin3(%1)").arg(b.spin + 3), rate,
            Twips(x + 900, 1860, kSpinWidth, kRow),
            [](const QString& t, int d) { return Step(t, 1.0, d, MoneyKind::HourlyRate); }, true);
        currencyLabels_.push_back(
            MakeLabel(page, b.currency, 0, Twips(x + 1170, 1860, 1380, kRow)));
        MakeLabel(page, b.perHour, kMsgPerHour, Twips(x + 1170, 2130, 1380, 270));
    }

    Check1 = MakeCheck(page, "Check1", Twips(120, 2580, 255, kRow));
    MakeLabel(page, "Label18", kMsgWeekendsLabel, Twips(420, 2580, 6400, kRow));
    QLabel* explained = MakeLabel(page, "Label64", kMsgBandExplained, Twips(120, 2970, 6750, 480));
    explained->setWordWrap(true);
    MakeLabel(page, "Label12", kMsgRatesFollow, Twips(120, 3420, 6750, 300))->hide();
}

void ConfigurationDialog::BuildTimeRatePage() {
    QWidget* page = pages_[1] = MakePage("TimeRatesDialogue");
    MakeLabel(page, "Label10", kMsgAccessChargeLabel, Twips(120, 360, 2700, kRow));
    Text7 = MakeField(page, "Text7", Twips(2880, 360, 840, kRow));
    MakeSpin(
        page, QStringLiteral("Spin1(0)"), Text7, Twips(3735, 360, kSpinWidth, kRow),
        [](const QString& t, int d) { return Step(t, 0.01, d, MoneyKind::Price); }, false);
    MakeSpin(
        page, QStringLiteral("Spin1(1)"), Text7, Twips(3960, 360, kSpinWidth, kRow),
        [](const QString& t, int d) { return Step(t, 1.0, d, MoneyKind::Price); }, true);
    currencyLabels_.push_back(MakeLabel(page, "Label23", 0, Twips(4260, 360, 2600, kRow)));
    MakeLabel(page, "Label90", kMsgPerHour, Twips(4260, 630, 2600, 270));
    // The time-rate page also carries three currency labels that it never
    // shows; they follow the currency like the others.
    for (const char* name : {"Label24", "Label25", "Label27"}) {
        QLabel* hidden = MakeLabel(page, name, 0, Twips(120, 3000, 1500, kRow));
        hidden->hide();
        currencyLabels_.push_back(hidden);
    }
}

void ConfigurationDialog::BuildTimersPage() {
    QWidget* page = pages_[2] = MakePage("SetTimersDialogue");
    const QFont bold = PointFont(8.25, true);
    constexpr int kLine = 285;
    // Left: the watch and the session messages.
    MakeLabel(page, "Label30", kMsgWatch, Twips(120, 120, 3200, kLine))->setFont(bold);
    Check3 = MakeCheck(page, "Check3", Twips(120, 420, 255, kLine));
    MakeLabel(page, "Label67", kMsgShowWatchLabel, Twips(420, 420, 2900, kLine));
    Check6 = MakeCheck(page, "Check6", Twips(420, 720, 255, kLine));
    QLabel* onTop = MakeLabel(page, "Label7", kMsgWatchOnTopLabel, Twips(720, 720, 2600, kLine));
    Check7 = MakeCheck(page, "Check7", Twips(420, 1020, 255, kLine));
    QLabel* seconds =
        MakeLabel(page, "Label68", kMsgWatchSecondsLabel, Twips(720, 1020, 2600, kLine));
    watchChoices_ = {Check6, onTop, Check7, seconds};

    MakeLabel(page, "Label55", kMsgSessionMessages, Twips(120, 1440, 3200, kLine))->setFont(bold);
    Check4 = MakeCheck(page, "Check4", Twips(120, 1740, 255, kLine));
    MakeLabel(page, "Label69", kMsgStartMessageLabel, Twips(420, 1740, 2900, kLine));
    Check5 = MakeCheck(page, "Check5", Twips(120, 2040, 255, kLine));
    MakeLabel(page, "Label70", kMsgEndMessageLabel, Twips(420, 2040, 2900, kLine));
    MakeLabel(page, "Label71", kMsgMessagesActAfter, Twips(120, 2400, 3200, kLine));
    Text25 = MakeField(page, "Text25", Twips(420, 2700, 540, kRow));
    MakeSpin(
        page, QStringLiteral("Spin2(1)"), Text25, Twips(975, 2700, kSpinWidth, kRow),
        [](const QString& t, int d) { return SpinWhole(t, d, 0, 999); }, false);
    MakeLabel(page, "Label11", kMsgSeconds, Twips(1260, 2700, 900, kRow));

    // Right: the alarm.
    MakeLabel(page, "Label26", kMsgAlarm, Twips(3600, 120, 3270, kLine))->setFont(bold);
    Check2 = MakeCheck(page, "Check2", Twips(3600, 420, 255, kLine));
    MakeLabel(page, "Label37", kMsgAlarmOn, Twips(3900, 420, 2970, kLine));
    QLabel* after = MakeLabel(page, "Label61", kMsgAlarmAfterLabel, Twips(3600, 780, 2000, kRow));
    Text12 = MakeField(page, "Text12", Twips(5640, 780, 540, kRow));
    SpinButton* minutesSpin = MakeSpin(
        page, QStringLiteral("Spin2(0)"), Text12, Twips(6195, 780, kSpinWidth, kRow),
        [](const QString& t, int d) { return SpinWhole(t, d, 0, 999); }, false);
    QLabel* minutes = MakeLabel(page, "Label62", kMsgMinutes, Twips(6450, 780, 480, kRow));
    QLabel* textLabel =
        MakeLabel(page, "Label57", kMsgAlarmTextLabel, Twips(3600, 1200, 3270, kLine));
    Text19 = MakeField(page, "Text19", Twips(3600, 1500, 3270, kRow));
    alarmFields_ = {after, Text12, minutesSpin, minutes, textLabel, Text19};

    MakeLabel(page, "Label42", kMsgHangUp, Twips(3600, 1980, 3270, kLine))->setFont(bold);
    const char* options[] = {"Option1(0)", "Option1(1)"};
    const char* labels[] = {"Label32", "Label33"};
    const int texts[] = {kMsgKeepTimerLabel, kMsgCloseTimerKey};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(page);
        Option1[i]->setObjectName(QLatin1String(options[i]));
        Option1[i]->setGeometry(Twips(3600, 2280 + i * 300, 255, kLine));
        MakeLabel(page, labels[i], texts[i], Twips(3900, 2280 + i * 300, 2970, kLine));
    }
}

void ConfigurationDialog::BuildMiscPage() {
    QWidget* page = pages_[3] = MakePage("MiscDialogue");
    MakeLabel(page, "Label2", kMsgLogFileLabel, Twips(120, 240, 1500, kRow));
    Text9 = MakeField(page, "Text9", Twips(1680, 240, 3900, kRow));
    browseButtons_[Text9] =
        MakeButton(page, "Browse9", kMsgBrowse, Twips(5700, 225, 1170, kRow + 30));
    MakeLabel(page, "Label5", kMsgCurrencyLabel, Twips(120, 720, 1500, kRow));
    Text2 = MakeField(page, "Text2", Twips(1680, 720, 1800, kRow));

    MakeLabel(page, "Label83", kMsgDialerLabel, Twips(120, 1260, 1500, 285));
    MakeLabel(page, "Label84", kMsgInstallFor, Twips(1680, 1260, 3900, 285));
    const int captions[] = {kMsgDialUpNetworking, kMsgTrumpetWinsock, kMsgNoInstallation};
    for (int i = 0; i < 3; ++i) {
        Option2[i] = new QRadioButton(app_.program.messages[captions[i]], page);
        Option2[i]->setObjectName(QStringLiteral("Option2(%1)").arg(i));
        Option2[i]->setGeometry(Twips(1680, 1560 + i * 300, 3900, 285));
    }
    Command49 = MakeButton(page, "Command49", kMsgInstall, Twips(5700, 1560, 1170, 405));
}

void ConfigurationDialog::BuildSoundsPage() {
    QWidget* page = pages_[4] = MakePage("SetSoundsDialogue");
    struct Row {
        const char *label, *field, *browse;
        int message;
        QLineEdit** target;
    };
    const Row rows[] = {
        {"Label15", "Text10", "Browse10", kMsgConnectLabel, &Text10},
        {"Label16", "Text11", "Browse11", kMsgDisconnectLabel, &Text11},
        {"Label17", "Text20", "Browse20", kMsgTimesUpLabel, &Text20},
        {"Label58", "Text26", "Browse26", kMsgCoinLabel, &Text26},
    };
    int top = 300;
    for (const Row& row : rows) {
        MakeLabel(page, row.label, row.message, Twips(120, top, 1800, kRow));
        QLineEdit* field = *row.target = MakeField(page, row.field, Twips(1980, top, 3600, kRow));
        browseButtons_[field] =
            MakeButton(page, row.browse, kMsgBrowse, Twips(5700, top - 15, 1170, kRow + 30));
        top += 480;
    }
}

void ConfigurationDialog::BuildWelcomePage() {
    SetConfigurationDialogue = MakePage("SetConfigurationDialogue");
    QLabel* welcome =
        MakeLabel(SetConfigurationDialogue, "Label43", kMsgWelcome, Twips(120, 300, 6750, 420));
    welcome->setFont(PointFont(9.75, true));
    welcome->setAlignment(Qt::AlignCenter);
    int top = 1020;
    for (const auto& [name, message] :
         {std::pair{"Label75", kMsgWelcomeTabs}, std::pair{"Label76", kMsgWelcomeSave},
          std::pair{"Label77", kMsgWelcomeInstall}}) {
        QLabel* line =
            MakeLabel(SetConfigurationDialogue, name, message, Twips(600, top, 5790, 540));
        line->setWordWrap(true);
        top += 690;
    }
    SetConfigurationDialogue->hide();
}

}  // namespace wendmark

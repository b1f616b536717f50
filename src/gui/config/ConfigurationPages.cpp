// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Builds the configuration dialog's controls; its event handlers are in
// ConfigurationDialog.cpp.
#include <QPainter>

#include "core/common/Messages.h"
#include "core/common/Twips.h"
#include "core/config/FieldRules.h"
#include "gui/common/ControlNames.h"
#include "gui/common/HelpTopics.h"
#include "gui/common/Pictures.h"
#include "gui/common/SpinButton.h"
#include "gui/common/Style.h"
#include "gui/common/WindowHost.h"
#include "gui/config/ConfigurationDialog.h"

namespace wendmark {
namespace {

// Creates the widgets of the configuration dialog and sets their places, texts and names, leaving
// the reading, saving and event handling to the class's other methods. Build runs the steps in
// order: the frame first, because the pages are children of the page area it makes, and the naming
// last, because it reads the finished members. Small Make helpers turn a catalogue number and a
// rectangle in twips into a control. The builders store the controls in members and also fill
// shared lists, such as the currency labels and the browse buttons, through which several controls
// can be handled together. The pages lie on top of one another in the same area, so one must be
// put in front before the dialog makes sense to its user.
constexpr int kWidth = 7200;
// In twips, as are all the places given to Twips() here. The content keeps 105 free at both sides
// (105 + 6990 = 7095 of 7200), and the command buttons end at 4725 + 450 = 5175, which leaves 135
// below them.
constexpr int kHeight = 5310;
constexpr int kHelpTopic = 6;
// Settings files cut longer values when they read them; paths they keep
// whole, so a path field takes what QLineEdit holds by default: the path
// typed is the path stored, never a cut one that names another file.
constexpr int kLongestValue = 254;
// This equals the default limit of QLineEdit, so setting it on a path field changes nothing.
constexpr int kLongestPath = 32767;
// Rows on the pages are placed by hand. A taller field needs the tops of the rows below it moved
// as well, since no layout does it.
constexpr int kRow = 315;  // a field's height
// A spin button starts 15 after its field, and a coarse one 15 after the fine one: a field ending
// at 3720 has them at 3735 and 3960, because 3735 + 210 + 15 = 3960.
constexpr int kSpinWidth = 210;

// In the dialog's own coordinates. BuildFrame lays the title label here and paintEvent draws the
// title picture here, so both must use this one rectangle to stay aligned.
const QRect& TitleArea() {
    static const QRect area = Twips(105, 30, 6990, 255);
    return area;
}
// Also in the dialog's coordinates, while the controls on a page count from the page's own top
// left corner: a label at (120, 180) on a page lies at (225, 510) in the dialog. The area ends at
// 330 + 3840 = 4170, and the tabs begin at 4230.
const QRect& PageArea() {
    static const QRect area = Twips(105, 330, 6990, 3840);
    return area;
}

// Shared by the spin buttons for money. The direction is 1 or -1, so a fine step down with step
// 0.01 passes -0.01 to SpinMoney, and the kind of amount goes along unchanged.
QString Step(const QString& text, double step, int direction, MoneyKind kind) {
    return SpinMoney(text, step * direction, kind);
}

}  // namespace

// Needs pageArea_ with its final size, so BuildFrame must have run. Siblings made later lie above
// earlier ones, and the page stays unhidden here; only the welcome page is hidden, by its own
// builder.
QWidget* ConfigurationDialog::MakePage() {
    auto* page = new QWidget(pageArea_);
    page->setGeometry(0, 0, pageArea_->width(), pageArea_->height());
    SetColours(*page, colours::kLightYellow, Qt::black);
    return page;
}

// Message 0 makes a label without text. The currency labels use this, since their text is not in
// the catalogue and is set later.
QLabel* ConfigurationDialog::MakeLabel(QWidget* page, int message, QRect place) {
    auto* label = new QLabel(page);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Without this test a currency label would start with whatever text the catalogue has at 0.
    if (message != 0) {
        label->setText(config_.messages[message]);
    }
    return label;
}

// The default kind is Value, so a field for a file must ask for Path or its text is limited to 254
// characters. QLineEdit applies the limit to text set by the program too, not just to typing.
QLineEdit* ConfigurationDialog::MakeField(QWidget* page, QRect place, FieldHolds holds) {
    auto* field = new QLineEdit(page);
    field->setGeometry(place);
    field->setMaxLength(holds == FieldHolds::Path ? kLongestPath : kLongestValue);
    // The dialog's eventFilter sees the field's events before the field does. A field made without
    // MakeField would miss whatever is done there.
    field->installEventFilter(this);
    return field;
}

// The box carries no caption. The words stand in a QLabel of their own beside it, so the caller
// makes both and gives them the same row.
QCheckBox* ConfigurationDialog::MakeCheck(QWidget* page, QRect place) {
    auto* check = new QCheckBox(page);
    check->setGeometry(place);
    return check;
}

// Unlike MakeLabel, this has no case for 0: the number is looked up as it is, so the caller must
// pass a real message.
QPushButton* ConfigurationDialog::MakeButton(QWidget* parent, int message, QRect place) {
    auto* button = new QPushButton(config_.messages[message], parent);
    button->setGeometry(place);
    return button;
}

// The field must exist already, as its pointer is kept for later clicks. A field can have two spin
// buttons, one fine and one coarse; they share no state but the field's text, and each step starts
// from what stands there at that moment, including text just typed.
SpinButton* ConfigurationDialog::MakeSpin(QWidget* page, QLineEdit* field, QRect place,
                                          Stepper stepper, bool coarse) {
    auto* spin = new SpinButton(page);
    spin->setGeometry(place);
    // Up and Down in the field take the fine step, Page Up and Page Down
    // the coarse one.
    spin->ServeField(field, coarse ? Qt::Key_PageUp : Qt::Key_Up,
                     coarse ? Qt::Key_PageDown : Qt::Key_Down);
    // Captures the pointer and a copy of the stepper, because the connections below outlive this
    // call. The spin button and its field are children of the same page, so they are destroyed
    // together.
    const auto step = [field, stepper](int direction) {
        // setText emits textChanged but not textEdited, so a listener for typing alone would not
        // notice a step.
        field->setText(stepper(field->text(), direction));
        // Moves the focus to the field, so the arrow and page keys work on it straight after a
        // click. Any other field that had the focus loses it, and the event filter sees that.
        field->setFocus(Qt::OtherFocusReason);
    };
    // With the dialog as context object, Qt drops both connections when the dialog is destroyed.
    connect(spin, &SpinButton::up, this, [step] { step(1); });
    connect(spin, &SpinButton::down, this, [step] { step(-1); });
    return spin;
}

// The order matters in three ways: the size is set before BuildFrame copies rect(), pageArea_
// exists before a page is made, and NameControls runs when the controls are there. Qt also takes
// the Tab key's order from the order of creation, so the command buttons come after the fields.
void ConfigurationDialog::Build() {
    // Only the size of the rectangle counts here. setFixedSize also resizes the widget at once,
    // which is why rect() is right in BuildFrame.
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
    // Must stay last: it copies the member pointers as they are now, and at() throws
    // std::out_of_range for a field that has no browse button yet.
    NameControls();
}

// Ties the members to fixed names that mostly cannot be derived from them, so the pairs are
// written out. Arrays whose elements share a name, such as tabs_ and dialerOptions_, are passed
// whole, while timesUpLabels_ and welcomeLines_ are listed one by one because their names differ.
// The browse buttons have no members of their own and are looked up by their field; at() is used
// because operator[] would quietly add a null button.
void ConfigurationDialog::NameControls() {
    ApplyControlNames({
        {this, "Configuration"},
        {frame_, "Dialogue_Frame"},
        {titleLabel_, "Label49"},
        {pageArea_, "PageArea"},
        {tabs_, "Label14"},
        {saveButton_, "Command21"},
        {saveAsButton_, "Save_Button"},
        {openButton_, "Command13"},
        {closeButton_, "Command50"},
        // Rates.
        {pages_[0], "SetRatesDialogue"},
        {unitPriceLabel_, "Label1"},
        {unitPriceField_, "Text24"},
        {unitPriceFineSpin_, "Spin3(0)"},
        {unitPriceCoarseSpin_, "Spin3(1)"},
        {unitPriceCurrency_, "Label28"},
        {unitLengthLabel_, "Label8"},
        {hourCostLabel_, "Label9"},
        {bandA_.heading, "Label3"},
        {bandA_.startsAtLabel, "Label59"},
        {bandA_.startField, "Text5"},
        {bandA_.startMinuteSpin, "Spin3(6)"},
        {bandA_.startHourSpin, "Spin3(7)"},
        {bandA_.secondsField, "Text23"},
        {bandA_.secondsSpin, "Spin3(5)"},
        {bandA_.unitLabel, "Label51"},
        {bandA_.rateField, "Text1"},
        {bandA_.rateFineSpin, "Spin3(2)"},
        {bandA_.rateCoarseSpin, "Spin3(3)"},
        {bandA_.currencyLabel, "Label29"},
        {bandA_.perHourLabel, "Label50"},
        {bandB_.heading, "Label4"},
        {bandB_.startsAtLabel, "Label63"},
        {bandB_.startField, "Text6"},
        {bandB_.startMinuteSpin, "Spin3(12)"},
        {bandB_.startHourSpin, "Spin3(13)"},
        {bandB_.secondsField, "Text22"},
        {bandB_.secondsSpin, "Spin3(11)"},
        {bandB_.unitLabel, "Label52"},
        {bandB_.rateField, "Text4"},
        {bandB_.rateFineSpin, "Spin3(8)"},
        {bandB_.rateCoarseSpin, "Spin3(9)"},
        {bandB_.currencyLabel, "Label65"},
        {bandB_.perHourLabel, "Label60"},
        {weekendsCheck_, "Check1"},
        {weekendsLabel_, "Label18"},
        {bandsExplained_, "Label64"},
        {ratesFollow_, "Label12"},
        {dataPriceLabel_, "DataPriceLabel"},
        {dataPriceField_, "DataPriceBox"},
        {dataPriceFineSpin_, "DataPriceSpin(0)"},
        {dataPriceCoarseSpin_, "DataPriceSpin(1)"},
        {dataPriceCurrency_, "DataPriceCurrency"},
        {receivedOnlyCheck_, "ReceivedOnlyCheck"},
        {receivedOnlyLabel_, "ReceivedOnlyLabel"},
        // Time rate.
        {pages_[1], "TimeRatesDialogue"},
        {timeRateLabel_, "Label10"},
        {timeRateField_, "Text7"},
        {timeRateFineSpin_, "Spin1(0)"},
        {timeRateCoarseSpin_, "Spin1(1)"},
        {timeRateCurrency_, "Label23"},
        {timeRatePerHour_, "Label90"},
        {hiddenCurrencyLabels_[0], "Label24"},
        {hiddenCurrencyLabels_[1], "Label25"},
        {hiddenCurrencyLabels_[2], "Label27"},
        // Timers.
        {pages_[2], "SetTimersDialogue"},
        {watchHeading_, "Label30"},
        {watchCheck_, "Check3"},
        {showWatchLabel_, "Label67"},
        {watchOnTopCheck_, "Check6"},
        {watchOnTopLabel_, "Label7"},
        {watchSecondsCheck_, "Check7"},
        {watchSecondsLabel_, "Label68"},
        {messagesHeading_, "Label55"},
        {startMessageCheck_, "Check4"},
        {startMessageLabel_, "Label69"},
        {endMessageCheck_, "Check5"},
        {endMessageLabel_, "Label70"},
        {messagesAfterLabel_, "Label71"},
        {messageSecondsField_, "Text25"},
        {messageSecondsSpin_, "Spin2(1)"},
        {messageSecondsUnit_, "Label11"},
        {alarmHeading_, "Label26"},
        {alarmCheck_, "Check2"},
        {alarmOnLabel_, "Label37"},
        {alarmAfterLabel_, "Label61"},
        {alarmMinutesField_, "Text12"},
        {alarmMinutesSpin_, "Spin2(0)"},
        {alarmMinutesUnit_, "Label62"},
        {alarmTextLabel_, "Label57"},
        {alarmTextField_, "Text19"},
        {allowanceHeading_, "AllowanceHeading"},
        {allowanceLabel_, "AllowancePerMonthLabel"},
        {allowanceField_, "AllowanceField"},
        {allowanceSpin_, "AllowanceSpin"},
        {allowanceUnit_, "AllowanceUnit"},
        {billingDayLabel_, "BillingDayLabel"},
        {billingDayField_, "BillingDayField"},
        {billingDaySpin_, "BillingDaySpin"},
        {allowanceAlarmLabel_, "AllowanceAlarmLabel"},
        {allowanceAlarmField_, "AllowanceAlarmField"},
        {allowanceAlarmSpin_, "AllowanceAlarmSpin"},
        {allowanceAlarmUnit_, "AllowanceAlarmUnit"},
        {hangUpHeading_, "Label42"},
        {timesUpOptions_, "Option1"},
        {timesUpLabels_[0], "Label32"},
        {timesUpLabels_[1], "Label33"},
        // Other.
        {pages_[3], "MiscDialogue"},
        {logFileLabel_, "Label2"},
        {logFileField_, "Text9"},
        {browseButtons_.at(logFileField_), "Browse9"},
        {currencyLabel_, "Label5"},
        {currencyField_, "Text2"},
        {dialerLabel_, "Label83"},
        {installForLabel_, "Label84"},
        {dialerOptions_, "Option2"},
        {installButton_, "Command49"},
        // Sounds.
        {pages_[4], "SetSoundsDialogue"},
        {connectSoundLabel_, "Label15"},
        {connectSoundField_, "Text10"},
        {browseButtons_.at(connectSoundField_), "Browse10"},
        {disconnectSoundLabel_, "Label16"},
        {disconnectSoundField_, "Text11"},
        {browseButtons_.at(disconnectSoundField_), "Browse11"},
        {timesUpSoundLabel_, "Label17"},
        {timesUpSoundField_, "Text20"},
        {browseButtons_.at(timesUpSoundField_), "Browse20"},
        {coinSoundLabel_, "Label58"},
        {coinSoundField_, "Text26"},
        {browseButtons_.at(coinSoundField_), "Browse26"},
        // The welcome page.
        {welcomePage_, "SetConfigurationDialogue"},
        {welcomeHeading_, "Label43"},
        {welcomeLines_[0], "Label75"},
        {welcomeLines_[1], "Label76"},
        {welcomeLines_[2], "Label77"},
    });
}

// Makes the parts that the other builders rely on, above all pageArea_, the parent of the pages.
void ConfigurationDialog::BuildFrame() {
    frame_ = new QWidget(this);
    // Covers the whole dialog, and is correct only because Build has already fixed the size.
    frame_->setGeometry(rect());
    // The frame spans the dialog, so without this it would take the mouse events meant for the
    // dialog behind it.
    frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Keeps the frame at the bottom of the stack, under the title, the pages and the buttons.
    frame_->lower();
    titleLabel_ = new QLabel(this);
    titleLabel_->setGeometry(TitleArea());
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setFont(PointFont(8.25, true));
    // White, because the text stands on the title picture that paintEvent draws under the label.
    SetTextColour(*titleLabel_, Qt::white);
    // The label covers the title strip, so the mouse events for moving the dialog arrive at the
    // label and reach the dialog through this filter.
    titleLabel_->installEventFilter(this);
    pageArea_ = new QWidget(this);
    pageArea_->setGeometry(PageArea());
}

// Draws what lies behind the child widgets: the outer edge, the title picture and the border of
// the page area. Children are painted after their parent, so nothing drawn here can show through
// an opaque child.
void ConfigurationDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    // With a pen one pixel wide drawRect reaches one pixel past the width and height it is given.
    // For a dialog 480 wide the reduced rectangle puts the right edge on pixel 479, the last one;
    // without the reduction it would fall outside and be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawImage(TitleArea().topLeft(), TitlePicture(TitleArea().size()));
    painter.setPen(QPen(colours::kDarkRed, 2));
    // Starts one pixel above and to the left of the page area, since the pages would cover a line
    // drawn inside it.
    painter.drawRect(PageArea().adjusted(-1, -1, 0, 0));
}

// The tabs are plain labels that look raised, so they have no click signal; presses reach the
// dialog through the event filter installed on each.
void ConfigurationDialog::BuildTabs() {
    // The position ties caption, tab and page together: 0 rates, 1 time rate, 2 timers, 3 other, 4
    // sounds, the same indexes the builders use for pages_. If kPageCount grows without a new
    // caption here, the extra entry is 0 and the tab shows message 0.
    const int captions[kPageCount] = {kMsgRatesTab, kMsgTimeRateTab, kMsgTimersTab, kMsgOtherTab,
                                      kMsgSoundsTab};
    for (int i = 0; i < kPageCount; ++i) {
        auto* tab = new QLabel(config_.messages[captions[i]], this);
        // A step of 1402 leaves 22 between tabs 1380 wide. The fifth starts at 105 + 4 * 1402 =
        // 5713 and ends at 7093, just inside the page area's right edge at 7095.
        tab->setGeometry(Twips(105 + i * 1402, 4230, 1380, 360));
        tab->setAlignment(Qt::AlignCenter);
        tab->setFrameStyle(QFrame::Panel | QFrame::Raised);
        tab->setCursor(Qt::PointingHandCursor);
        tab->installEventFilter(this);
        tabs_[i] = tab;
    }
}

// Four buttons at a step of 1780, each 1650 wide; the last ends at 5445 + 1650 = 7095, in line
// with the page area. They belong to the dialog and not to a page, so they stay in view whichever
// page is in front.
void ConfigurationDialog::BuildCommands() {
    saveButton_ = MakeButton(this, kMsgSave, Twips(105, 4725, 1650, 450));
    saveAsButton_ = MakeButton(this, kMsgSaveAs, Twips(1885, 4725, 1650, 450));
    openButton_ = MakeButton(this, kMsgOpen, Twips(3665, 4725, 1650, 450));
    closeButton_ = MakeButton(this, kMsgCloseDialog, Twips(5445, 4725, 1650, 450));
}

// The unit price on top, then the same set of controls twice, in a column for each band, with the
// row captions shared at the left. The data price row at the bottom has its own builder.
void ConfigurationDialog::BuildRatesPage() {
    QWidget* page = pages_[0] = MakePage();
    unitPriceLabel_ = MakeLabel(page, kMsgUnitPriceLabel, Twips(120, 180, 2700, kRow));
    unitPriceField_ = MakeField(page, Twips(2880, 180, 840, kRow));
    // False makes this the fine step, served by Up and Down; the coarse one next to it moves by
    // 1.0 and takes Page Up and Page Down. Giving both the same flag would make them claim the
    // same keys of one field.
    unitPriceFineSpin_ = MakeSpin(
        page, unitPriceField_, Twips(3735, 180, kSpinWidth, kRow),
        [](const QString& t, int d) { return Step(t, 0.01, d, MoneyKind::Price); }, false);
    unitPriceCoarseSpin_ = MakeSpin(
        page, unitPriceField_, Twips(3960, 180, kSpinWidth, kRow),
        [](const QString& t, int d) { return Step(t, 1.0, d, MoneyKind::Price); }, true);
    unitPriceCurrency_ = MakeLabel(page, 0, Twips(4260, 180, 2600, kRow));
    // Labels in this list get the currency's text together. One left out would stay blank, as it
    // was made with message 0.
    currencyLabels_.push_back(unitPriceCurrency_);

    QFont bold = PointFont(8.25, true);
    unitLengthLabel_ = MakeLabel(page, kMsgUnitLength, Twips(120, 1440, 1620, kRow));
    hourCostLabel_ = MakeLabel(page, kMsgCostOfAnHour, Twips(120, 1860, 1620, kRow));
    // Holds what differs between the columns. The pointer leads to the member, so the loop fills
    // bandA_ and bandB_ directly.
    struct Band {
        int left;
        int headingMessage;
        BandControls* controls;
    };
    // The widest rows of a column end 2550 after its left edge: band A at 4350, 30 before band B
    // starts, and band B at 6930, within the page's 6990. Wider controls need new left edges.
    const Band bands[] = {{1800, kMsgBandA, &bandA_}, {4380, kMsgBandB, &bandB_}};
    // Only a reference here, but the lambdas below capture the string by value, so each keeps its
    // own copy after this method has returned.
    const QString& separator = config_.timeSeparator;
    for (const Band& b : bands) {
        const int x = b.left;
        // Must be a reference; with a copy the new controls would never reach the members that
        // NameControls reads.
        BandControls& c = *b.controls;
        c.heading = MakeLabel(page, b.headingMessage, Twips(x, 660, 2400, kRow));
        c.heading->setFont(bold);
        c.startsAtLabel = MakeLabel(page, kMsgStartsAt, Twips(x, 1020, 750, kRow));
        c.startField = MakeField(page, Twips(x + 780, 1020, 660, kRow));
        // Minutes are the fine step and hours the coarse one. Both work on the one text of the
        // start field, each changing its part of the time.
        c.startMinuteSpin = MakeSpin(
            page, c.startField, Twips(x + 1455, 1020, kSpinWidth, kRow),
            [separator](const QString& t, int d) {
                return SpinTime(t, TimePart::Minute, d, separator);
            },
            false);
        c.startHourSpin = MakeSpin(
            page, c.startField, Twips(x + 1680, 1020, kSpinWidth, kRow),
            [separator](const QString& t, int d) {
                return SpinTime(t, TimePart::Hour, d, separator);
            },
            true);
        c.secondsField = MakeField(page, Twips(x, 1440, 660, kRow));
        // A single spin button serves the seconds, so Page Up and Page Down have no step here. The
        // value is held between 0 and kMostInWholeField.
        c.secondsSpin = MakeSpin(
            page, c.secondsField, Twips(x + 675, 1440, kSpinWidth, kRow),
            [](const QString& t, int d) { return SpinWhole(t, d, 0, kMostInWholeField); }, false);
        c.unitLabel = MakeLabel(page, kMsgSecondsPerUnit, Twips(x + 930, 1440, 1600, kRow));
        c.rateField = MakeField(page, Twips(x, 1860, 660, kRow));
        c.rateFineSpin = MakeSpin(
            page, c.rateField, Twips(x + 675, 1860, kSpinWidth, kRow),
            [](const QString& t, int d) { return Step(t, 0.01, d, MoneyKind::HourlyRate); }, false);
        c.rateCoarseSpin = MakeSpin(
            page, c.rateField, Twips(x + 900, 1860, kSpinWidth, kRow),
            [](const QString& t, int d) { return Step(t, 1.0, d, MoneyKind::HourlyRate); }, true);
        c.currencyLabel = MakeLabel(page, 0, Twips(x + 1170, 1860, 1380, kRow));
        currencyLabels_.push_back(c.currencyLabel);
        c.perHourLabel = MakeLabel(page, kMsgPerHour, Twips(x + 1170, 2130, 1380, 270));
    }

    weekendsCheck_ = MakeCheck(page, Twips(120, 2520, 255, kRow));
    weekendsLabel_ = MakeLabel(page, kMsgWeekendsLabel, Twips(420, 2520, 6400, kRow));
    bandsExplained_ = MakeLabel(page, kMsgBandExplained, Twips(120, 2880, 6750, 480));
    bandsExplained_->setWordWrap(true);
    ratesFollow_ = MakeLabel(page, kMsgRatesFollow, Twips(120, 3420, 6750, 300));
    // Hidden because the data price row starts at the same height, 3420; shown, the two would
    // overlap.
    ratesFollow_->hide();
    BuildDataPriceRow(page);
}

// Uses the columns of the unit price row above, so the two prices line up. The currency label is
// cut to 900 instead of 2600, ending at 5160, to make room for the check box at 5220.
void ConfigurationDialog::BuildDataPriceRow(QWidget* page) {
    // The row ends at 3420 + 315 = 3735, and the page at 3840, so no further row fits beneath.
    constexpr int kTop = 3420;
    dataPriceLabel_ = MakeLabel(page, kMsgDataPriceLabel, Twips(120, kTop, 2700, kRow));
    dataPriceField_ = MakeField(page, Twips(2880, kTop, 840, kRow));
    dataPriceFineSpin_ = MakeSpin(
        page, dataPriceField_, Twips(3735, kTop, kSpinWidth, kRow),
        [](const QString& t, int d) { return Step(t, 0.01, d, MoneyKind::Price); }, false);
    dataPriceCoarseSpin_ = MakeSpin(
        page, dataPriceField_, Twips(3960, kTop, kSpinWidth, kRow),
        [](const QString& t, int d) { return Step(t, 1.0, d, MoneyKind::Price); }, true);
    dataPriceCurrency_ = MakeLabel(page, 0, Twips(4260, kTop, 900, kRow));
    currencyLabels_.push_back(dataPriceCurrency_);
    receivedOnlyCheck_ = MakeCheck(page, Twips(5220, kTop, 255, kRow));
    receivedOnlyLabel_ = MakeLabel(page, kMsgDataReceivedOnly, Twips(5520, kTop, 1350, kRow));
    // The row has no room to say what a megabyte is and what is counted.
    const QString& help = config_.messages[kMsgDataPriceHelp];
    // The element type is spelled out because the list mixes labels, a field and a check box, from
    // which the compiler cannot deduce one pointer type.
    for (QWidget* control : std::initializer_list<QWidget*>{
             dataPriceLabel_, dataPriceField_, receivedOnlyCheck_, receivedOnlyLabel_}) {
        control->setToolTip(help);
    }
}

// One charge with a fine and a coarse step, placed in the same columns as the prices on the rates
// page.
void ConfigurationDialog::BuildTimeRatePage() {
    QWidget* page = pages_[1] = MakePage();
    timeRateLabel_ = MakeLabel(page, kMsgAccessChargeLabel, Twips(120, 360, 2700, kRow));
    timeRateField_ = MakeField(page, Twips(2880, 360, 840, kRow));
    timeRateFineSpin_ = MakeSpin(
        page, timeRateField_, Twips(3735, 360, kSpinWidth, kRow),
        [](const QString& t, int d) { return Step(t, 0.01, d, MoneyKind::Price); }, false);
    timeRateCoarseSpin_ = MakeSpin(
        page, timeRateField_, Twips(3960, 360, kSpinWidth, kRow),
        [](const QString& t, int d) { return Step(t, 1.0, d, MoneyKind::Price); }, true);
    timeRateCurrency_ = MakeLabel(page, 0, Twips(4260, 360, 2600, kRow));
    currencyLabels_.push_back(timeRateCurrency_);
    timeRatePerHour_ = MakeLabel(page, kMsgPerHour, Twips(4260, 630, 2600, 270));
    // The time-rate page also carries three currency labels that it never
    // shows; they follow the currency like the others.
    for (QLabel*& hidden : hiddenCurrencyLabels_) {
        // The loop variable is a reference to the array's slot, so this assignment fills
        // hiddenCurrencyLabels_ for NameControls. All three share one place, which does no harm
        // while they are hidden.
        hidden = MakeLabel(page, 0, Twips(120, 3000, 1500, kRow));
        hidden->hide();
        currencyLabels_.push_back(hidden);
    }
}

// Two columns, from 120 and from 3600, with the allowance rows under both. The dependent controls
// of the watch and of the alarm are gathered in lists, so that they can be shown or hidden as a
// group.
void ConfigurationDialog::BuildTimersPage() {
    QWidget* page = pages_[2] = MakePage();
    const QFont bold = PointFont(8.25, true);
    constexpr int kLine = 285;
    // Left: the watch and the session messages.
    watchHeading_ = MakeLabel(page, kMsgWatch, Twips(120, 120, 3200, kLine));
    watchHeading_->setFont(bold);
    watchCheck_ = MakeCheck(page, Twips(120, 420, 255, kLine));
    showWatchLabel_ = MakeLabel(page, kMsgShowWatchLabel, Twips(420, 420, 2900, kLine));
    watchOnTopCheck_ = MakeCheck(page, Twips(420, 720, 255, kLine));
    watchOnTopLabel_ = MakeLabel(page, kMsgWatchOnTopLabel, Twips(720, 720, 2600, kLine));
    watchSecondsCheck_ = MakeCheck(page, Twips(420, 1020, 255, kLine));
    watchSecondsLabel_ = MakeLabel(page, kMsgWatchSecondsLabel, Twips(720, 1020, 2600, kLine));
    // The two indented choices with their labels. watchCheck_ and its label stay out, so that the
    // box which governs the group remains in reach when the group is hidden. A new choice under it
    // belongs in this list.
    watchChoices_ = {watchOnTopCheck_, watchOnTopLabel_, watchSecondsCheck_, watchSecondsLabel_};

    messagesHeading_ = MakeLabel(page, kMsgSessionMessages, Twips(120, 1440, 3200, kLine));
    messagesHeading_->setFont(bold);
    startMessageCheck_ = MakeCheck(page, Twips(120, 1740, 255, kLine));
    startMessageLabel_ = MakeLabel(page, kMsgStartMessageLabel, Twips(420, 1740, 2900, kLine));
    endMessageCheck_ = MakeCheck(page, Twips(120, 2040, 255, kLine));
    endMessageLabel_ = MakeLabel(page, kMsgEndMessageLabel, Twips(420, 2040, 2900, kLine));
    messagesAfterLabel_ = MakeLabel(page, kMsgMessagesActAfter, Twips(120, 2400, 3200, kLine));
    messageSecondsField_ = MakeField(page, Twips(420, 2700, 540, kRow));
    messageSecondsSpin_ = MakeSpin(
        page, messageSecondsField_, Twips(975, 2700, kSpinWidth, kRow),
        [](const QString& t, int d) { return SpinWhole(t, d, 0, kMostInWholeField); }, false);
    messageSecondsUnit_ = MakeLabel(page, kMsgSeconds, Twips(1260, 2700, 900, kRow));

    // Right: the alarm.
    alarmHeading_ = MakeLabel(page, kMsgAlarm, Twips(3600, 120, 3270, kLine));
    alarmHeading_->setFont(bold);
    alarmCheck_ = MakeCheck(page, Twips(3600, 420, 255, kLine));
    alarmOnLabel_ = MakeLabel(page, kMsgAlarmOn, Twips(3900, 420, 2970, kLine));
    alarmAfterLabel_ = MakeLabel(page, kMsgAlarmAfterLabel, Twips(3600, 780, 2000, kRow));
    alarmMinutesField_ = MakeField(page, Twips(5640, 780, 540, kRow));
    alarmMinutesSpin_ = MakeSpin(
        page, alarmMinutesField_, Twips(6195, 780, kSpinWidth, kRow),
        [](const QString& t, int d) { return SpinWhole(t, d, 0, kMostInWholeField); }, false);
    alarmMinutesUnit_ = MakeLabel(page, kMsgMinutes, Twips(6450, 780, 480, kRow));
    alarmTextLabel_ = MakeLabel(page, kMsgAlarmTextLabel, Twips(3600, 1200, 3270, kLine));
    alarmTextField_ = MakeField(page, Twips(3600, 1500, 3270, kRow));
    // Everything under the alarm's check box, the spin button included; left out, it would stay
    // behind alone when the fields are hidden. alarmCheck_ and its label are not in the list, for
    // they switch the group.
    alarmFields_ = {alarmAfterLabel_,  alarmMinutesField_, alarmMinutesSpin_,
                    alarmMinutesUnit_, alarmTextLabel_,    alarmTextField_};

    hangUpHeading_ = MakeLabel(page, kMsgHangUp, Twips(3600, 1980, 3270, kLine));
    hangUpHeading_->setFont(bold);
    // The order pairs each label with the radio button of the same index: 0 keeps the timer, 1
    // closes it.
    const int texts[] = {kMsgKeepTimerLabel, kMsgCloseTimerKey};
    for (int i = 0; i < 2; ++i) {
        // Qt makes radio buttons with the same parent exclude one another, so no button group is
        // needed. Another set of radio buttons placed directly on this page would join this one
        // and needs a group or a parent of its own.
        timesUpOptions_[i] = new QRadioButton(page);
        timesUpOptions_[i]->setGeometry(Twips(3600, 2280 + i * 300, 255, kLine));
        timesUpLabels_[i] = MakeLabel(page, texts[i], Twips(3900, 2280 + i * 300, 2970, kLine));
    }
    BuildAllowanceFields(page);
}

// Under both columns: the monthly data allowance, its billing day and its
// alarm.
void ConfigurationDialog::BuildAllowanceFields(QWidget* page) {
    // Below the left column, whose last field ends at 2700 + 315 = 3015, and the right one, which
    // ends at 2865. The second row ends at 3765, inside the page's 3840.
    constexpr int kTop = 3090;
    constexpr int kSecond = 3450;
    allowanceHeading_ = MakeLabel(page, kMsgAllowanceHeading, Twips(120, kTop, 3200, kRow));
    allowanceHeading_->setFont(PointFont(8.25, true));
    // Its fields line up with the alarm's minutes above them.
    allowanceLabel_ = MakeLabel(page, kMsgAllowancePerMonth, Twips(3600, kTop, 2000, kRow));
    allowanceField_ = MakeField(page, Twips(5640, kTop, 540, kRow));
    // Moves by 100 megabytes a step, while the other spin buttons on this page move by 1. The
    // result is held between 0 and kMostMegabytes.
    allowanceSpin_ = MakeSpin(
        page, allowanceField_, Twips(6195, kTop, kSpinWidth, kRow),
        [](const QString& t, int d) { return SpinWhole(t, d * 100, 0, kMostMegabytes); }, false);
    allowanceUnit_ = MakeLabel(page, kMsgMegabytes, Twips(6450, kTop, 480, kRow));

    billingDayLabel_ = MakeLabel(page, kMsgBillingDayLabel, Twips(120, kSecond, 2100, kRow));
    billingDayField_ = MakeField(page, Twips(2280, kSecond, 420, kRow));
    // The lower limit is 1 and not 0 as for the other numbers on this page, since a month has no
    // day 0.
    billingDaySpin_ = MakeSpin(
        page, billingDayField_, Twips(2715, kSecond, kSpinWidth, kRow),
        [](const QString& t, int d) { return SpinWhole(t, d, 1, kLastBillingDay); }, false);
    allowanceAlarmLabel_ =
        MakeLabel(page, kMsgAllowanceAlarmLabel, Twips(3600, kSecond, 2000, kRow));
    allowanceAlarmField_ = MakeField(page, Twips(5640, kSecond, 540, kRow));
    allowanceAlarmSpin_ = MakeSpin(
        page, allowanceAlarmField_, Twips(6195, kSecond, kSpinWidth, kRow),
        [](const QString& t, int d) { return SpinWhole(t, d, 0, kMostInWholeField); }, false);
    allowanceAlarmUnit_ = MakeLabel(page, kMsgPercent, Twips(6450, kSecond, 480, kRow));
}

// The log file field is the one path on this page; the currency is an ordinary value with the
// shorter limit.
void ConfigurationDialog::BuildMiscPage() {
    QWidget* page = pages_[3] = MakePage();
    logFileLabel_ = MakeLabel(page, kMsgLogFileLabel, Twips(120, 240, 1500, kRow));
    logFileField_ = MakeField(page, Twips(1680, 240, 3900, kRow), FieldHolds::Path);
    // Keyed by the field, so that the button and the field it fills can be found from each other.
    // The button is 30 taller than the field and starts 15 higher, which centres it on the row.
    browseButtons_[logFileField_] = MakeButton(page, kMsgBrowse, Twips(5700, 225, 1170, kRow + 30));
    currencyLabel_ = MakeLabel(page, kMsgCurrencyLabel, Twips(120, 720, 1500, kRow));
    currencyField_ = MakeField(page, Twips(1680, 720, 1800, kRow));

    dialerLabel_ = MakeLabel(page, kMsgDialerLabel, Twips(120, 1260, 1500, 285));
    installForLabel_ = MakeLabel(page, kMsgInstallFor, Twips(1680, 1260, 3900, 285));
    // The index is the option number RunInstallMethod takes, so the order must stay 0 dial-up
    // networking, 1 Trumpet Winsock, 2 none; a changed order would install something other than
    // the caption says.
    const int captions[] = {kMsgDialUpNetworking, kMsgTrumpetWinsock, kMsgNoInstallation};
    for (int i = 0; i < 3; ++i) {
        // These carry their captions themselves, unlike the pair on the timers page. Being on
        // another page they have another parent, so the two sets do not switch each other off.
        dialerOptions_[i] = new QRadioButton(config_.messages[captions[i]], page);
        dialerOptions_[i]->setGeometry(Twips(1680, 1560 + i * 300, 3900, 285));
    }
    installButton_ = MakeButton(page, kMsgInstall, Twips(5700, 1560, 1170, 405));
}

// Builds its rows from a table, each with a label, a path field and a browse button. Another sound
// needs its members, a table entry and its names in NameControls.
void ConfigurationDialog::BuildSoundsPage() {
    QWidget* page = pages_[4] = MakePage();
    // The pointers lead to the dialog's own members, so the loop can store the new controls in
    // them.
    struct Row {
        int message;
        QLabel** label;
        QLineEdit** field;
    };
    const Row rows[] = {
        {kMsgConnectLabel, &connectSoundLabel_, &connectSoundField_},
        {kMsgDisconnectLabel, &disconnectSoundLabel_, &disconnectSoundField_},
        {kMsgTimesUpLabel, &timesUpSoundLabel_, &timesUpSoundField_},
        {kMsgCoinLabel, &coinSoundLabel_, &coinSoundField_},
    };
    // Rows stand 480 apart, at 300, 780, 1260 and 1740; the last field ends at 2055, well inside
    // the page.
    int top = 300;
    for (const Row& row : rows) {
        *row.label = MakeLabel(page, row.message, Twips(120, top, 1800, kRow));
        // Sets the member and the local variable in one go; the field has to exist before the next
        // statement uses it as the key for its browse button.
        QLineEdit* field = *row.field =
            MakeField(page, Twips(1980, top, 3600, kRow), FieldHolds::Path);
        browseButtons_[field] =
            MakeButton(page, kMsgBrowse, Twips(5700, top - 15, 1170, kRow + 30));
        top += 480;
    }
}

// Made like the other pages but kept out of pages_, so it has no index and no tab leads to it.
void ConfigurationDialog::BuildWelcomePage() {
    welcomePage_ = MakePage();
    welcomeHeading_ = MakeLabel(welcomePage_, kMsgWelcome, Twips(120, 300, 6750, 420));
    welcomeHeading_->setFont(PointFont(9.75, true));
    // Replaces the left alignment that MakeLabel gives.
    welcomeHeading_->setAlignment(Qt::AlignCenter);
    // Needs at least as many entries as welcomeLines_ has labels, because the loop counts by that
    // array and would otherwise read past the end of this one.
    const int messages[] = {kMsgWelcomeTabs, kMsgWelcomeSave, kMsgWelcomeInstall};
    int top = 1020;
    for (std::size_t i = 0; i < welcomeLines_.size(); ++i) {
        // The lines start at 1020, 1710 and 2400. Each is 540 high with word wrap, so a longer
        // translation can take more than one line before it meets the next.
        QLabel* line = welcomeLines_[i] =
            MakeLabel(welcomePage_, messages[i], Twips(600, top, 5790, 540));
        line->setWordWrap(true);
        top += 690;
    }
    // As the page made last it lies above the other five and would cover them. Hiding it here also
    // keeps Qt from showing it along with the dialog; it appears only when shown explicitly.
    welcomePage_->hide();
}

}  // namespace wendmark

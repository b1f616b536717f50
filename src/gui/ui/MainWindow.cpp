// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/ui/MainWindow.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QMouseEvent>
#include <QShortcut>
#include <QThreadPool>

#include <future>
#include <memory>

#include "core/common/Messages.h"
#include "core/common/Twips.h"
#include "core/log/LogFileLabel.h"
#include "core/platform/FileLookup.h"
#include "core/session/WatchPlacement.h"
#include "gui/common/ControlNames.h"
#include "gui/common/HelpTopics.h"
#include "gui/common/Pictures.h"
#include "gui/common/Style.h"
#include "gui/common/WindowHost.h"
#include "gui/config/ConfigurationDialog.h"
#include "gui/log/HistoryPanel.h"
#include "gui/log/LogView.h"
#include "gui/log/LogViewer.h"
#include "gui/log/StatisticsPanel.h"
#include "gui/platform/WindowPlatform.h"
#include "gui/ui/AboutPanel.h"
#include "gui/ui/CostTestPanel.h"
#include "gui/ui/DialoguePanel.h"

namespace wendmark {
namespace {

// Builds the main window and decides which of its buttons can be used at each moment. The
// constructor makes the controls without their captions; PrepareMainWindow then assigns texts and
// caption and shows the log file. The four log buttons follow logFileExists_, which a one-second
// timer keeps checking while the log is missing. Cost test, About, history and statistics panels
// are built once, on first use or just after the first paint, and share one frame. Opening a panel
// turns the log and configuration buttons off, and closing it works their state out again.
constexpr int kWindowHelpTopic = 10;

// The picture over the background that answers clicks: a click opens the
// history, a double click the statistics dates as well.
class HotSpot final : public QLabel {
  public:
    HotSpot(QWidget* parent, std::function<void()> clicked, std::function<void()> doubleClicked)
        : QLabel(parent), clicked_(std::move(clicked)), doubleClicked_(std::move(doubleClicked)) {
        setAttribute(Qt::WA_TranslucentBackground);
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // The action runs on the press, not on the release, and other mouse buttons do nothing.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            clicked_();
        }
    }
    // Qt delivers an ordinary press before this event, so clicked_ has already run once. The base
    // handler is not called, because it would pass the event to mousePressEvent and run clicked_ a
    // second time.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            doubleClicked_();
        }
    }

  private:
    std::function<void()> clicked_;
    std::function<void()> doubleClicked_;
};

void AddSeparator(QWidget* parent, int top) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(Twips(0, top - 15, 5445, 30));
}

// The worker, the fallback drawing and the label use this one rectangle, so a picture drawn ahead
// has the size of the label that shows it.
const QRect& BackgroundPlace() {
    static const QRect place = Twips(45, 30, 5460, 4110);
    return place;
}

// Drawn on a worker of the thread pool, the picture's shapes are filled
// there in one pass each; drawn on this thread, each large shape would be
// split across the pool and waited for, shape after shape.
std::future<QImage>& BackgroundInAdvance() {
    static std::future<QImage> picture;
    return picture;
}

// Waits for the worker if the picture is still being drawn. Taking the result leaves the future
// invalid, so a further call draws the picture on the calling thread, as does a call made when no
// drawing was started.
QImage TakeBackgroundPicture() {
    std::future<QImage>& ahead = BackgroundInAdvance();
    return ahead.valid() ? ahead.get() : BackgroundPicture(BackgroundPlace().size());
}

}  // namespace

void StartDrawingMainWindowPicture() {
    // The pool's start takes a copyable function, while a packaged_task can only be moved, hence
    // the shared pointer. The result is a QImage because a QPixmap belongs on the GUI thread;
    // BuildPictures converts it there.
    auto task = std::make_shared<std::packaged_task<QImage()>>(
        [] { return BackgroundPicture(BackgroundPlace().size()); });
    BackgroundInAdvance() = task->get_future();
    QThreadPool::globalInstance()->start([task] { (*task)(); });
}

MainWindow::MainWindow(WindowHost& host)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      host_(host),
      context_(host.mainWindow()) {
    // The controls reach down to 5475 twips; the window manager's frame comes
    // on top of that.
    setFixedSize(Twips(0, 0, 5445, 5475).size());
    SetColours(*this, colours::kLightGrey, Qt::black);
    setFont(PointFont(8.25));
    setWindowIcon(ProgramIcon());
    SetHelpTopic(*this, kWindowHelpTopic);

    // The pictures come first because Qt stacks later siblings above earlier ones, and the log
    // labels lie over the background. Connecting and naming come after the building steps, since
    // they use the control pointers those steps set.
    BuildPictures();
    BuildLogDisplay();
    BuildStatusStrip();
    BuildButtons();
    AddPanelReturns();
    ConnectButtons();
    NameControls();
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &MainWindow::ShowContextHelp);
}

MainWindow::~MainWindow() = default;

void MainWindow::NameControls() {
    ApplyControlNames({
        {this, "MainWindow"},
        {background_, "Background"},
        {logo_, "Logo"},
        {hotSpot_, "HotSpot"},
        {logHeading_, "LogHeading"},
        {logFileLabel_, "Label48"},
        {programManagerLink_, "Label1"},
        {statusStrip_, "StatusStrip"},
        {version_, "VersionLabel"},
        {viewLogButton_, "Command2"},
        {historyButton_, "Command9"},
        {statisticsButton_, "Command29"},
        {costTestButton_, "Command1"},
        {configureButton_, "Command20"},
        {aboutButton_, "Command11"},
        {helpButton_, "Help_Button"},
        {exitButton_, "Command28"},
    });
}

QLabel* MainWindow::MakeLabel(QRect place) {
    auto* label = new QLabel(this);
    label->setGeometry(place);
    return label;
}

void MainWindow::BuildPictures() {
    background_ = MakeLabel(BackgroundPlace());
    background_->setPixmap(QPixmap::fromImage(TakeBackgroundPicture()));
    // Two rectangles round the logo make it look set into the window.
    logo_ = MakeLabel(Twips(120, 4770, 1995, 465).adjusted(-2, -2, 2, 2));
    // The label was widened by two pixels on each side, which is the width of a WinPanel frame.
    // Its contentsRect therefore keeps the size given in twips, and AssignCaptions draws the logo
    // to that size.
    logo_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    hotSpot_ = new HotSpot(
        this, [this] { OpenHistoryPanel(); }, [this] { HotSpotDoubleClicked(); });
    hotSpot_->setGeometry(Twips(3450, 660, 315, 375));
}

void MainWindow::BuildLogDisplay() {
    logHeading_ = MakeLabel(Twips(2280, 1710, 1245, 645));
    logHeading_->setAlignment(Qt::AlignCenter);
    logHeading_->setWordWrap(true);
    logHeading_->setFont(PointFont(9.75, true));
    SetColours(*logHeading_, Qt::white, colours::kDarkRed);
    logFileLabel_ = MakeLabel(Twips(2190, 2550, 1425, 810));
    logFileLabel_->setAlignment(Qt::AlignCenter);
    // Sixteen characters a line must fit the narrow label.
    QFont narrow = PointFont(8.25);
    narrow.setStretch(QFont::Condensed);
    logFileLabel_->setFont(narrow);
    SetColours(*logFileLabel_, Qt::white, colours::kDarkBlue);
    // Carries the Program Manager conversation; never seen.
    programManagerLink_ = MakeLabel(Twips(240, 5565, 1215, 255));
    programManagerLink_->hide();
}

void MainWindow::BuildStatusStrip() {
    AddSeparator(this, 4140);
    AddSeparator(this, 4710);
    statusStrip_ = MakeLabel(Twips(0, 5280, 5490, 195));
    SetColours(*statusStrip_, colours::kDarkGrey, Qt::white);
    statusStrip_->setFont(PointFont(6));
    statusStrip_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The timer is only set up here. ShowLogFileState starts it while the log is missing and stops
    // it once the log is there.
    logFileLookout_.setInterval(1000);
    connect(&logFileLookout_, &QTimer::timeout, this, [this] { LookForLogFile(); });
    version_ = MakeLabel(Twips(2820, 5280, 2715, 195));
    version_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    version_->setFont(PointFont(6));
    SetTextColour(*version_, Qt::white);
}

// Buttons are 1095 twips wide but are placed 1080 apart, so neighbours overlap by 15: the first
// runs from 30 to 1125 and the second begins at 1110. Keep that step when adding one.
QPushButton* MainWindow::MakeButton(int left, int top, int helpTopic) {
    auto* button = new QPushButton(this);
    button->setGeometry(Twips(left, top, 1095, 495));
    SetHelpTopic(*button, helpTopic);
    return button;
}

void MainWindow::BuildButtons() {
    viewLogButton_ = MakeButton(30, 4170, 5);
    historyButton_ = MakeButton(1110, 4170, 4);
    statisticsButton_ = MakeButton(2190, 4170, 90);
    costTestButton_ = MakeButton(3270, 4170, 80);
    configureButton_ = MakeButton(4350, 4170, 6);
    aboutButton_ = MakeButton(2190, 4740, 562);
    helpButton_ = MakeButton(3270, 4740, 56);
    exitButton_ = MakeButton(4350, 4740, 59);
    // Until the log file has been found only the configuration is offered.
    DisableDialogButtons();
    // DisableDialogButtons has just turned this button off along with the log buttons. About, help
    // and exit belong to neither group and stay enabled.
    configureButton_->setEnabled(true);
}

// Creates the frame on first use and returns the same one afterwards. As a child of the window it
// is deleted with it.
DialoguePanel& MainWindow::dialogue() {
    if (dialoguePanel_ == nullptr) {
        dialoguePanel_ = new DialoguePanel(this);
    }
    return *dialoguePanel_;
}

// The panel is hosted, connected and given its texts only when it is created, so repeated calls
// add no second connection and do not hide a panel that is open. The pointer is set before
// AssignPanelTexts, which skips panels that are still null.
CostTestPanel& MainWindow::costTest() {
    if (costTestPanel_ == nullptr) {
        costTestPanel_ = new CostTestPanel(context_.costTest, context_.clock, &dialogue());
        HostPanel(costTestPanel_);
        connect(costTestPanel_, &CostTestPanel::closeRequested, this,
                [this] { ClosePanel(costTestPanel_); });
        AssignPanelTexts();
    }
    return *costTestPanel_;
}

AboutPanel& MainWindow::about() {
    if (aboutPanel_ == nullptr) {
        aboutPanel_ = new AboutPanel(&dialogue());
        HostPanel(aboutPanel_);
        // About can be opened over another panel, so closing it must not simply hide the frame as
        // ClosePanel does.
        connect(aboutPanel_, &AboutPanel::closeRequested, this, &MainWindow::CloseAboutPanel);
        AssignPanelTexts();
    }
    return *aboutPanel_;
}

HistoryPanel& MainWindow::history() {
    if (historyPanel_ == nullptr) {
        historyPanel_ =
            new HistoryPanel(context_.messages, SessionHistory(context_.log), *this, &dialogue());
        HostPanel(historyPanel_);
        AssignPanelTexts();
    }
    return *historyPanel_;
}

StatisticsPanel& MainWindow::statistics() {
    if (statisticsPanel_ == nullptr) {
        statisticsPanel_ = new StatisticsPanel(host_.logWindows(), *this, &dialogue());
        HostPanel(statisticsPanel_);
        AssignPanelTexts();
    }
    return *statisticsPanel_;
}

// Each call builds its panel only if it is still missing, and HostPanel leaves a new one hidden. A
// panel the user has already opened is therefore left as it is.
void MainWindow::BuildHiddenPanels() {
    hiddenPanelsPending_ = false;
    costTest();
    about();
    history();
    statistics();
}

// A panel not yet built is not open.
void MainWindow::AddPanelReturns() {
    const MessageCatalogue& m = context_.messages;
    // Each entry answers whether its layer is open: a title means yes, nullopt means no. The
    // catalogue is read when the question is asked, so the title uses the texts of that moment.
    // CloseAboutPanel is the caller.
    AddPanelReturn(PanelLayer::StatisticsResults, [this, &m]() -> std::optional<QString> {
        if (statisticsPanel_ == nullptr || !statisticsPanel_->ResultsShown()) {
            return std::nullopt;
        }
        return m[kMsgStatistics];
    });
    AddPanelReturn(PanelLayer::HistoryDetails, [this]() -> std::optional<QString> {
        if (historyPanel_ == nullptr || historyPanel_->view() != HistoryPanel::View::Details) {
            return std::nullopt;
        }
        return historyPanel_->ResumeTitle();
    });
    // Only a missing panel is ruled out here; one that exists answers for itself through
    // ResumeTitle.
    AddPanelReturn(PanelLayer::HistoryList, [this]() -> std::optional<QString> {
        if (historyPanel_ == nullptr) {
            return std::nullopt;
        }
        return historyPanel_->ResumeTitle();
    });
    AddPanelReturn(PanelLayer::StatisticsDates, [this, &m]() -> std::optional<QString> {
        if (statisticsPanel_ == nullptr || statisticsPanel_->isHidden()) {
            return std::nullopt;
        }
        return m[kMsgStatisticsTitle];
    });
    AddPanelReturn(PanelLayer::CostTest, [this, &m]() -> std::optional<QString> {
        if (costTestPanel_ == nullptr || costTestPanel_->isHidden()) {
            return std::nullopt;
        }
        return m[kMsgCostTestTitle];
    });
}

void MainWindow::ConnectButtons() {
    connect(viewLogButton_, &QPushButton::clicked, this, &MainWindow::OpenLogViewerWindow);
    connect(historyButton_, &QPushButton::clicked, this, &MainWindow::OpenHistoryPanel);
    connect(statisticsButton_, &QPushButton::clicked, this, &MainWindow::OpenStatisticsPanel);
    connect(costTestButton_, &QPushButton::clicked, this, &MainWindow::OpenCostTestPanel);
    connect(configureButton_, &QPushButton::clicked, this,
            [this] { OpenConfigurationDialog(host_, 0, ConfigurationStart::Pages); });
    connect(aboutButton_, &QPushButton::clicked, this, &MainWindow::OpenAboutPanel);
    connect(helpButton_, &QPushButton::clicked, this, [this] { host_.ShowHelp(); });
    connect(exitButton_, &QPushButton::clicked, this, &MainWindow::Exit);
}

// A position saved on a larger screen, or reported wrongly, would leave the
// window partly out of reach; it is brought into the screen's free area.
void MainWindow::PlaceAtSavedPosition() {
    const WindowSettings& windows = context_.windows;
    const QPoint saved = TwipsPoint(windows.mainLeft, windows.mainTop);
    // The outer size includes the window manager's frame. This matches StorePosition, which saves
    // the frame's corner, and move, which places the frame's corner for a top-level window. Using
    // the inner geometry in one of them would make the window drift between runs.
    const QSize outer = frameGeometry().size();
    move(KeepInsideScreen(saved, outer, AvailableScreenArea(QRect(saved, outer))));
}

void MainWindow::StorePosition() {
    const QPoint topLeft = frameGeometry().topLeft();
    context_.windows.mainLeft = PixelsToTwips(topLeft.x());
    context_.windows.mainTop = PixelsToTwips(topLeft.y());
}

void MainWindow::AssignCaptions() {
    const MessageCatalogue& m = context_.messages;
    viewLogButton_->setText(m[kMsgViewLog]);
    historyButton_->setText(m[kMsgHistory]);
    statisticsButton_->setText(m[kMsgStatistics]);
    costTestButton_->setText(m[kMsgCostTest]);
    configureButton_->setText(m[kMsgConfigure]);
    aboutButton_->setText(m[kMsgAbout]);
    helpButton_->setText(m[kMsgHelp]);
    exitButton_->setText(m[kMsgExit]);
    logHeading_->setText(m[kMsgLogFile]);
    // The label ends at 2820 + 2715 = 5535 twips, beyond the window's 5445, so its right-aligned
    // text is padded on that side.
    version_->setText(m[kMsgVersion] + QStringLiteral("   "));
    // The logo picture contains the program name, so it is drawn again whenever the texts are
    // assigned.
    const QRect logoArea = logo_->contentsRect();
    logo_->setPixmap(QPixmap::fromImage(LogoPicture(logoArea.size(), m[kMsgProgramName])));
    // Must be set before the call below, which returns at once while it is false.
    textsAssigned_ = true;
    AssignPanelTexts();
}

// A panel built after the window's texts gets its own as it is built.
void MainWindow::AssignPanelTexts() {
    // Before the first AssignCaptions a new panel stays without texts, and AssignCaptions then
    // supplies them. After that, each call assigns the texts of all panels built so far, not just
    // the newest.
    if (!textsAssigned_) {
        return;
    }
    if (costTestPanel_ != nullptr) {
        costTestPanel_->AssignTexts();
    }
    if (aboutPanel_ != nullptr) {
        aboutPanel_->AssignTexts(context_.messages);
    }
    if (historyPanel_ != nullptr) {
        historyPanel_->AssignTexts();
    }
    if (statisticsPanel_ != nullptr) {
        statisticsPanel_->AssignTexts();
    }
}

// Call this after construction. Until then the captions are empty and only the configuration
// button is enabled among those that depend on the log or the settings.
void MainWindow::PrepareMainWindow() {
    AssignCaptions();
    UpdateCaption();
    ShowLogFile(context_.settings.LogFilePath);
}

void MainWindow::UpdateCaption() {
    QString caption = context_.messages[kMsgProgramName];
    const QString& settingsFile = context_.settings.SettingsFilePath;
    if (!settingsFile.isEmpty()) {
        // A file name of my.ini adds " (MY.INI)" to the program name; with an empty settings path
        // the name stands alone.
        caption += QStringLiteral(" (") + FileNamePart(settingsFile).toUpper() + QLatin1Char(')');
    }
    setWindowTitle(caption);
}

void MainWindow::ShowLogFile(const QString& path) {
    const LogFileDisplay display = DescribeLogFile(path, context_.programFolder);
    shownLogPath_ = display.path;
    // The path kept is the one DescribeLogFile returned, and LookForLogFile checks that same path
    // later. The flag must be set before the next two calls, since both read it.
    logFileExists_ = FileExistsIgnoringCase(shownLogPath_);
    ShowLogFileState();
    EnableDialogButtons();
    // A line too long for the label loses its middle, so the start of the
    // folder and the file name stay readable; the tooltip has it all.
    const QFontMetrics metrics(logFileLabel_->font());
    QStringList lines = display.labelText.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // Lines are shortened one by one, as the width limit applies to each. The metrics come
        // from the label's condensed font, so that font has to be set before this runs.
        line = metrics.elidedText(line, Qt::ElideMiddle, logFileLabel_->contentsRect().width());
    }
    logFileLabel_->setText(lines.join(QLatin1Char('\n')));
    logFileLabel_->setToolTip(display.path);
}

// A log that does not exist yet is looked for again every second, so the
// buttons come on once a session has made it.
void MainWindow::ShowLogFileState() {
    statusStrip_->setText(logFileExists_ ? QString()
                                         : QLatin1Char(' ') + context_.messages[kMsgNoLogYet]);
    if (logFileExists_) {
        logFileLookout_.stop();
    } else {
        // Starting a QTimer that is already running restarts its interval, so repeated calls do
        // not add further ticks.
        logFileLookout_.start();
    }
}

void MainWindow::LookForLogFile() {
    if (!FileExistsIgnoringCase(shownLogPath_)) {
        return;
    }
    // Set before ShowLogFileState, which then clears the message and stops the timer. The buttons
    // may still stay off, but the flag is kept, so the next EnableDialogButtons that gets past its
    // check for an open configuration dialog turns them on.
    logFileExists_ = true;
    ShowLogFileState();
    // Settings that are not yet right keep offering only their own mending.
    if (!context_.configurationProblem) {
        EnableDialogButtons();
    }
}

// With Dial-Up Networking the answer is false at once and no window is looked up. Otherwise it
// depends on whether the timer window exists at the time of the call.
bool MainWindow::SessionInstanceBlocksConfiguration() const {
    // Beside a Trumpet session instance the settings must stay as they are.
    return !context_.UsesDialUpNetworking() &&
           context_.windowLookup.WindowExists(context_.TimerWindowTitle());
}

// Works out the state afresh instead of switching everything on: without a log the four log
// buttons are turned off here. While the configuration dialog is open nothing changes.
void MainWindow::EnableDialogButtons() {
    if (host_.configurationDialogOpen()) {
        return;
    }
    // Without a log there is nothing to show, count or price; the
    // configuration stays at hand to mend the log's path.
    for (QPushButton* button : LogButtons()) {
        button->setEnabled(logFileExists_);
    }
    configureButton_->setEnabled(!SessionInstanceBlocksConfiguration());
}

// Leaves the About button alone, which is why About can be opened while another panel is showing.
void MainWindow::DisableDialogButtons() {
    OfferOnlyConfiguration();
    configureButton_->setEnabled(false);
}

void MainWindow::OfferOnlyConfiguration() {
    for (QPushButton* button : LogButtons()) {
        button->setEnabled(false);
    }
}

// Enabling and disabling both go through this list, so a new button that needs the log belongs
// here. It must not be called before BuildButtons has set the pointers.
std::array<QPushButton*, 4> MainWindow::LogButtons() const {
    return {viewLogButton_, historyButton_, statisticsButton_, costTestButton_};
}

// Sets the state directly, without the checks in EnableDialogButtons, whose next full run
// overrides it.
void MainWindow::SetConfigurationButtonEnabled(bool enabled) {
    configureButton_->setEnabled(enabled);
}

void MainWindow::SetCostTestButtonEnabled(bool enabled) {
    costTestButton_->setEnabled(enabled);
}

void MainWindow::OpenHistoryPanel() {
    history().ShowSessionList();
}

void MainWindow::OpenCostTestPanel() {
    OpenPanel(context_.messages[kMsgCostTestTitle], &costTest());
    costTest().FocusFirstBox();
}

void MainWindow::OpenStatisticsPanel() {
    statistics().ShowStatistics();
}

void MainWindow::OpenLogViewerWindow() {
    // One viewer: a second click shows the log in it afresh.
    logView_ = OpenLogViewer(host_, logView_);
}

QWidget* MainWindow::dialoguePanel() {
    return &dialogue();
}

// The parent is settled first because PlacePanel moves the panel in the frame's coordinates. The
// panel ends up hidden, so OpenPanel or the panel's own code has to show it.
void MainWindow::HostPanel(QWidget* panel) {
    if (panel->parentWidget() != &dialogue()) {
        panel->setParent(&dialogue());
    }
    dialogue().PlacePanel(panel);
    panel->hide();
}

void MainWindow::SetPanelTitle(const QString& title) {
    dialogue().SetTitle(title);
}

void MainWindow::OpenPanel(const QString& title, QWidget* panel) {
    SetPanelTitle(title);
    dialogue().show();
    // Paints the frame at once instead of waiting for the event loop, so it is drawn before the
    // panel appears in it.
    dialogue().repaint();
    panel->show();
    // Needed when another panel is still showing in the frame, as when About is opened over the
    // cost test.
    panel->raise();
    DisableDialogButtons();
}

// Hides the shared frame as well, and with it whatever else is in it, so it suits a panel with no
// other beneath it.
void MainWindow::ClosePanel(QWidget* panel) {
    panel->hide();
    dialogue().hide();
    update();
    EnableDialogButtons();
}

// One entry is kept for each layer; registering a layer again replaces its earlier function.
void MainWindow::AddPanelReturn(PanelLayer layer, PanelReturn resume) {
    panelReturns_[layer] = std::move(resume);
}

void MainWindow::OpenAboutPanel() {
    const MessageCatalogue& m = context_.messages;
    // OpenPanel does not touch this button, so it is turned off here and on again in
    // CloseAboutPanel.
    aboutButton_->setEnabled(false);
    OpenPanel(m[kMsgAbout] + QLatin1Char(' ') + m[kMsgProgramName], &about());
}

void MainWindow::CloseAboutPanel() {
    about().hide();
    bool panelBelow = false;
    // The first layer that answers wins, so the order matters: the statistics results and dates
    // can both answer for the same panel. With the cost test beneath, for example, its title
    // returns, the frame stays and the log buttons remain off.
    for (const auto& [layer, resume] : panelReturns_) {
        if (const std::optional<QString> title = resume()) {
            SetPanelTitle(*title);
            panelBelow = true;
            break;
        }
    }
    if (!panelBelow) {
        dialogue().hide();
        EnableDialogButtons();
    }
    aboutButton_->setEnabled(true);
    update();
}

// The first press of the double click has already called OpenHistoryPanel. Title and frame are set
// here before the statistics panel is asked for its dates.
void MainWindow::HotSpotDoubleClicked() {
    SetPanelTitle(context_.messages[kMsgStatisticsTitle]);
    dialogue().show();
    dialogue().repaint();
    statistics().ShowDates();
}

void MainWindow::ShowContextHelp() {
    // Without a focused control the window itself is asked for its topic, and a topic of 0 falls
    // back to the window's own.
    const int topic = HelpTopicOf(focusWidget() != nullptr ? focusWidget() : this);
    host_.ShowHelp(topic != 0 ? topic : kWindowHelpTopic);
}

void MainWindow::Exit() {
    StorePosition();
    host_.QuitProgram();
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (hiddenPanelsPending_) {
        // Cleared before the timer is set, so further paints that arrive before it fires do not
        // queue the building again.
        hiddenPanelsPending_ = false;
        // Behind the paint, which reaches the screen first.
        QTimer::singleShot(0, this, &MainWindow::BuildHiddenPanels);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing from the system menu is the orderly exit, which may decide to
    // stay (unsaved configuration).
    event->ignore();
    // The position is stored before quitting begins, as in Exit. Because the event is ignored, the
    // window does not close by itself, and QuitProgram decides what happens next.
    StorePosition();
    host_.QuitProgram();
}

}  // namespace wendmark

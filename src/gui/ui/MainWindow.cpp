// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/ui/MainWindow.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QMouseEvent>
#include <QShortcut>

#include "core/common/Messages.h"
#include "core/common/Twips.h"
#include "core/log/LogFileLabel.h"
#include "core/platform/FileLookup.h"
#include "core/session/WatchPlacement.h"
#include "gui/config/ConfigurationDialog.h"
#include "gui/log/HistoryPanel.h"
#include "gui/log/LogView.h"
#include "gui/log/LogViewer.h"
#include "gui/log/StatisticsPanel.h"
#include "gui/platform/WindowPlatform.h"
#include "gui/startup/App.h"
#include "gui/ui/AboutPanel.h"
#include "gui/ui/CostTestPanel.h"
#include "gui/ui/DialoguePanel.h"
#include "gui/ui/HelpTopics.h"
#include "gui/ui/Pictures.h"
#include "gui/ui/Style.h"

namespace wendmark {
namespace {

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
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            clicked_();
        }
    }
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

}  // namespace

MainWindow::MainWindow(App& app)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      app_(app) {
    setObjectName(QStringLiteral("MainWindow"));
    // The controls reach down to 5475 twips; the window manager's frame comes
    // on top of that.
    setFixedSize(Twips(0, 0, 5445, 5475).size());
    SetColours(*this, colours::kLightGrey, Qt::black);
    setFont(PointFont(8.25));
    setWindowIcon(ProgramIcon());
    SetHelpTopic(*this, kWindowHelpTopic);

    BuildPictures();
    BuildLogDisplay();
    BuildStatusStrip();
    BuildButtons();
    BuildPanels();
    ConnectButtons();
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &MainWindow::ShowContextHelp);
}

MainWindow::~MainWindow() = default;

QLabel* MainWindow::MakeLabel(const char* name, QRect place) {
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    return label;
}

void MainWindow::BuildPictures() {
    background_ = MakeLabel("Background", Twips(45, 30, 5460, 4110));
    background_->setPixmap(QPixmap::fromImage(BackgroundPicture(background_->size())));
    // Two rectangles round the logo make it look set into the window.
    logo_ = MakeLabel("Logo", Twips(120, 4770, 1995, 465).adjusted(-2, -2, 2, 2));
    logo_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    hotSpot_ = new HotSpot(
        this, [this] { OpenHistoryPanel(); }, [this] { HotSpotDoubleClicked(); });
    hotSpot_->setObjectName(QStringLiteral("HotSpot"));
    hotSpot_->setGeometry(Twips(3450, 660, 315, 375));
}

void MainWindow::BuildLogDisplay() {
    logHeading_ = MakeLabel("LogHeading", Twips(2280, 1710, 1245, 645));
    logHeading_->setAlignment(Qt::AlignCenter);
    logHeading_->setWordWrap(true);
    logHeading_->setFont(PointFont(9.75, true));
    SetColours(*logHeading_, Qt::white, colours::kDarkRed);
    Label48 = MakeLabel("Label48", Twips(2190, 2550, 1425, 810));
    Label48->setAlignment(Qt::AlignCenter);
    // Sixteen characters a line must fit the narrow label.
    QFont narrow = PointFont(8.25);
    narrow.setStretch(QFont::Condensed);
    Label48->setFont(narrow);
    SetColours(*Label48, Qt::white, colours::kDarkBlue);
    // Carries the Program Manager conversation; never seen.
    Label1 = MakeLabel("Label1", Twips(240, 5565, 1215, 255));
    Label1->hide();
}

void MainWindow::BuildStatusStrip() {
    AddSeparator(this, 4140);
    AddSeparator(this, 4710);
    statusStrip_ = MakeLabel("StatusStrip", Twips(0, 5280, 5490, 195));
    SetColours(*statusStrip_, colours::kDarkGrey, Qt::white);
    version_ = MakeLabel("VersionLabel", Twips(2820, 5280, 2715, 195));
    version_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    version_->setFont(PointFont(6));
    SetTextColour(*version_, Qt::white);
}

QPushButton* MainWindow::MakeButton(const char* name, int left, int top, int helpTopic) {
    auto* button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(Twips(left, top, 1095, 495));
    SetHelpTopic(*button, helpTopic);
    return button;
}

void MainWindow::BuildButtons() {
    Command2 = MakeButton("Command2", 30, 4170, 5);
    Command9 = MakeButton("Command9", 1110, 4170, 4);
    Command29 = MakeButton("Command29", 2190, 4170, 90);
    Command1 = MakeButton("Command1", 3270, 4170, 80);
    Command20 = MakeButton("Command20", 4350, 4170, 6);
    Command11 = MakeButton("Command11", 2190, 4740, 562);
    Help_Button = MakeButton("Help_Button", 3270, 4740, 56);
    Command28 = MakeButton("Command28", 4350, 4740, 59);
    // Until the log file has been found only the configuration is offered.
    DisableDialogButtons();
    Command20->setEnabled(true);
}

void MainWindow::BuildPanels() {
    Dialogue_Frame = new DialoguePanel(this);
    Test_Dialogue = new CostTestPanel(app_.program, Dialogue_Frame);
    HostPanel(Test_Dialogue);
    AboutBox = new AboutPanel(Dialogue_Frame);
    HostPanel(AboutBox);
    History_Dialogue = new HistoryPanel(app_.program, *this, Dialogue_Frame);
    HostPanel(History_Dialogue);
    Statistics_Info = new StatisticsPanel(app_.program, *this, Dialogue_Frame);
    HostPanel(Statistics_Info);
    const MessageCatalogue& m = app_.program.messages;
    AddPanelReturn(PanelLayer::StatisticsResults, [this, &m]() -> std::optional<QString> {
        if (!Statistics_Info->ResultsShown()) {
            return std::nullopt;
        }
        return m[kMsgStatistics];
    });
    AddPanelReturn(PanelLayer::HistoryDetails, [this]() -> std::optional<QString> {
        if (History_Dialogue->view() != HistoryPanel::View::Details) {
            return std::nullopt;
        }
        return History_Dialogue->ResumeTitle();
    });
    AddPanelReturn(PanelLayer::HistoryList, [this]() { return History_Dialogue->ResumeTitle(); });
    AddPanelReturn(PanelLayer::StatisticsDates, [this, &m]() -> std::optional<QString> {
        if (Statistics_Info->isHidden()) {
            return std::nullopt;
        }
        return m[kMsgStatisticsTitle];
    });
    AddPanelReturn(PanelLayer::CostTest, [this]() -> std::optional<QString> {
        if (Test_Dialogue->isHidden()) {
            return std::nullopt;
        }
        return app_.program.messages[kMsgCostTestTitle];
    });
}

void MainWindow::ConnectButtons() {
    connect(Command2, &QPushButton::clicked, this, &MainWindow::OpenLogViewerWindow);
    connect(Command9, &QPushButton::clicked, this, &MainWindow::OpenHistoryPanel);
    connect(Command29, &QPushButton::clicked, this, &MainWindow::OpenStatisticsPanel);
    connect(Command1, &QPushButton::clicked, this, &MainWindow::OpenCostTestPanel);
    connect(Command20, &QPushButton::clicked, this,
            [this] { OpenConfigurationDialog(app_, 0, ConfigurationStart::Pages); });
    connect(Command11, &QPushButton::clicked, this, &MainWindow::OpenAboutPanel);
    connect(Help_Button, &QPushButton::clicked, this, [this] { app_.ShowHelp(); });
    connect(Command28, &QPushButton::clicked, this, &MainWindow::Exit);
    connect(Test_Dialogue, &CostTestPanel::closeRequested, this,
            [this] { ClosePanel(Test_Dialogue); });
    connect(AboutBox, &AboutPanel::closeRequested, this, &MainWindow::CloseAboutPanel);
}

// A position saved on a larger screen, or reported wrongly, would leave the
// window partly out of reach; it is brought into the screen's free area.
void MainWindow::PlaceAtSavedPosition() {
    const WindowSettings& windows = app_.program.windows;
    const QPoint saved = TwipsPoint(windows.mainLeft, windows.mainTop);
    const QSize outer = frameGeometry().size();
    move(KeepInsideScreen(saved, outer, AvailableScreenArea(QRect(saved, outer))));
}

void MainWindow::StorePosition() {
    const QPoint topLeft = frameGeometry().topLeft();
    app_.program.windows.mainLeft = PixelsToTwips(topLeft.x());
    app_.program.windows.mainTop = PixelsToTwips(topLeft.y());
}

void MainWindow::AssignCaptions() {
    const MessageCatalogue& m = app_.program.messages;
    Command2->setText(m[kMsgViewLog]);
    Command9->setText(m[kMsgHistory]);
    Command29->setText(m[kMsgStatistics]);
    Command1->setText(m[kMsgCostTest]);
    Command20->setText(m[kMsgConfigure]);
    Command11->setText(m[kMsgAbout]);
    Help_Button->setText(m[kMsgHelp]);
    Command28->setText(m[kMsgExit]);
    logHeading_->setText(m[kMsgLogFile]);
    version_->setText(m[kMsgVersion] + QStringLiteral("   "));
    const QRect logoArea = logo_->contentsRect();
    logo_->setPixmap(QPixmap::fromImage(LogoPicture(logoArea.size(), m[kMsgProgramName])));
    Test_Dialogue->AssignTexts();
    AboutBox->AssignTexts(m);
    History_Dialogue->AssignTexts();
    Statistics_Info->AssignTexts();
}

void MainWindow::PrepareMainWindow() {
    AssignCaptions();
    UpdateCaption();
    ShowLogFile(app_.program.settings.LogFilePath);
}

void MainWindow::UpdateCaption() {
    const Program& program = app_.program;
    QString caption = program.messages[kMsgProgramName];
    const QString& settingsFile = program.settings.SettingsFilePath;
    if (!settingsFile.isEmpty()) {
        caption += QStringLiteral(" (") + FileNamePart(settingsFile).toUpper() + QLatin1Char(')');
    }
    setWindowTitle(caption);
}

void MainWindow::ShowLogFile(const QString& path) {
    const LogFileDisplay display = DescribeLogFile(path, app_.program.programFolder);
    logFileExists_ = FileExistsIgnoringCase(display.path);
    if (logFileExists_) {
        EnableDialogButtons();
    } else {
        DisableDialogButtons();
    }
    // A line too long for the label loses its middle, so the start of the
    // folder and the file name stay readable; the tooltip has it all.
    const QFontMetrics metrics(Label48->font());
    QStringList lines = display.labelText.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        line = metrics.elidedText(line, Qt::ElideMiddle, Label48->contentsRect().width());
    }
    Label48->setText(lines.join(QLatin1Char('\n')));
    Label48->setToolTip(display.path);
}

bool MainWindow::SessionInstanceBlocksConfiguration() const {
    // Beside a Trumpet session instance the settings must stay as they are.
    const Program& program = app_.program;
    return program.windowLookup != nullptr && !program.UsesDialUpNetworking() &&
           program.windowLookup->WindowExists(program.TimerWindowTitle());
}

void MainWindow::EnableDialogButtons() {
    // Without a log there is nothing to show, count or price.
    if (app_.configurationDialogOpen() || !logFileExists_) {
        return;
    }
    for (QPushButton* button : {Command2, Command9, Command29, Command1}) {
        button->setEnabled(true);
    }
    Command20->setEnabled(!SessionInstanceBlocksConfiguration());
}

void MainWindow::DisableDialogButtons() {
    for (QPushButton* button : {Command2, Command9, Command29, Command1, Command20}) {
        button->setEnabled(false);
    }
}

void MainWindow::SetConfigurationButtonEnabled(bool enabled) {
    Command20->setEnabled(enabled);
}

void MainWindow::SetCostTestButtonEnabled(bool enabled) {
    Command1->setEnabled(enabled);
}

void MainWindow::OpenHistoryPanel() {
    History_Dialogue->ShowSessionList();
}

void MainWindow::OpenCostTestPanel() {
    OpenPanel(app_.program.messages[kMsgCostTestTitle], Test_Dialogue);
    Test_Dialogue->FocusFirstBox();
}

void MainWindow::OpenStatisticsPanel() {
    Statistics_Info->ShowStatistics();
}

void MainWindow::OpenLogViewerWindow() {
    // One viewer: a second click shows the log in it afresh.
    logView_ = OpenLogViewer(app_, logView_);
}

QWidget* MainWindow::dialoguePanel() const {
    return Dialogue_Frame;
}

void MainWindow::HostPanel(QWidget* panel) {
    if (panel->parentWidget() != Dialogue_Frame) {
        panel->setParent(Dialogue_Frame);
    }
    Dialogue_Frame->PlacePanel(panel);
    panel->hide();
}

void MainWindow::SetPanelTitle(const QString& title) {
    Dialogue_Frame->SetTitle(title);
}

void MainWindow::OpenPanel(const QString& title, QWidget* panel) {
    SetPanelTitle(title);
    Dialogue_Frame->show();
    Dialogue_Frame->repaint();
    panel->show();
    panel->raise();
    DisableDialogButtons();
}

void MainWindow::ClosePanel(QWidget* panel) {
    panel->hide();
    Dialogue_Frame->hide();
    update();
    EnableDialogButtons();
}

void MainWindow::AddPanelReturn(PanelLayer layer, PanelReturn resume) {
    panelReturns_[layer] = std::move(resume);
}

void MainWindow::OpenAboutPanel() {
    const MessageCatalogue& m = app_.program.messages;
    Command11->setEnabled(false);
    OpenPanel(m[kMsgAbout] + QLatin1Char(' ') + m[kMsgProgramName], AboutBox);
}

void MainWindow::CloseAboutPanel() {
    AboutBox->hide();
    bool panelBelow = false;
    for (const auto& [layer, resume] : panelReturns_) {
        if (const std::optional<QString> title = resume()) {
            SetPanelTitle(*title);
            panelBelow = true;
            break;
        }
    }
    if (!panelBelow) {
        Dialogue_Frame->hide();
        EnableDialogButtons();
    }
    Command11->setEnabled(true);
    update();
}

void MainWindow::HotSpotDoubleClicked() {
    SetPanelTitle(app_.program.messages[kMsgStatisticsTitle]);
    Dialogue_Frame->show();
    Dialogue_Frame->repaint();
    Statistics_Info->ShowDates();
}

void MainWindow::ShowContextHelp() {
    const int topic = HelpTopicOf(focusWidget() != nullptr ? focusWidget() : this);
    app_.ShowHelp(topic != 0 ? topic : kWindowHelpTopic);
}

void MainWindow::Exit() {
    StorePosition();
    app_.QuitProgram();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing from the system menu is the orderly exit, which may decide to
    // stay (unsaved configuration).
    event->ignore();
    StorePosition();
    app_.QuitProgram();
}

}  // namespace wendmark

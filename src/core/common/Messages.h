// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <initializer_list>

// The catalogue messages that the code names, each named once here.
namespace wendmark {

inline constexpr int kMsgProgramName = 1;       // Wendmark
inline constexpr int kMsgWatch = 2;             // Watch
inline constexpr int kMsgTimer = 3;             // Timer
inline constexpr int kMsgVersion = 4;           // Version 1.0.2
inline constexpr int kMsgLoading = 6;           // Loading, please wait...
inline constexpr int kMsgConfigSection = 7;     // Config
inline constexpr int kMsgFileKey = 8;           // File
inline constexpr int kMsgLogViewerSection = 9;  // Log Viewer
inline constexpr int kMsgExit = 10;             // Exit
inline constexpr int kMsgNoSessionInRange =
    11;                                   // No complete session was found in this date range.
inline constexpr int kMsgLoggedOff = 12;  // Logged off at
inline constexpr int kMsgLoggedIn = 13;   // Logged in at
inline constexpr int kMsgSeconds = 15;    // sec
inline constexpr int kMsgMinutes = 16;    // min
inline constexpr int kMsgHours = 17;      // hr
inline constexpr int kMsgDialersLine =
    18;  // For the Trumpet Winsock dialer and dial-up networking.
inline constexpr int kMsgMessageSecondsKey = 19;   // Message seconds
inline constexpr int kMsgSecondsPerUnit = 20;      // seconds per unit
inline constexpr int kMsgDays = 21;                // days
inline constexpr int kMsgAnd = 22;                 // and
inline constexpr int kMsgPerHour = 23;             // per hour
inline constexpr int kMsgStartsAt = 24;            // starts at
inline constexpr int kMsgTo = 25;                  // to
inline constexpr int kMsgOn = 26;                  // on
inline constexpr int kMsgDuration = 27;            // Duration
inline constexpr int kMsgBandCharge = 28;          // Telephone charge
inline constexpr int kMsgHourlyCharge = 29;        // Access charge
inline constexpr int kMsgTimeOnLineLabel = 30;     // Time on line:
inline constexpr int kMsgCurrencyKey = 31;         // Currency
inline constexpr int kMsgBandAStartKey = 32;       // Band A start
inline constexpr int kMsgBandBStartKey = 33;       // Band B start
inline constexpr int kMsgBandASecondsKey = 34;     // Band A seconds per unit
inline constexpr int kMsgBandBSecondsKey = 35;     // Band B seconds per unit
inline constexpr int kMsgWeekendsKey = 36;         // Weekends at band B
inline constexpr int kMsgTimeRateKey = 38;         // Time rate
inline constexpr int kMsgLogFileKey = 40;          // Log file
inline constexpr int kMsgConnectSoundKey = 41;     // Connect sound
inline constexpr int kMsgDisconnectSoundKey = 42;  // Disconnect sound
inline constexpr int kMsgTimesUpSoundKey = 43;     // Time's up sound
inline constexpr int kMsgTitleLabel = 44;          // Title
inline constexpr int kMsgCommentLabel = 45;        // Comment
inline constexpr int kMsgAlarmEnabledKey = 46;     // Alarm enabled
inline constexpr int kMsgAlarmMinutesKey = 48;     // Alarm minutes
inline constexpr int kMsgAlarmTextKey = 49;        // Alarm text
inline constexpr int kMsgCostTest = 50;            // Cost Test
inline constexpr int kMsgCancel = 51;              // Cancel
inline constexpr int kMsgOk = 52;                  // OK
inline constexpr int kMsgCompute = 53;             // Compute
inline constexpr int kMsgThisMonth = 54;           // This month
inline constexpr int kMsgSameDay = 55;             // Same day
inline constexpr int kMsgTimersTab = 56;           // Timers
inline constexpr int kMsgHistory = 58;             // History
inline constexpr int kMsgInstallOk = 59;           // OK
inline constexpr int kMsgHelp = 60;                // Help
inline constexpr int kMsgSoundsTab = 61;           // Sounds
inline constexpr int kMsgConnectLabel = 62;        // Connect:
inline constexpr int kMsgDisconnectLabel = 63;     // Disconnect:
inline constexpr int kMsgTimesUpLabel = 64;        // Time's up:
inline constexpr int kMsgBandA = 65;               // Band A
inline constexpr int kMsgBandB = 66;               // Band B
inline constexpr int kMsgFindByeScript = 68;       // Please find the bye script bye.cmd
inline constexpr int kMsgPurposeLine = 70;      // Records your dial-up sessions and what they cost.
inline constexpr int kMsgCopyright = 71;        // Copyright 2026 the Wendmark developers
inline constexpr int kMsgStatisticsTitle = 72;  // Usage Statistics
inline constexpr int kMsgStart = 75;            // Start
inline constexpr int kMsgLogFileLabel = 76;     // Log file:
inline constexpr int kMsgDate = 77;             // Date:
inline constexpr int kMsgTime = 78;             // Time:
inline constexpr int kMsgEnd = 79;              // End
inline constexpr int kMsgToPrompt = 80;         // To:
inline constexpr int kMsgFromPrompt = 81;       // From:
inline constexpr int kMsgLogFile = 82;          // Log file:
inline constexpr int kMsgCoinLabel = 83;        // Each charged unit:
inline constexpr int kMsgCurrencyLabel = 84;    // Currency:
inline constexpr int kMsgHistoryTitle = 86;     // Session History
inline constexpr int kMsgBandExplained =
    87;  // Band A lasts from its start to the start of band B; the rest of
inline constexpr int kMsgAlarmAfterLabel = 88;  // Sound the alarm after
inline constexpr int kMsgRatesTab = 89;         // Rates
inline constexpr int kMsgSaveAs = 90;           // Save As...
inline constexpr int kMsgUnitLength = 91;       // Unit length:
inline constexpr int kMsgCostOfAnHour = 92;     // Cost of an hour:
inline constexpr int kMsgEndAt = 93;            // End at
inline constexpr int kMsgAlarmTextLabel = 94;   // Alarm text:
inline constexpr int kMsgTimersTitle = 95;      // Timers and Messages
inline constexpr int kMsgSessionMessages = 96;  // Session messages
inline constexpr int kMsgConfiguration = 97;    // Configuration
inline constexpr int kMsgDetailsTitle = 98;     // Session Details
inline constexpr int kMsgChooseFile = 99;       // Choose a file
inline constexpr int kMsgCostTestTitle = 100;   // Cost Test
inline constexpr int kMsgWeekendsLabel = 101;   // Saturdays and Sundays all day at band B
inline constexpr int kMsgOpen = 102;            // Open...
inline constexpr int kMsgFirstSession = 103;    // First session
inline constexpr int kMsgThisYear = 104;        // This year
inline constexpr int kMsgEndOfLastMonth = 105;  // End of last month
inline constexpr int kMsgLastMonth = 106;       // Last month
inline constexpr int kMsgDelete = 107;          // Delete
inline constexpr int kMsgStatistics = 108;      // Statistics
inline constexpr int kMsgDetails = 109;         // Details
inline constexpr int kMsgBrowse = 110;          // Browse...
inline constexpr int kMsgViewLog = 111;         // Log Viewer
inline constexpr int kMsgNow = 112;             // Now
inline constexpr int kMsgAbout = 113;           // About
inline constexpr int kMsgConfigure = 114;       // Configure
inline constexpr int kMsgSave = 121;            // Save
inline constexpr int kMsgClose = 122;           // Close
inline constexpr int kMsgHangUp = 123;          // Hang up
inline constexpr int kMsgAgainIn = 124;         // Sound the alarm again in
inline constexpr int kMsgSaveSettingsAs = 125;  // Save the settings as
inline constexpr int kMsgOpenSettings = 127;    // Open a settings file
inline constexpr int kMsgStatisticsFrom = 130;  // Statistics from
inline constexpr int kMsgBandCharges = 131;     // Telephone charges:
inline constexpr int kMsgHourlyCharges = 132;   // Access charges:
inline constexpr int kMsgTotalCharges = 133;    // Total charges:
inline constexpr int kMsgTotal = 134;           // Total charge =
inline constexpr int kMsgConfigurationChanged =
    135;  // The configuration has been changed. Do you want to save the
inline constexpr int kMsgHeaderThird =
    138;  // Sessions recorded by Wendmark: log-in, log-off, duration and
inline constexpr int kMsgTypeTitle = 139;  // Type a title for this session:
inline constexpr int kMsgHeaderFifth =
    141;  // Please add titles and comments in the history of Wendmark, n
inline constexpr int kMsgCostFrom = 143;   // From
inline constexpr int kMsgCountFrom = 144;  // Count from
inline constexpr int kMsgRatesFollow =
    146;  // Hourly rates follow from the unit price and the unit length.
inline constexpr int kMsgUnitPriceLabel = 147;     // Price of one telephone unit:
inline constexpr int kMsgAccessChargeLabel = 148;  // Access charge of your provider:
inline constexpr int kMsgCostDuration = 149;       // Duration:
inline constexpr int kMsgCostTotal = 150;          // Total:
inline constexpr int kMsgTimesUpDefault = 151;     // Time's Up !!!
inline constexpr int kMsgTypeComment = 152;        // Type a comment for this session:
inline constexpr int kMsgSessionLogCaption = 154;  // Session log -
inline constexpr int kMsgLogMissing = 155;         // The session log
inline constexpr int kMsgLogMissingEnd =
    156;  // does not exist, so the end of the session cannot be recorded
inline constexpr int kMsgNotEnded = 157;          //  - not ended
inline constexpr int kMsgNoSessions = 158;        // No sessions recorded yet.
inline constexpr int kMsgNoSessionsMarker = 159;  // No sessions
inline constexpr int kMsgInterrupted = 160;       // Session interrupted, no end recorded
inline constexpr int kMsgNoTitle = 161;           // (no title)
inline constexpr int kMsgNoOpenSession =
    162;  // No open session was found in the session log, so the end of
inline constexpr int kMsgOutOfOrder = 163;          // Out of order
inline constexpr int kMsgUnitPriceKey = 164;        // Unit price
inline constexpr int kMsgOfThemInterrupted = 165;   // of them interrupted
inline constexpr int kMsgSessionsLabel = 166;       // Sessions:
inline constexpr int kMsgComma = 167;               // ,
inline constexpr int kMsgCommentHeading = 168;      // Comment:
inline constexpr int kMsgDismiss = 169;             // Dismiss
inline constexpr int kMsgShowWatch = 170;           // Show watch
inline constexpr int kMsgHideWatch = 171;           // Hide watch
inline constexpr int kMsgShowWatchLabel = 172;      // Show the watch during a session
inline constexpr int kMsgWatchOnTopLabel = 173;     // Keep the watch on top
inline constexpr int kMsgSkip = 174;                // Skip
inline constexpr int kMsgWatchSecondsLabel = 175;   // Show seconds in the watch
inline constexpr int kMsgStartMessageLabel = 176;   // Message when a session starts
inline constexpr int kMsgStartMessageKey = 177;     // Start message
inline constexpr int kMsgAlarmOff = 178;            // Switch alarm off
inline constexpr int kMsgEndMessageKey = 179;       // End message
inline constexpr int kMsgExitWendmark = 180;        // Exit Wendmark
inline constexpr int kMsgWatchSection = 181;        // Watch
inline constexpr int kMsgEndMessageLabel = 182;     // Message when a session ends
inline constexpr int kMsgWatchOnTopKey = 183;       // Watch on top
inline constexpr int kMsgLoadSettings = 184;        // Load settings file...
inline constexpr int kMsgTimeOnLine = 185;          // Time on line
inline constexpr int kMsgWatchSecondsKey = 186;     // Watch seconds
inline constexpr int kMsgNewInterval = 189;         // New interval...
inline constexpr int kMsgAlarmAfter = 190;          // Alarm after
inline constexpr int kMsgElapsed = 191;             // elapsed
inline constexpr int kMsgRemaining = 192;           // remaining
inline constexpr int kMsgMessagesActAfter = 193;    // Messages act on their own after
inline constexpr int kMsgHide = 194;                // Hide
inline constexpr int kMsgNewIntervalCaption = 195;  // New interval:
inline constexpr int kMsgQuickEntry = 196;          // Quick entry
inline constexpr int kMsgToday = 197;               // Today
inline constexpr int kMsgWelcomeTabs =
    198;  // Choose a tab below to set the rates, the timers, the sounds
inline constexpr int kMsgWelcomeSave =
    199;  // Save keeps the settings in the current file; Save As keeps
inline constexpr int kMsgWelcomeInstall =
    200;  // Install, on the Other tab, connects Wendmark to your dialer.
inline constexpr int kMsgTrumpetWinsock = 201;  // Trumpet Winsock
inline constexpr int kMsgNoInstallation = 205;  // No installation
inline constexpr int kMsgInstall = 206;         // Install
inline constexpr int kMsgChooseLogIn = 208;     // Choose the ... login.cmd
inline constexpr int kMsgHoursWord = 209;       // h
inline constexpr int kMsgDialerLabel = 210;     // Dialer:
inline constexpr int kMsgCoinSoundKey = 211;    // Coin sound
inline constexpr int kMsgCloseDialog = 212;     // Close
inline constexpr int kMsgInstallFor = 215;      // Install Wendmark for:
inline constexpr int kMsgConfigureWhileRunning =
    216;  // Please close the other Wendmark windows before you change th
inline constexpr int kMsgConfigurationTitle = 217;  // Wendmark Configuration
inline constexpr int kMsgPrintingLog = 219;         // Printing the session log
inline constexpr int kMsgPrintingSelection = 220;   // Printing the selected text
inline constexpr int kMsgTitles = 221;              // Titles
inline constexpr int kMsgSessions = 222;            // Sessions
inline constexpr int kMsgTitleButton = 224;         // Title...
inline constexpr int kMsgOtherSessionRunning =
    225;  // Wendmark is already recording a session. End that session be
inline constexpr int kMsgSavedDuringSession =
    228;  // A session is running. The saved settings take effect at
inline constexpr int kMsgOpenDuringSession =
    229;  // A session is running. Another settings file can be opened
inline constexpr int kMsgNoInterval = 230;     // No alarm interval is set.
inline constexpr int kMsgNoRates = 235;        // no rates set
inline constexpr int kMsgStillOnLine = 236;    // This session is still on line.
inline constexpr int kMsgCommentButton = 237;  // Comment...
inline constexpr int kMsgTitlePrompt = 238;    // Title of this session:
inline constexpr int kMsgCommentPrompt = 239;  // Comment on this session:
inline constexpr int kMsgEditTitle = 240;      // Edit Title
inline constexpr int kMsgEditComment = 241;    // Edit Comment
inline constexpr int kMsgLongLog =
    242;  // This log is longer than 32000 bytes. Starting a new log file
inline constexpr int kMsgAverage = 245;           // Average:
inline constexpr int kMsgPerSession = 246;        //  per session
inline constexpr int kMsgAverageCharge = 247;     // Average charge per session:
inline constexpr int kMsgKeepTimerLabel = 248;    // Keep timer after alarm
inline constexpr int kMsgCloseTimerKey = 249;     // Close timer after alarm
inline constexpr int kMsgAlarm = 250;             // Alarm
inline constexpr int kMsgAlarmOn = 251;           // Switch alarm on
inline constexpr int kMsgWelcome = 253;           // Welcome to the Wendmark configuration.
inline constexpr int kMsgTimeRateTab = 254;       // Time Rate
inline constexpr int kMsgWindowSuffix = 257;      // window
inline constexpr int kMsgWatchToFront = 258;      // Bring watch to front
inline constexpr int kMsgEndSession = 259;        // End session
inline constexpr int kMsgHangUpTrumpet = 260;     // Hang up Trumpet Winsock
inline constexpr int kMsgOtherTab = 262;          // Other
inline constexpr int kMsgOtherTitle = 263;        // Log File, Currency and Dialer
inline constexpr int kMsgDialUpNetworking = 264;  // Dial-Up Networking
inline constexpr int kMsgDialerKey = 266;         // Dialer
inline constexpr int kMsgInstallScripts = 267;    // Choose the log-in script login.cmd ...
inline constexpr int kMsgInstallTimer = 268;      // Wendmark Timer now starts ...
inline constexpr int kMsgInstallNone = 269;       // Nothing was installed. ...

// Why a file could not be used; each follows the file's path in the text.
inline constexpr int kMsgFileIsFolder = 270;        // is a folder, not a file.
inline constexpr int kMsgFileCannotRead = 271;      // cannot be read:
inline constexpr int kMsgFileCannotWrite = 272;     // cannot be written:
inline constexpr int kMsgFileNoFolder = 273;        // cannot be created, because its folder
inline constexpr int kMsgFileNotText = 274;         // is not a session log
inline constexpr int kMsgFileForeignLink = 275;     // is a link that another user made
inline constexpr int kMsgLogInUnreadable = 276;     // ends with a log-in line that cannot be read:
inline constexpr int kMsgSettingsNotWritten = 277;  // The settings could not be saved.

inline constexpr int kMsgEndBeforeStart = 278;      // The end lies before the start.
inline constexpr int kMsgMiniWatch = 279;           // Mini Watch
inline constexpr int kMsgMenuFile = 280;            // &File
inline constexpr int kMsgMenuLoad = 281;            // &Load
inline constexpr int kMsgMenuSaveAs = 282;          // &Save As...
inline constexpr int kMsgMenuPrint = 283;           // &Print
inline constexpr int kMsgMenuQuit = 284;            // &Quit
inline constexpr int kMsgMenuEdit = 285;            // &Edit
inline constexpr int kMsgMenuCopy = 286;            // &Copy
inline constexpr int kMsgMenuPrintSelection = 287;  // P&rint Selected Text
inline constexpr int kMsgPrintFailed = 288;  // The printer could not be opened, so nothing was pr

// What the installation says beyond the original's texts.
inline constexpr int kMsgTimerNotStarted = 289;         // The timer could not be started:
inline constexpr int kMsgHookPathHasLineBreak = 290;    // was left as it was: ... a line break
inline constexpr int kMsgScriptKeptBackupFailed = 291;  // was left as it was, because its backup

// The command-line forms that "--help" prints, one a line, in order.
inline constexpr int kMsgUsage = 292;
inline constexpr int kMsgUsageWithoutSwitch = 293;
inline constexpr int kMsgUsageStart = 294;
inline constexpr int kMsgUsageEnd = 295;
inline constexpr int kMsgUsageWatch = 296;
inline constexpr int kMsgUsageViewLog = 297;
inline constexpr int kMsgUsageHistory = 298;
inline constexpr int kMsgUsageConfigure = 299;
inline constexpr int kMsgUsageCostTest = 300;
inline constexpr int kMsgUsageStatistics = 301;
inline constexpr int kMsgUsageHelp = 302;
inline constexpr int kMsgUsageInformation = 303;

// What a run without a display could not show, or why it cannot run.
inline constexpr int kMsgNoDisplayStartMessage = 304;
inline constexpr int kMsgNoDisplayLiveDisplays = 305;
inline constexpr int kMsgNoDisplayEndMessage = 306;
inline constexpr int kMsgNoDisplayWindow = 307;
inline constexpr int kMsgNoDisplayConfiguration = 308;
inline constexpr int kMsgCsvHeader = 309;      // start,end,duration seconds,band charge,hourly char
inline constexpr int kMsgSaveLogPrompt = 310;  // Save the log: a name ending in .csv saves its sess
inline constexpr int kMsgSaveOverLog = 311;    // is a session log of the program: nothing is saved
inline constexpr int kMsgReplaceFile = 312;    // already exists. Do you want to replace it?
inline constexpr int kMsgCsvUsage = 313;       // Usage: wendmark --csv [LOG] writes the sessions of
inline constexpr int kMsgChart = 314;          // C&hart
inline constexpr int kMsgChartTitle = 315;     // Statistics Chart
inline constexpr int kMsgMinutesPerDay = 316;  // Minutes on line per day
inline constexpr int kMsgMinutesPerMonth = 317;  // Minutes on line per month
inline constexpr int kMsgChargePerDay = 318;     // Charge per day
inline constexpr int kMsgChargePerMonth = 319;   // Charge per month
inline constexpr int kMsgSaveChartPrompt = 320;  // Save the chart as a PNG picture:
inline constexpr int kMsgSavePng = 321;          // Save as P&NG...
inline constexpr int kMsgUsageCsv = 322;       // --csv [LOG] writes the sessions of the log, or of
inline constexpr int kMsgNoLogInScript = 323;  // does not exist. Write ... login.cmd ... first
inline constexpr int kMsgScriptsHooked = 324;  // The session's start and end commands were ...
// The log's zero tail was cut off; the path of the backup follows.
inline constexpr int kMsgLogZeroTailCut = 325;
inline constexpr int kMsgNotAnAmount = 326;            // is not an amount of money: ...
inline constexpr int kMsgNoDisplaySettingsFile = 333;  // cannot be found or read: ... configured
inline constexpr int kMsgFileNotFound = 334;           // does not exist.

// Writers that meet on one file.
inline constexpr int kMsgFileChangedMeanwhile = 327;  // was changed by another program while ...
inline constexpr int kMsgFileExists = 328;         // already exists; nothing was written over it.
inline constexpr int kMsgLogBusy = 329;            // is held by another Wendmark process ...
inline constexpr int kMsgSessionChanged = 330;     // The session shown has changed in the log
inline constexpr int kMsgOtherWatchRunning = 331;  // Another Wendmark Timer already watches
inline constexpr int kMsgNoLogYet = 332;           // No log file yet: the first session makes it.
// The end block's data line: "Data = R bytes received, S sent (R MB, S MB)".
inline constexpr int kMsgDataLabel = 335;      // Data
inline constexpr int kMsgBytesReceived = 336;  // bytes received,
inline constexpr int kMsgBytesSent = 337;      // sent
// A price per megabyte of the link's data: its settings, its field, its
// charge line in the end block and on the cost test.
inline constexpr int kMsgDataChargeLabel = 338;      // Volume charge
inline constexpr int kMsgDataPriceLabel = 339;       // Price of one megabyte:
inline constexpr int kMsgDataPriceHelp = 340;        // One megabyte is 1,048,576 bytes ...
inline constexpr int kMsgDataReceivedOnly = 341;     // received only
inline constexpr int kMsgDataPriceKey = 342;         // Price per megabyte
inline constexpr int kMsgDataReceivedOnlyKey = 343;  // Price received data only
inline constexpr int kMsgCostTestVolume = 344;       // Volume (MB):
// The monthly data allowance: its settings keys, the timers page, what is
// used and left of the period, and its alarm.
inline constexpr int kMsgAllowanceKey = 345;         // Allowance MB
inline constexpr int kMsgBillingDayKey = 346;        // Billing day
inline constexpr int kMsgAllowanceAlarmKey = 347;    // Allowance alarm percent
inline constexpr int kMsgAllowanceHeading = 348;     // Data allowance
inline constexpr int kMsgAllowancePerMonth = 349;    // Per month:
inline constexpr int kMsgMegabytes = 350;            // MB
inline constexpr int kMsgBillingDayLabel = 351;      // Period starts on day:
inline constexpr int kMsgAllowanceAlarmLabel = 352;  // Alarm when used:
inline constexpr int kMsgPercent = 353;              // %
inline constexpr int kMsgAllowanceOf = 354;          // of
inline constexpr int kMsgAllowanceUsed = 355;        // used,
inline constexpr int kMsgAllowanceLeft = 356;        // left
inline constexpr int kMsgAllowanceOver = 357;        // over
inline constexpr int kMsgAllowanceAlarmText = 358;   // of this month's data allowance used
inline constexpr int kMsgAllowanceSince = 359;       // Data allowance since
// The volume as the readers of the log show it.
inline constexpr int kMsgCsvVolumeColumns = 360;   // bytes received,bytes sent
inline constexpr int kMsgDataMoved = 361;          // Data moved:
inline constexpr int kMsgReceived = 362;           // received
inline constexpr int kMsgSent = 363;               // sent
inline constexpr int kMsgOf = 364;                 // of
inline constexpr int kMsgSessionsHadCounts = 365;  // sessions had byte counts.
inline constexpr int kMsgMegabytesPerDay = 366;    // Megabytes per day
inline constexpr int kMsgMegabytesPerMonth = 367;  // Megabytes per month
inline constexpr int kMsgSessionNotFound = 368;    // The session to change is not in the log
// A run that did its work but could not store its windows' places.
inline constexpr int kMsgWindowSettingsNotSaved = 369;  // The window settings could not be saved:
// What another program or the disk did to a file meanwhile.
inline constexpr int kMsgFileCutShortMeanwhile = 370;  // was cut short by another program ...
inline constexpr int kMsgFileNotDurable = 371;         // was written, but the system could not ...

// The original catalogue ends at 269. Messages added since are named above
// like the rest and listed here with their English text, which stands in
// when a catalogue (the original's, or a translation of it) lacks them.
inline constexpr int kOriginalMessageCount = 269;
struct AddedMessage {
    int number;
    const char* english;  // UTF-8
};
inline constexpr std::initializer_list<AddedMessage> kAddedMessages = {
    {kMsgFileIsFolder, "is a folder, not a file."},
    {kMsgFileCannotRead, "cannot be read:"},
    {kMsgFileCannotWrite, "cannot be written:"},
    {kMsgFileNoFolder, "cannot be created, because its folder cannot be made:"},
    {kMsgFileNotText,
     "is not a session log: it holds bytes that are not text. Nothing was written to it."},
    {kMsgFileForeignLink,
     "is a link that another user made in a shared folder, so Wendmark does not follow it. "
     "Nothing was written."},
    {kMsgLogInUnreadable, "ends with a log-in line that cannot be read:"},
    {kMsgSettingsNotWritten, "The settings could not be saved."},
    {kMsgEndBeforeStart, "The end lies before the start."},
    {kMsgMiniWatch, "Mini Watch"},
    {kMsgMenuFile, "&File"},
    {kMsgMenuLoad, "&Load"},
    {kMsgMenuSaveAs, "&Save As..."},
    {kMsgMenuPrint, "&Print"},
    {kMsgMenuQuit, "&Quit"},
    {kMsgMenuEdit, "&Edit"},
    {kMsgMenuCopy, "&Copy"},
    {kMsgMenuPrintSelection, "P&rint Selected Text"},
    {kMsgPrintFailed, "The printer could not be opened, so nothing was printed."},
    {kMsgTimerNotStarted, "The timer could not be started:"},
    {kMsgHookPathHasLineBreak,
     "was left as it was: the path of the program or of its settings file holds a line break, "
     "which no script line can carry."},
    {kMsgScriptKeptBackupFailed, "was left as it was, because its backup copy"},
    {kMsgUsage, "Usage: wendmark [SETTINGS.cfg] [LOG.log] [SWITCH]"},
    {kMsgUsageWithoutSwitch,
     "Without a switch the main window opens. The switches (also with - or without /, in either "
     "case):"},
    {kMsgUsageStart, "  /s   record the start of a session (the dialer's log-in script)"},
    {kMsgUsageEnd, "  /e   record the end of the session (the dialer's bye script)"},
    {kMsgUsageWatch, "  /w   watch the dial-up link and record each session on it"},
    {kMsgUsageViewLog, "  /v   show the session log"},
    {kMsgUsageHistory, "  /h   open the session history"},
    {kMsgUsageConfigure, "  /c   open the configuration"},
    {kMsgUsageCostTest, "  /t   open the cost test"},
    {kMsgUsageStatistics, "  /=   open the usage statistics"},
    {kMsgUsageHelp, "  /?   open the help"},
    {kMsgUsageInformation, "  --help shows this text, --version the version."},
    {kMsgNoDisplayStartMessage,
     "No display: the start message was not shown, and the start was recorded as if it had been "
     "accepted."},
    {kMsgNoDisplayLiveDisplays,
     "No display: the timer window, the watch and the alarm are not shown during this session."},
    {kMsgNoDisplayEndMessage,
     "No display: the end message was not shown; the end of the session was recorded."},
    {kMsgNoDisplayWindow,
     "No display: this part of Wendmark shows a window and cannot run without one."},
    {kMsgNoDisplayConfiguration,
     "No display: Wendmark has to be configured first, in its configuration window; no session was "
     "recorded."},
    {kMsgCsvHeader,
     "start,end,duration seconds,band charge,hourly "
     "charge,total,currency,interrupted,open,title,comment"},
    {kMsgSaveLogPrompt,
     "Save the log: a name ending in .csv saves its sessions as a table, any other a copy of the "
     "log."},
    {kMsgSaveOverLog, "is a session log of the program: nothing is saved over it."},
    {kMsgReplaceFile, "already exists. Do you want to replace it?"},
    {kMsgCsvUsage,
     "Usage: wendmark --csv [LOG] writes the sessions of the log LOG, or else of the configured "
     "log, as CSV to standard output."},
    {kMsgChart, "C&hart"},
    {kMsgChartTitle, "Statistics Chart"},
    {kMsgMinutesPerDay, "Minutes on line per day"},
    {kMsgMinutesPerMonth, "Minutes on line per month"},
    {kMsgChargePerDay, "Charge per day"},
    {kMsgChargePerMonth, "Charge per month"},
    {kMsgSaveChartPrompt, "Save the chart as a PNG picture:"},
    {kMsgSavePng, "Save as P&NG..."},
    {kMsgUsageCsv,
     "  --csv [LOG] writes the sessions of the log, or of the configured one, as CSV."},
    {kMsgNoLogInScript,
     "does not exist. Write Trumpet Winsock's log-in script login.cmd and its bye script "
     "bye.cmd first (they dial, log in and hang up), then choose login.cmd here."},
    {kMsgScriptsHooked, "The session's start and end commands were written into:"},
    {kMsgLogZeroTailCut,
     "ended in zero bytes, as a power cut can leave a file. They were cut off so that sessions "
     "are recorded again; the log as it was is kept in"},
    {kMsgNotAnAmount,
     "is not an amount of money: type a number such as 0.15 or 0,15. Nothing was saved."},
    {kMsgFileChangedMeanwhile,
     "was changed by another program while it was being rewritten; nothing was replaced."},
    {kMsgFileExists, "already exists; nothing was written over it."},
    {kMsgLogBusy,
     "is held by another Wendmark process that has not let go of it for 30 seconds, so nothing "
     "was written to it."},
    {kMsgSessionChanged,
     "The session shown has changed in the log meanwhile: another window or process of Wendmark "
     "wrote to it. The list has been read again; nothing was changed."},
    {kMsgOtherWatchRunning,
     "Another Wendmark Timer already watches the dial-up link and could not be asked to close; "
     "this one ends, so that no session is recorded twice."},
    {kMsgNoLogYet, "No log file yet: the first session makes it."},
    {kMsgNoDisplaySettingsFile,
     "cannot be found or read, so there are no rates to price a session with: no session was "
     "recorded. Put the settings file back, or configure Wendmark again in its configuration "
     "window."},
    {kMsgFileNotFound, "does not exist."},
    {kMsgDataLabel, "Data"},
    {kMsgBytesReceived, "bytes received,"},
    {kMsgBytesSent, "sent"},
    {kMsgDataChargeLabel, "Volume charge"},
    {kMsgDataPriceLabel, "Price of one megabyte:"},
    {kMsgDataPriceHelp,
     "One megabyte is 1,048,576 bytes. The data received and the data sent are priced "
     "together, or the data received alone when \"received only\" is ticked; 0 prices no "
     "data."},
    {kMsgDataReceivedOnly, "received only"},
    {kMsgDataPriceKey, "Price per megabyte"},
    {kMsgDataReceivedOnlyKey, "Price received data only"},
    {kMsgCostTestVolume, "Volume (MB):"},
    {kMsgAllowanceKey, "Allowance MB"},
    {kMsgBillingDayKey, "Billing day"},
    {kMsgAllowanceAlarmKey, "Allowance alarm percent"},
    {kMsgAllowanceHeading, "Data allowance"},
    {kMsgAllowancePerMonth, "Per month:"},
    {kMsgMegabytes, "MB"},
    {kMsgBillingDayLabel, "Period starts on day:"},
    {kMsgAllowanceAlarmLabel, "Alarm when used:"},
    {kMsgPercent, "%"},
    {kMsgAllowanceOf, "of"},
    {kMsgAllowanceUsed, "used,"},
    {kMsgAllowanceLeft, "left"},
    {kMsgAllowanceOver, "over"},
    {kMsgAllowanceAlarmText, "of this month's data allowance used"},
    {kMsgAllowanceSince, "Data allowance since"},
    {kMsgCsvVolumeColumns, "bytes received,bytes sent"},
    {kMsgDataMoved, "Data moved: "},
    {kMsgReceived, "received"},
    {kMsgSent, "sent"},
    {kMsgOf, "of"},
    {kMsgSessionsHadCounts, "sessions had byte counts."},
    {kMsgMegabytesPerDay, "Megabytes per day"},
    {kMsgMegabytesPerMonth, "Megabytes per month"},
    {kMsgSessionNotFound, "The session to change is not in the log: nothing has been changed."},
    {kMsgWindowSettingsNotSaved, "The window settings could not be saved:"},
    {kMsgFileCutShortMeanwhile,
     "was cut short by another program while it was being read, so what was read of it was not "
     "used. Open it again to read what is left of it."},
    {kMsgFileNotDurable,
     "was written, but the system could not make sure that it is on the disk, so a power cut "
     "could still take the change back:"},
};
inline constexpr int kLastMessage = kOriginalMessageCount + int(kAddedMessages.size());

}  // namespace wendmark

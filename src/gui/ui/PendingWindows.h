#pragma once

namespace wendmark {

class App;

// What the main window's buttons open and the parts of the program that
// build them provide: each opens its window, or its panel in the main
// window's dialogue panel.

// The log viewer on the log file.
void ViewLog(App& app);
// The history panel in its session list.
void OpenHistory(App& app);
// The statistics date panel, with the dialog buttons disabled and the focus
// on the from-date box.
void OpenStatistics(App& app);
// The statistics date panel alone: buttons and focus stay as they are.
void ShowStatisticsDates(App& app);

}  // namespace wendmark

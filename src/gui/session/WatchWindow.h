// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <memory>

#include "gui/common/WindowContexts.h"

class QFrame;
class QLabel;

namespace wendmark {

class SessionHost;
class MessageCatalogue;
class MiniWatchForm;
class WindowPlacing;

// The watch of a running session: time on line, the running charge, the
// alarm signs and a stopwatch, on a borderless window that is dragged by
// its face or its title. Its mini form shrinks it to the mini toggle
// picture with the mini watch hanging below.
class WatchWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit WatchWindow(SessionHost& host);
    ~WatchWindow() override;

    void SetTitleTexts(const MessageCatalogue& messages);

    // The elapsed field; the mini watch then shows it above the charge
    // field's text.
    void ShowElapsed(const QString& elapsedText);
    QString ElapsedShown() const;
    void ClearElapsed();
    // The charge field gets the currency word, the mini watch the amount alone.
    void ShowCharge(const QString& amountText, const QString& currencyWord);
    // A text in place of any amount.
    void ShowChargeNote(const QString& note);
    // What is used and left of the data allowance; empty hides the line.
    void ShowAllowance(const QString& text);
    QString AllowanceShown() const;

    // Rewritten only when the text changes.
    void ShowStopwatch(const QString& text);
    // The start or the stop picture, and green or red digits.
    void ShowStopwatchRunning(bool running);

    bool IsFullHeight() const;
    void SetFullHeight(bool full);

    void ShowArmedSign(bool shown);
    void ShowRingingSign(bool shown);

    bool IsMini() const;
    void ToggleMiniWatch();
    MiniWatchForm& MiniWatch() const { return *mini_; }
    void ShowWithMiniWatch();
    void HideWithMiniWatch();

    void ApplyOnTop(bool onTop);
    // Moves the watch, with the mini watch below it, and remembers the place.
    void MoveWatch(QPoint topLeft);
    // Moves it as near to the place as the screen's free area allows.
    void PlaceInsideScreen(QPoint topLeft);
    // The screen's free area where a window of the watch's size would stand.
    QRect ScreenAreaAt(QPoint topLeft) const;

    // How the desktop moves the watch and the mini watch; the running
    // desktop's unless another is given.
    void UseWindowPlacing(std::unique_ptr<WindowPlacing> placing);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class DragHandle { None, Face, Title };

    void BuildControls();
    void NameControls();
    QLabel* AddLabel(const QRect& place);
    // The charge field's place when its text fits in it.
    static QRect ChargePlace();
    void SetChargeText(const QString& text);
    QLabel* AddPicture(const QRect& place, const QPixmap& picture);
    void BeginDrag(DragHandle handle, QPoint globalPos);
    void DragTo(QPoint globalPos);
    void OfferSystemMove(QWidget& window, QPoint globalPos);
    void EndDrag();
    bool HandleMiniWatchDrag(QEvent* event);
    bool HandlePictureDoubleClick(QObject* picture);
    bool HandlePictureClick(QObject* picture);
    void RememberPlace();
    void PlaceMiniWatch();

    SessionHost& host_;
    const SessionWindowContext context_;
    std::unique_ptr<WindowPlacing> placing_;
    std::unique_ptr<MiniWatchForm> mini_;

    QLabel* title_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QLabel* charge_ = nullptr;
    QLabel* armedSign_ = nullptr;
    QLabel* ringingSign_ = nullptr;
    QLabel* miniToggle_ = nullptr;
    QLabel* expand_ = nullptr;
    QLabel* allowance_ = nullptr;
    QLabel* stopwatch_ = nullptr;
    QLabel* start_ = nullptr;
    QLabel* stop_ = nullptr;
    QLabel* onTop_ = nullptr;
    // The rules under the compact and under the full form.
    QFrame* compactLine_ = nullptr;
    QFrame* fullLine_ = nullptr;

    DragHandle drag_ = DragHandle::None;
    QPoint dragOffset_;
    QPoint pressedAt_;
    // Where the desktop does not let the program place windows, a drag is
    // handed to the compositor once, when the pointer has moved enough to
    // tell it from a click.
    bool systemMoveOffered_ = false;
    // The second press of a double click must not count as a click of the
    // picture that the first click brought up.
    bool swallowNextRelease_ = false;

    // The full form's place while the watch is in its mini form.
    QRect fullGeometry_;
    QPoint fullTogglePlace_;
};

}  // namespace wendmark

// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/platform/WindowRegistry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "core/platform/RegistryProtocol.h"
#include "gui/platform/RegistryKeys.h"

namespace wendmark {
namespace {

// A keys request on its way through the event queue.
struct Delivery {
    QPointer<QWidget> window;
    RegistryWindows::Answer answer;
    QList<KeyStroke> keys;
    qsizetype next = 0;
    int clickWaits = 0;
};

// A button held down longer than this is held by someone else.
constexpr int kClickWaitMs = 10;
constexpr int kMaxClickWaits = 100;

bool IsListedWindow(const QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    return widget->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

QWidget* VisibleWindow(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (IsListedWindow(widget) && widget->windowTitle() == title) {
            return widget;
        }
    }
    return nullptr;
}

// Activation is asynchronous, so the application's focus may still be in
// another window; the window's own last focus child is then the target.
QWidget* KeyTarget(QWidget* window) {
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus->window() == window) {
        return focus;
    }
    focus = window->focusWidget();
    return focus != nullptr && focus->isVisible() ? focus : window;
}

void PostKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

// Posts the work of one key; nothing runs before the caller returns to the
// event loop.
void PostKeyStroke(QWidget* window, const KeyStroke& stroke) {
    switch (stroke.kind) {
        case KeyStroke::Kind::Close:
            QMetaObject::invokeMethod(
                window, [window] { window->close(); }, Qt::QueuedConnection);
            break;
        case KeyStroke::Kind::Key:
            PostKey(KeyTarget(window), stroke.key, stroke.modifiers, stroke.text);
            break;
        case KeyStroke::Kind::Text:
            for (const QChar character : stroke.text) {
                PostKey(KeyTarget(window), KeyForCharacter(character), Qt::NoModifier,
                        QString(character));
            }
            break;
    }
}

// A button's mnemonic "animates" its click: the button is held down and
// clicked by a timer a moment later. The key has been handled only then.
bool ButtonClickPending() {
    for (QWidget* widget : QApplication::allWidgets()) {
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        if (button != nullptr && button->isDown()) {
            return true;
        }
    }
    return false;
}

void PostNextStep(QObject* context, std::shared_ptr<Delivery> delivery);

void RunStep(QObject* context, const std::shared_ptr<Delivery>& delivery) {
    if (ButtonClickPending() && delivery->clickWaits < kMaxClickWaits) {
        ++delivery->clickWaits;
        QTimer::singleShot(kClickWaitMs, context,
                           [context, delivery] { RunStep(context, delivery); });
        return;
    }
    delivery->clickWaits = 0;
    if (delivery->next == delivery->keys.size()) {
        delivery->answer({QLatin1String(registry::kOk)});
        return;
    }
    const KeyStroke& stroke = delivery->keys[delivery->next++];
    if (delivery->window != nullptr) {
        PostKeyStroke(delivery->window, stroke);
    }
    PostNextStep(context, delivery);
}

// Each step runs after everything the previous key posted, so the target
// of a key is chosen once the keys before it have had their effect.
void PostNextStep(QObject* context, std::shared_ptr<Delivery> delivery) {
    QMetaObject::invokeMethod(
        context, [context, delivery] { RunStep(context, delivery); }, Qt::QueuedConnection);
}

void AnswerKeys(QObject* context, const RegistryWindows::Answer& answer,
                const QStringList& fields) {
    auto delivery = std::make_shared<Delivery>();
    delivery->answer = answer;
    for (const QString& name : fields.mid(2)) {
        const std::optional<KeyStroke> stroke = ParseKeyStroke(name);
        if (!stroke) {
            answer({QLatin1String(registry::kBadKey), name});
            return;
        }
        delivery->keys += *stroke;
    }
    delivery->window = VisibleWindow(fields[1]);
    if (delivery->window == nullptr) {
        answer({QLatin1String(registry::kNoWindow)});
        return;
    }
    delivery->window->raise();
    delivery->window->activateWindow();
    PostNextStep(context, delivery);
}

// A control of the window by its objectName; the window itself counts. A
// path of names ("Spin3(5)/Up") names a control inside another.
QWidget* Control(QWidget* window, const QString& name) {
    if (window->objectName() == name) {
        return window;
    }
    QWidget* control = window;
    for (const QString& part : name.split(QLatin1Char('/'))) {
        control = control->findChild<QWidget*>(part);
        if (control == nullptr) {
            return nullptr;
        }
    }
    return control;
}

// "enabled" or "disabled", then "checked" for a checked button.
QString ControlState(const QWidget* control) {
    QString state = control->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    if (button != nullptr && button->isChecked()) {
        state += QStringLiteral(" checked");
    }
    if (!control->isVisible()) {
        state += QStringLiteral(" hidden");
    }
    return state;
}

// A button is clicked as its own click does it; anything else gets a mouse
// press and release at its centre, as a user's click would.
void PostClick(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QMetaObject::invokeMethod(
            button, [button] { button->click(); }, Qt::QueuedConnection);
        return;
    }
    // A posted click is no click of the system's, which would move the
    // focus on its way.
    if (control->focusPolicy() & Qt::ClickFocus) {
        control->setFocus(Qt::MouseFocusReason);
    }
    const QPointF centre = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(centre);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QCoreApplication::postEvent(control, new QMouseEvent(type, centre, global, Qt::LeftButton,
                                                             buttons, Qt::NoModifier));
    }
}

QString ControlText(const QWidget* control) {
    if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
        return field->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* box = qobject_cast<const QComboBox*>(control)) {
        return box->currentText();
    }
    if (const auto* list = qobject_cast<const QAbstractItemView*>(control)) {
        return list->currentIndex().data().toString();
    }
    return control->windowTitle();
}

void AnswerControl(QObject* context, const RegistryWindows::Answer& answer,
                   const QStringList& fields) {
    QWidget* window = VisibleWindow(fields[1]);
    if (window == nullptr) {
        answer({QLatin1String(registry::kNoWindow)});
        return;
    }
    QWidget* control = Control(window, fields[2]);
    const bool text = fields[0] == QLatin1String(registry::kText);
    if (text || fields[0] == QLatin1String(registry::kState)) {
        if (control == nullptr) {
            answer({QLatin1String(registry::kNoControl)});
        } else {
            answer({QLatin1String(registry::kText),
                    text ? ControlText(control) : ControlState(control)});
        }
        return;
    }
    if (control == nullptr || !control->isVisible()) {
        answer({QLatin1String(registry::kNoControl)});
        return;
    }
    window->raise();
    window->activateWindow();
    PostClick(control);
    // Answered from behind the click, like keys: once what it started has
    // run, or from inside a box it opened.
    auto delivery = std::make_shared<Delivery>();
    delivery->answer = answer;
    delivery->window = window;
    PostNextStep(context, delivery);
}

}  // namespace

QStringList WidgetWindows::VisibleTitles() {
    QStringList titles;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (IsListedWindow(widget)) {
            titles += widget->windowTitle();
        }
    }
    return titles;
}

void WidgetWindows::AnswerWindowRequest(const QStringList& fields, Answer answer) {
    if (fields[0] == QLatin1String(registry::kKeys)) {
        AnswerKeys(&context_, answer, fields);
    } else {
        AnswerControl(&context_, answer, fields);
    }
}

WindowRegistry::WindowRegistry(QString program) : server_(std::move(program), &windows_) {}

bool WindowRegistry::Start() {
    return server_.Start();
}

QString WindowRegistry::SocketPath() const {
    return server_.SocketPath();
}

}  // namespace wendmark

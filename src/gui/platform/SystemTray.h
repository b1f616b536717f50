// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace wendmark {

// The desktop's notification area: an icon with a tooltip, a menu and
// messages. Desktops without one leave the program as it is.
class TrayService {
  public:
    virtual ~TrayService() = default;
    virtual bool Available() const = 0;
    virtual void Show(const QIcon& icon) = 0;
    virtual void SetIcon(const QIcon& icon) = 0;
    virtual void SetToolTip(const QString& text) = 0;
    // The menu is built afresh from `entries` each time it opens, an entry
    // that `canRun` refuses greyed; choosing one calls `run` with its text.
    virtual void SetMenu(std::function<QStringList()> entries,
                         std::function<bool(const QString&)> canRun,
                         std::function<void(const QString&)> run) = 0;
    virtual void OnClick(std::function<void()> clicked) = 0;
    virtual void Notify(const QString& title, const QString& text) = 0;
};

// The real one, QSystemTrayIcon, made only when first shown.
class SystemTray final : public TrayService {
  public:
    SystemTray();
    ~SystemTray() override;
    bool Available() const override;
    void Show(const QIcon& icon) override;
    void SetIcon(const QIcon& icon) override;
    void SetToolTip(const QString& text) override;
    void SetMenu(std::function<QStringList()> entries, std::function<bool(const QString&)> canRun,
                 std::function<void(const QString&)> run) override;
    void OnClick(std::function<void()> clicked) override;
    void Notify(const QString& title, const QString& text) override;

  private:
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::function<QStringList()> entries_;
    std::function<bool(const QString&)> canRun_;
    std::function<void(const QString&)> run_;
    std::function<void()> clicked_;
};

}  // namespace wendmark

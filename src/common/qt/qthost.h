#pragma once
// The real Host: Qt dialogs, the clipboard, the screen and the mounted media. The features' own
// dialogs are installed into it by their qt/ folders (their ports), and keep here for its life.
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/host.h"
#include "common/qt/fonttextmetrics.h"

class QtHost : public Host {
public:
  QtHost();

  // Window that owns the dialogs (the ledger screen); may be null.
  void setParentWindow(QWidget* w) { parent_ = w; }
  QWidget* parentWindow() const { return parent_; }
  // The message box font (the system's message font until the settings change it).
  void setMessageFont(const QFont& f) { msgFont_ = f; }
  const QFont& messageFont() const { return msgFont_; }
  // The grid font that metrics() measures with and the analysis dialogs take; the pick lists show
  // their rows in it, `rowHeight` pixels high (0: the font's).
  void setGridFont(const QFont& f, int rowHeight = 0)
  {
    metrics_.setFont(f);
    gridRowHeight_ = rowHeight;
  }
  const QFont& gridFont() const { return metrics_.font(); }
  int gridRowHeight() const { return gridRowHeight_; }
  // What showSheetSoFar() runs: the window shows the ledger as a running command has left it.
  void setSheetShower(std::function<void()> f) { sheetShower_ = std::move(f); }
  void showSheetSoFar();

  // `impl` answers for the feature's port P from now on; this host keeps it.
  template <class Port, class Impl>
  Impl& install(std::unique_ptr<Impl> impl)
  {
    Impl& r = *impl;
    provide<Port>(r);
    installed_.push_back(std::shared_ptr<void>(std::move(impl)));
    return r;
  }

  int ShowMsg(const QString& text, int kind, int buttons, int def) override;
  bool lastMsgChecked() const override { return checked_; }
  QDate today() const override;
  QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
  QString saveFileName(const QString& caption, const QString& dir, const QString& suggested,
                       const QString& filter) override;
  void beep() override;
  QString clipboardText() const override;
  void setClipboardText(const QString& text) override;
  const TextMetrics& metrics() const override { return metrics_; }
  int pixelsPerInch() const override;
  QStringList removableDrives() const override;

private:
  // mode: QFileDialog::AcceptMode.
  QString runFileDialog(int mode, const QString& caption, const QString& dir, const QString& suggested,
                        const QString& filter);

  QPointer<QWidget> parent_;
  QFont msgFont_;
  FontTextMetrics metrics_;
  int gridRowHeight_ = 0;
  bool checked_ = false;
  std::function<void()> sheetShower_;
  std::vector<std::shared_ptr<void>> installed_;
};

// Mount points of removable block devices in a /proc/mounts text. `isRemovable` answers for a
// whole-disk name such as "sdb".
QStringList RemovableMountPoints(const QString& mounts, const std::function<bool(const QString&)>& isRemovable);
// The whole disk of a partition name: "sdb1" -> "sdb", "mmcblk0p1" -> "mmcblk0", "nvme0n1p2" -> "nvme0n1".
QString WholeDiskName(const QString& dev);

#pragma once
// Start-up timing for scripts/bench-start.sh, shared by penmoor (--exit-when-settled) and the
// empty window it is compared with (bench/empty_window.cpp).
//
// The window has settled when it is active, has been painted, and nothing was painted or resized
// for a quiet while after that. The time from PENMOOR_T0 (the shell's $EPOCHREALTIME taken just
// before exec) to the end of the last paint is printed in milliseconds, and the process ends at
// once: closing, saving settings and freeing memory are not part of the start.
#include <QApplication>
#include <QEvent>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

class StartProbe : public QObject {
public:
  explicit StartProbe(QWidget* window) : QObject(window), window_(window)
  {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, [this] { check(); });
    qApp->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* o, QEvent* e) override
  {
    const QEvent::Type t = e->type();
    if (t != QEvent::Paint && t != QEvent::UpdateRequest && t != QEvent::Resize) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->window() != window_) return false;
    // Runs once the event (and the paint it caused) is done.
    QTimer::singleShot(0, this, [this, t] {
      if (t != QEvent::Resize) {
        lastPaint_ = nowUs();
        painted_ = true;
      }
      quiet_.start();
    });
    return false;
  }

private:
  static constexpr int kQuietMs = 150;
  static double nowUs()
  {
    using namespace std::chrono;
    return double(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
  }

  void check()
  {
    ++checks_;
    // A window manager gives the focus a little after the first paint; without one it never comes.
    if (!painted_ || (!window_->isActiveWindow() && checks_ < 20)) {
      quiet_.start();
      return;
    }
    const double t0 = qEnvironmentVariable("PENMOOR_T0").toDouble() * 1e6;
    std::printf("settled %.1f\n", t0 > 0 ? (lastPaint_ - t0) / 1000.0 : -1.0);
    std::fflush(stdout);
    std::_Exit(0);
  }

  QWidget* window_;
  QTimer quiet_;
  double lastPaint_ = 0;
  bool painted_ = false;
  int checks_ = 0;
};

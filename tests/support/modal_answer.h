#pragma once
// Answers the next modal window of type T once it is shown: `act` gets it (a message box, a
// dialog) as a person would find it on the screen. The watch ends with the object, answered or not.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

template <typename T>
class WhenShown {
public:
  explicit WhenShown(std::function<void(T*)> act) : live_(std::make_shared<bool>(true)) { poll(live_, std::move(act)); }
  ~WhenShown() { *live_ = false; }
  WhenShown(const WhenShown&) = delete;
  WhenShown& operator=(const WhenShown&) = delete;

private:
  static void poll(std::shared_ptr<bool> live, std::function<void(T*)> act)
  {
    QTimer::singleShot(20, qApp, [live, act] {
      if (!*live) return;
      auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
      if (w && w->isVisible()) {
        *live = false;
        act(w);
      } else {
        poll(live, act);
      }
    });
  }
  std::shared_ptr<bool> live_;
};

#pragma once
// The Host: how core code asks a person or the platform for anything.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// Kinds of ShowMsg: caption and icon of the message box.
enum MsgKind { mkWarning = 0, mkError = 1, mkInfo = 2, mkConfirm = 3 };

// Button bits of ShowMsg.
enum MsgButton {
  mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbIgnore = 64, mbAll = 128, mbHelp = 1024,
  mbYesNo = mbYes | mbNo, mbYesNoCancel = mbYes | mbNo | mbCancel, mbOKCancel = mbOK | mbCancel,
  mbYesNoCancelAll = mbYesNoCancel | mbAll
};

// Results of ShowMsg.
enum MsgResult { mrOk = 1, mrCancel = 2, mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 12 };

// Default-button codes of ShowMsg.
enum MsgDefault { mdOkYes = 0, mdNo = 1, mdOk = 2, mdCancel = 3, mdOkWithCheck = 12 };

// The result a message box gives when its default button is pressed.
int DefaultResult(int buttons, int defaultCode);

// Text measured in the grid's (or dialog's) font, in pixels.
class TextMetrics {
public:
  virtual ~TextMetrics() = default;
  virtual int textWidth(const QString& text) const = 0;
  virtual int textHeight(const QString& text) const = 0;
};

// Half-width characters are `unit` pixels wide, everything else twice that. For tests and the CLI.
class FixedMetrics : public TextMetrics {
public:
  explicit FixedMetrics(int unit = 8, int height = 16) : unit_(unit), height_(height) {}
  int textWidth(const QString& text) const override;
  int textHeight(const QString&) const override { return height_; }
private:
  int unit_;
  int height_;
};

// The one seam every layer asks a person or the platform through: messages and questions, file
// dialogs, the clock, the clipboard, text metrics. A feature's own dialogs are a port declared in the
// feature's core (an interface of pure virtual functions); a Host provides each port it has, and a
// command finds it with port<P>(). Every function here is pure: a Host that forgets one does not
// compile.
class Host {
public:
  Host() = default;
  // A host's ports are parts of it or kept by it: a copy would answer through the original, so a
  // host is not copied, and one assigned from another keeps its own ports.
  Host(const Host&) = delete;
  Host& operator=(const Host&) { return *this; }
  virtual ~Host() = default;

  // text: lines separated by "\r"; kind: MsgKind; buttons: MsgButton bits; def: MsgDefault.
  virtual int ShowMsg(const QString& text, int kind, int buttons, int def) = 0;
  // Whether the check box of the last ShowMsg with default 12 was ticked.
  virtual bool lastMsgChecked() const = 0;

  virtual QDate today() const = 0;

  // File dialogs; an empty result means the person cancelled.
  virtual QString openFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
  virtual QString saveFileName(const QString& caption, const QString& dir, const QString& suggested,
                               const QString& filter) = 0;

  virtual void beep() = 0;
  virtual QString clipboardText() const = 0;
  virtual void setClipboardText(const QString& text) = 0;

  virtual const TextMetrics& metrics() const = 0;
  virtual int pixelsPerInch() const = 0;

  // Mount points of removable media.
  virtual QStringList removableDrives() const = 0;

  // The port P of a feature as this host provides it. A host without it is a fault of the program's
  // assembly (the host contract test checks every host for every port): it stops here.
  template <class Port>
  Port& port() const
  {
    void* p = find(&portKey<Port>);
    if (!p) NoPort();
    return *static_cast<Port*>(p);
  }
  template <class Port>
  bool provides() const
  {
    return find(&portKey<Port>) != nullptr;
  }

protected:
  // `p` answers for port P from now on; it must live as long as this host or until replaced.
  template <class Port>
  void provide(Port& p)
  {
    put(&portKey<Port>, &p);
  }

private:
  // One address per port type, the same in every translation unit.
  template <class Port>
  static inline const char portKey = 0;

  void* find(const void* key) const;
  void put(const void* key, void* port);
  [[noreturn]] static void NoPort();

  std::vector<std::pair<const void*, void*>> ports_;
};

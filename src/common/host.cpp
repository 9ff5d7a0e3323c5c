/*
 * Maps message-box default codes to the result Enter would give, measures text in fixed half- and
 * full-width units, and keeps the Host's ports as a linear list of key and pointer pairs.
 */
#include "common/host.h"

#include <QtGlobal>

int DefaultResult(int buttons, int defaultCode)
{
  switch (defaultCode) {
  case mdNo:
    // For example mbYesNo with mdNo gives mrNo; a box without No falls back to mrCancel.
    return (buttons & mbNo) ? mrNo : mrCancel;
  case mdCancel:
    return (buttons & mbCancel) ? mrCancel : mrOk;
  case mdOkYes:
  case mdOk:
  case mdOkWithCheck:
    return (buttons & mbYes) ? mrYes : mrOk;
  default:
    // No default button: Enter does nothing, so the only way out is the close box.
    return (buttons & (mbYes | mbNo | mbCancel)) ? mrCancel : mrOk;
  }
}

int FixedMetrics::textWidth(const QString& text) const
{
  int w = 0;
  for (QChar c : text) {
    const ushort u = c.unicode();
    // For example "aあ" with unit 8 measures 8 + 16 = 24.
    const bool half = u < 0x100 || (u >= 0xFF61 && u <= 0xFF9F);
    w += half ? unit_ : 2 * unit_;
  }
  return w;
}

void* Host::find(const void* key) const
{
  for (const auto& [k, p] : ports_)
    if (k == key) return p;
  return nullptr;
}

void Host::put(const void* key, void* port)
{
  for (auto& [k, p] : ports_) {
    if (k == key) {
      p = port;
      return;
    }
  }
  // An existing key has its pointer replaced, so a port provided twice keeps one entry.
  ports_.emplace_back(key, port);
}

void Host::NoPort() { qFatal("penmoor: this Host provides no such port; every Host must provide every feature's port"); }

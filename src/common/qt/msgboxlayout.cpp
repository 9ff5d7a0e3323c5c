/*
 * Computes every rectangle, caption and visibility of the message box from the text, button bits
 * and default code through a TextMetrics alone, so no widget is needed. Width follows the longest
 * line, panel height the wrapped line count, and the buttons sit in a row under the panel with a
 * check box above them for default 12. Focus and pointer button follow the default code.
 * GrowMsgBoxPanel lets the dialog enlarge the panel after measuring its real label, moving buttons
 * and check box down.
 */
#include "common/qt/msgboxlayout.h"

#include "common/linebreak.h"

#include <algorithm>
#include <bit>

namespace {

int CaptionWidth(const TextMetrics& m, const QString& caption)
{
  // "&" marks a mnemonic and is not drawn, so it is left out of the width.
  return m.textWidth(QString(caption).remove(u'&'));
}

} // namespace

void GrowMsgBoxPanel(MsgBoxLayout& L, int panelHeight)
{
  const int by = panelHeight - L.panel.height();
  // Only grows: a smaller or equal height changes nothing.
  if (by <= 0) return;
  L.panel.setHeight(panelHeight);
  L.label.setHeight(panelHeight);
  for (auto& b : L.buttons) b.rect.translate(0, by);
  L.checkBox.translate(0, by);
  L.height += by;
}

QString MsgKindCaption(int kind)
{
  switch (kind) {
  case mkWarning: return QStringLiteral("警告");
  case mkError: return QStringLiteral("エラー");
  case mkConfirm: return QStringLiteral("確認");
  default: return QStringLiteral("情報");
  }
}

MsgBoxLayout LayoutMsgBox(const QString& text, int kind, int buttons, int def, const TextMetrics& m,
                          bool meiryo, const MsgBoxDesign& design)
{
  MsgBoxLayout L;
  L.kind = kind;
  const QStringList lines = text.split(u'\r');

  // Width: the longest line by characters decides.
  QString longest;
  // Longest by character count, not pixels, so a shorter line of full-width characters may be
  // wider.
  for (const QString& l : lines)
    if (l.size() > longest.size()) longest = l;
  const int need = m.textWidth(longest) + design.iconWidth + design.spacerWidth;
  // With the default design need is text width + 56: width 300 gives 356, window 400; 450 gives
  // 506, below 554, window 536; 520 gives 576, window 560.
  if (need <= 393) L.width = 400;
  else if (need < design.designWidth - 6) L.width = need + 30;
  else L.width = design.designWidth;

  // Buttons.
  const int lineH = m.textHeight(QStringLiteral("M"));
  const int btnH = lineH + 10;
  auto& ok = L.buttons[bOK];
  ok.visible = true;
  ok.caption = (buttons & mbYes) ? QStringLiteral("はい(&Y)") : QStringLiteral("OK");
  ok.result = (buttons & mbYes) ? mrYes : mrOk;
  L.buttons[bNo] = {bool(buttons & mbNo), QStringLiteral("いいえ(&N)"), mrNo, {}};
  L.buttons[bCancel] = {bool(buttons & mbCancel), QStringLiteral("キャンセル"), mrCancel, {}};
  L.buttons[bAll] = {bool(buttons & mbAll), QStringLiteral("すべて(&A)"), mrAll, {}};
  L.buttons[bHelp] = {bool(buttons & mbHelp), QStringLiteral("ヘルプ(&H)"), 0, {}};
  L.buttons[bIgnore] = {bool(buttons & mbIgnore), QStringLiteral("無視(&I)"), mrIgnore, {}};
  for (int b = 0; b < kMsgBoxButtons; ++b) {
    const int w = CaptionWidth(m, L.buttons[b].caption) + 20;
    L.buttons[b].rect.setSize(QSize(b == bOK ? std::max(78, w) : w, btnH));
  }
  // Counts the set bits among the low 13, so mbYesNo gives 2 and mbOK alone 1; OK is shown even
  // when no bit is set.
  L.buttonCount = std::popcount(static_cast<unsigned>(buttons) & 0x1FFFu);

  // Panel and label.
  L.caption = MsgKindCaption(kind);
  L.panel = QRect(0, 0, L.width, design.panelHeight);
  const int labelW = L.width - design.iconWidth - design.spacerWidth - 12;
  // n starts at 1 and each line adds ceil(width / labelW): lines of 300 and 700 px with labelW 400
  // give 1 + 1 + 2 = 4, panel 4 * lineH + 20; an empty line adds nothing.
  int n = 1;
  for (const QString& l : lines) {
    const int w = m.textWidth(l);
    n += labelW > 0 ? (w + labelW - 1) / labelW : 0;
  }
  if (n > 1) L.panel.setHeight(n * lineH + 20);
  L.labelText = BreakLines(text, labelW - 12, m);
  // Other fonts get an empty first line above the text.
  if (!meiryo) L.labelText.prepend(u'\r');
  // Every line the label sets, the empty ones too, is inside the panel.
  const int shown = static_cast<int>(L.labelText.count(u'\r')) + 1;
  // Counts the lines BreakLines actually made plus that empty first line, so the panel holds them
  // all.
  if (shown > 1) L.panel.setHeight(std::max<int>(L.panel.height(), shown * lineH + 20));
  L.icon = QRect(0, 0, design.iconWidth, std::min(design.iconWidth, L.panel.height()));
  L.label = QRect(design.iconWidth + design.spacerWidth, 0, labelW, L.panel.height());

  // Buttons under the panel; the check box above them with default 12.
  const bool withCheck = def == mdOkWithCheck;
  // bottom() is top + height - 1, so + 1 is the first row below the panel; 42 leaves room for the
  // check box at y - 25.
  const int y = L.panel.bottom() + 1 + (withCheck ? 42 : 12);
  if (withCheck) {
    L.caption = design.designCaption;
    L.checkVisible = true;
    L.checkBox = QRect(12, y - 25, L.width - 24, lineH + 4);
  }
  if (L.buttonCount <= 1) {
    ok.rect.moveTopLeft(QPoint((L.width - ok.rect.width()) / 2, y));
  } else {
    const int k = std::min(L.buttonCount, 4);
    // With width 400 and two buttons OK (78 wide) starts at 400 / 2 - 5 - 78 = 117, ends at 194,
    // and the next starts at 200.
    ok.rect.moveTopLeft(QPoint(L.width / k - 5 - ok.rect.width(), y));
    int x = ok.rect.right() + 1 + 5;
    for (int b : {bNo, bCancel, bAll, bHelp, bIgnore}) {
      auto& btn = L.buttons[b];
      if (!btn.visible) continue;
      btn.rect.moveTopLeft(QPoint(x, y));
      x = btn.rect.right() + 1 + 5;
    }
  }
  L.height = y + btnH + 20;

  // Focus and the pointer follow the default code.
  switch (def) {
  case mdNo:
    // Focus falls back to OK when the default button is hidden; the OK codes leave it on OK.
    L.focus = L.buttons[bNo].visible ? bNo : bOK;
    L.pointerButton = bNo;
    break;
  case mdCancel:
    L.focus = L.buttons[bCancel].visible ? bCancel : bOK;
    L.pointerButton = bCancel;
    break;
  case mdOkYes:
  case mdOk:
  case mdOkWithCheck:
    L.pointerButton = bOK;
    break;
  default:
    break;
  }
  // A hidden pointer button falls back to OK; an unknown code leaves -1 and the pointer stays put.
  if (L.pointerButton >= 0 && !L.buttons[L.pointerButton].visible) L.pointerButton = bOK;
  return L;
}

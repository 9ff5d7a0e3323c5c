#include "ledger/qt/mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QHash>
#include <QMetaEnum>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "calendar/qt/calenderdlg.h"
#include "common/qt/qthost.h"
#include "common/textutil.h"
#include "grid/qt/extgrid.h"
#include "app/app.h"
#include "app/commands.h"
#include "ledger/dates.h"
#include "ledger/ledgerfile.h"
#include "ledger/menus.h"
#include "ledger/periods.h"
#include "ledger/recalc.h"
#include "ledger/rowedit.h"
#include "ledger/rowmark.h"
#include "app/startup.h"
#include "ledger/screensettings.h"
#include "settings/datafolder.h"
#include "settings/qt/installdlg.h"

namespace {


bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// A number placed as the grid places it, ending inside the cell's right edge; whole, or the
// overflow mark when the cell is too narrow for it.
void drawNumber(QPainter* p, const QRect& rect, Qt::Alignment vertical, const QString& number)
{
  const QFontMetrics fm = p->fontMetrics();
  const int room = NumberRoom(rect.width(), TExtGrid::kNumberRightIndent);
  const QString shown = NumberOrOverflowMark(number, fm.horizontalAdvance(number), room);
  const QRect box(rect.left(), rect.top(), rect.width() - TExtGrid::kNumberRightIndent, rect.height());
  p->drawText(box, Qt::AlignRight | vertical | Qt::TextSingleLine | Qt::TextDontClip, shown);
}

} // namespace

QString LedgerCells::text(int col, int row) const
{
  if (row == 0 && col >= 0 && col < kLedgerCols) return titles[static_cast<size_t>(col)];
  return SheetCells::text(col, row);
}

void LedgerCells::setText(int col, int row, const QString& s)
{
  if (IsFixedLedgerRow(lg_, row)) return;
  SheetCells::setText(col, row, s);
}

// ---- Construction ----------------------------------------------------------------------------

TForm1::TForm1(App& app, Ledger& lg, QtHost* qtHost, QWidget* parent)
    : QMainWindow(parent), app_(app), lg_(lg), qtHost_(qtHost), cells_(lg)
{
  setWindowTitle(QStringLiteral("現金出納帳"));
  if (qtHost_) qtHost_->setParentWindow(this);

  auto* central = new QWidget(this);
  auto* box = new QVBoxLayout(central);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);

  ExtGrid1 = new TExtGrid(central);
  ExtGrid1->setObjectName(QStringLiteral("ExtGrid1"));
  ExtGrid1->setFormats(&lg_.fmt);
  ExtGrid1->setSource(&cells_);
  ExtGrid1->setTabMoves(true);
  ExtGrid1->edit().setTextFilter(&ShiftJisHoldable); // what the ledger file cannot hold comes in as its equivalent
  ExtGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  box->addWidget(ExtGrid1, 1);

  ExtGrid2 = new TExtGrid(central);
  ExtGrid2->setObjectName(QStringLiteral("ExtGrid2"));
  ExtGrid2->setSource(&stripCells_);
  ExtGrid2->setFixed(1, 1);
  SetupTotalsStripFormats(ExtGrid2->formats());
  ExtGrid2->setColSizing(false);
  ExtGrid2->setFocusPolicy(Qt::NoFocus);
  ExtGrid2->setEnabled(false); // shows totals only
  ExtGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->addWidget(ExtGrid2, 0);
  setCentralWidget(central);

  StaticText1 = new QLabel(QStringLiteral("Page:1"), this);
  StaticText2 = new QLabel(QStringLiteral("Max:"), this);
  StaticText4 = new QLabel(QStringLiteral("挿入"), this);
  StaticText5 = new QLabel(QString(), this);
  StaticText5->setStyleSheet(QStringLiteral("color: #c00000"));

  buildMenus();
  buildToolBars();

  connect(ExtGrid1, &TExtGrid::selectCell, this, [this](int c, int r, bool*) { ExtGrid1SelectCell(c, r); });
  connect(ExtGrid1, &TExtGrid::setEditText, this, &TForm1::ExtGrid1SetEditText);
  connect(ExtGrid1, &TExtGrid::keyDown, this, &TForm1::ExtGrid1KeyDown);
  connect(ExtGrid1, &TExtGrid::mousePressed, this,
          [this](int c, int r, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint) { ExtGrid1MouseDown(c, r, b, m); });
  connect(ExtGrid1, &TExtGrid::mouseMoved, this, [this](int c, int r, Qt::MouseButtons b, QPoint) { ExtGrid1MouseMove(c, r, b); });
  connect(ExtGrid1, &TExtGrid::mouseReleased, this, [this](int c, int r, Qt::MouseButton b, QPoint) { ExtGrid1MouseUp(c, r, b); });
  // The date column opens the calendar on a double click, or on a click when listShow says so.
  const auto calendar = [this](int c, int r, QChar listShow) {
    if (c == colDate && app_.com.listShow() == listShow)
      runCommand([this, r] { CalendarPickClick(this, lg_, app_, r, ExtGrid1->font()); });
  };
  connect(ExtGrid1, &TExtGrid::doubleClicked, this, [calendar](int c, int r) { calendar(c, r, u'0'); });
  connect(ExtGrid1, &TExtGrid::mouseReleased, this,
          [calendar](int c, int r, Qt::MouseButton b, QPoint) { if (b != Qt::RightButton) calendar(c, r, u'1'); });
  connect(ExtGrid1, &TExtGrid::drawCell, this, &TForm1::ExtGrid1DrawCell);
  connect(ExtGrid2, &TExtGrid::drawCell, this, &TForm1::ExtGrid2DrawCell);
  connect(ExtGrid1, &TExtGrid::insertModeChanged, this,
          [this](bool ins) { StaticText4->setText(ins ? QStringLiteral("挿入") : QStringLiteral("上書")); });
  connect(ExtGrid1, &TExtGrid::columnResized, this, [this](int) {
    if (mouseHeld_) return; // sized by the mouse: fitted and stored when the button is released
    storeWidths();
    applyWidthsToStrip();
  });
  connect(ExtGrid1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { UpdateMenus(); popup_->popup(ExtGrid1->viewport()->mapToGlobal(p)); });
  connect(ExtGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int) { syncStripScroll(); });

  timer1_.setInterval(1000);
  connect(&timer1_, &QTimer::timeout, this, [this] { ++app_.start.TimeOver; });
  resize(1000, 640);
}

TForm1::~TForm1()
{
  if (qtHost_) qtHost_->setParentWindow(nullptr);
}

QAction* TForm1::action(const QString& name) const { return actions_.value(name); }

void TForm1::buildMenus()
{
  QMenuBar* bar = menuBar();
  QHash<QString, QMenu*> menus;
  for (const QString& caption : LedgerMenuCaptions()) {
    QMenu* m = bar->addMenu(caption);
    menus.insert(caption, m);
    // Menus show what may run now.
    connect(m, &QMenu::aboutToShow, this, &TForm1::UpdateMenus);
  }
  popup_ = new QMenu(this);
  QHash<QString, QActionGroup*> groups;
  QAction* pendingSeparator = nullptr; // shown with the hideable commands that follow it
  for (const CommandDef& c : LedgerCommands()) {
    auto* a = new QAction(c.caption, this);
    a->setObjectName(c.name);
    if (!c.shortcut.isEmpty()) {
      a->setShortcut(QKeySequence(c.shortcut, QKeySequence::PortableText));
      a->setShortcutContext(Qt::WindowShortcut);
    }
    if (!c.toolIcon.isEmpty()) {
      bool ok = false;
      const int icon = QMetaEnum::fromType<QStyle::StandardPixmap>().keyToValue(c.toolIcon.toLatin1().constData(), &ok);
      if (ok) a->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    }
    if (c.checked) a->setCheckable(true);
    if (!c.group.isEmpty()) {
      QActionGroup*& g = groups[c.group];
      if (!g) g = new QActionGroup(this);
      g->addAction(a);
    }
    const CommandDef* def = &c;
    connect(a, &QAction::triggered, this, [this, def] { runTableCommand(*def); });
    QMenu* menu = c.popup ? popup_ : menus.value(c.menu);
    if (menu) {
      if (c.separatorBefore) {
        QAction* sep = menu->addSeparator();
        pendingSeparator = c.visible ? sep : nullptr;
      } else if (!c.visible) {
        pendingSeparator = nullptr;
      }
      menu->addAction(a);
      if (pendingSeparator && c.visible) separatorOf_.insert(a, pendingSeparator);
    } else {
      addAction(a); // tool-bar-only commands keep their shortcuts with the window
    }
    actions_.insert(c.name, a);
  }
  refreshChecks();
}

void TForm1::runTableCommand(const CommandDef& c)
{
  if (c.windowStateFirst) rememberWindowState(); // the settings a reset writes keep the window's place
  CommandEffect effect = CommandEffect::None;
  runCommand([this, &c, &effect] { effect = c.run(lg_, app_); });
  if (effect == CommandEffect::Close) {
    close();
  } else if (effect == CommandEffect::CloseNow) {
    // Saved or nothing to save: no question, and nothing written after the reset.
    closingAfterReset_ = true;
    close();
  }
}

void TForm1::refreshChecks()
{
  for (const CommandDef& c : LedgerCommands()) {
    if (c.checked) actions_.value(c.name)->setChecked(c.checked(lg_, app_));
  }
}

void TForm1::buildToolBars()
{
  toolBar1_ = addToolBar(QStringLiteral("標準"));
  toolBar1_->setObjectName(QStringLiteral("ToolBar1"));
  toolBar1_->setMovable(false);
  for (const QString& name : LedgerToolBar()) {
    if (name.isEmpty()) toolBar1_->addSeparator();
    else toolBar1_->addAction(actions_.value(name));
  }

  addToolBarBreak();
  toolBar2_ = addToolBar(QStringLiteral("年と表示"));
  toolBar2_->setObjectName(QStringLiteral("ToolBar2"));
  toolBar2_->setMovable(false);
  gengouBox = new QComboBox(this);
  gengouBox->setObjectName(QStringLiteral("gengouBox"));
  gengouBox->addItems({QStringLiteral("平成"), QStringLiteral("令和")});
  gengouBox->setFocusPolicy(Qt::NoFocus);
  gengouAction_ = toolBar2_->addWidget(gengouBox);
  yearBox = new QLineEdit(this);
  yearBox->setObjectName(QStringLiteral("yearBox"));
  yearBox->setMaxLength(4);
  yearBox->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), yearBox));
  yearBox->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  toolBar2_->addWidget(yearBox);
  toolBar2_->addWidget(new QLabel(QStringLiteral("年 "), this));
  toolBar2_->addSeparator();
  GridStyleBox = new QComboBox(this);
  GridStyleBox->setObjectName(QStringLiteral("GridStyleBox"));
  GridStyleBox->addItems({QStringLiteral("標準タイプ"), QStringLiteral("OS依存タイプ"), QStringLiteral("グラデーション")});
  toolBar2_->addWidget(GridStyleBox);
  toolBar2_->addSeparator();
  toolBar2_->addWidget(StaticText2);
  toolBar2_->addWidget(new QLabel(QStringLiteral("  "), this));
  toolBar2_->addWidget(StaticText1);
  toolBar2_->addWidget(new QLabel(QStringLiteral("  "), this));
  toolBar2_->addWidget(StaticText4);
  toolBar2_->addWidget(new QLabel(QStringLiteral("  "), this));
  toolBar2_->addWidget(StaticText5);

  connect(yearBox, &QLineEdit::textEdited, this, [this](const QString& t) { lg_.yearBox = t; });
  connect(yearBox, &QLineEdit::returnPressed, this, [this] {
    lg_.yearBox = yearBox->text();
    if (yearBoxKeyDown(lg_, kKeyEnter)) {
      refreshBoxes();
      ExtGrid1->setFocus();
    }
  });
  connect(yearBox, &QLineEdit::editingFinished, this, [this] {
    lg_.yearBox = yearBox->text();
    yearBoxExit(lg_);
    refreshBoxes();
  });
  connect(gengouBox, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    if (!syncing_) lg_.gengouBox = t;
  });
  connect(GridStyleBox, &QComboBox::activated, this, [this](int i) {
    runCommand([this, i] { GridStyleBoxChange(lg_, app_, i); });
    ExtGrid1->setFocus();
  });
}

// ---- Start-up and closing --------------------------------------------------------------------

bool TForm1::start(const QStringList& arguments, const std::function<void()>& firstRunDialog)
{
  const QFont f = QApplication::font();
  if (!FormCreate(lg_, app_, arguments, f.family(), f.pointSize())) return false;
  GridStyleBox->setCurrentIndex(std::clamp(app_.com.gridStyle().digitValue(), 0, 2));
  std::function<void()> dialog = firstRunDialog;
  if (!dialog) {
    dialog = [this] {
      TInstallDlg dlg(font(), logicalDpiY(), this);
      dlg.exec();
      const TInstallDlg::Choice c = dlg.choice();
      Com::setFlagAt(app_.com.ComList, 10, c.yearlyClosing ? u'0' : u'1');
      if (c.sizeChosen) {
        app_.instFontSize = c.fontSize;
      } else {
        app_.com.FoName = c.fontName;
        app_.com.FoSize = c.fontSize;
      }
    };
  }
  FormShow(lg_, app_, dialog);
  // The grid font: the settings' font when it is installed here, else the program's font.
  QFont gridFont = font();
  if (!app_.com.FoName.isEmpty() && QFontDatabase::families().contains(app_.com.FoName)) gridFont.setFamily(app_.com.FoName);
  if (app_.com.FoSize > 0) gridFont.setPointSize(app_.com.FoSize);
  if (app_.instFontSize > 0) {
    // The size chosen on the first run is the program's from now on.
    gridFont.setPointSize(app_.instFontSize);
    app_.com.FoName = gridFont.family();
    app_.com.FoSize = app_.instFontSize;
    app_.com.prtFoName = gridFont.family();
  }
  ExtGrid1->setFont(gridFont);
  ExtGrid2->setFont(gridFont);
  if (app_.com.fontWhole() == u'1') setFont(gridFont); // the font applies to the whole program
  if (qtHost_) qtHost_->setGridFont(gridFont);
  const int h = InitPixels(QFontMetrics(gridFont).height(), logicalDpiY(), gridFont.family());
  ExtGrid1->setDefaultRowHeight(h);
  ExtGrid2->setDefaultRowHeight(h);
  ExtGrid2->setRowHeight(0, 0);
  ExtGrid2->setFixedHeight(h + 10 + ExtGrid2->frameWidth() * 2);
  ExtGrid1->setPerInch(logicalDpiY());
  ExtGrid1->setColumnMode(app_.com.inputMode() == u'1' ? stStringGrid : stExtGrid);
  StaticText4->setVisible(app_.com.inputMode() != u'1');
  ExtGrid1->setCellAllSelect(app_.com.cursorSelect() == u'0');
  fitPending_ = true;
  refreshAll();
  syncing_ = true;
  ExtGrid1->setCurrentCell(1, std::clamp(lg_.lno, 1, std::max(1, lg_.sheet.rowCount() - 1)));
  ExtGrid1->setTopRow(lg_.topRow);
  syncing_ = false;
  // Placed before it is first shown: placed at the first activation, it was laid out and painted
  // once at its first size and again at this one.
  const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 800);
  const WindowPlacement p = PlaceWindow(app_.com, screen.width(), screen.height());
  if (p.width > 0 && p.height > 0) {
    setGeometry(p.left, p.top, std::min(p.width, screen.width()), std::min(p.height, screen.height()));
    placed_ = true;
  }
  return true;
}

void TForm1::activateFirst()
{
  if (activated_ || app_.instError) return;
  activated_ = true;
  const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 800);
  const WindowPlacement p = FormActivate(lg_, app_, screen.width(), screen.height(), logicalDpiY());
  if (!placed_ && p.width > 0 && p.height > 0)
    setGeometry(p.left, p.top, std::min(p.width, screen.width()), std::min(p.height, screen.height()));
  // The first activation may set the year box and the changed flag; the rest is shown already.
  applyWidthsToStrip();
  refreshBoxes();
  UpdateMenus();
  timer1_.start();
}

void TForm1::showEvent(QShowEvent* e)
{
  QMainWindow::showEvent(e);
  if (!activated_) QTimer::singleShot(0, this, &TForm1::activateFirst);
}

void TForm1::changeEvent(QEvent* e)
{
  if (e->type() == QEvent::ActivationChange && activated_) {
    if (isActiveWindow()) {
      app_.start.TimeOver = 0;
      timer1_.start();
    } else {
      timer1_.stop();
    }
  }
  QMainWindow::changeEvent(e);
}

void TForm1::rememberWindowState()
{
  storeWidths();
  const QRect g = geometry();
  KeepWindowBounds(app_.com, {g.left(), g.top(), g.width(), g.height(), isMaximized()});
  lg_.topRow = ExtGrid1->TopRow();
  app_.com.StartRow = lg_.topRow;
}

void TForm1::closeEvent(QCloseEvent* e)
{
  if (closingAfterReset_) {
    timer1_.stop();
    e->accept();
    return;
  }
  leaveCurrentCell(kKeyEnter);
  rememberWindowState();
  if (!FormCloseQuery(lg_, app_)) {
    e->ignore();
    refreshAll();
    return;
  }
  timer1_.stop();
  e->accept();
}

void TForm1::resizeEvent(QResizeEvent* e)
{
  QMainWindow::resizeEvent(e);
  syncStripScroll();
}

// ---- Showing the ledger ----------------------------------------------------------------------

void TForm1::runCommand(const std::function<void()>& cmd)
{
  leaveCurrentCell(kKeyEnter);
  lg_.selection = currentSelection();
  const QString caption = lg_.caption;
  cmd();
  // Another file is fitted to its texts as at start-up.
  if (lg_.caption != caption) fitPending_ = true;
  refreshAll();
  ExtGrid1->setFocus();
}

void TForm1::leaveCurrentCell(int key)
{
  ExtGrid1->commitComposition(); // a composition belongs to the cell it was typed in
  if (ExtGrid1->isEditorActive()) ExtGrid1->commitEditor();
  if (LeaveCell(lg_, app_, ExtGrid1->col(), ExtGrid1->row(), key)) showCommit();
}

void TForm1::showCommit()
{
  // The first recomputation of a new sheet appends its grand total row.
  if (ExtGrid1->rowCount() != lg_.sheet.rowCount()) rowsAdded();
  keepNumbersWhole();
  ExtGrid1->refresh();
  refreshStrip();
  refreshBoxes();
}

void TForm1::keepNumbersWhole()
{
  const FontTextMetrics m(ExtGrid1->font());
  bool widened = false;
  for (int c = colPrice; c <= colBalance; ++c) {
    const int w = ExtGrid1->colWidth(c);
    if (w < 0) continue;
    const int need = NumberColumnWidth(lg_, c, m);
    if (w < need) {
      ExtGrid1->setColWidth(c, need);
      widened = true;
    }
  }
  if (!widened) return;
  storeWidths();
  applyWidthsToStrip();
  DrawTitle();
}

GridSelection TForm1::currentSelection() const
{
  const QRect r = ExtGrid1->selectionRange();
  if (r.isEmpty()) return GridSelection{lg_.kno, lg_.lno, lg_.kno, lg_.lno};
  return GridSelection{r.left(), r.top(), r.right(), r.bottom()};
}

void TForm1::refreshAll()
{
  syncing_ = true;
  if (fitPending_ && lg_.sheet.rowCount() > 1) {
    fitPending_ = false;
    FitColumns(); // number columns included
    applyWidths();
  } else {
    lg_.widths = MakeColum(app_.com, numberColumnTextWidth());
    applyWidths();
    keepNumbersWhole();
  }
  DrawTitle();
  if (lg_.sheet.rowCount() > 1 && !app_.instError) EnforceRow1Mark(lg_, app_.com);
  // Where the command left the cursor; the grid's own clamping to the new rows must not move it.
  const int maxRow = std::max(1, lg_.sheet.rowCount() - 1);
  const int r = std::clamp(lg_.lno, 1, maxRow);
  const int c = std::clamp(lg_.kno, 1, kLedgerCols - 1);
  ExtGrid1->rowsChanged();
  if (ExtGrid1->row() != r || ExtGrid1->col() != c) ExtGrid1->setCurrentCell(c, r);
  lg_.lno = ExtGrid1->row();
  lg_.kno = ExtGrid1->col();
  // The command may have changed the current cell: the commits compare with it as it is now, and
  // the grid edits its new text.
  RememberEnteredCell(lg_);
  ExtGrid1->UpdateCell();
  clearRange();
  ExtGrid1->refresh();
  syncing_ = false;
  refreshStrip();
  refreshLabels();
  refreshBoxes();
  refreshHistory();
  QString caption = lg_.caption.isEmpty() ? QStringLiteral("現金出納帳") : lg_.caption;
  setWindowTitle(caption);
  refreshChecks();
  UpdateMenus();
}

void TForm1::refreshStrip()
{
  stripCells_.resize(13, 2);
  stripCells_.setText(7, 1, QStringLiteral("合計"));
  stripCells_.setText(10, 1, lg_.totals.income);
  stripCells_.setText(11, 1, lg_.totals.expense);
  stripCells_.setText(12, 1, lg_.totals.balance);
  ExtGrid2->rowsChanged();
  ExtGrid2->refresh();
}

void TForm1::refreshLabels()
{
  StaticText2->setText(QStringLiteral("Max:%1").arg(lg_.maxl));
  StaticText1->setText(QStringLiteral("Page:%1").arg(PageOfRow(lg_.lno, lg_.PGLINE)));
  StaticText4->setText(ExtGrid1->mInsertMode() ? QStringLiteral("挿入") : QStringLiteral("上書"));
  StaticText5->setText(lg_.ColCopy ? QStringLiteral("【列の連続複写】") : QString());
}

void TForm1::refreshBoxes()
{
  syncing_ = true;
  if (!yearBox->hasFocus()) yearBox->setText(lg_.yearBox);
  yearBox->setMaxLength(lg_.yearBoxMaxLength);
  gengouAction_->setVisible(lg_.gengouBoxVisible);
  const int i = gengouBox->findText(lg_.gengouBox);
  if (i >= 0) gengouBox->setCurrentIndex(i);
  const int style = std::clamp(app_.com.gridStyle().digitValue(), 0, 2);
  GridStyleBox->setCurrentIndex(style);
  for (TExtGrid* g : {ExtGrid1, ExtGrid2}) g->setDrawingStyle(static_cast<TExtGrid::DrawingStyle>(style));
  syncing_ = false;
}

void TForm1::refreshHistory()
{
  for (const CommandDef& c : LedgerCommands()) {
    if (!c.visible) continue;
    QAction* a = actions_.value(c.name);
    const bool visible = c.visible(app_);
    a->setVisible(visible);
    if (visible && c.dynamicCaption) a->setText(c.dynamicCaption(app_));
  }
  // A separator shows when one of the commands it stands before does.
  QHash<QAction*, bool> shown;
  for (auto it = separatorOf_.cbegin(); it != separatorOf_.cend(); ++it) shown[it.value()] |= it.key()->isVisible();
  for (auto it = shown.cbegin(); it != shown.cend(); ++it) it.key()->setVisible(it.value());
}

void TForm1::refreshCellCommands()
{
  refreshCellCommands(::UpdateMenus(lg_, app_.com));
}

void TForm1::refreshCellCommands(const MenuEnabled& m)
{
  for (const CommandDef& c : LedgerCommands()) {
    if (c.enabledBy == &MenuEnabled::EditCut1 || c.enabledBy == &MenuEnabled::EditCopy1)
      actions_.value(c.name)->setEnabled(CommandEnabled(c, m));
  }
}

void TForm1::UpdateMenus()
{
  const MenuEnabled m = ::UpdateMenus(lg_, app_.com);
  for (const CommandDef& c : LedgerCommands()) {
    if (c.enabledBy) actions_.value(c.name)->setEnabled(CommandEnabled(c, m));
  }
}

void TForm1::applyWidths()
{
  for (int c = 0; c < kLedgerCols; ++c) ExtGrid1->setColWidth(c, lg_.widths[static_cast<size_t>(c)]);
  applyWidthsToStrip();
}

void TForm1::applyWidthsToStrip()
{
  for (int c = 0; c < 13; ++c) ExtGrid2->setColWidth(c, ExtGrid1->colWidth(c));
  syncStripScroll();
}

void TForm1::syncStripScroll()
{
  ExtGrid2->horizontalScrollBar()->setValue(ExtGrid1->horizontalScrollBar()->value());
}

void TForm1::storeWidths()
{
  for (int c = 0; c < kLedgerCols; ++c) lg_.widths[static_cast<size_t>(c)] = ExtGrid1->colWidth(c);
  StoreColumnWidths(app_.com, lg_.widths);
}

void TForm1::DrawTitle()
{
  for (int c = 0; c < kLedgerCols; ++c)
    cells_.titles[static_cast<size_t>(c)] = CenteredTitle(lg_.fmt, c, LedgerColumnTitle(lg_, app_, c));
}

int TForm1::numberColumnTextWidth() const
{
  const QFontMetrics fm(ExtGrid1->font());
  const int digits = fm.horizontalAdvance(QStringLiteral("5") + QString::number(std::max(0, lg_.sheet.rowCount() - 1)));
  // A short ledger's few digits would cut the column's title: it stands whole, clear of both edges.
  const int title = fm.horizontalAdvance(LedgerColumnTitle(lg_, app_, colNo)) + TExtGrid::kNumberRightIndent + 4;
  return std::max(digits, title);
}

void TForm1::FitColumns()
{
  lg_.widths = FitColumnWidths(lg_, app_.com, FontTextMetrics(ExtGrid1->font()), numberColumnTextWidth());
  StoreColumnWidths(app_.com, lg_.widths);
}

// ---- Grid events -----------------------------------------------------------------------------

void TForm1::ExtGrid1SelectCell(int col, int row)
{
  // A cell left by any move counts at once: the balances never wait for an Enter. Moves the
  // window makes itself (after a command) leave nothing to commit.
  if (!syncing_) {
    const int key = arrowKey_ == Qt::Key_Left ? kKeyLeft : arrowKey_ == Qt::Key_Right ? kKeyRight : kKeyEnter;
    leaveCurrentCell(key);
    if (!rowDrag_) clearRange();
  }
  leftCol_ = ExtGrid1->col();
  leftRow_ = ExtGrid1->row();
  movedByKey_ = true;
  const CellEntry e = ::ExtGrid1SelectCell(lg_, app_, leftCol_, leftRow_, col, row);
  if (!app_.start.gStart) ExtGrid1->setImeOpen(e.imeAllowed);
  if (e.leftCellChanged || e.cellFilled) showCommit();
  StaticText1->setText(QStringLiteral("Page:%1").arg(e.page));
  refreshCellCommands();
}

void TForm1::ExtGrid1SetEditText(int col, int row, const QString& text)
{
  const CellEdit e = ::ExtGrid1SetEditText(lg_, app_, col, row, text);
  if (!e.accepted) {
    app_.host.beep();
    QTimer::singleShot(0, ExtGrid1, [g = ExtGrid1] { g->UpdateCell(); }); // back to the cell's text
  } else if (e.otherCellsChanged) {
    ExtGrid1->refresh();
  }
  // A number being typed widens its column as it grows, so it is never shown cut.
  if (e.accepted && lg_.fmt.col(col).numeric && ExtGrid1->colWidth(col) >= 0) {
    const FontTextMetrics m(ExtGrid1->font());
    const int need = std::max(m.textWidth(ExtGrid1->ShowText()), m.textWidth(lg_.cell(col, row))) +
                     m.textWidth(QStringLiteral("0"));
    if (ExtGrid1->colWidth(col) < need) {
      ExtGrid1->setColWidth(col, need);
      storeWidths();
      applyWidthsToStrip();
      DrawTitle();
    }
  }
}

void TForm1::ExtGrid1KeyDown(int* key, Qt::KeyboardModifiers mods)
{
  app_.start.TimeOver = 0;
  if (*key != Qt::Key_Tab) movedByKey_ = false;
  const int k = *key;
  // A modifier alone is the start of a shortcut (Ctrl+C, Alt+E), not a key of its own.
  if (k == Qt::Key_Control || k == Qt::Key_Shift || k == Qt::Key_Alt || k == Qt::Key_Meta || k == Qt::Key_AltGr) return;
  lg_.SelectCellOk = false;
  refreshCellCommands();
  const int col = ExtGrid1->col();
  const int row = ExtGrid1->row();
  const bool shift = mods & Qt::ShiftModifier;
  lg_.lno = row;
  lg_.kno = col;

  if (k == Qt::Key_Insert) {
    StaticText4->setText(ExtGrid1->mInsertMode() ? QStringLiteral("挿入") : QStringLiteral("上書"));
    return;
  }
  if (k == Qt::Key_Escape) {
    ColCopyEscape(lg_);
    refreshLabels();
    refreshChecks();
    return;
  }
  if (k == Qt::Key_Down && !shift && row >= lg_.sheet.rowCount() - 1) {
    // The new blank row takes the grand total row's place: the cursor is on it already.
    addRowAtEnd();
    *key = 0;
    return;
  }
  if ((k == Qt::Key_Right || k == Qt::Key_Left) && !shift && !ExtGrid1->isEditorActive()) {
    // Inside a text the arrow moves the caret; the grid does that itself.
    const bool right = k == Qt::Key_Right;
    const bool text = ExtGrid1->ColumnMode() == stExtGrid && !lg_.fmt.col(col).numeric;
    if (text && (right ? !ExtGrid1->edit().RightStr().isEmpty() : ExtGrid1->LeftCount() > 0)) return;
    *key = 0;
    arrowKey_ = k;
    const CursorMove m = ArrowMove(app_.com, right, col, row, lg_.maxl, lg_.sheet.rowCount() - 1, gridWidths());
    go(m);
    arrowKey_ = 0;
    return;
  }
  const bool tab = k == Qt::Key_Tab;
  if (!isEnter(k) && !tab) return;
  if (isEnter(k) && shift) return;

  // Tab arrives after the grid's own step: the rules apply to the cell that was left (the grid
  // does not step from the last cell of the sheet).
  const bool stepped = tab && movedByKey_;
  movedByKey_ = false;
  const int c = stepped ? leftCol_ : col;
  const int r = stepped ? leftRow_ : row;
  EnterCommit(lg_, app_, c, r, tab);
  lg_.lno = row;
  lg_.kno = col;
  showCommit();

  *key = 0;
  const EnterMode mode = tab ? EnterMode::EnterRight : enterMode();
  const CursorMove m = EnterMove(app_.com, mode, c, r, lg_.maxl, lg_.sheet.rowCount() - 1);
  if (mode == EnterMode::EnterStop) ExtGrid1->UpdateCell();
  else go(m);
}

std::array<int, kLedgerCols> TForm1::gridWidths() const
{
  std::array<int, kLedgerCols> w{};
  for (int c = 0; c < kLedgerCols; ++c) w[static_cast<size_t>(c)] = ExtGrid1->colWidth(c);
  return w;
}

void TForm1::go(const CursorMove& m)
{
  if (m.addRowFirst && AddLineClick(lg_, app_)) rowsAdded();
  moveTo(m.col, m.row);
  // A row added under the cursor: the grid edits the new blank cell.
  if (m.addRowFirst) {
    RememberEnteredCell(lg_);
    ExtGrid1->UpdateCell();
  }
}

void TForm1::moveTo(int col, int row)
{
  row = std::clamp(row, 1, std::max(1, lg_.sheet.rowCount() - 1));
  col = std::clamp(col, 1, kLedgerCols - 1);
  // Hidden columns are passed over to the right.
  while (col < kLedgerCols - 1 && ExtGrid1->colWidth(col) < 0) ++col;
  clearRange();
  ExtGrid1->setCurrentCell(col, row);
  ExtGrid1->setFocus();
}

void TForm1::rowsAdded()
{
  ExtGrid1->rowsChanged();
  // The number column grows with the row numbers.
  ExtGrid1->setColWidth(colNo, MakeColum(app_.com, numberColumnTextWidth())[colNo]);
  applyWidthsToStrip();
  refreshLabels();
}

void TForm1::addRowAtEnd()
{
  if (!AddLineClick(lg_, app_)) return;
  rowsAdded();
  RememberEnteredCell(lg_);
  ExtGrid1->UpdateCell();
  ExtGrid1->refresh();
}

void TForm1::setSelection(const GridSelection& s)
{
  lg_.selection = s;
  ExtGrid1->setSelectionRange(QRect(QPoint(s.left, s.top), QPoint(s.right, s.bottom)));
}

void TForm1::clearRange()
{
  if (!ExtGrid1->selectionRange().isEmpty()) ExtGrid1->setSelectionRange(QRect());
  lg_.selection = GridSelection{lg_.kno, lg_.lno, lg_.kno, lg_.lno};
}

void TForm1::ExtGrid1MouseDown(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
  app_.start.TimeOver = 0;
  if (button == Qt::RightButton) return;
  mouseHeld_ = true;
  leaveCurrentCell(kKeyEnter);
  rowDrag_ = false;
  const std::optional<GridSelection> rows = col == colNo ? WholeRowsSelection(lg_, row, row) : std::nullopt;
  if (rows) {
    // The clicked row becomes the current row too: row commands act on what is highlighted.
    rowDrag_ = true;
    anchorRow_ = row;
    ExtGrid1->setCurrentCell(ExtGrid1->col(), row);
    setSelection(*rows);
    ExtGrid1->setFocus();
    return;
  }
  if (row >= 1 && col >= 1) {
    if (mods & Qt::ShiftModifier) {
      setSelection(GridSelection{std::min(lg_.kno, col), std::min(lg_.lno, row), std::max(lg_.kno, col), std::max(lg_.lno, row)});
      return;
    }
    clearRange();
    anchorCol_ = col;
    anchorRow_ = row;
  }
}

void TForm1::ExtGrid1MouseMove(int col, int row, Qt::MouseButtons buttons)
{
  app_.start.TimeOver = 0;
  if (!(buttons & Qt::LeftButton) || row < 1) return;
  if (rowDrag_) {
    if (const auto rows = WholeRowsSelection(lg_, anchorRow_, row)) setSelection(*rows);
    return;
  }
  if (anchorRow_ < 1 || col < 1 || (col == anchorCol_ && row == anchorRow_)) return;
  setSelection(GridSelection{std::min(anchorCol_, col), std::min(anchorRow_, row), std::max(anchorCol_, col), std::max(anchorRow_, row)});
}

void TForm1::ExtGrid1MouseUp(int, int, Qt::MouseButton button)
{
  if (button == Qt::RightButton) return;
  mouseHeld_ = false;
  anchorCol_ = anchorRow_ = -1;
  rowDrag_ = false;
  movedByKey_ = false;
  // A column sized by the mouse is snapped to whole digits and kept.
  static const int order[] = {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  for (int c : order) {
    const int w = ExtGrid1->colWidth(c);
    if (w >= 0 && w != lg_.widths[static_cast<size_t>(c)]) {
      ExtGrid1->ChengeWidthSize(c); // snapped to whole digits
      ExtGrid1->setColWidth(c, FitColumnWidth(lg_, c, ExtGrid1->colWidth(c), FontTextMetrics(ExtGrid1->font())));
      storeWidths();
      applyWidthsToStrip();
      DrawTitle();
      // A fitted column's numbers are formatted anew: the sheet is recomputed.
      ReCalc(lg_, app_);
      showCommit();
      lg_.SaveOn = true;
      break;
    }
  }
}

void TForm1::ExtGrid1DrawCell(QPainter* p, int col, int row, const QRect& rect, bool selected)
{
  if (app_.instError || row < 1 || row >= lg_.sheet.rowCount()) return;
  if (AlternateRowTinted(lg_, app_.com, col, row, selected || (col == ExtGrid1->col() && row == ExtGrid1->row()))) {
    p->fillRect(rect.adjusted(1, 1, -1, -1), QColor(app_.com.sRowColor & 0xFF, (app_.com.sRowColor >> 8) & 0xFF, (app_.com.sRowColor >> 16) & 0xFF));
    const bool numeric = lg_.fmt.col(col).numeric;
    const QString text = numeric ? ExtGrid1->ShowNumGrid(col, lg_.cell(col, row), lg_.fmt.col(col).comma, nullptr)
                                 : lg_.cell(col, row);
    p->setPen(palette().color(QPalette::Text));
    if (numeric) drawNumber(p, rect.adjusted(0, 2, 0, 0), Qt::AlignTop, text);
    else p->drawText(rect.adjusted(2, 2, -4, 0), Qt::AlignLeft | Qt::AlignTop, text);
  }
  if (col == colNo && IsPageEndRow(row, lg_.PGLINE)) {
    p->fillRect(rect.adjusted(1, 1, -1, -1), QColor(128, 128, 128));
    p->setPen(Qt::white);
    p->drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, lg_.cell(colNo, row));
  }
}

void TForm1::ExtGrid2DrawCell(QPainter* p, int col, int row, const QRect& rect, bool)
{
  if (row != 1 || col < 7 || col > 12) return;
  p->fillRect(rect.adjusted(1, 1, -1, -1), palette().color(QPalette::Inactive, QPalette::Button));
  p->setPen(palette().color(QPalette::WindowText));
  // The totals stand where the grid's column shows its numbers, so the column's width fits them.
  if (col == 7) p->drawText(rect.adjusted(6, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, stripCells_.text(col, row));
  else drawNumber(p, rect, Qt::AlignVCenter, stripCells_.text(col, row));
}

EnterMode TForm1::enterMode() const { return lg_.enterMode; }

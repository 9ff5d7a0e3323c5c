/*
 * TForm1 is the ledger's main window: the ledger grid ExtGrid1, whose keys, mouse and columns a
 * LedgerGrid handles, the disabled totals strip ExtGrid2 under it, and menus, a context menu and
 * tool bars built from the LedgerCommands table. Every command runs through runCommand, which
 * takes the cursor from the grid, runs the command on the shared Ledger and App, then refreshAll
 * shows the sheet, strip, labels, boxes and menu states again. Start-up needs start() first; the
 * first showEvent then queues activateFirst, which runs once and starts the one-second timer.
 * syncing_ keeps refreshBoxes' own updates out of the ledger, and fitPending_ asks the next
 * showSheet to fit columns to their texts.
 */
#include "ledger/qt/mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QHash>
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
#include "common/qt/toolicons.h"
#include "common/qt/frameplace.h"
#include "common/textutil.h"
#include "common/windowplace.h"
#include "grid/qt/extgrid.h"
#include "ledger/paint/cellpainter.h"
#include "ledger/qt/ledgergrid.h"
#include "app/app.h"
#include "app/calendarpick.h"
#include "app/commands.h"
#include "app/qt/featurewindows.h"
#include "ledger/dates.h"
#include "ledger/ledgerfile.h"
#include "ledger/periods.h"
#include "ledger/recalc.h"
#include "ledger/rowedit.h"
#include "ledger/rowmark.h"
#include "ledger/screen.h"
#include "app/startup.h"
#include "ledger/screensettings.h"
#include "ledger/titlecommands.h"
#include "settings/datafolder.h"
#include "settings/qt/installdlg.h"

// ---- Construction ----------------------------------------------------------------------------

TForm1::TForm1(App& app, Ledger& lg, QtHost* qtHost, QWidget* parent)
    : QMainWindow(parent), app_(app), lg_(lg), qtHost_(qtHost)
{
  setWindowTitle(QStringLiteral("現金出納帳"));
  // Fills openers_, the table openWindow looks a window up in by its key.
  InstallFeatureWindows(openers_, qtHost_);
  // qtHost_ may be null; each use here checks it, and the destructor clears the parent window and
  // the sheet shower set here.
  if (qtHost_) {
    qtHost_->setParentWindow(this);
    // A command asking about a cell (search and replace) shows it first, its find highlighted.
    qtHost_->setSheetShower([this] {
      // False keeps the current widths, so a search showing its cell does not refit the columns.
      grid_->showSheet(false);
      ExtGrid1->refresh();
    });
  }

  auto* central = new QWidget(this);
  auto* box = new QVBoxLayout(central);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);

  ExtGrid1 = new TExtGrid(central);
  ExtGrid1->setObjectName(QStringLiteral("ExtGrid1"));
  // Created after ExtGrid1 because its constructor takes over the grid's source, formats and
  // events.
  grid_ = new LedgerGrid(app_, lg_, ExtGrid1, this);
  ExtGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  box->addWidget(ExtGrid1, 1);
  // The font is asked for through a lambda, so the calendar follows the grid font that start()
  // sets later.
  calendar_ = std::make_unique<QtCalendar>(this, app_.com, [this] { return ExtGrid1->font(); });

  ExtGrid2 = new TExtGrid(central);
  ExtGrid2->setObjectName(QStringLiteral("ExtGrid2"));
  // The strip shows stripCells_, filled by refreshStrip; its column widths are copied from
  // ExtGrid1 by applyWidthsToStrip.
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
  // Red text, shown only while column copy is on (refreshLabels).
  StaticText5->setStyleSheet(QStringLiteral("color: #c00000"));

  buildMenus();
  buildToolBars();

  connect(grid_, &LedgerGrid::committed, this, [this] {
    refreshStrip();
    refreshBoxes();
  });
  connect(grid_, &LedgerGrid::widthsChanged, this, &TForm1::applyWidthsToStrip);
  connect(grid_, &LedgerGrid::labelsChanged, this, &TForm1::refreshLabels);
  connect(grid_, &LedgerGrid::checksChanged, this, &TForm1::refreshChecks);
  connect(grid_, &LedgerGrid::pageEntered, this, [this](int page) { StaticText1->setText(QStringLiteral("Page:%1").arg(page)); });
  connect(grid_, &LedgerGrid::cellCommandsChanged, this, qOverload<>(&TForm1::refreshCellCommands));
  // A name FindCommand does not know opens nothing.
  connect(grid_, &LedgerGrid::commandRequested, this, [this](const QString& name) {
    if (const CommandDef* c = FindCommand(name)) runTableCommand(*c);
  });
  connect(grid_, &LedgerGrid::calendarRequested, this, [this](int r) {
    // Run as a command, so the current cell is committed before the calendar and the sheet is
    // shown again after it.
    runCommand([this, r] { CalendarPickClick(lg_, app_, r, *calendar_); });
  });
  connect(ExtGrid1, &TExtGrid::drawCell, this, [this](QPainter* p, int c, int r, const QRect& rect, bool selected) {
    if (app_.instError) return;
    // The current cell is painted as a selected one.
    const bool current = c == ExtGrid1->col() && r == ExtGrid1->row();
    PaintLedgerCell(*p, lg_, app_.com, c, r, rect, selected || current, palette().color(QPalette::Text));
  });
  connect(ExtGrid2, &TExtGrid::drawCell, this, [this](QPainter* p, int c, int r, const QRect& rect, bool) {
    const StripColors colors{palette().color(QPalette::Inactive, QPalette::Button), palette().color(QPalette::WindowText)};
    PaintStripCell(*p, c, r, rect, stripCells_.text(c, r), colors);
  });
  connect(ExtGrid1, &TExtGrid::insertModeChanged, this,
          [this](bool ins) { StaticText4->setText(ins ? QStringLiteral("挿入") : QStringLiteral("上書")); });
  connect(ExtGrid1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { refreshMenus(); popup_->popup(ExtGrid1->viewport()->mapToGlobal(p)); });
  // The strip scrolls sideways with the ledger so its columns stay under the ledger's.
  connect(ExtGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int) { syncStripScroll(); });

  // Ticks the ledger timer each second; changeEvent stops it while the window is inactive and
  // restarts it on activation.
  timer1_.setInterval(1000);
  connect(&timer1_, &QTimer::timeout, this, [this] { lg_.timer.tick(); });
  resize(1000, 640);
}

TForm1::~TForm1()
{
  if (qtHost_) {
    qtHost_->setParentWindow(nullptr);
    qtHost_->setSheetShower({});
  }
}

QAction* TForm1::action(const QString& name) const { return actions_.value(name); }

void TForm1::buildMenus()
{
  QMenuBar* bar = menuBar();
  QHash<QString, QMenu*> menus;
  // Menus are made first so each command finds its menu by the caption in c.menu.
  for (const QString& caption : LedgerMenuCaptions()) {
    QMenu* m = bar->addMenu(caption);
    menus.insert(caption, m);
    // Menus show what may run now.
    connect(m, &QMenu::aboutToShow, this, &TForm1::refreshMenus);
  }
  popup_ = new QMenu(this);
  QHash<QString, QActionGroup*> groups;
  // A separator before a hideable command is linked in separatorOf_ to it and to the hideable
  // commands right after it; a command without a visible rule, or a separator before one, ends the
  // chain.
  QAction* pendingSeparator = nullptr; // shown with the hideable commands that follow it
  for (const CommandDef& c : LedgerCommands()) {
    auto* a = new QAction(c.caption, this);
    a->setObjectName(c.name);
    if (!c.shortcut.isEmpty()) {
      a->setShortcut(QKeySequence(c.shortcut, QKeySequence::PortableText));
      a->setShortcutContext(Qt::WindowShortcut);
    }
    if (!c.toolIcon.isEmpty()) a->setIcon(ToolIcon(c.toolIcon));
    if (c.checked) a->setCheckable(true);
    if (!c.group.isEmpty()) {
      QActionGroup*& g = groups[c.group];
      if (!g) g = new QActionGroup(this);
      g->addAction(a);
    }
    const CommandDef* def = &c;
    connect(a, &QAction::triggered, this, [this, def] { runTableCommand(*def); });
    // Popup commands go to the context menu; a command whose menu caption is not found goes on the
    // window itself.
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
  // Runs after every action exists, since it looks actions up by name.
  refreshChecks();
}

void TForm1::runTableCommand(const CommandDef& c)
{
  if (c.windowStateFirst) rememberWindowState(); // the settings a reset writes keep the window's place
  CommandEffect effect = CommandEffect::None;
  // effect is written inside runCommand, which calls the lambda before returning.
  runCommand([this, &c, &effect] { effect = RunCommand(c, lg_, app_); });
  if (effect == CommandEffect::OpenWindow) {
    // A second runCommand, so the window opens on a committed cell and the sheet is shown again
    // after it.
    runCommand([this, &c] { openWindow(*c.window); });
  } else if (effect == CommandEffect::Close) {
    close();
  } else if (effect == CommandEffect::CloseNow) {
    // Saved or nothing to save: no question, and nothing written after the reset.
    closingAfterReset_ = true;
    close();
  }
}

void TForm1::openWindow(const WindowKey& key)
{
  const WindowOpener* open = openers_.find(key);
  if (!open) {
    // An unregistered key only logs a warning; nothing opens.
    qWarning("penmoor: no window registered for %s", key.name);
    return;
  }
  // The opened window gets the grid's font and row height so it looks like the ledger.
  WindowContext w{this, lg_, app_, ExtGrid1->font(), ExtGrid1->DefaultRowHeight()};
  (*open)(w);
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
    // An empty name in the tool bar list stands for a separator.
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
  // In a tool bar the widget's action, not the widget, is what refreshBoxes hides and shows.
  gengouAction_ = toolBar2_->addWidget(gengouBox);
  yearBox = new QLineEdit(this);
  yearBox->setObjectName(QStringLiteral("yearBox"));
  yearBox->setMaxLength(4);
  // Up to four digits, and an empty text, are accepted.
  yearBox->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), yearBox));
  yearBox->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  toolBar2_->addWidget(yearBox);
  toolBar2_->addWidget(new QLabel(QStringLiteral("年 "), this));
  toolBar2_->addSeparator();
  KamokuText = new QLabel(this);
  KamokuText->setObjectName(QStringLiteral("KamokuText"));
  KamokuText->setToolTip(QStringLiteral("印刷タイトル（設定．．．現金出納帳タイプの設定）"));
  KamokuText->installEventFilter(this); // a click says where the title is changed
  toolBar2_->addWidget(KamokuText);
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

  // textEdited comes only from typing, not from refreshBoxes' setText, so the ledger is not
  // written back while syncing.
  connect(yearBox, &QLineEdit::textEdited, this, [this](const QString& t) { lg_.yearBox = t; });
  connect(yearBox, &QLineEdit::returnPressed, this, [this] {
    lg_.yearBox = yearBox->text();
    // Only when yearBoxKeyDown accepts the Enter are the boxes refreshed and the focus returned to
    // the grid.
    if (yearBoxKeyDown(lg_, kKeyEnter)) {
      refreshBoxes();
      ExtGrid1->setFocus();
    }
  });
  // editingFinished comes on Return as well as on leaving the box, so yearBoxExit also runs after
  // an Enter.
  connect(yearBox, &QLineEdit::editingFinished, this, [this] {
    lg_.yearBox = yearBox->text();
    yearBoxExit(lg_);
    refreshBoxes();
  });
  connect(gengouBox, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    // syncing_ keeps refreshBoxes' own setCurrentIndex from writing back into the ledger.
    if (!syncing_) lg_.gengouBox = t;
  });
  // activated comes only from a person's choice, not from setCurrentIndex.
  connect(GridStyleBox, &QComboBox::activated, this, [this](int i) {
    runCommand([this, i] { GridStyleBoxChange(lg_, app_, i); });
    ExtGrid1->setFocus();
  });
}

// ---- Start-up and closing --------------------------------------------------------------------

bool TForm1::start(const QStringList& arguments, const std::function<void()>& firstRunDialog)
{
  const QFont f = QApplication::font();
  // When FormCreate fails nothing else is set up and the caller gets false.
  if (!FormCreate(lg_, app_, arguments, f.family(), f.pointSize())) return false;
  // digitValue gives -1 for a non-digit, which the clamp turns into the first style; e.g. '7'
  // becomes 2.
  GridStyleBox->setCurrentIndex(std::clamp(app_.com.gridStyle().digitValue(), 0, 2));
  std::function<void()> dialog = firstRunDialog;
  // A caller's dialog replaces the install dialog; without one, its choice goes to
  // TakeFirstRunChoice.
  if (!dialog) {
    dialog = [this] {
      TInstallDlg dlg(font(), logicalDpiY(), this);
      dlg.exec();
      TakeFirstRunChoice(app_, dlg.choice());
    };
  }
  FormShow(lg_, app_, dialog);
  QFont gridFont = font();
  // StartGridFont gets the window font and a check that a family is installed, and returns the
  // family and size to use.
  const FontChoice chosen = StartGridFont(app_, {gridFont.family(), gridFont.pointSize()}, [](const QString& family) {
    return QFontDatabase::families().contains(family);
  });
  if (chosen.family != gridFont.family()) gridFont.setFamily(chosen.family);
  // A point size of zero or less keeps the window font's size.
  if (chosen.pointSize > 0 && chosen.pointSize != gridFont.pointSize()) gridFont.setPointSize(chosen.pointSize);
  ExtGrid1->setFont(gridFont);
  ExtGrid2->setFont(gridFont);
  if (app_.com.fontWhole() == u'1') setFont(gridFont); // the font applies to the whole program
  // One row height from the font, the screen's DPI and the family, shared by both grids and the
  // pick lists.
  const int h = InitPixels(QFontMetrics(gridFont).height(), logicalDpiY(), gridFont.family());
  if (qtHost_) qtHost_->setGridFont(gridFont, h); // the pick lists show their rows alike
  ExtGrid1->setDefaultRowHeight(h);
  ExtGrid2->setDefaultRowHeight(h);
  // The strip's row 0 has no height, so only its totals row shows; the strip is that row plus 10
  // pixels and its frames.
  ExtGrid2->setRowHeight(0, 0);
  ExtGrid2->setFixedHeight(h + 10 + ExtGrid2->frameWidth() * 2);
  ExtGrid1->setPerInch(logicalDpiY());
  // Input mode '1' uses the plain string grid mode, which has no insert mode, so its label is
  // hidden.
  ExtGrid1->setColumnMode(app_.com.inputMode() == u'1' ? stStringGrid : stExtGrid);
  StaticText4->setVisible(app_.com.inputMode() != u'1');
  ExtGrid1->setCellAllSelect(app_.com.cursorSelect() == u'0');
  // The first refreshAll fits the columns to the file's texts.
  fitPending_ = true;
  refreshAll();
  grid_->showStartCell();
  // Placed before it is first shown: placed at the first activation, it was laid out and painted
  // once at its first size and again at this one.
  placed_ = placeFrame();
  return true;
}

bool TForm1::placeFrame()
{
  // Without a screen, an 1280×800 area stands in for the available one.
  const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 800);
  const WindowPlacement p = PlaceWindow(app_.com, screen.width(), screen.height());
  // Without a kept size false is returned, and activateFirst places the frame again.
  if (p.width <= 0 || p.height <= 0) return false;
  // The kept place is the frame's, so the title bar stays on the screen; the size is the inside's.
  const QSize size(std::min(p.width, screen.width()), std::min(p.height, screen.height()));
  const QSize frame = size + (frameGeometry().size() - this->size());
  QList<QRect> screens;
  for (const QScreen* s : QGuiApplication::screens()) screens << s->availableGeometry();
  resize(size);
  // OntoScreens moves the frame rectangle onto the available screens before the window is moved
  // there.
  MoveFrameTo(this, OntoScreens(QRect(QPoint(p.left, p.top), frame), screens).topLeft());
  return true;
}

void TForm1::fitFrameOnScreen(int triesLeft)
{
  // Placed before its first showing, the window was put by its inside: the frame was not known, and
  // a window the size of the screen had its title bar above it. The window manager tells the frame
  // a little after the window is shown; a frame then found above or left of the screen is brought on.
  const QRect frame = frameGeometry();
  const QSize extra = frame.size() - size();
  // While the frame is not yet known the check is retried every 50 ms; activateFirst allows 20
  // tries, about one second.
  if (extra.isEmpty() || !screen()) {
    if (triesLeft > 0) QTimer::singleShot(50, this, [this, triesLeft] { fitFrameOnScreen(triesLeft - 1); });
    return;
  }
  const QRect avail = screen()->availableGeometry();
  // A frame already within the top and left of the screen is left where it is.
  if (frame.top() >= avail.top() && frame.left() >= avail.left()) return;
  // The inside shrinks so the frame fits: with 1280×800 available and a 16×39 frame extra, at most
  // 1264×761.
  const QSize inside = size().boundedTo(avail.size() - extra);
  const QPoint offset = FrameOffset(this);
  resize(inside);
  MoveFrameTo(this, QPoint(std::max(frame.left(), avail.left()), std::max(frame.top(), avail.top())), offset);
}

void TForm1::activateFirst()
{
  // Runs once, and not at all when the installation failed.
  if (activated_ || app_.instError) return;
  activated_ = true;
  const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 800);
  FormActivate(lg_, app_, screen.width(), screen.height(), logicalDpiY());
  if (!placed_) placeFrame();
  fitFrameOnScreen(20);
  // The first activation may set the year box and the changed flag; the rest is shown already.
  applyWidthsToStrip();
  refreshBoxes();
  refreshMenus();
  // The timer starts only here; changeEvent ignores activation changes until activated_ is set.
  timer1_.start();
}

void TForm1::showEvent(QShowEvent* e)
{
  QMainWindow::showEvent(e);
  // Queued, so the first activation runs after the show event has been handled.
  if (!activated_) QTimer::singleShot(0, this, &TForm1::activateFirst);
}

bool TForm1::eventFilter(QObject* watched, QEvent* e)
{
  if (watched == KamokuText && e->type() == QEvent::MouseButtonRelease) {
    KamokuTextClick(app_.host);
    // Returning true keeps the click from the label.
    return true;
  }
  return QMainWindow::eventFilter(watched, e);
}

void TForm1::changeEvent(QEvent* e)
{
  if (e->type() == QEvent::ActivationChange && activated_) {
    if (isActiveWindow()) {
      // Coming back to the window restarts the ledger timer's count.
      lg_.timer.reset();
      timer1_.start();
    } else {
      timer1_.stop();
    }
  }
  QMainWindow::changeEvent(e);
}

void TForm1::rememberWindowState()
{
  // Widths and the top row are kept first, so StartRow below takes the grid's current top row.
  grid_->keepScreenState();
  const QPoint at = frameGeometry().topLeft();
  // The frame's top-left with the inside's size, the same split placeFrame uses when it puts the
  // window back.
  KeepWindowBounds(app_.com, {at.x(), at.y(), width(), height(), isMaximized()});
  app_.com.StartRow = lg_.topRow;
}

void TForm1::closeEvent(QCloseEvent* e)
{
  if (closingAfterReset_) {
    timer1_.stop();
    e->accept();
    return;
  }
  // The cell being edited is committed before FormCloseQuery, so its text counts as a change.
  grid_->leaveCurrentCell(kKeyEnter);
  rememberWindowState();
  if (!FormCloseQuery(lg_, app_)) {
    e->ignore();
    // The window stays open and is shown again after the close query.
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
  // The cell is committed and lno/kno and the selection taken before the command reads them.
  grid_->takeCursor();
  const QString caption = lg_.caption;
  cmd();
  // Another file is fitted to its texts as at start-up.
  if (lg_.caption != caption) fitPending_ = true;
  refreshAll();
  ExtGrid1->setFocus();
}

void TForm1::refreshAll()
{
  // A sheet with only its title row keeps the fit pending until it has rows to fit.
  const bool fit = fitPending_ && lg_.sheet.rowCount() > 1;
  if (fit) fitPending_ = false; // another file is fitted to its texts once
  grid_->showSheet(fit);
  refreshStrip();
  refreshLabels();
  refreshBoxes();
  refreshHistory();
  // An empty caption falls back to the program's title.
  QString caption = lg_.caption.isEmpty() ? QStringLiteral("現金出納帳") : lg_.caption;
  setWindowTitle(caption);
  refreshChecks();
  refreshMenus();
}

void TForm1::refreshStrip()
{
  // Thirteen columns and two rows; row 0 has no height, so only the totals in row 1 show, under
  // the ledger's total columns.
  stripCells_.resize(13, 2);
  stripCells_.setText(7, 1, QStringLiteral("合計"));
  stripCells_.setText(10, 1, lg_.totals.income);
  stripCells_.setText(11, 1, lg_.totals.expense);
  stripCells_.setText(12, 1, lg_.totals.balance);
  ExtGrid2->rowsChanged();
  ExtGrid2->refreshTexts();
}

void TForm1::refreshLabels()
{
  StaticText2->setText(QStringLiteral("Max:%1").arg(lg_.maxl));
  StaticText1->setText(QStringLiteral("Page:%1").arg(PageOfRow(lg_.lno, lg_.PGLINE)));
  StaticText4->setText(ExtGrid1->mInsertMode() ? QStringLiteral("挿入") : QStringLiteral("上書"));
  StaticText5->setText(lg_.ColCopy ? QStringLiteral("【列の連続複写】") : QString());
  KamokuText->setText(lg_.KamokuText);
}

void TForm1::refreshBoxes()
{
  syncing_ = true;
  // The text is not replaced while the box is being typed in.
  if (!yearBox->hasFocus()) yearBox->setText(lg_.yearBox);
  yearBox->setMaxLength(lg_.yearBoxMaxLength);
  gengouAction_->setVisible(lg_.gengouBoxVisible);
  const int i = gengouBox->findText(lg_.gengouBox);
  // A gengou text the box does not list leaves the current choice.
  if (i >= 0) gengouBox->setCurrentIndex(i);
  const int style = std::clamp(app_.com.gridStyle().digitValue(), 0, 2);
  GridStyleBox->setCurrentIndex(style);
  // Both grids are drawn in the same style as the box shows.
  for (TExtGrid* g : {ExtGrid1, ExtGrid2}) g->setDrawingStyle(static_cast<TExtGrid::DrawingStyle>(style));
  syncing_ = false;
}

void TForm1::refreshHistory()
{
  for (const CommandDef& c : LedgerCommands()) {
    // Commands without a visible rule are never hidden or renamed here.
    if (!c.visible) continue;
    QAction* a = actions_.value(c.name);
    const bool visible = c.visible(app_);
    a->setVisible(visible);
    if (visible && c.dynamicCaption) a->setText(c.dynamicCaption(app_));
  }
  // A separator shows when one of the commands it stands before does.
  QHash<QAction*, bool> shown;
  // A separator shows when any command linked to it is visible; missing entries start false.
  for (auto it = separatorOf_.cbegin(); it != separatorOf_.cend(); ++it) shown[it.value()] |= it.key()->isVisible();
  for (auto it = shown.cbegin(); it != shown.cend(); ++it) it.key()->setVisible(it.value());
}

void TForm1::refreshCellCommands() { refreshEnabled(true); }

void TForm1::refreshMenus() { refreshEnabled(false); }

void TForm1::refreshEnabled(bool cellOnly)
{
  for (const CommandDef& c : LedgerCommands()) {
    // With cellOnly, only commands marked followsCell are checked again, as the cursor or keys
    // change; commands without an enabled rule are left as they are.
    if (c.enabled && (c.followsCell || !cellOnly)) actions_.value(c.name)->setEnabled(CommandEnabled(c, lg_, app_));
  }
}

void TForm1::applyWidthsToStrip()
{
  // The strip's 13 columns take the widths of the ledger's first 13, so each total stands under
  // its column.
  for (int c = 0; c < 13; ++c) ExtGrid2->setColWidth(c, ExtGrid1->colWidth(c));
  syncStripScroll();
}

void TForm1::syncStripScroll()
{
  ExtGrid2->horizontalScrollBar()->setValue(ExtGrid1->horizontalScrollBar()->value());
}

EnterMode TForm1::enterMode() const { return lg_.enterMode; }

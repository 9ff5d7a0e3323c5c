#include "lists/qt/picklistform.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

#include "common/qt/frameplace.h"
#include "common/windowplace.h"

namespace {

// The grid and the buttons inside the window, as a resize lays them out.
constexpr int kGridLeft = 16;
constexpr int kGridTop = 16;
constexpr int kGridWidthLess = 42;
constexpr int kGridHeightLess = 126;
constexpr int kButtonsFromBottom = 78;
constexpr int kButtonGap = 10;
// The place of a window without kept bounds: from the screen's right edge and top.
constexpr int kFromRight = 20;
constexpr int kFromTop = 50;
constexpr int kEdge = 2;
// Room on the title bar beside the caption: the window menu and the buttons.
constexpr int kTitleButtons = 120;

} // namespace

// ---- The rows --------------------------------------------------------------------------------

void PickRowsModel::setRequest(const PickListRequest* r)
{
  beginResetModel();
  r_ = r;
  endResetModel();
}

int PickRowsModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() || !r_ ? 0 : static_cast<int>(r_->rows.size());
}

int PickRowsModel::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() || !r_ ? 0 : static_cast<int>(r_->titles.size());
}

QVariant PickRowsModel::data(const QModelIndex& index, int role) const
{
  if (!r_ || !index.isValid()) return {};
  if (role == Qt::DisplayRole) {
    const QStringList& row = r_->rows.at(index.row());
    return index.column() < row.size() ? row.at(index.column()) : QString();
  }
  if (role == Qt::TextAlignmentRole && index.column() == 0) return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant PickRowsModel::headerData(int section, Qt::Orientation o, int role) const
{
  if (!r_ || o != Qt::Horizontal || role != Qt::DisplayRole || section >= r_->titles.size()) return {};
  return r_->titles.at(section);
}

// ---- The window ------------------------------------------------------------------------------

TPickListForm::TPickListForm(int kind, QWidget* parent) : QDialog(parent), kind_(kind)
{
  setObjectName(kind == 0 ? QStringLiteral("KamokuForm") : QStringLiteral("TekiyouForm"));
  Grid = new QTableView(this);
  Grid->setObjectName(QStringLiteral("PickGrid"));
  Grid->setModel(&model_);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->verticalHeader()->hide();
  Grid->horizontalHeader()->setHighlightSections(false);
  Grid->horizontalHeader()->setStretchLastSection(true);
  Grid->setWordWrap(false);
  Grid->setCornerButtonEnabled(false);
  // Any press on the grid picks: on the rows and on the title row alike.
  Grid->viewport()->installEventFilter(this);
  Grid->horizontalHeader()->viewport()->installEventFilter(this);
  Grid->installEventFilter(this);

  ByUseBox = new QCheckBox(QStringLiteral("使用頻度順に並べる"), this);
  ByUseBox->setObjectName(QStringLiteral("ByUseBox"));
  StatusLabel = new QLabel(QStringLiteral("Max:"), this);
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
  OKButton->setAutoDefault(false);
  CancelButton->setAutoDefault(false);
  for (QWidget* w : std::initializer_list<QWidget*>{ByUseBox, OKButton, CancelButton}) w->setFocusPolicy(Qt::NoFocus);

  connect(OKButton, &QPushButton::clicked, this, [this] { finish(PickListAnswer::Pick); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { finish(PickListAnswer::Cancel); });
  connect(ByUseBox, &QCheckBox::toggled, this, [this](bool) {
    if (!syncing_) finish(PickListAnswer::ToggleOrder);
  });
  resize(kind == 0 ? 268 : 420, 487);
}

TPickListForm::~TPickListForm() = default;

void TPickListForm::prepare(const PickListRequest& r, const QFont& font, int rowHeight)
{
  request_ = r;
  action_ = PickListAnswer::Cancel;
  setWindowTitle(r.caption);
  Grid->setFont(font);
  Grid->horizontalHeader()->setFont(font);
  const int h = rowHeight > 0 ? rowHeight : QFontMetrics(font).height() + 5;
  Grid->verticalHeader()->setMinimumSectionSize(1);
  Grid->verticalHeader()->setDefaultSectionSize(h);
  Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  model_.setRequest(&request_);
  // Columns sized by their titles and the widest texts of a few rows; the last one takes the rest.
  const QFontMetrics fm(font);
  int columns = 0;
  for (int c = 0; c < request_.titles.size(); ++c) {
    int w = fm.horizontalAdvance(request_.titles.at(c));
    for (int i = 0; i < std::min<qsizetype>(request_.rows.size(), 200); ++i) {
      const QStringList& row = request_.rows.at(i);
      if (c < row.size()) w = std::max(w, fm.horizontalAdvance(row.at(c)));
    }
    w += fm.horizontalAdvance(u'0') * 2;
    Grid->setColumnWidth(c, w);
    columns += w; // not read back: the last column stretches to the window's width
  }
  // Wide enough for every column without scrolling sideways, and for the caption whole beside the
  // title bar's buttons.
  const int grid = columns + Grid->verticalScrollBar()->sizeHint().width() + Grid->frameWidth() * 2 + 2;
  const QFontMetrics titleFm(QApplication::font("QMdiSubWindowTitleBar"));
  const int caption = std::max(titleFm.horizontalAdvance(r.caption), QFontMetrics(this->font()).horizontalAdvance(r.caption));
  minWidth_ = std::max(grid + kGridWidthLess, caption + kTitleButtons);
  syncing_ = true;
  ByUseBox->setChecked(r.byUse);
  syncing_ = false;
  StatusLabel->setText(r.status);
  place(r);
  const int n = static_cast<int>(request_.rows.size());
  if (n > 0) {
    const int cur = std::clamp(r.current, 1, n);
    const int top = std::clamp(r.top, 1, n);
    Grid->setCurrentIndex(model_.index(cur - 1, 0));
    Grid->selectRow(cur - 1);
    pendingTop_ = top;
    if (isVisible()) showTopRow();
  }
  Grid->setFocus();
}

void TPickListForm::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  shownOnce_ = true;
  showTopRow();
}

void TPickListForm::showTopRow()
{
  // The scroll range is known once the grid has its size.
  if (pendingTop_ < 1) return;
  Grid->updateGeometry();
  QApplication::sendPostedEvents(Grid, QEvent::LayoutRequest);
  Grid->verticalScrollBar()->setValue(pendingTop_ - 1);
  pendingTop_ = 0;
  const QModelIndex cur = Grid->currentIndex();
  if (cur.isValid()) Grid->scrollTo(cur); // only when the current row is out of sight
}

void TPickListForm::place(const PickListRequest& r)
{
  const QScreen* s = parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  const QRect screen = s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
  const int w = std::max(r.winWidth > 0 ? r.winWidth : width(), minWidth_);
  const int h = r.winHeight > 0 ? r.winHeight : height();
  // The kept place is the frame's; the kept size the inside's. Before its first showing the frame
  // is not known: the ledger screen's has the same decorations.
  const QWidget* framed = shownOnce_ || !parentWidget() ? this : parentWidget()->window();
  const QSize frame(w + framed->frameGeometry().width() - framed->width(), h + framed->frameGeometry().height() - framed->height());
  int left = r.winLeft;
  int top = r.winTop;
  if (r.winWidth <= 0 || (r.winLeft == 0 && r.winTop == 0)) {
    left = screen.right() + 1 - frame.width() - kFromRight;
    top = screen.top() + kFromTop;
  }
  if (left + frame.width() > screen.right() + 1) left = screen.right() + 1 - frame.width() - kEdge;
  if (top < screen.top()) top = screen.top() + kEdge;
  QList<QRect> screens;
  for (const QScreen* each : QGuiApplication::screens()) screens << each->availableGeometry();
  const QRect onScreen = OntoScreens(QRect(QPoint(left, top), frame), screens);
  resize(w, h);
  MoveFrameTo(this, onScreen.topLeft(), frameOffset_);
}

void TPickListForm::done(int r)
{
  // Kept while it is still on the screen: a hidden window's frame is no longer known.
  framePlace_ = frameGeometry().topLeft();
  frameOffset_ = FrameOffset(this);
  QDialog::done(r);
}

PickListAnswer TPickListForm::run(const PickListRequest& r, const QFont& font, int rowHeight)
{
  prepare(r, font, rowHeight);
  exec();
  return answer();
}

PickListAnswer TPickListForm::answer() const
{
  PickListAnswer a;
  a.action = action_;
  a.current = currentRow();
  a.top = topRow();
  // The frame's place, which move() restores; the inside's size, which resize() restores.
  const QPoint at = framePlace_;
  a.winLeft = at.x();
  a.winTop = at.y();
  a.winWidth = width();
  a.winHeight = height();
  return a;
}

int TPickListForm::currentRow() const
{
  const QModelIndex i = Grid->currentIndex();
  return i.isValid() ? i.row() + 1 : std::max(1, request_.current);
}

int TPickListForm::topRow() const
{
  const int r = Grid->rowAt(0);
  return r >= 0 ? r + 1 : 1;
}

void TPickListForm::finish(PickListAnswer::Action a)
{
  action_ = a;
  if (a == PickListAnswer::Cancel) reject();
  else accept();
}

bool TPickListForm::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
    if (o == Grid->viewport()) {
      // The row under the pointer becomes current, then it is picked.
      const auto* me = static_cast<QMouseEvent*>(e);
      const int row = Grid->rowAt(me->position().toPoint().y());
      if (row >= 0) Grid->setCurrentIndex(model_.index(row, 0));
      finish(PickListAnswer::Pick);
      return true;
    }
    if (o == Grid->horizontalHeader()->viewport()) {
      finish(PickListAnswer::Pick); // the title row keeps the current row
      return true;
    }
  }
  if (o == Grid && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      finish(PickListAnswer::Pick);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TPickListForm::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    finish(PickListAnswer::Cancel);
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    finish(PickListAnswer::Pick);
    return;
  }
  QDialog::keyPressEvent(e);
}

void TPickListForm::resizeEvent(QResizeEvent* e)
{
  QDialog::resizeEvent(e);
  const int w = width();
  const int h = height();
  Grid->setGeometry(kGridLeft, kGridTop, std::max(40, w - kGridWidthLess), std::max(40, h - kGridHeightLess));
  const int gridBottom = Grid->geometry().bottom();
  StatusLabel->adjustSize();
  ByUseBox->adjustSize();
  StatusLabel->move(kGridLeft, gridBottom + 6);
  ByUseBox->move(kGridLeft + std::max(StatusLabel->width() + 16, 90), gridBottom + 4);
  const QSize b = OKButton->sizeHint().expandedTo(CancelButton->sizeHint()).expandedTo(QSize(75, 25));
  const int total = b.width() * 2 + kButtonGap;
  const int x = (w - total) / 2;
  const int y = h - kButtonsFromBottom + (kButtonsFromBottom - b.height()) / 2;
  OKButton->setGeometry(x, y, b.width(), b.height());
  CancelButton->setGeometry(x + b.width() + kButtonGap, y, b.width(), b.height());
}

// ---- The two windows -------------------------------------------------------------------------

PickListWindows::PickListWindows() = default;

PickListWindows::~PickListWindows()
{
  for (QPointer<TPickListForm>& f : forms_) delete f.data();
}

TPickListForm* PickListWindows::form(int kind)
{
  QPointer<TPickListForm>& f = forms_[kind == 0 ? 0 : 1];
  if (!f) f = new TPickListForm(kind == 0 ? 0 : 1, parent_);
  return f;
}

PickListAnswer PickListWindows::show(const PickListRequest& r)
{
  return form(r.kind)->run(r, font_, rowHeight_);
}

#pragma once
// TKamokuForm / TTekiyouForm: the subject and description pick lists, one window class set up by
// the request's kind. It shows a PickListRequest and says how it was left; the rules (loading,
// order, counting a pick) are the core's (lists/picklist.h).
#include <QAbstractTableModel>
#include <QDialog>
#include <QFont>
#include <QPointer>
#include <array>

#include "lists/picklistport.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

// The request's rows as the table shows them, without a copy.
class PickRowsModel : public QAbstractTableModel {
public:
  void setRequest(const PickListRequest* r);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
  const PickListRequest* r_ = nullptr;
};

class TPickListForm : public QDialog {
  Q_OBJECT
public:
  explicit TPickListForm(int kind, QWidget* parent = nullptr);
  ~TPickListForm() override;

  // Shows `r` modally in `font` with rows `rowHeight` high (0: the font's) and returns how it was
  // left: a pick, キャンセル, or a click on the order box.
  PickListAnswer run(const PickListRequest& r, const QFont& font, int rowHeight);
  // The same in steps, for tests and benchmarks: prepare, show, then finish with done().
  void prepare(const PickListRequest& r, const QFont& font, int rowHeight);
  PickListAnswer answer() const;

  QTableView* Grid = nullptr;
  QCheckBox* ByUseBox = nullptr; // 使用頻度順に並べる
  QLabel* StatusLabel = nullptr; // Max:
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

public Q_SLOTS:
  void done(int r) override;

private:
  void finish(PickListAnswer::Action a);
  void place(const PickListRequest& r);
  void showTopRow();
  int currentRow() const; // 1-based
  int topRow() const;

  int kind_;
  PickListRequest request_;
  PickRowsModel model_;
  PickListAnswer::Action action_ = PickListAnswer::Cancel;
  bool syncing_ = false;
  int pendingTop_ = 0; // the top row to show once the window is up
  bool shownOnce_ = false; // its frame is known
  int minWidth_ = 0;       // its columns and its caption fit
  QPoint framePlace_;      // where its frame stood when it was left
  QPoint frameOffset_;     // its inside from its frame, at its last showing
};

// The two pick lists of the program, made at their first use and kept for the whole run.
class PickListWindows {
public:
  PickListWindows();
  ~PickListWindows();
  void setParent(QWidget* w) { parent_ = w; }
  // The ledger grid's font and row height.
  void setFont(const QFont& f, int rowHeight = 0)
  {
    font_ = f;
    rowHeight_ = rowHeight;
  }
  PickListAnswer show(const PickListRequest& r);
  TPickListForm* form(int kind); // made on first use

private:
  QWidget* parent_ = nullptr;
  QFont font_;
  int rowHeight_ = 0;
  std::array<QPointer<TPickListForm>, 2> forms_; // owned here, or by the parent window when it goes first
};

#pragma once
// TForm2 / TForm3: the subject list editor and the description list editor, one window set up by
// the editor model's table of differences (lists/listeditor.h). Every command is the core's; the
// window shows the rows, forwards the grid's keys and the menus, and repaints.
#include <QDialog>

#include "grid/cellsource.h"
#include "lists/listeditor.h"

class QAction;
class QLabel;
class QMenu;
class TExtGrid;

class TListEditorForm : public QDialog {
  Q_OBJECT
public:
  // `memory` is the subject editor's row of the last use, read at opening and kept at closing.
  TListEditorForm(ListKind kind, ListEditorPlace& place, EditorRowMemory& memory, QWidget* parent = nullptr);

  // The ledger grid's font and row height, and the settings' column mode and whole-cell selection.
  void setLook(const QFont& font, int rowHeight, bool stringGridMode, bool cellAllSelect);
  // OpenListEditor, then the rows shown.
  void openList();

  const ListEditor& editor() const { return ed_; }
  QAction* action(const QString& name) const;

  TExtGrid* ExtGrid1 = nullptr;
  QLabel* InsertLabel = nullptr; // 挿入 / 上書
  QLabel* MaxLabel = nullptr;    // Max:

public Q_SLOTS:
  void reject() override; // Esc and 閉じる close as the close box does

protected:
  void closeEvent(QCloseEvent* e) override;

private:
  QAction* addCommand(QMenu* menu, const QString& name, const QString& caption, const QString& key,
                      const std::function<void()>& run);
  void buildMenus();
  // The rows, the caption and the labels from the model; the cursor where the model has it.
  void showRows();
  void moveCursor();
  void refreshEnabled();
  EditorSelection selection() const;
  // A command of the model, then everything shown again.
  void run(const std::function<void()>& cmd);
  bool gridKey(int key, Qt::KeyboardModifiers mods);
  void cellEdited(int col, int row, const QString& text);

  ListEditor ed_;
  ListEditorPlace& place_;
  EditorRowMemory& memory_;
  TableCells cells_{5, 2};
  QMenu* popup_ = nullptr;
  QHash<QString, QAction*> actions_;
  bool syncing_ = false;
  bool closing_ = false;
  int dragRow_ = -1; // a whole-row selection being dragged from the number column
};

struct Ledger;
struct App;
// 科目リストの作成(&K) / 摘要リストの作成(&T): the editor opened modally, a new window each time;
// afterwards the ledger is marked changed when the settings want writing.
void ListEditorClick(QWidget* parent, ListKind kind, Ledger& lg, App& app, const QFont& font, int rowHeight);

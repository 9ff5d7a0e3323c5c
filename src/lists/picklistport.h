#pragma once
// The pick list windows as the lists ask the platform for them: a port every Host provides.
#include <QList>
#include <QString>
#include <QStringList>

// What a pick list window shows: rows of already formatted cells, 1-based current and top rows.
struct PickListRequest {
  int kind = 0;           // 0 subjects, 1 descriptions
  QString caption;
  QStringList titles;     // titles of the shown columns
  QList<QStringList> rows; // the shown cells of each row
  int current = 1;
  int top = 1;
  bool byUse = false;     // the box "使用頻度順に並べる"
  QString status;         // "Max:" and the number of rows
  int winLeft = 0, winTop = 0, winWidth = 0, winHeight = 0; // kept bounds; width 0: none kept
};

// How a pick list window was left. ToggleOrder: the box was clicked; the window is shown again
// with the rows in their new order.
struct PickListAnswer {
  enum Action { Pick, Cancel, ToggleOrder };
  Action action = Cancel;
  int current = 1; // 1-based row under the cursor when the window was left
  int top = 1;
  int winLeft = 0, winTop = 0, winWidth = 0, winHeight = 0; // bounds at closing; width 0: unknown
};

class PickListPort {
public:
  virtual ~PickListPort() = default;
  // Shows a pick list modally until the person picks a row, cancels or clicks the order box.
  virtual PickListAnswer showPickList(const PickListRequest& r) = 0;
};

#pragma once
// The calendar from the ledger's date column: the calendar's dialog (its port) and the ledger's
// date entry meet here, above both.
class CalendarDialogs;
struct App;
struct Ledger;

// The date cell of `row` asked for the calendar (double click, or a single click as listShow says):
// the first opening starts on today, later ones on the month it was left on. On a pick the cell
// takes the date through the date entry, the row its sign, and the ledger is marked changed. False
// when nothing was taken.
bool CalendarPickClick(Ledger& lg, App& app, int row, CalendarDialogs& calendar);

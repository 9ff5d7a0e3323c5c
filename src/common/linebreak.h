#pragma once
// Breaks Japanese text into lines of a given pixel width for labels and message boxes.
#include <QString>

#include "common/host.h"

// Text that fits is returned as it is. Otherwise "\r" ends a line, and a line also ends after the
// character that first makes it wider than `width`. A line broken for width never begins with
// "。", "、", "？", "）" or "」": the previous line gives up its last character to it. Lines are
// joined with "\r".
QString BreakLines(const QString& text, int width, const TextMetrics& metrics);

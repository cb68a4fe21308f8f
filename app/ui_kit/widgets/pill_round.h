#pragma once

// A style-sheet box whose corner radius exceeds half its height is drawn by
// Qt with square corners. A pill keeps at least twice its radius of height,
// so its ends stay round however small its text.

#include <QWidget>

#include <algorithm>

inline QWidget *keepPillRound(QWidget *pill, int radius)
{
    pill->setMinimumHeight(std::max(pill->minimumHeight(), 2 * radius));
    return pill;
}

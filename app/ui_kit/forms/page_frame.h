#pragma once

// The frame pieces every form and record page is built from.

class QBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// A scroll over `content`: no frame, vertical only, the content as wide as
// the view.
QScrollArea *verticalScroll(QWidget *content, QWidget *parent = nullptr);
// `top` over `body`, which takes the rest, edge to edge in `page`.
QVBoxLayout *topOverBody(QWidget *page, QWidget *top, QWidget *body);
// Fills `page` with the pale page ground (#F8FAFC) behind its children.
void paintPageGround(QWidget *page);

// Puts `fresh` in the place of `old` in `layout` and deletes `old` on a later
// turn; without an old one, `fresh` goes first.
void replaceInLayout(QBoxLayout *layout, QWidget *old, QWidget *fresh);
template <class W>
void swapInLayout(QBoxLayout *layout, W *&current, W *fresh)
{
    replaceInLayout(layout, current, fresh);
    current = fresh;
}

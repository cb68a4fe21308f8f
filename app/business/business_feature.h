#pragma once

// Business accounts: the business controllers and the business pages.

#include <QWidget>

#include <functional>

void registerBusinessFeature();
// The gate of every business page: the master admin the sidebar offers them
// to. The server stays the authority.
bool businessAllowed();
// The page `build` makes for a master admin, else a page saying the role
// has no business accounts.
QWidget *businessPageOr(const std::function<QWidget *()> &build);

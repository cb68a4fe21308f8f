#pragma once

#include <QUrl>

// Which addresses the in-app web view may open.
namespace WebViewAddress {

// https anywhere, and plain http only on the loopback address (the local
// media player).
bool isAllowed(const QUrl &url);

} // namespace WebViewAddress

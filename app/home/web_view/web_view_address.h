#pragma once

#include <QUrl>

// Where an address handed to the in-app web view may go.
enum class WebViewTarget {
    InApp,    // https anywhere; plain http only on 127.0.0.1 (the local player)
    External, // other http, mailto: and tel: go to the link launcher
    Refused,  // anything else (file:, javascript:, data:, no host…)
};

namespace WebViewAddress {

WebViewTarget classify(const QUrl &url);
inline bool isAllowed(const QUrl &url) { return classify(url) == WebViewTarget::InApp; }

} // namespace WebViewAddress

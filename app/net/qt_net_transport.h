#pragma once
// The transport of the application's requests over Qt Network; installed as
// its library is loaded or the program linking it starts.

#include "app/core/net_transport.h"

NetTransport &qtNetTransport();

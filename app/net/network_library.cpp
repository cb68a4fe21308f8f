// data/network.so: the network transport (app_net, linked whole) and its one
// entry, which the application library resolves on its first request.
#include "app/net/qt_net_transport.h"

extern "C" __attribute__((visibility("default"))) NetTransport *rivevad_network_transport()
{
    return &qtNetTransport();
}

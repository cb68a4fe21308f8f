#pragma once

class QNetworkAccessManager;

// The network manager every request of the app goes through, owned by the
// application object and deleted as it starts to go (see
// deleteBeforeApplicationExit in app/core/app_network.h).
QNetworkAccessManager &appNetwork();

// A manager of its own (for requests that need a setting no other request
// should share, such as a disk cache), made the same way: owned by the
// application object and deleted as it starts to go.
QNetworkAccessManager *newAppOwnedNetwork();

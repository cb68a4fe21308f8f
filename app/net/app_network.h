#pragma once

class QNetworkAccessManager;

// The network manager every request of the app goes through, owned by the
// application object and deleted as it starts to go (see
// deleteBeforeApplicationExit in app/core/app_network.h).
QNetworkAccessManager &appNetwork();

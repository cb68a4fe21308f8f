#pragma once

class QObject;

// Qt runs HTTP on a thread of its own that lives as long as its manager. If
// that thread is still delivering events while the application object is torn
// down, the process crashes on its way out. So the shared manager (appNetwork,
// app/net/app_network.h) and every other object handed to
// deleteBeforeApplicationExit is deleted as the application object starts to
// go, while it still exists.

// Deletes object when the application object starts to tear down, before its
// own threads stop. For long-lived objects that own a network manager of their
// own (an image cache with its disk cache, say). Objects deleted earlier are
// skipped.
void deleteBeforeApplicationExit(QObject *object);

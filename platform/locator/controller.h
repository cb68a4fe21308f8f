#pragma once
// Base of every controller kept in the Locator. The locator drives the
// lifecycle; a subclass overrides the hooks it needs:
//
//   onInit()   when the locator creates it (eager put: at once; lazy: at the
//              first lookup); start loading, wire timers here
//   onReady()  on the next event-loop turn after onInit (skipped when the
//              controller was closed or deleted before that)
//   onClose()  when the locator removes it (its route was removed, remove(),
//              reset()); stop timers and pending work. Deletion follows.
//
// Each hook runs at most once. A controller that is never registered in the
// locator never runs any hook.

#include <QObject>

namespace platform {

class Locator;

class Controller : public QObject
{
    Q_OBJECT

public:
    explicit Controller(QObject *parent = nullptr);
    ~Controller() override;

    bool isStarted() const { return stage_ != Stage::Created; }
    bool isClosed() const { return stage_ == Stage::Closed; }

protected:
    virtual void onInit() {}
    virtual void onReady() {}
    virtual void onClose() {}

private:
    friend class Locator;
    void start();
    void close();

    enum class Stage { Created, Started, Closed };
    Stage stage_ = Stage::Created;
};

} // namespace platform

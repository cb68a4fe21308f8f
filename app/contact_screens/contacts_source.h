#pragma once

// What the contacts table reads and changes on each contact list it shows:
// the all-contacts rows of HomeController (one server page at a time), the
// user's own contacts of MyContactsController (one server page at a time)
// and the master contacts of MasterContactsController (server pages of 20,
// paged on the client). The call-status and call-remark options always come
// from HomeController.

#include "app/contacts/contact_data.h"
#include "app/core/load_result.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>
#include <memory>

class HomeController;
class MasterContactsController;
class MyContactsController;

class ContactsSource
{
public:
    ContactsSource() = default;
    virtual ~ContactsSource() = default;
    Q_DISABLE_COPY_MOVE(ContactsSource)

    virtual platform::RxList<ContactData> &items() = 0;
    virtual platform::RxList<qint64> &selectedIds() = 0;
    virtual platform::RxInt &pageSize() = 0;
    // True when `items` holds every page loaded so far and the table shows
    // one page of them; false when `items` is exactly the page shown.
    virtual bool pagesOnClient() const { return false; }
    // Master contacts are only browsed: no inline changes, no deletion.
    virtual bool isMaster() const { return false; }

    virtual void toggleSelection(qint64 id) = 0;
    virtual void clearSelection() = 0;
    virtual QCoro::Task<ActionResult> deleteSelected() = 0;

    // Adds the shown ids to the selection or removes them from it; ids
    // selected outside the shown rows stay. Nothing left clears the
    // selection the controller's way.
    void setShownSelected(const QList<qint64> &shownIds, bool select);

    // The home controller, for the inline call-field chips; null when none
    // is registered.
    HomeController *home() const;
};

// A contact list a controller keeps, read through its members and hooks:
// the all-contacts rows of HomeController or the user's own contacts of
// MyContactsController.
class ControllerContactsSource final : public ContactsSource
{
public:
    struct Binding {
        platform::RxList<ContactData> *items = nullptr;
        platform::RxList<qint64> *selectedIds = nullptr;
        platform::RxInt *pageSize = nullptr;
        std::function<void(qint64)> toggleSelection;
        std::function<void()> clearSelection;
        std::function<QCoro::Task<ActionResult>()> deleteSelected;
    };
    explicit ControllerContactsSource(Binding binding) : m_binding(std::move(binding)) {}

    static std::unique_ptr<ControllerContactsSource> home(HomeController &home);
    static std::unique_ptr<ControllerContactsSource> mine(MyContactsController &mine);

    platform::RxList<ContactData> &items() override { return *m_binding.items; }
    platform::RxList<qint64> &selectedIds() override { return *m_binding.selectedIds; }
    platform::RxInt &pageSize() override { return *m_binding.pageSize; }
    void toggleSelection(qint64 id) override { m_binding.toggleSelection(id); }
    void clearSelection() override { m_binding.clearSelection(); }
    QCoro::Task<ActionResult> deleteSelected() override { return m_binding.deleteSelected(); }

private:
    Binding m_binding;
};

class MasterContactsSource final : public ContactsSource
{
public:
    explicit MasterContactsSource(MasterContactsController &master) : m_master(&master) {}

    platform::RxList<ContactData> &items() override;
    platform::RxList<qint64> &selectedIds() override;
    // The page's rows per page; the controller always loads pages of 20.
    platform::RxInt &pageSize() override { return m_pageSize; }
    bool pagesOnClient() const override { return true; }
    bool isMaster() const override { return true; }
    void toggleSelection(qint64 id) override;
    void clearSelection() override;
    // No operation removes master contacts.
    QCoro::Task<ActionResult> deleteSelected() override
    {
        co_return ActionResult::failed(QStringLiteral("Master contacts cannot be deleted."));
    }

private:
    MasterContactsController *m_master;
    platform::RxInt m_pageSize{20};
};

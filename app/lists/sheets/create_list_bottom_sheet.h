#pragma once
// The "Create New List" sheet: a name (required) and a description create a
// saved list of one record kind ("lead.Company", "lead.Partners",
// "lead.BusinessRecord"…). The screens that open it say "List created
// successfully" themselves when it gives true.

#include "app/ui_kit/widgets/app_form.h"

#include "platform/rx/rx.h"

#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>

class AppTextField;
class LoadingSpinner;
class QAbstractButton;

// What creating a list came to; `errorText` is the reason when it failed.
struct ListCreation {
    bool created = false;
    QString errorText;
};

class CreateListBottomSheet : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kDefaultKind = QStringLiteral("lead.Contact");
    static inline const QString kCreateFailed = QStringLiteral("Failed to create the list. Please try again.");

    // Posts the saved list (trimmed description, trimmed name, the kind). The
    // home shell installs HomeController::createList here; without one,
    // creating fails.
    using Creator = std::function<QCoro::Task<ListCreation>(QString description, QString name, QString listKind)>;
    static void setCreator(Creator creator);

    // Opens the sheet over the window holding `context`; true when a list was
    // created, false when the sheet was closed in any other way.
    static QCoro::Task<bool> show(QWidget *context, QString listKind = kDefaultKind);

    explicit CreateListBottomSheet(QString listKind, QWidget *parent = nullptr);
    ~CreateListBottomSheet() override;

    QString listKind() const { return m_kind; }
    AppTextField *nameField() const { return m_name; }
    AppTextField *descriptionField() const { return m_description; }
    QAbstractButton *createButton() const { return m_create; }
    QAbstractButton *closeButton() const { return m_close; }

    platform::RxBool isCreating{false};

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> createList();

    QString m_kind;
    AppForm m_form{nullptr, AutovalidateMode::Disabled};
    AppTextField *m_name = nullptr;
    AppTextField *m_description = nullptr;
    QAbstractButton *m_create = nullptr;
    QAbstractButton *m_close = nullptr;
    LoadingSpinner *m_spinner = nullptr;
};

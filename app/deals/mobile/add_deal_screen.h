#pragma once

// The small-screen add and edit deal page. It keeps no values of its own:
// every field lives in DealsController's shared form, which the page clears
// when it opens (create) or fills from the deal with the given id (edit).
//
// Arguments: "id" edits that deal; "contact_id", "contact_name",
// "partner_id" and "from_contact_profile" start a new deal for a contact
// (the contact page's allocation tab opens it that way). The page is not a
// named route: DealScreens::openAddDeal shows it over the window and
// completes with true after a saved deal.

#include "app/core/edit_body.h"
#include "app/core/load_result.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppForm;
class AppTextField;
namespace small_form {
class SaveAction;
}
class AppDatePickerField;
class CustomPickerField;
class DealsController;
class DtLoadedSection;
class FlowLayout;
class QAbstractButton;
class QLabel;
class QVBoxLayout;

class AddDealScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AddDealScreen(const QVariantMap &args = {}, QWidget *parent = nullptr);

    std::optional<qint64> editingId() const { return m_dealId; }
    bool isFromContactProfile() const { return m_fromContactProfile; }
    // The partner the contact's page handed on ("partner_id"); none without.
    std::optional<qint64> partnerId() const { return m_partnerId; }

    // Checks the form and creates or updates the deal; the page closes with
    // true on success. False when a check or the save failed.
    QCoro::Task<bool> save();

    QCoro::Task<void> pickOwner();
    QCoro::Task<void> pickCompany();
    QCoro::Task<void> pickContacts();
    // The tag input's text changed.
    void typeTag(const QString &text);
    // A suggestion row, or the "Create" row for the typed text.
    void chooseTag(const QString &name);
    void createTypedTag();

    AppTextField *nameField() const { return m_name; }
    AppTextField *amountField() const { return m_amount; }
    AppTextField *tagInput() const { return m_tagInput; }
    QWidget *suggestionPanel() const { return m_suggestions; }
    QAbstractButton *saveButton() const { return m_save; }
    // The form, or in its place the failed load of the deal it edits.
    DtLoadedSection *body() const { return m_body; }
    // The picker under `caption` ("Pipeline", "Deal Owner" …); null when none.
    CustomPickerField *picker(const QString &caption) const;
    // The error text the picker or date field under `caption` shows now.
    QString errorOf(const QString &caption) const;

    // The chip colour of a tag name: one of five, the same for the same name.
    static QColor tagColor(const QString &name);
    // The palette index of a hash: its remainder by 5, made non-negative.
    static int tagColorIndex(int hash);

private:
    struct Choice;
    QWidget *buildBasic();
    QWidget *buildDependent();
    QWidget *buildAssociate();
    void addPicker(QVBoxLayout *column, const Choice &choice, QWidget *parent);
    void refreshPickers();
    void refreshTags();
    void refreshContacts();
    void refreshBusy();
    void openForm(const QVariantMap &args);
    QCoro::Task<void> loadForEdit(qint64 id);
    QCoro::Task<void> pickFrom(QString caption, QStringList items);
    QCoro::Task<void> pickOption(QString caption, std::function<QStringList()> items,
                                 QCoro::Task<ActionResult> (DealsController::*load)());
    void finish(const QVariant &result);

    DealsController *m_ctrl = nullptr;
    AppForm *m_form = nullptr;
    bool m_submitted = false;
    std::optional<qint64> m_dealId;
    // False while the deal an edit opens has not been read: nothing saves
    // a blank form over it.
    bool m_recordLoaded = true;
    // The deal an edit opened, as stored, and what the user changed since.
    StoredRecord m_stored;
    std::shared_ptr<edit_body::EditedKeys> m_edited = std::make_shared<edit_body::EditedKeys>();
    DtLoadedSection *m_body = nullptr;
    bool m_fromContactProfile = false;
    std::optional<qint64> m_contactId;
    std::optional<qint64> m_partnerId;

    AppTextField *m_name = nullptr;
    AppTextField *m_amount = nullptr;
    AppTextField *m_tagInput = nullptr;
    QAbstractButton *m_tagToggle = nullptr;
    QWidget *m_tagChips = nullptr;
    FlowLayout *m_tagChipFlow = nullptr;
    QWidget *m_suggestions = nullptr;
    QVBoxLayout *m_suggestionRows = nullptr;
    QWidget *m_contactChips = nullptr;
    FlowLayout *m_contactChipFlow = nullptr;
    CustomPickerField *m_contacts = nullptr;
    CustomPickerField *m_company = nullptr;
    QAbstractButton *m_save = nullptr;
    small_form::SaveAction *m_saveAction = nullptr;
    QList<QPair<QString, CustomPickerField *>> m_pickers;
    AppDatePickerField *m_date = nullptr;
};

namespace DealScreens {
// Shows AddDealScreen with `args` over the window holding `context`; true
// when it closed after a saved deal, false when the user went back.
QCoro::Task<bool> openAddDeal(QWidget *context, QVariantMap args = {});
} // namespace DealScreens

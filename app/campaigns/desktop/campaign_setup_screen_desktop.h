#pragma once

// The desktop page "Campaign Setup": the four steps of a new campaign as
// cards in order, each opening a drawer that edits a copy of its step and
// stores it on Save, and Submit, which sends the campaign. A failed Submit
// keeps the page and its steps; the page closes after a saved campaign.

#include "app/campaigns/add_edit_campaign_controller.h"
#include "app/core/edit_body.h"
#include "app/contacts/contact_list.h"
#include "app/templates/template.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class GrowingTextField;
class QPushButton;
class QVBoxLayout;

// "SECONDS" -> "seconds"; any other unit in lower case.
QString campaignUnitLabel(const QString &unit);
// Whole numbers, the start above 0 and below the end.
bool campaignRangesValid(const QString &start, const QString &end);

// The frame of a step drawer: its title, "Close", "Save" and the body.
class CampaignStepDrawer : public QWidget
{
    Q_OBJECT
public:
    CampaignStepDrawer(const QString &title, AddEditCampaignController &controller, QWidget *parent = nullptr);

    virtual bool canSave() const = 0;
    // Stores the step and closes the drawer; nothing when canSave() fails.
    void save();
    QPushButton *saveButton() const { return m_save; }

protected:
    virtual void store() = 0;
    void updateSave();
    QVBoxLayout *body() const { return m_body; }

    AddEditCampaignController &m_ctrl;

private:
    QPushButton *m_save = nullptr;
    QVBoxLayout *m_body = nullptr;
};

class CampaignBasicDetailsDrawer : public CampaignStepDrawer
{
    Q_OBJECT
public:
    explicit CampaignBasicDetailsDrawer(AddEditCampaignController &controller, QWidget *parent = nullptr);
    bool canSave() const override;
    void setDates(std::optional<QDate> start, std::optional<QDate> end);
    QLineEdit *nameField() const { return m_name; }
    GrowingTextField *descriptionField() const { return m_description; }

protected:
    void store() override;

private:
    void showDates();
    QCoro::Task<void> pick(bool start);

    QLineEdit *m_name = nullptr;
    GrowingTextField *m_description = nullptr;
    QPushButton *m_startButton = nullptr;
    QPushButton *m_endButton = nullptr;
    std::optional<QDate> m_start;
    std::optional<QDate> m_end;
    // The fields the user changed since the drawer opened.
    edit_body::EditedKeys m_marks;
};

// The recipients and template drawers: one of the loaded choices.
class CampaignChoiceDrawer : public CampaignStepDrawer
{
    Q_OBJECT
public:
    enum class Kind { Recipients, Template };
    CampaignChoiceDrawer(Kind kind, AddEditCampaignController &controller, QWidget *parent = nullptr);
    bool canSave() const override { return m_picked.has_value(); }
    void pick(qint64 id);
    // The texts of the rows, in order.
    QStringList rowTexts() const;

protected:
    void store() override;

private:
    // The row's look as the picked one or not.
    static void showPick(QWidget *row, bool picked);
    void rebuild();

    Kind m_kind;
    std::optional<qint64> m_picked;
    QWidget *m_rows = nullptr;
};

class CampaignFrequencyDrawer : public CampaignStepDrawer
{
    Q_OBJECT
public:
    explicit CampaignFrequencyDrawer(AddEditCampaignController &controller, QWidget *parent = nullptr);
    bool canSave() const override;
    QLineEdit *startField() const { return m_start; }
    QLineEdit *endField() const { return m_end; }
    QComboBox *unitBox() const { return m_unit; }

protected:
    void store() override;

private:
    QComboBox *m_unit = nullptr;
    QLineEdit *m_start = nullptr;
    QLineEdit *m_end = nullptr;
    edit_body::EditedKeys m_marks;
};

class CampaignSetupScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    // A new campaign of `campaignType` with a fresh controller.
    explicit CampaignSetupScreenDesktop(const QString &campaignType, QWidget *parent = nullptr);
    // The steps of `controller` as the route set it up: a new campaign or
    // one loaded for editing. A save closes the route.
    explicit CampaignSetupScreenDesktop(AddEditCampaignController &controller, QWidget *parent = nullptr);
    ~CampaignSetupScreenDesktop() override;

    AddEditCampaignController &controller() const { return *m_ctrl; }
    // Opens step 1 to 4 when it may open.
    QCoro::Task<void> openStep(int step);
    QCoro::Task<void> submit();
    void cancel();

    bool canSubmit() const;
    QPushButton *submitButton() const { return m_submit; }
    // The title, subtitle and state of a card ("done", "active", "locked", "open").
    QStringList cardTexts(int step) const;
    QString cardState(int step) const;

private:
    void build();
    void updateCards();
    bool tappable(int step) const;

    // A setup opened later replaces this page's own controller in the
    // locator; this page then reads nothing more from it.
    QPointer<AddEditCampaignController> m_ctrl;
    // The controller was registered by this page (not the route's).
    bool m_ownsController = false;
    QList<QPushButton *> m_cards;
    QList<QLabel *> m_subtitles;
    QPushButton *m_submit = nullptr;
};

#pragma once
// The sign-up steps after the password: first and last name, industry,
// role, and the company (name, domain, logo), which submits the sign-up.
// They hold no state: everything lives in the wizard's RegistrationController.

#include "app/ui_kit/widgets/painted_text_button.h"
#include "app/auth/layout/responsive_auth_page.h"
#include "platform/rx/rx.h"

#include <QAbstractButton>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class AppForm;
class CustomTextButton;
class FlowLayout;
class QLabel;
class RegistrationController;

// One choice of the industry and role steps.
class ChoiceChip : public PaintedTextButton
{
    Q_OBJECT
public:
    // `maxWidth`: the widest the chip grows; longer texts wrap or elide.
    ChoiceChip(const QString &text, bool chosen, int maxLines, int maxWidth, QWidget *parent = nullptr);
    bool isChosen() const { return m_chosen; }
    void setChosen(bool chosen);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList lines(int textWidth) const;

    bool m_chosen;
    int m_maxLines;
    int m_maxWidth;
};

// ---- name ----------------------------------------------------------------

class CreateFLNameForm : public QWidget
{
    Q_OBJECT
public:
    CreateFLNameForm(bool desktop, RegistrationController *controller, QWidget *parent = nullptr);

    QWidget *firstNameField() const { return m_first; }
    QWidget *lastNameField() const { return m_last; }
    QWidget *nextButton() const { return m_next; }
    void submit();

private:
    QPointer<RegistrationController> m_controller;
    AppForm *m_form;
    QWidget *m_first = nullptr;
    QWidget *m_last = nullptr;
    QWidget *m_next = nullptr;
};

class CreateFLNameScreen : public ResponsiveAuthPage
{
    Q_OBJECT
public:
    explicit CreateFLNameScreen(QWidget *parent = nullptr);
    CreateFLNameForm *form();

private:
    QPointer<RegistrationController> m_controller;
};

// ---- industry and role ---------------------------------------------------

class ChoiceStepForm : public QWidget
{
    Q_OBJECT
public:
    // What tells the industry step from the role step.
    struct Spec
    {
        QString icon;
        QString heading;
        QString searchHint;
        QString nextRoute;
        platform::RxString *search = nullptr;
        platform::RxList<QString> *chips = nullptr;
        platform::RxString *choice = nullptr;
        std::function<void(const QString &)> filter;
        int smallChipLines = 1; // lines of a chip's text on small screens
        bool logChoiceOnNext = false;
    };

    ChoiceStepForm(bool desktop, RegistrationController *controller, Spec spec, QWidget *parent = nullptr);

    QWidget *searchField() const { return m_search; }
    QList<ChoiceChip *> chips() const;
    // Where the chips scroll.
    class QScrollArea *chipScroll() const { return m_chipScroll; }
    QWidget *nextButton() const { return m_next; }
    // Empties the search, clears the choice and shows the whole list.
    void clearSearch();
    void choose(const QString &text);
    void next();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildChips();
    void markChoice();
    void fitChipScroll();

    bool m_desktop;
    QPointer<RegistrationController> m_controller;
    Spec m_spec;
    QWidget *m_search = nullptr;
    QWidget *m_chipArea = nullptr;
    class QScrollArea *m_chipScroll = nullptr;
    FlowLayout *m_flow = nullptr;
    QWidget *m_next = nullptr;
};

class CreateIndustryScreen : public ResponsiveAuthPage
{
    Q_OBJECT
public:
    explicit CreateIndustryScreen(QWidget *parent = nullptr);
    ChoiceStepForm *form();

private:
    QPointer<RegistrationController> m_controller;
};

class CreateRoleScreen : public ResponsiveAuthPage
{
    Q_OBJECT
public:
    explicit CreateRoleScreen(QWidget *parent = nullptr);
    ChoiceStepForm *form();

private:
    QPointer<RegistrationController> m_controller;
};

// ---- company -------------------------------------------------------------

// The round logo picker: the picked file with a camera badge, or the upload
// picture; a click opens the image source sheet.
class LogoPicker : public QAbstractButton
{
    Q_OBJECT
public:
    LogoPicker(int diameter, platform::RxString &logoPath, QWidget *parent = nullptr);
    bool showsPicture() const { return !m_picture.isNull(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void load(const QString &path);

    int m_diameter;
    QPixmap m_picture;
};

// "Please enter company domain", then the domain pattern on the trimmed text.
std::optional<QString> companyDomainRule(const QString &value);

class CreateCompanyInfoForm : public QWidget
{
    Q_OBJECT
public:
    CreateCompanyInfoForm(bool desktop, RegistrationController *controller, QWidget *parent = nullptr);

    LogoPicker *logoPicker() const { return m_logo; }
    QWidget *companyNameField() const { return m_name; }
    QWidget *domainField() const { return m_domain; }
    QWidget *nextButton() const { return m_next; }
    void submit();

private:
    QPointer<RegistrationController> m_controller;
    AppForm *m_form;
    LogoPicker *m_logo = nullptr;
    QWidget *m_name = nullptr;
    QWidget *m_domain = nullptr;
    QWidget *m_next = nullptr;
};

class CreateCompanyInfoScreen : public ResponsiveAuthPage
{
    Q_OBJECT
public:
    explicit CreateCompanyInfoScreen(QWidget *parent = nullptr);
    CreateCompanyInfoForm *form();

private:
    QPointer<RegistrationController> m_controller;
};

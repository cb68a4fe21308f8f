/*
 * Lets the user pick an outreach channel for one run and sends the request that starts it. A click
 * goes through select, which stores the type and has refreshOptions bring the checked states,
 * check marks and animated looks in line with it. The start button runs submit, which reads the
 * stored type and the password field, awaits the service, then closes the sheet or unlocks the
 * button for another try. Buttons and their look animations sit in two lists matched by index, so
 * both must grow together.
 */
#include "app/lead_finder/outreach_sheet.h"


#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/primary_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "platform/clock/clock.h"

using namespace Qt::StringLiterals;

namespace {

struct OutreachOptionLook
{
    OutreachType type;
    QString icon, title, description;
};

// Built on the first call and shared by later sheets. The list order is the order of the buttons
// from top to bottom; a new type also needs its own case in wireValue, or it is sent as "both".
const QList<OutreachOptionLook> &outreachOptionLooks()
{
    static const QList<OutreachOptionLook> looks{
        {OutreachType::email, u"mail"_s, u"Email outreach"_s, u"Draft & schedule personalised emails via your connected sender."_s},
        {OutreachType::linkedin, u"linkedin"_s, u"LinkedIn outreach"_s,
         u"Add each person to Drummel AI for LinkedIn connection + message."_s},
        {OutreachType::both, u"sparkle"_s, u"Email + LinkedIn"_s, u"Reach out on both channels for maximum response rate."_s},
    };
    return looks;
}

// Mixes each channel linearly: at 0.5, a red of 255 and one of 239 meet at 247. Alpha is not
// mixed, so the result is opaque.
QColor outreachBlend(const QColor &from, const QColor &to, qreal at)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * at),
                            float(from.greenF() + (to.greenF() - from.greenF()) * at),
                            float(from.blueF() + (to.blueF() - from.blueF()) * at));
}

} // namespace

// How far an option stands between the plain look (0) and the selected one
// (1); a change of choice moves it there over 180 ms.
class OutreachOptionLookBlend : public QObject
{
public:
    static constexpr int kDurationMs = 180;

    // The button is the parent, so the blend lives no longer than the widget it styles. Starting
    // with m_target equal to m_shown paints the first look at once, without an animation.
    OutreachOptionLookBlend(QPushButton *option, bool selected)
        : QObject(option), m_option(option), m_shown(selected ? 1.0 : 0.0), m_target(m_shown)
    {
        m_animation = new QVariantAnimation(this);
        m_animation->setDuration(kDurationMs);
        // The animation only supplies progress from 0 to 1; m_from and m_target give it a
        // direction, so these two values never change.
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_shown = m_from + (m_target - m_from) * value.toReal();
            apply();
        });
        apply();
    }

    void setSelected(bool selected)
    {
        // A repeated call with the same choice returns early and leaves a running change
        // undisturbed.
        const qreal target = selected ? 1.0 : 0.0;
        if (target == m_target)
            return;
        m_animation->stop();
        // Starting from the value on screen avoids a jump when the choice flips midway. Deselected
        // at 0.4, the look runs from 0.4 to 0 and shows 0.2 at half progress. Both ends must be
        // set before the start, because every step reads them.
        m_from = m_shown;
        m_target = target;
        platform::Clock::startAnimation(m_animation);
    }
    qreal shown() const { return m_shown; }

private:
    void apply()
    {
        const QColor background = outreachBlend(Qt::white, QColor(0xEF, 0xF6, 0xFF), m_shown);
        const QColor border = outreachBlend(QColor(0xE5, 0xE7, 0xEB), QColor(0x21, 0x96, 0xF3), m_shown);
        const qreal width = 1.0 + 0.5 * m_shown;
        m_option->setProperty("selectedLook", m_shown);
        // Each call replaces the button's whole style sheet, so the fixed padding, radius and text
        // colour are repeated with the blended values. The border grows from 1.00 to 1.50 px.
        m_option->setStyleSheet(u"QPushButton { text-align: left; padding: 10px; background: %1; border: %2px solid %3; border-radius: 10px; color: #111827; }"_s
                                    .arg(background.name(), QString::number(width, 'f', 2), border.name()));
    }

    QPushButton *m_option;
    QVariantAnimation *m_animation = nullptr;
    qreal m_shown;
    qreal m_from = 0;
    qreal m_target;
};

OutreachSheet::OutreachSheet(qint64 runId, bool askPassword, FindLeadsService service, QWidget *parent)
    : QWidget(parent)
    , m_runId(runId)
    , m_service(std::move(service))
{
    setObjectName(u"OutreachSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(10);
    for (const OutreachOptionLook &look : outreachOptionLooks()) {
        auto *option = new QPushButton;
        option->setCursor(Qt::PointingHandCursor);
        option->setCheckable(true);
        // QPushButton takes its size hint from its own text and icon, not from a layout placed
        // inside it, so this height makes room for the title and description.
        option->setMinimumHeight(76);
        auto *row = new QHBoxLayout(option);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        const QColor blue(0x21, 0x96, 0xF3);
        QWidget *mark = app_icon::tile(look.icon, 20, blue, QColor(0xE3, 0xF2, 0xFD), 36);
        row->addWidget(mark);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *title = new ElidedLabel(look.title);
        title->setStyleSheet(u"background: transparent; border: none; color: #111827; font-weight: 700; font-size: 14px;"_s);
        auto *description = new QLabel(look.description);
        description->setWordWrap(true);
        description->setStyleSheet(u"background: transparent; border: none; color: #6B7280; font-size: 12px;"_s);
        texts->addWidget(title);
        texts->addWidget(description);
        row->addLayout(texts, 1);
        QLabel *check = app_icon::view(u"check_mark"_s, 18, blue);
        // refreshOptions finds the check mark by this name; renaming it in one place only would
        // leave the mark visible on every option.
        check->setObjectName(u"outreachCheck"_s);
        check->setStyleSheet(u"background: transparent; border: none;"_s);
        row->addWidget(check);
        // The parts cover the button, so they let mouse events through; otherwise a click on a
        // label would not land on the button itself.
        for (QWidget *part : {mark, static_cast<QWidget *>(title), static_cast<QWidget *>(description),
                              static_cast<QWidget *>(check)})
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
        const OutreachType type = look.type;
        m_looks.append(new OutreachOptionLookBlend(option, type == m_type));
        connect(option, &QPushButton::clicked, this, [this, type] { select(type); });
        m_options.append({type, option});
        column->addWidget(option);
    }
    // Without a password m_password stays null, and submit then sends an empty string.
    if (askPassword) {
        m_password = new AppTextField(u"Outreach password"_s);
        m_password->setPassword(true);
        column->addWidget(m_password);
    }
    column->addStretch();
    m_start = new PrimaryButton(u"Start Outreach"_s);
    m_start->setTextColor(Qt::white);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    m_start->setAction([this] { [[maybe_unused]] auto sending = submit(); });
    column->addWidget(m_start);
    refreshOptions();
}

void OutreachSheet::open(QWidget *context, qint64 runId, bool askPassword, double heightFactor)
{
    auto *sheet = new OutreachSheet(runId, askPassword, FindLeadsService());
    const QString title = u"Select Outreach Type"_s;
    [[maybe_unused]] auto showing = CustomBottomSheet::showCustom(sheet, context, title, heightFactor);
}

QString OutreachSheet::wireValue(OutreachType type)
{
    switch (type) {
    case OutreachType::email:
        return u"email"_s;
    case OutreachType::linkedin:
        return u"linkedin"_s;
    case OutreachType::both:
        // Leaves the switch for the shared return below, so every path yields a value.
        break;
    }
    return u"both"_s;
}

void OutreachSheet::select(OutreachType type)
{
    m_type = type;
    // Needed even when the type is unchanged: clicking a checked button unchecks it before this
    // runs, and the refresh checks it again.
    refreshOptions();
}

QAbstractButton *OutreachSheet::optionButton(OutreachType type) const
{
    for (const auto &[optionType, button] : m_options) {
        if (optionType == type)
            return button;
    }
    return nullptr;
}

void OutreachSheet::refreshOptions()
{
    for (qsizetype i = 0; i < m_options.size(); ++i) {
        const auto &[type, button] = m_options.at(i);
        const bool selected = type == m_type;
        button->setChecked(selected);
        if (auto *check = button->findChild<QLabel *>(u"outreachCheck"_s))
            check->setVisible(selected);
        m_looks.at(i)->setSelected(selected);
    }
}

QCoro::Task<void> OutreachSheet::submit()
{
    if (m_submitting)
        co_return;
    m_submitting = true;
    m_start->setLoading(true);
    // The sheet can be destroyed during the request, so everything needed for it is copied into
    // locals first and the pointer tells afterwards whether members may still be touched.
    QPointer<OutreachSheet> self(this);
    const QString type = wireValue(m_type);
    const QString password = m_password ? m_password->text().trimmed() : QString();
    const qint64 runId = m_runId;
    const FindLeadsService service = m_service;
    const ApiResponse response = co_await service.startOutreach(type, password, runId);
    // A sheet closed meanwhile still tells the outcome, in the window.
    if (!self) {
        const bool started = response.statusCode >= 200 && response.statusCode <= 202;
        customSnackBar(started ? u"Outreach started successfully"_s : u"Failed to start outreach"_s,
                       started ? ToastType::success : ToastType::failed);
        co_return;
    }
    if (response.statusCode >= 200 && response.statusCode <= 202) {
        customSnackBar(u"Outreach started successfully"_s, ToastType::success);
        // m_submitting stays true here, so no second request can start while the sheet closes.
        CustomBottomSheet::close(this);
        co_return;
    }
    customSnackBar(u"Failed to start outreach"_s, ToastType::failed);
    // Only a failure unlocks the sheet; the chosen type and typed password remain for the next
    // try.
    m_submitting = false;
    m_start->setLoading(false);
}

// Gives the value at this moment, which lies between 0 and 1 during a change; a type without an
// option gives 0.
qreal OutreachSheet::selectedLook(OutreachType type) const
{
    for (qsizetype i = 0; i < m_options.size(); ++i)
        if (m_options.at(i).first == type)
            return m_looks.at(i)->shown();
    return 0;
}

/*
 * Shows and edits the tone, the custom directions and the allowed languages of an agent on behalf
 * of an owner, whose values it reaches through the source struct. It keeps no copy of them: a tap
 * or a pick writes to the owner, and the watches set up in the constructor then redraw the tone
 * text or the language chips. The tone is picked in a bottom sheet, run as a coroutine that may
 * outlast this widget.
 */
#include "app/linkedin/ui/setup/messaging_preferences_content.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/linkedin/agent_config_mobile_controller.h"
#include "app/linkedin/ui/setup/setup_parts.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/widgets/small_views.h"
#include "platform/text/plain_labels.h"
#include "app/ui_kit/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;


// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. The order is that of the rows in the sheet, and the picked text itself is what gets
// stored.
const QStringList &MessagingPreferencesContent::tones()
{
    static const QStringList list{u"Funny"_s, u"Formal"_s, u"Casual"_s, u"Friendly"_s, u"Professional"_s, u"Direct"_s};
    return list;
}

// Borrowed from the configuration controller, so that there is one list of languages to maintain.
const QStringList &MessagingPreferencesContent::languages()
{
    return AgentConfigurationController::languages();
}

// The source holds references and a pointer into its owner, whose values must therefore outlive
// this widget. The argument is moved from, so the body has to use m_source.
MessagingPreferencesContent::MessagingPreferencesContent(MessagingPreferencesSource source, bool compact,
                                                         QWidget *parent)
    : QWidget(parent), m_source(std::move(source))
{
    setObjectName(u"messagingPreferencesContent"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (!compact)
        column->addWidget(setup_parts::note(u"Fine-tune how the agent communicates"_s, this));
    column->addWidget(label(u"Comment Tone"_s, this));

    // The tone box: a click anywhere opens the sheet.
    auto *box = new QFrame(this);
    // The tap starts the coroutine and does not wait for it; a QCoro task runs on after its task
    // object is gone.
    runOnTap(box, [this] { [[maybe_unused]] auto picking = showTonePicker(); });
    box->setObjectName(u"toneSelector"_s);
    box->setCursor(Qt::PointingHandCursor);
    box->setStyleSheet(u"QFrame#toneSelector{background:white;border:1px solid #E2E8F0;border-radius:8px;}"_s);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    // Starts empty; refreshTone() at the end of the constructor gives it its text and colour.
    m_toneLabel = new ElidedLabel(QString(), box);
    m_toneLabel->setObjectName(u"toneText"_s);
    row->addWidget(m_toneLabel, 1);
    row->addWidget(app_icon::view(u"arrow_right_small"_s, 18, QColor(0x67, 0x74, 0x89), box));
    m_toneBox = box;
    column->addWidget(box);
    column->addWidget(setup_parts::note(u"Controls tone used in messages and comments"_s, this));

    column->addWidget(label(u"Custom Directions"_s, this));
    column->addWidget(setup_parts::textField(
        m_source.customDirectionsController,
        u"e.g. Always mention our free trial. Avoid discussing pricing before a call"_s, 3, this));
    column->addWidget(setup_parts::note(u"Extra instructions for AI responses"_s, this));

    // The only way into refreshLanguages(), which uses the pointer without a check. In compact
    // form, or without a list, no chips are made and no watch is set.
    if (!compact && m_source.selectedLanguages) {
        column->addWidget(label(u"Allowed Languages"_s, this));
        auto *chips = new QWidget(this);
        auto *flow = new FlowLayout(chips, 8, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const QString &language : languages()) {
            auto *chip = new QPushButton(platform::mnemonicSafe(language), chips);
            chip->setObjectName(u"languageChip"_s);
            chip->setCursor(Qt::PointingHandCursor);
            // A click does not restyle the chip. It asks the owner to toggle the language, and the
            // change of the list then repaints the chips.
            connect(chip, &QPushButton::clicked, this, [this, language] {
                // Calling an empty std::function throws, so a source without the callback makes
                // the click do nothing.
                if (m_source.toggleLanguage)
                    m_source.toggleLanguage(language);
            });
            flow->addWidget(chip);
            m_languageChips.append(chip);
        }
        column->addWidget(chips);
        column->addWidget(setup_parts::note(u"Leave empty to allow all languages"_s, this));
        m_source.selectedLanguages->watch(this, [this] { refreshLanguages(); });
        refreshLanguages();
    }
    m_source.selectedTone.watch(this, [this] { refreshTone(); });
    refreshTone();
}

QString MessagingPreferencesContent::toneText() const
{
    return m_toneLabel->text();
}

// An empty tone shows the hint in grey, a chosen one its own text in dark. Text and colour are set
// together so that they cannot disagree.
void MessagingPreferencesContent::refreshTone()
{
    const QString tone = m_source.selectedTone();
    m_toneLabel->setText(tone.isEmpty() ? u"Select tone"_s : tone);
    m_toneLabel->setStyleSheet(tone.isEmpty() ? u"color:#94A3B8;font-size:14px;border:none;"_s
                                              : u"color:#1B1B1B;font-size:14px;border:none;"_s);
}

void MessagingPreferencesContent::refreshLanguages()
{
    const QStringList &chosen = m_source.selectedLanguages->values();
    for (QPushButton *chip : std::as_const(m_languageChips)) {
        const bool on = chosen.contains(chip->text());
        // Records the state on the chip for code that wants to read it; the look comes from the
        // style sheet chosen below, not from this property.
        chip->setProperty("selected", on);
        chip->setStyleSheet(on ? u"QPushButton{background:#2196F3;color:white;border:1px solid #2196F3;"
                                 "border-radius:14px;padding:5px 12px;font-size:13px;}"_s
                               : u"QPushButton{background:white;color:#1B1B1B;border:1px solid #E2E8F0;"
                                 "border-radius:14px;padding:5px 12px;font-size:13px;}"_s);
    }
}

// Builds the sheet's rows anew on each call, waits for the sheet to close and stores the picked
// tone.
QCoro::Task<void> MessagingPreferencesContent::showTonePicker()
{
    // This widget can be deleted while the sheet is open, for example by a rebuild of the page it
    // sits on. The pointer then turns null, which is checked after the wait.
    QPointer<MessagingPreferencesContent> self(this);
    auto *content = new QWidget;
    content->setObjectName(u"tonePicker"_s);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);
    column->addWidget(CustomDivider::line());
    for (const QString &tone : tones()) {
        auto *rowButton = new QPushButton(content);
        rowButton->setObjectName(u"toneRow"_s);
        // The visible text is in a child label and the button has none of its own, so a screen
        // reader needs the name set here.
        rowButton->setAccessibleName(tone);
        rowButton->setCursor(Qt::PointingHandCursor);
        rowButton->setFlat(true);
        rowButton->setMinimumHeight(44);
        rowButton->setStyleSheet(u"QPushButton{border:none;text-align:left;padding:0 16px;}"_s);
        auto *row = new QHBoxLayout(rowButton);
        row->setContentsMargins(16, 0, 16, 0);
        auto *name = new QLabel(tone, rowButton);
        name->setTextFormat(Qt::PlainText);
        name->setStyleSheet(u"color:#1B1B1B;font-size:14px;"_s);
        row->addWidget(name, 1);
        QLabel *check = app_icon::view(u"check_mark"_s, 16, QColor(u"#2196F3"_s), rowButton);
        check->setObjectName(u"toneCheck"_s);
        row->addWidget(check);
        // Case is ignored, so a stored "friendly" still ticks the "Friendly" row.
        const auto follow = [check, tone](const QString &current) {
            check->setVisible(current.compare(tone, Qt::CaseInsensitive) == 0);
        };
        // Tied to the check mark, since this widget may well outlive the sheet. The direct call
        // after it sets the first state.
        m_source.selectedTone.watch(check, follow);
        follow(m_source.selectedTone());
        // Closes the sheet with this row's tone as the result that the wait below receives.
        connect(rowButton, &QPushButton::clicked, rowButton,
                [rowButton, tone] { CustomBottomSheet::close(rowButton, tone); });
        column->addWidget(rowButton);
    }
    const QVariant picked = co_await CustomBottomSheet::showCustom(content, this, u"Select Tone"_s, CustomBottomSheet::kFitContent);
    // self is tested first because m_source belongs to this widget and is gone with it. An invalid
    // result counts as no choice and leaves the stored tone as it was.
    if (self && picked.isValid())
        m_source.selectedTone.set(picked.toString());
}

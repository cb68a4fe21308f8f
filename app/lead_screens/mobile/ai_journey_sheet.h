#pragma once

// The AI-journey sheet of a lead worked by a LinkedIn agent. The journey
// itself is not available yet: the sheet names the lead and says "Coming
// Soon". The LinkedIn lead details open it with the two values it reads of
// their lead record.

#include <QString>
#include <QWidget>

#include <optional>

class ElidedLabel;
class QAbstractButton;

// What the sheet reads of a LinkedIn lead: its `full_name` and the
// `profile_picture_url` of its provider profile data.
struct AiJourneyLead {
    std::optional<QString> fullName;
    std::optional<QString> profilePictureUrl;
};

class AiJourneySheet2 : public QWidget
{
    Q_OBJECT
public:
    explicit AiJourneySheet2(AiJourneyLead lead, QWidget *parent = nullptr);

    // The name line under the title (the whole name; it draws cut to its
    // room); empty when not shown.
    QString nameText() const;
    ElidedLabel *nameLabel() const { return m_name; }
    QString avatarLetter() const;
    bool avatarUsesPicture() const;
    QAbstractButton *closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ElidedLabel *m_name = nullptr;
    QWidget *m_avatar = nullptr;
    QAbstractButton *m_close = nullptr;
};

namespace AiJourneyBottomSheet {
// Opens the sheet over the window of `context` (white, top corners rounded,
// only as high as its content) and returns at once.
void show(QWidget *context, const AiJourneyLead &lead);
} // namespace AiJourneyBottomSheet

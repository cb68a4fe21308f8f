#pragma once
// The panel shown in place of a list without rows, a search without
// results, a failed load or a feature not set up yet: a picture in a round
// badge, a title, an optional description and up to two buttons. Sizes are
// design units of the screen scaling.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class PrimaryButton;

class EmptyStateWidget : public QWidget
{
    Q_OBJECT
public:
    struct Options {
        QString imagePath;
        QString description;
        QString buttonText;
        std::function<void()> onButtonPressed;
        bool isPrimaryBtnShow = false;
        bool prefixIconShow = true;
        QString secondaryButtonText;
        std::function<void()> onSecondaryBtnPressed;
        bool isSecondaryBtnShow = false;
        std::optional<QColor> borderColor;
        std::optional<QColor> iconColor;
        qreal size = 164;
        qreal titleFontSize = 20;
        QFont::Weight titleFontWeight = QFont::DemiBold;
        // Giving it also makes the panel compact: tighter gaps, no scrolling.
        std::optional<qreal> descFontSize;
    };

    explicit EmptyStateWidget(const QString &title, QWidget *parent = nullptr);
    EmptyStateWidget(const QString &title, Options options, QWidget *parent = nullptr);

    bool isCompact() const { return m_options.descFontSize.has_value(); }
    bool showsDescription() const;
    PrimaryButton *primaryButton() const { return m_primary; }
    PrimaryButton *secondaryButton() const { return m_secondary; }
    // The gap between the badge and the title, and the one before the
    // description (0 when it is not shown).
    int badgeGap() const { return m_badgeGap; }
    int descriptionGap() const { return m_descriptionGap; }

private:
    Options m_options;
    PrimaryButton *m_primary = nullptr;
    PrimaryButton *m_secondary = nullptr;
    int m_badgeGap = 0;
    int m_descriptionGap = 0;
};

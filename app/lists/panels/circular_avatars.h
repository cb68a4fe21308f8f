#pragma once
// The circular avatar of lists, tiles and headers, and a row of
// overlapping avatars. Sizes follow the screen scaling.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class CircularCommonWidget : public QWidget
{
    Q_OBJECT
public:
    struct Params {
        bool isSelectable = false;
        bool isSelected = false;
        qreal radius = 20;
        QString name;
        QString iconPath; // a vector-image asset; empty for none
        QString imageUrl; // empty for none
        std::optional<QColor> backgroundColor;
        std::optional<QColor> foregroundColor;
        std::optional<QColor> iconColor;
        std::optional<qreal> iconSize;
        QString blankLetter; // drawn in place of the person icon when the name is blank ("?")
    };

    enum class Shows { Check, Picture, Icon, Letter, Person };

    explicit CircularCommonWidget(Params params, QWidget *parent = nullptr);

    // What the avatar draws now (a picture that is still loading or failed
    // shows the letter avatar instead).
    Shows shows() const;
    // The letter of the letter avatar: the first character in upper case
    // when it is an ASCII letter, else empty (the person icon).
    QString letter() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shows fallback() const;
    Params m_params;
};

// Up to `maxVisible` avatars 14 apart, and "+n" for the rest.
class AvatarStack : public QWidget
{
    Q_OBJECT
public:
    AvatarStack(const QStringList &imageUrls, const QStringList &names, int maxVisible, QWidget *parent = nullptr);
    int shownCount() const { return m_shown; }
    // "+4", or empty when every avatar is shown.
    QString overflowText() const;

private:
    int m_shown = 0;
    int m_rest = 0;
};

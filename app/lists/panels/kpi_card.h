#pragma once
// A small card with one key figure: title, the value (after an optional
// icon) and an optional subtitle, with a top border in the accent colour.
// Sizes follow the screen scaling.

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <optional>

class CommonKpiCard : public QWidget
{
    Q_OBJECT
public:
    CommonKpiCard(const QString &title, const QString &value, std::optional<QString> subtitle, const QColor &accentColor,
                  std::optional<QIcon> icon = std::nullopt, QWidget *parent = nullptr);

    bool showsSubtitle() const { return m_hasSubtitle; }
    bool showsIcon() const { return m_hasIcon; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_accent;
    bool m_hasSubtitle;
    bool m_hasIcon;
};

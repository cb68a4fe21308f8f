#pragma once

// The pages the desktop shell opens, by the class name of the page
// ("BrainScreenDesktop", "ContactsScreenDesktop", …). Each feature registers
// the builders of its desktop pages at start-up:
//
//   ShellPages::registerPage(u"TeamsScreenDesktop"_s, [](const QVariantMap &) { return new TeamsScreenDesktop; });
//
// A page whose feature is not built yet opens as FeatureUnavailablePage,
// which says so plainly.

#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QLabel;

class ShellPages
{
public:
    ShellPages() = delete;

    using Builder = std::function<QWidget *(const QVariantMap &args)>;

    // False (with a warning) for a null builder or a name that has one
    // already (the first stays).
    static bool registerPage(const QString &pageId, Builder builder);
    static bool hasPage(const QString &pageId);
    // A new page; the FeatureUnavailablePage titled `title` when no builder
    // is registered or the builder gives nothing.
    static QWidget *create(const QString &pageId, const QString &title, const QVariantMap &args = {});
    // Forgets every builder (tests).
    static void clear();
};

// The page of a feature that this build does not have yet.
class FeatureUnavailablePage : public QWidget
{
    Q_OBJECT
public:
    FeatureUnavailablePage(const QString &title, const QString &pageId, QWidget *parent = nullptr);

    QString pageId() const { return m_pageId; }
    QString message() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_pageId;
    QLabel *m_message = nullptr;
};

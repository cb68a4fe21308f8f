#pragma once
// Small pieces the customization pages share: the entry badges, the star
// and drag-indicator marks, the texts of an entry's badges, the scrolling
// body of a page and what a sub-category page follows.

#include "app/core/dropdown_option_model.h"
#include "app/lists/customization/customization_category.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>

class DtLoadErrorPanel;
class ReorderableRows;
class SubCategoryController;

// The badge of a restricted entry: "Final Stage" for the lead stage
// "qualified", "Restricted" otherwise.
QString restrictedBadgeText(CustomizationSubCategory sub, const DropdownOptionModel &entry);

// The colour a label is drawn in: the entry's own, or `fallback` when it has
// no colour text.
QColor entryLabelColor(const DropdownOptionModel &entry, const QColor &fallback);

// A rounded pill with its text in `color`: on a 10 % tint of it (filled) or
// inside an outline of it.
class OptionBadge : public QWidget
{
    Q_OBJECT
public:
    enum class Look { Tinted, Outlined };
    OptionBadge(const QString &text, const QColor &color, Look look, QWidget *parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_color;
    Look m_look;
};

// Fills `owner` with a frameless scroll area whose see-through body it
// returns, to be laid out by the caller.
QWidget *addScrollingBody(QWidget *owner);

// What a sub-category page follows once built, each change redrawn by
// `rebuild`: a drag of `rows` reorders through `controller`; the user's role
// (whether this page offers changes, `mayChangeRule`, kept in `mayChange`),
// the controller's visible entries, its loading, its load failure and, with
// `followLoaded`, its having loaded. It then draws once and loads `sub` of `category`.
void startSubCategoryPage(QWidget *page, SubCategoryController *controller, ReorderableRows *rows, bool &mayChange,
                          bool (*mayChangeRule)(), const std::function<void()> &rebuild, bool followLoaded,
                          CustomizationSubCategory sub, CustomizationCategory category);

// The failed load of a sub-category page, in the list's place: "Could not
// load <title in lower case>", the reason, and a Retry that loads `sub` of
// `category` again. `showFailure` updates it from the controller and answers
// whether it stands (the page then draws no empty line and no entries).
DtLoadErrorPanel *optionListFailurePanel(SubCategoryController *controller, CustomizationSubCategory sub,
                                         CustomizationCategory category, QWidget *parent);
bool showOptionListFailure(DtLoadErrorPanel *panel, const SubCategoryController &controller);
// Whether a page of `sub` keeps showing its rows while the controller reads
// its list again (after a save): once a load of this list worked, its rows
// stay under the load's spinner instead of the page leaving them for the
// wait. `held` is the page's own note of that load.
bool keepsRowsAcrossLoad(bool &held, const SubCategoryController &controller, CustomizationSubCategory sub);

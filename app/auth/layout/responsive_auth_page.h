#pragma once

// The page of a route shown before sign-in: it measures the width it is
// given and shows its desktop form above 900 logical pixels, its small-screen
// form otherwise (exactly 900 gives the small-screen form). A form is built
// when it is first needed and dropped when the width crosses the line, so
// each form starts from its own initial state, as a new screen would.
//
//   return new ResponsiveAuthPage([] { return new LoginDesktopScreen; },
//                                 [] { return new LoginMobileScreen; });

#include <QPointer>
#include <QWidget>

#include <functional>

class ResponsiveAuthPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDesktopBreakpoint = 900;
    using Builder = std::function<QWidget *()>;

    static bool isDesktopWidth(int width) { return width > kDesktopBreakpoint; }

    ResponsiveAuthPage(Builder desktop, Builder small, QWidget *parent = nullptr);

    // The form for the present width, built now if need be.
    QWidget *currentForm();
    bool showsDesktopForm() const { return m_form && m_desktop; }

signals:
    void formChanged(QWidget *form);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ensureForm(int width);

    Builder m_buildDesktop;
    Builder m_buildSmall;
    QPointer<QWidget> m_form;
    bool m_desktop = false;
};

/*
 * Sets up the two core services and then the feature types, which may not have providers yet.
 * dependencies() notes the steps whose type the catalog lacks, and completeSkippedSteps() runs
 * them once the providers are there. The list of skipped steps is shared by both, so
 * dependencies() has to come first.
 */
#include "app/core/bindings_controller.h"

#include "app/core/api_service.h"
#include "app/core/auth_controller.h"

#include "platform/locator/locator.h"

using namespace Qt::StringLiterals;

namespace {

QList<BindingStep> &bindingsControllerSkipped()
{
    static QList<BindingStep> skipped;
    return skipped;
}

} // namespace

void BindingsController::dependencies()
{
    auto &locator = platform::Locator::instance();
    locator.put(std::make_unique<ApiService>(), platform::Lifetime::Permanent);
    locator.put(std::make_unique<AuthController>(), platform::Lifetime::Permanent);
    QList<BindingStep> &skipped = bindingsControllerSkipped();
    skipped.clear();
    for (const BindingStep &step : featureSteps()) {
        if (!DependencyCatalog::contains(step.type))
            skipped.append(step);
    }
    runBindingSteps(featureSteps(), {}, u"BindingsController"_s);
}

void BindingsController::completeSkippedSteps()
{
    QList<BindingStep> ready;
    QList<BindingStep> &skipped = bindingsControllerSkipped();
    // Backwards, so that takeAt() does not shift the entries still to be visited; prepend()
    // restores the order. With A, B, C skipped and A and C now provided, A, C run and B stays for
    // a later call.
    for (qsizetype i = skipped.size() - 1; i >= 0; --i) {
        if (DependencyCatalog::contains(skipped.at(i).type))
            ready.prepend(skipped.takeAt(i));
    }
    runBindingSteps(ready, {}, u"BindingsController"_s);
}

const QList<BindingStep> &BindingsController::featureSteps()
{
    // A lazy registration made here belongs to the route current at its first
    // lookup and goes with it; it is not built again from this factory.
    static const QList<BindingStep> steps = {
        permanent(eager(u"DealService"_s)),
        lazy(u"CountryController"_s),
        permanent(eager(u"AccountController"_s)),
        lazy(u"LoginController"_s),
        lazy(u"ForgotPasswordController"_s),
        lazy(u"NewPasswordController"_s),
        lazy(u"RegistrationController"_s),
        lazy(u"SubCategoryController"_s),
    };
    return steps;
}

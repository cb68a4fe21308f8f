/*
 * Holds the process-wide sources in a function-local static built on first use; installing again
 * replaces the earlier ones.
 */
#include "app/leads/lead_form_sources.h"

namespace {

std::shared_ptr<LeadFormSources> &installed()
{
    static std::shared_ptr<LeadFormSources> sources;
    return sources;
}

} // namespace

LeadFormSources *LeadFormSources::current()
{
    return installed().get();
}

void LeadFormSources::install(std::shared_ptr<LeadFormSources> sources)
{
    installed() = std::move(sources);
}

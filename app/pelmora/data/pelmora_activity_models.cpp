/*
 * Fills each history record key by key from a reader already placed on its object. A wrong type
 * stops nothing here: the failure stays in the reader and the record is filled on with defaults,
 * so callers must check the reader before using the record.
 */
#include "app/pelmora/data/pelmora_activity_models.h"

using Kind = PelmoraReader::Kind;

ActivityLogEntry ActivityLogEntry::read(PelmoraReader &r)
{
    ActivityLogEntry e;
    e.id = r.integer(u"id");
    e.level = r.text(u"level");
    e.message = r.text(u"message");
    e.contactName = r.optText(u"contact_name");
    // Type checks on values that are not kept: a number in run_id fails the read, an absent or
    // null one passes.
    r.expect(u"run_id", Kind::Text);
    r.expect(u"event", Kind::Text);
    r.expect(u"company_name", Kind::Text);
    r.expect(u"email_id", Kind::Number);
    // The value is dropped, yet a missing or unreadable one still fails the entry.
    r.requiredDateTime(u"created_on");
    return e;
}

ActivityTimelineEntry ActivityTimelineEntry::read(PelmoraReader &r)
{
    ActivityTimelineEntry e;
    e.id = r.text(u"id");
    e.kind = r.text(u"kind");
    e.time = r.requiredDateTime(u"time");
    e.companies = int(r.integer(u"companies"));
    e.contacts = int(r.integer(u"contacts"));
    e.drafted = int(r.integer(u"drafted"));
    e.scheduled = int(r.integer(u"scheduled"));
    e.sent = int(r.integer(u"sent"));
    e.errors = int(r.integer(u"errors"));
    e.note = r.text(u"note");
    return e;
}

ActivitySummary ActivitySummary::read(PelmoraReader &r)
{
    ActivitySummary s;
    // Counts drop their fraction, so 2.9 becomes 2, while a total written as 5.0 fails the read.
    s.byEvent = r.countMap(u"by_event");
    s.byLevel = r.countMap(u"by_level");
    s.total = int(r.integer(u"total"));
    return s;
}

ActivityRun ActivityRun::read(PelmoraReader &r)
{
    ActivityRun run;
    run.runId = r.text(u"run_id");
    run.firstTime = r.requiredDateTime(u"first_time");
    run.lastTime = r.requiredDateTime(u"last_time");
    run.total = int(r.integer(u"total"));
    run.errors = int(r.integer(u"errors"));
    run.byEvent = r.countMap(u"by_event");
    return run;
}

// Records every dataset event by name, in the order fired.
#pragma once

#include <QStringList>

#include "platform/db/DataSet.h"

namespace dbtest {

// Puts a handler on a dataset's events that adds the event's name to one shared list, so a test
// can compare the whole sequence.
struct EventRecorder {
    QStringList events;

    void attach(db::DataSet& ds)
    {
        // The handlers keep this recorder's address, so it must stay in place while the dataset
        // can still fire. They keep the name as a pointer too, which is fine for literals.
        const auto rec = [this](const char* name) { return [this, name](db::DataSet&) { events << name; }; };
        // Assigning replaces any handler the test had set on these events.
        ds.beforeOpen = rec("beforeOpen");
        ds.afterOpen = rec("afterOpen");
        ds.beforeClose = rec("beforeClose");
        ds.afterClose = rec("afterClose");
        ds.beforeInsert = rec("beforeInsert");
        ds.afterInsert = rec("afterInsert");
        ds.beforeEdit = rec("beforeEdit");
        ds.afterEdit = rec("afterEdit");
        ds.beforePost = rec("beforePost");
        ds.afterPost = rec("afterPost");
        ds.beforeCancel = rec("beforeCancel");
        ds.afterCancel = rec("afterCancel");
        ds.beforeDelete = rec("beforeDelete");
        ds.afterDelete = rec("afterDelete");
        ds.beforeScroll = rec("beforeScroll");
        ds.afterScroll = rec("afterScroll");
        ds.beforeRefresh = rec("beforeRefresh");
        ds.afterRefresh = rec("afterRefresh");
        ds.onNewRecord = rec("onNewRecord");
    }
};

}  // namespace dbtest

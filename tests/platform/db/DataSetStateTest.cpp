// The dataset's states and the order of its events, one row per operation.
#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "Tables.h"
#include "fixtures/DatabaseTest.h"

using namespace db;

namespace {

// Runs one dataset operation at a time from two tables of cases, each on its own blank database
// filled with six items. For a Transition, the arranging step brings the open dataset to its
// starting point, then a recorder is attached and the operation's events, final state and row are
// compared. For a Refusal, one handler throws Abort instead, and the row, its values, the state
// and the number of rows must be as they were.
struct Transition {
    const char* name;
    std::function<void(DataSet&)> arrange;   // after open, before recording
    std::function<void(DataSet&)> act;
    // Compared as a whole, so an extra, missing or misplaced event fails; an empty list means that
    // nothing may fire.
    QStringList events;
    State state;
    int id;   // the current row's ID afterwards (0: none / new row)
};

// Counts on a dataset just opened, with the cursor on ID 1; one step leads to ID 2.
void toSecond(DataSet& ds)
{
    ds.next();
}

// Some lists join two operations. last() on an untouched insert first cancels it, which returns to
// the old row and fires afterScroll, and only then moves, with its own beforeScroll and
// afterScroll, to ID 6. Deleting ID 2 leaves the cursor on ID 3, which takes its place. In the
// last case the filter hides all rows, so edit() finds none to change and inserts.
const Transition kTransitions[] = {
    {"open", [](DataSet& ds) { ds.close(); }, [](DataSet& ds) { ds.open(); },
     {"beforeOpen", "afterOpen", "afterScroll"}, State::Browse, 1},
    {"close", nullptr, [](DataSet& ds) { ds.close(); }, {"beforeClose", "afterClose"}, State::Inactive, 0},
    {"next", nullptr, [](DataSet& ds) { ds.next(); }, {"beforeScroll", "afterScroll"}, State::Browse, 2},
    {"prior at the first row does not scroll", nullptr, [](DataSet& ds) { ds.prior(); }, {}, State::Browse, 1},
    {"last", nullptr, [](DataSet& ds) { ds.last(); }, {"beforeScroll", "afterScroll"}, State::Browse, 6},
    {"insert", toSecond, [](DataSet& ds) { ds.insert(); },
     {"beforeInsert", "beforeScroll", "onNewRecord", "afterInsert", "afterScroll"}, State::Insert, 0},
    {"append", nullptr, [](DataSet& ds) { ds.append(); },
     {"beforeInsert", "beforeScroll", "onNewRecord", "afterInsert", "afterScroll"}, State::Insert, 0},
    {"edit", toSecond, [](DataSet& ds) { ds.edit(); }, {"beforeEdit", "afterEdit"}, State::Edit, 2},
    {"edit while editing does nothing", [](DataSet& ds) { ds.edit(); }, [](DataSet& ds) { ds.edit(); }, {},
     State::Edit, 1},
    {"post an edit", [](DataSet& ds) { ds.edit(); ds.field("NOME").setAsString("Banana-maçã"); },
     [](DataSet& ds) { ds.post(); }, {"beforePost", "afterPost"}, State::Browse, 1},
    {"post an insert",
     [](DataSet& ds) { ds.append(); ds.field("ID").setAsInteger(50); ds.field("NOME").setAsString("Nova"); },
     [](DataSet& ds) { ds.post(); }, {"beforePost", "afterPost"}, State::Browse, 50},
    {"cancel an edit", [](DataSet& ds) { toSecond(ds); ds.edit(); }, [](DataSet& ds) { ds.cancel(); },
     {"beforeCancel", "afterCancel"}, State::Browse, 2},
    {"cancel an insert returns to the row", [](DataSet& ds) { toSecond(ds); ds.insert(); },
     [](DataSet& ds) { ds.cancel(); }, {"beforeCancel", "afterCancel", "afterScroll"}, State::Browse, 2},
    {"delete", toSecond, [](DataSet& ds) { ds.remove(); },
     {"beforeDelete", "beforeScroll", "afterDelete", "afterScroll"}, State::Browse, 3},
    {"delete while inserting cancels", [](DataSet& ds) { ds.insert(); }, [](DataSet& ds) { ds.remove(); },
     {"beforeCancel", "afterCancel", "afterScroll"}, State::Browse, 1},
    {"refresh", toSecond, [](DataSet& ds) { ds.refresh(); }, {"beforeRefresh", "afterRefresh"}, State::Browse, 2},
    {"moving posts a changed row first",
     [](DataSet& ds) { ds.edit(); ds.field("NOME").setAsString("Banana-ouro"); },
     [](DataSet& ds) { ds.next(); }, {"beforePost", "afterPost", "beforeScroll", "afterScroll"}, State::Browse, 2},
    {"moving cancels an untouched insert", [](DataSet& ds) { ds.insert(); }, [](DataSet& ds) { ds.last(); },
     {"beforeCancel", "afterCancel", "afterScroll", "beforeScroll", "afterScroll"}, State::Browse, 6},
    {"edit on an empty dataset inserts",
     [](DataSet& ds) { ds.setFiltered(true); },
     [](DataSet& ds) { ds.edit(); },
     {"beforeInsert", "beforeScroll", "onNewRecord", "afterInsert", "afterScroll"}, State::Insert, 0},
};

class DataSetTransitions : public support::BlankDatabaseTest, public ::testing::WithParamInterface<Transition> {};

}  // namespace

TEST_P(DataSetTransitions, firesItsEventsInOrderAndEndsInItsState)
{
    const Transition& t = GetParam();
    dbtest::createItems(db());
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    // Turns every row away, but has no effect until a case calls setFiltered(true).
    ds.onFilterRecord = [](DataSet&) { return false; };
    ds.open();
    if (t.arrange)
        t.arrange(ds);

    dbtest::EventRecorder recorder;
    // Attached after the arranging step, so the events of opening and of getting ready are not in
    // the list.
    recorder.attach(ds);
    t.act(ds);

    EXPECT_EQ(recorder.events, t.events);
    EXPECT_EQ(ds.state(), t.state);
    // A closed dataset has no current row to read, so the id given for "close" is not compared.
    if (t.state != State::Inactive) {
        EXPECT_EQ(ds.field("ID").asInteger(), t.id);
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, DataSetTransitions, ::testing::ValuesIn(kTransitions),
                         [](const ::testing::TestParamInfo<Transition>& i) {
                             QString name = QString::fromUtf8(i.param.name);
                             // Test names may hold only letters, digits and underscores: "post an
                             // edit" becomes "post_an_edit". Names that differ only in punctuation
                             // would collide.
                             name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
                             return name.toStdString();
                         });

// A handler that refuses (Abort) stops the operation: same row, same values, same state.
struct Refusal {
    const char* name;
    std::function<void(DataSet&)> arrange;
    // Receives the handler that throws and assigns it to the one event the case is about.
    std::function<void(DataSet&, std::function<void(DataSet&)>)> install;   // sets the refusing handler
    std::function<void(DataSet&)> act;
    State state;
    int id;
    // The value in the dataset, not the table: "Outra" is typed but not yet posted.
    QString nome;
};

// A refused post or cancel stays in Edit with the typed text kept. onNewRecord fires after
// beforeInsert and beforeScroll, when the insert is already under way, so refusing there has to
// bring the dataset back to Browse on ID 2.
const Refusal kRefusals[] = {
    {"beforeEdit", nullptr, [](DataSet& ds, auto h) { ds.beforeEdit = h; }, [](DataSet& ds) { ds.edit(); },
     State::Browse, 1, "Banana"},
    {"beforeInsert", toSecond, [](DataSet& ds, auto h) { ds.beforeInsert = h; }, [](DataSet& ds) { ds.insert(); },
     State::Browse, 2, "Laranja"},
    {"onNewRecord", toSecond, [](DataSet& ds, auto h) { ds.onNewRecord = h; }, [](DataSet& ds) { ds.append(); },
     State::Browse, 2, "Laranja"},
    {"beforePost", [](DataSet& ds) { ds.edit(); ds.field("NOME").setAsString("Outra"); },
     [](DataSet& ds, auto h) { ds.beforePost = h; }, [](DataSet& ds) { ds.post(); }, State::Edit, 1, "Outra"},
    {"beforeDelete", toSecond, [](DataSet& ds, auto h) { ds.beforeDelete = h; }, [](DataSet& ds) { ds.remove(); },
     State::Browse, 2, "Laranja"},
    {"beforeScroll", nullptr, [](DataSet& ds, auto h) { ds.beforeScroll = h; }, [](DataSet& ds) { ds.last(); },
     State::Browse, 1, "Banana"},
    {"beforeCancel", [](DataSet& ds) { ds.edit(); ds.field("NOME").setAsString("Outra"); },
     [](DataSet& ds, auto h) { ds.beforeCancel = h; }, [](DataSet& ds) { ds.cancel(); }, State::Edit, 1, "Outra"},
    {"beforeClose", nullptr, [](DataSet& ds, auto h) { ds.beforeClose = h; }, [](DataSet& ds) { ds.close(); },
     State::Browse, 1, "Banana"},
};

class DataSetRefusals : public support::BlankDatabaseTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DataSetRefusals, abortLeavesRowValuesAndStateAsBefore)
{
    const Refusal& r = GetParam();
    dbtest::createItems(db());
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    ds.open();
    if (r.arrange)
        r.arrange(ds);
    // Installed after the arranging step, which may itself edit or move and must not be refused.
    r.install(ds, [](DataSet&) { throw db::Abort(); });

    EXPECT_THROW(r.act(ds), db::Abort);

    EXPECT_EQ(ds.state(), r.state);
    EXPECT_EQ(ds.field("ID").asInteger(), r.id);
    EXPECT_EQ(ds.field("NOME").asString(), r.nome);
    // The dataset and the table are counted apart, so a row dropped from just one of them is
    // noticed.
    EXPECT_EQ(ds.recordCount(), 6);
    EXPECT_EQ(support::countRows(db(), "ITENS"), 6);
}

// These names go to the test unaltered, so they must be made of letters, digits and underscores
// alone.
INSTANTIATE_TEST_SUITE_P(Handlers, DataSetRefusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

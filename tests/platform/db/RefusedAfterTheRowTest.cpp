// A save whose rule fails after the row was written (a companion row, a total, a counter)
// fails whole: nothing of it is left running on the server or stored by a later save, and
// the row typed is back in its insert or edit, to be saved again once the rule lets it.
// What the server holds and runs is read from a second attachment, on an embedded
// database and on the test server.
#include <gtest/gtest.h>

#include <optional>

#include "ServerItems.h"
#include "Tables.h"
#include "fixtures/DatabaseTest.h"
#include "fixtures/ServidorVisto.h"
#include "platform/db/UnitOfWork.h"

using namespace db;

namespace {

class OnEmbedded : public support::BlankDatabaseTest {
protected:
    void SetUp() override
    {
        BlankDatabaseTest::SetUp();
        dbtest::createItems(db());
        db().defaultTransaction().commit();
        other_ = secondConnection();
    }
    void TearDown() override
    {
        other_.reset();
        BlankDatabaseTest::TearDown();
    }
    std::unique_ptr<Database> other_;
};

using OnServer = dbtest::ServerItemsTest;

enum class Refusal { RulesOwnMessage, RuleShowedItsBox, CompanionUniqueKey };

template <class Base>
class RefusedAfterTheRow : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped())
            return;
        attachment_ = scalar(this->db(), "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
        items_ = std::make_unique<DataSet>(&this->db());
        dbtest::prepareItems(*items_);
        // The rule writes the item's companion (a group named after it), then checks it.
        items_->afterPost = [this](DataSet& d) {
            exec(this->db(), "INSERT INTO GRUPOS (GRUPO, NOME) VALUES (:G, :N)",
                 {{"G", companion_}, {"N", d.field("NOME").asString()}}, d.transaction());
            if (!refusing_)
                return;
            if (refusal_ == Refusal::RulesOwnMessage)
                throw DataError(QStringLiteral("Total do grupo não confere"));
            if (refusal_ == Refusal::RuleShowedItsBox)
                throw Abort();
        };
        items_->open();
    }
    void TearDown() override
    {
        items_.reset();
        Base::TearDown();
    }
    // The rule refuses as `r` says until `allow` is called.
    void refuseAs(Refusal r)
    {
        refusal_ = r;
        refusing_ = r != Refusal::CompanionUniqueKey;
        companion_ = r == Refusal::CompanionUniqueKey ? 1 : 50;   // group 1 exists
    }
    void allow()
    {
        refusing_ = false;
        companion_ = 51;
    }
    void expectTheRulesRefusal(Refusal r)
    {
        try {
            items_->post();
            ADD_FAILURE() << "the save went through a refusing rule";
        } catch (const DataError& e) {
            EXPECT_EQ(r, Refusal::RulesOwnMessage);
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Total do grupo não confere"));
        } catch (const Abort&) {
            EXPECT_EQ(r, Refusal::RuleShowedItsBox);
        } catch (const EngineError& e) {
            EXPECT_EQ(r, Refusal::CompanionUniqueKey);
            EXPECT_TRUE(e.hasCode(gds::unique_key_violation)) << e.text().toStdString();
        }
    }
    // Groups saved through a dataset whose own rule refuses while `refusing` holds.
    static void groupsRefusedWhile(DataSet& groups, const bool& refusing)
    {
        groups.sql() = "SELECT GRUPO, NOME FROM GRUPOS ORDER BY GRUPO";
        groups.setUpdateTable("GRUPOS", "GRUPO");
        groups.open();
        groups.afterPost = [&refusing](DataSet&) {
            if (refusing)
                throw DataError(QStringLiteral("Grupo sem responsável"));
        };
    }
    // A rule that saves the item's group and does not pass the group's refusal on.
    static void saveCompanionIgnoringItsRefusal(DataSet& groups, DataSet& item)
    {
        groups.append();
        groups.field("GRUPO").setValue(70);
        groups.field("NOME").setValue(item.field("NOME").value());
        try {
            groups.post();
        } catch (const DataError&) {
            groups.cancel();
        }
    }
    int runningOnTheServer() { return support::transacoesDaConexao(*this->other_, attachment_); }
    int onTheServer(const char* sql) { return scalar(*this->other_, sql).toInt(); }
    // Another desk's save on the same attachment, as the workstation's next save.
    void anotherSave()
    {
        DataSet other(&this->db());
        dbtest::prepareItems(other);
        other.open();
        ASSERT_TRUE(other.locate("ID", 5));
        other.edit();
        other.field("VALOR").setValue(1.75);
        other.post();
        EXPECT_EQ(onTheServer("SELECT COUNT(*) FROM ITENS WHERE ID = 5 AND VALOR = 1.75"), 1);
    }
    void typeNewItem()
    {
        items_->append();
        items_->field("ID").setValue(200);
        items_->field("NOME").setValue(QStringLiteral("Chicória"));
        items_->field("VALOR").setValue(2.75);
    }
    void typeChangeOfItemFour()
    {
        ASSERT_TRUE(items_->locate("ID", 4));
        items_->edit();
        items_->field("NOME").setValue(QStringLiteral("Chicória"));
        items_->field("VALOR").setValue(2.75);
    }
    void expectStillTyped(State state)
    {
        EXPECT_EQ(items_->state(), state);
        EXPECT_EQ(items_->field("NOME").asString(), QStringLiteral("Chicória"));
        EXPECT_DOUBLE_EQ(items_->field("VALOR").asFloat(), 2.75);
        EXPECT_EQ(items_->field("ID").asInteger(), state == State::Insert ? 200 : 4);
    }
    void expectNothingOfTheSaveStored()
    {
        EXPECT_EQ(onTheServer("SELECT COUNT(*) FROM ITENS WHERE NOME = 'Chicória'"), 0);
        EXPECT_EQ(onTheServer("SELECT COUNT(*) FROM GRUPOS WHERE NOME = 'Chicória'"), 0);
        EXPECT_EQ(onTheServer("SELECT COUNT(*) FROM ITENS WHERE ID = 4 AND NOME = 'Alface' AND VALOR = 1.99"), 1);
    }
    void backAsTheCaseBegan()
    {
        exec(this->db(), "DELETE FROM GRUPOS WHERE GRUPO > 3");
        exec(this->db(), "DELETE FROM ITENS WHERE ID = 200");
        exec(this->db(), "UPDATE ITENS SET NOME = 'Alface', VALOR = 1.99 WHERE ID = 4");
        this->db().defaultTransaction().commitWork();
        items_->refresh();
    }
    void expectStoredOnce()
    {
        EXPECT_EQ(items_->state(), State::Browse);
        EXPECT_EQ(onTheServer("SELECT COUNT(*) FROM ITENS WHERE NOME = 'Chicória' AND VALOR = 2.75"), 1);
        EXPECT_EQ(onTheServer("SELECT COUNT(*) FROM GRUPOS WHERE NOME = 'Chicória'"), 1);
        EXPECT_EQ(runningOnTheServer(), 0);
    }

    std::unique_ptr<DataSet> items_;
    qint64 attachment_ = 0;
    Refusal refusal_ = Refusal::RulesOwnMessage;
    bool refusing_ = false;
    int companion_ = 50;
};

using Engines = ::testing::Types<OnEmbedded, OnServer>;
TYPED_TEST_SUITE(RefusedAfterTheRow, Engines);

const struct {
    const char* name;
    Refusal refusal;
} kRefusals[] = {{"the rule's own message", Refusal::RulesOwnMessage},
                 {"the rule showed its box", Refusal::RuleShowedItsBox},
                 {"the companion refused by a unique key", Refusal::CompanionUniqueKey}};

TYPED_TEST(RefusedAfterTheRow, aNewRowOrAChangeRefusedByItsRuleLeavesNothingAndStaysTyped)
{
    for (const bool inserting : {true, false}) {
        for (const auto& c : kRefusals) {
            SCOPED_TRACE(std::string(inserting ? "insert, " : "edit, ") + c.name);
            this->refuseAs(c.refusal);
            inserting ? this->typeNewItem() : this->typeChangeOfItemFour();
            this->expectTheRulesRefusal(c.refusal);
            EXPECT_EQ(this->runningOnTheServer(), 0);
            this->expectNothingOfTheSaveStored();
            this->expectStillTyped(inserting ? State::Insert : State::Edit);

            // The next save of the workstation commits its own row alone.
            this->anotherSave();
            this->expectNothingOfTheSaveStored();

            // Corrected, the same row saves once.
            this->allow();
            this->items_->post();
            this->expectStoredOnce();
            EXPECT_EQ(this->items_->field("NOME").asString(), QStringLiteral("Chicória"));

            this->backAsTheCaseBegan();
        }
    }
}

// A rule that commits the row before it fails has stored it: the row stays shown as
// stored, and only what the rule wrote after its commit goes.
TYPED_TEST(RefusedAfterTheRow, aRowItsRuleCommittedBeforeFailingStaysStored)
{
    this->items_->afterPost = [this](DataSet& d) {
        d.transaction()->commitWork();
        exec(this->db(), "INSERT INTO GRUPOS (GRUPO, NOME) VALUES (60, 'Resumo')", {}, d.transaction());
        throw DataError(QStringLiteral("Total do grupo não confere"));
    };
    this->typeNewItem();
    EXPECT_THROW(this->items_->post(), DataError);
    EXPECT_EQ(this->items_->state(), State::Browse);
    EXPECT_TRUE(this->items_->locate("ID", 200));
    EXPECT_EQ(this->runningOnTheServer(), 0);
    EXPECT_EQ(this->onTheServer("SELECT COUNT(*) FROM ITENS WHERE ID = 200"), 1);
    this->anotherSave();
    EXPECT_EQ(this->onTheServer("SELECT COUNT(*) FROM GRUPOS WHERE GRUPO = 60"), 0);
}

// Inside a unit of work the refusal is the unit's: a commit the caller still asks of it
// undoes the unit, another row it had written included, stores nothing and gives the
// refusal again; the row typed stays in its edit.
TYPED_TEST(RefusedAfterTheRow, insideAUnitOfWorkTheRefusalUndoesTheUnitAndItsCommitStoresNothing)
{
    Transaction& tr = this->db().defaultTransaction();
    for (const bool inserting : {true, false}) {
        SCOPED_TRACE(inserting ? "insert" : "edit");
        this->refuseAs(Refusal::RulesOwnMessage);
        {
            UnitOfWork unit(tr);
            exec(this->db(), "UPDATE ITENS SET NOME = 'Couve-flor' WHERE ID = 5", {}, &tr);
            inserting ? this->typeNewItem() : this->typeChangeOfItemFour();
            this->expectTheRulesRefusal(Refusal::RulesOwnMessage);
            this->expectStillTyped(inserting ? State::Insert : State::Edit);
            exec(this->db(), "UPDATE ITENS SET NOME = 'Sal grosso' WHERE ID = 6", {}, &tr);
            EXPECT_THROW(unit.commit(), DataError);
        }
        EXPECT_EQ(this->runningOnTheServer(), 0);
        this->expectNothingOfTheSaveStored();
        EXPECT_EQ(this->onTheServer("SELECT COUNT(*) FROM ITENS WHERE NOME IN ('Couve-flor', 'Sal grosso')"), 0);
        this->expectStillTyped(inserting ? State::Insert : State::Edit);

        this->anotherSave();
        this->expectNothingOfTheSaveStored();

        this->allow();
        {
            UnitOfWork unit(tr);
            this->items_->post();
            unit.commit();
        }
        this->expectStoredOnce();

        this->backAsTheCaseBegan();
    }
}

// The rule saves a companion through a dataset of its own, whose own rule refuses; the
// rule goes on as if it had not. The save it belongs to fails with that refusal: the row
// it wrote is gone with the companion's, and no later save stores either.
TYPED_TEST(RefusedAfterTheRow, aCompanionsRefusalInsideTheRuleFailsTheSaveItBelongsTo)
{
    bool refusing = true;
    DataSet groups(&this->db());
    this->groupsRefusedWhile(groups, refusing);
    this->items_->afterPost = [this, &groups](DataSet& d) { this->saveCompanionIgnoringItsRefusal(groups, d); };
    this->typeNewItem();
    try {
        this->items_->post();
        ADD_FAILURE() << "the save went through its companion's refusal";
    } catch (const DataError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Grupo sem responsável"));
    }
    EXPECT_EQ(this->runningOnTheServer(), 0);
    this->expectStillTyped(State::Insert);
    this->anotherSave();
    this->expectNothingOfTheSaveStored();
    EXPECT_FALSE(groups.locate("GRUPO", 70));

    refusing = false;
    this->items_->post();
    this->expectStoredOnce();
}

// A rule that committed its row saves a companion whose own rule refuses, and goes on as
// its design says: the row it stored stays stored and its save reports no failure, while
// the companion's refused row goes at once and no later save stores it.
TYPED_TEST(RefusedAfterTheRow, aCompanionRefusedAfterTheRuleCommittedTheRowLeavesTheRowSaved)
{
    bool refusing = true;
    DataSet groups(&this->db());
    this->groupsRefusedWhile(groups, refusing);
    this->items_->afterPost = [this, &groups](DataSet& d) {
        d.transaction()->commitWork();
        this->saveCompanionIgnoringItsRefusal(groups, d);
    };
    this->typeNewItem();
    EXPECT_NO_THROW(this->items_->post());
    EXPECT_EQ(this->items_->state(), State::Browse);
    EXPECT_EQ(this->runningOnTheServer(), 0);
    EXPECT_EQ(this->onTheServer("SELECT COUNT(*) FROM ITENS WHERE ID = 200"), 1);
    this->anotherSave();
    EXPECT_EQ(this->onTheServer("SELECT COUNT(*) FROM GRUPOS WHERE GRUPO = 70"), 0);
}

// A delete whose rule fails after the row was deleted is undone the same way: the row is
// back on the screen, on the server, and no later save deletes it.
TYPED_TEST(RefusedAfterTheRow, aDeleteRefusedByItsRuleLeavesTheRow)
{
    this->items_->afterDelete = [this](DataSet& d) {
        exec(this->db(), "INSERT INTO GRUPOS (GRUPO, NOME) VALUES (60, 'Resumo')", {}, d.transaction());
        throw DataError(QStringLiteral("Total do grupo não confere"));
    };
    ASSERT_TRUE(this->items_->locate("ID", 4));
    EXPECT_THROW(this->items_->remove(), DataError);
    EXPECT_EQ(this->runningOnTheServer(), 0);
    EXPECT_TRUE(this->items_->locate("ID", 4));
    this->anotherSave();
    EXPECT_EQ(this->onTheServer("SELECT COUNT(*) FROM ITENS WHERE ID = 4"), 1);
    EXPECT_EQ(this->onTheServer("SELECT COUNT(*) FROM GRUPOS WHERE GRUPO = 60"), 0);
}

// A unit inside another (a kit's row among the kit's rows): the refusal undoes that row's
// step alone, whether the step is given up or a commit is asked of it, and the outer unit
// stores the other rows.
TYPED_TEST(RefusedAfterTheRow, aRefusalInsideANestedUnitUndoesItsStepAloneAndTheOuterUnitGoesOn)
{
    Transaction& tr = this->db().defaultTransaction();
    for (const bool commitAsked : {false, true}) {
        SCOPED_TRACE(commitAsked ? "commit asked of the step" : "step given up");
        {
            UnitOfWork kit(tr);
            exec(this->db(), "UPDATE ITENS SET NOME = 'Couve-flor' WHERE ID = 5", {}, &tr);
            {
                UnitOfWork row(tr);
                this->refuseAs(Refusal::RulesOwnMessage);
                this->typeNewItem();
                this->expectTheRulesRefusal(Refusal::RulesOwnMessage);
                if (commitAsked) {
                    EXPECT_THROW(row.commit(), DataError);
                }
            }
            this->items_->cancel();
            exec(this->db(), "UPDATE ITENS SET NOME = 'Sal grosso' WHERE ID = 6", {}, &tr);
            kit.commit();
        }
        EXPECT_EQ(this->runningOnTheServer(), 0);
        this->expectNothingOfTheSaveStored();
        EXPECT_EQ(this->onTheServer("SELECT COUNT(*) FROM ITENS WHERE NOME IN ('Couve-flor', 'Sal grosso')"), 2);
        exec(this->db(), "UPDATE ITENS SET NOME = CASE ID WHEN 5 THEN 'Couve' ELSE 'Sal' END WHERE ID IN (5, 6)");
        tr.commitWork();
    }
}

}  // namespace

// A grid's row typed while the connection goes: the central handler speaks (here a
// stand-in that attaches the database again, as on "Sim"), then the row is looked for by
// the key its insert drew; not stored, what was typed comes back in the grid for a new
// save instead of an empty row.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include "fixtures/Wards.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace {

const QString linhaNaoGravada = "A gravação não foi registrada no Banco de Dados. Confira os dados e confirme novamente.";
const QString linhaGravada = "A gravação foi registrada no Banco de Dados antes da desconexão.";

class GridLostConnection : public support::WardsTest {
protected:
    void SetUp() override
    {
        WardsTest::SetUp();
        anterior = ui::Application::setExceptionHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const db::EngineError& erro) {
                errors.push_back(erro);
            }
            db().reconnect();
        });
        ds->open();
        grid = std::make_unique<ui::DBGrid>(source.get());
        grid->resize(800, 300);
        grid->show();
        grid->setFocus();
        other = secondConnection();
    }
    void TearDown() override
    {
        ui::Application::setExceptionHandler(anterior);
        grid.reset();
        other.reset();
        WardsTest::TearDown();
    }
    int wardsNamed(const QString& name)
    {
        return db::scalar(*other, "SELECT COUNT(*) FROM SETORES WHERE NOME = :N", {{"N", name}}).toInt();
    }
    // A new row at the end of the grid, its name typed into the cell, and Down to leave it.
    void typeNewRowAndLeaveIt(const QString& name)
    {
        int nome = -1;
        for (int i = 0; i < int(grid->columns().size()); ++i)
            if (grid->columns()[size_t(i)]->fieldName == QLatin1String("NOME"))
                nome = i;
        ASSERT_GE(nome, 0);
        ds->last();
        grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, nome));
        QTest::keyClick(grid.get(), Qt::Key_Down);   // opens the new row
        ASSERT_EQ(ds->state(), db::State::Insert);
        QTest::keyClick(grid.get(), name.at(0).toLatin1());
        auto* editor = grid->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, name.mid(1));
        QTest::keyClick(editor, Qt::Key_Down);
        QCoreApplication::processEvents();
    }

    ui::testing::ScriptedDialogs dialogs;
    std::unique_ptr<ui::DBGrid> grid;
    std::unique_ptr<db::Database> other;
    ui::Application::ExceptionHandler anterior;
    std::vector<db::EngineError> errors;
};

}  // namespace

TEST_F(GridLostConnection, aRowLostWithTheConnectionComesBackAsTypedAndIsSavedOnTheNextTry)
{
    bool dropped = false;
    ds->afterPost = [&](db::DataSet&) {
        if (!dropped) {
            dropped = true;
            dropAttachment();   // the row was written; the connection goes before its commit
        }
    };
    dialogs.expect(ui::Information, linhaNaoGravada);
    typeNewRowAndLeaveIt("Hemodialise");
    dialogs.verify();

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].saveInFlight()) << "the handler's box says the save may have been stored";
    EXPECT_EQ(wardsNamed("Hemodialise"), 0);
    ASSERT_EQ(ds->state(), db::State::Insert) << "the typed row is not dropped";
    EXPECT_EQ(ds->field("NOME").asString(), "Hemodialise");

    grid->setFocus();
    QTest::keyClick(grid.get(), Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(ds->state(), db::State::Browse);
    EXPECT_EQ(wardsNamed("Hemodialise"), 1);
}

TEST_F(GridLostConnection, aRowCommittedBeforeTheConnectionWentIsFoundAndNotOfferedAgain)
{
    // A rule after the post commits it, then reads on as the connection goes.
    ds->afterPost = [&](db::DataSet& d) {
        d.transaction()->commitWork();
        dropAttachment();
        db::scalar(db(), "SELECT 1 FROM RDB$DATABASE");
    };
    dialogs.expect(ui::Information, linhaGravada);
    typeNewRowAndLeaveIt("Queimados");
    dialogs.verify();
    EXPECT_EQ(wardsNamed("Queimados"), 1);
    EXPECT_EQ(ds->state(), db::State::Browse);
    EXPECT_EQ(ds->field("NOME").asString(), "Queimados");
}

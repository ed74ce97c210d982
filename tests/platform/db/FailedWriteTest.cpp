// A write that failed with the connection or the server's disk leaves work nobody will see
// saved: it is never committed afterwards, not by the program's exit, a later save or a
// reattach. Each case reads what the server holds through a second attachment.
#include <gtest/gtest.h>

#include "ServerItems.h"
#include "platform/db/FaultSeam.h"
#include "platform/db/UnitOfWork.h"

using namespace db;

namespace {

class FailedWrite : public dbtest::ServerItemsTest {
protected:
    void TearDown() override
    {
        faults::clear();
        ServerItemsTest::TearDown();
    }
    int stored(int id)
    {
        other_->defaultTransaction().commit();
        return scalar(*other_, "SELECT COUNT(*) FROM ITENS WHERE ID = :ID", {{"ID", id}}).toInt();
    }
    static qint64 attachmentId(Database& d)
    {
        return scalar(d, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
    }
    void dropAttachmentOf(Database& lost)
    {
        exec(*other_, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID", {{"ID", attachmentId(lost)}});
        other_->defaultTransaction().commit();
    }
    static void insert(Database& d, int id, const QString& nome, Transaction* tr = nullptr)
    {
        exec(d, "INSERT INTO ITENS (ID, NOME) VALUES (:ID, :NOME)", {{"ID", id}, {"NOME", nome}}, tr);
    }
};

namespace WS_UNIDADE {
enum class Falha { AnexoDerrubado, ConexaoPerdidaComOAnexoVivo, DiscoRecusou };
enum class Depois { Saida, OutraGravacao };

struct Caso {
    const char* nome;
    Falha falha;
    Depois depois;
};
}  // namespace WS_UNIDADE

// An item written, then the next write of the same transaction fails; what the program
// does next must not store the first one.
TEST_F(FailedWrite, theWorkBeforeAFailedWriteIsNeverCommittedAfterIt)
{
    using namespace WS_UNIDADE;
    const Caso casos[] = {
        {"anexo derrubado, saída", Falha::AnexoDerrubado, Depois::Saida},
        {"anexo derrubado, reconexão e outra gravação", Falha::AnexoDerrubado, Depois::OutraGravacao},
        {"conexão perdida com o anexo vivo, saída", Falha::ConexaoPerdidaComOAnexoVivo, Depois::Saida},
        {"conexão perdida com o anexo vivo, outra gravação", Falha::ConexaoPerdidaComOAnexoVivo, Depois::OutraGravacao},
        {"disco recusou, saída", Falha::DiscoRecusou, Depois::Saida},
        {"disco recusou, outra gravação", Falha::DiscoRecusou, Depois::OutraGravacao},
    };
    int id = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto ws = connect("Estacao1");
        const int primeiro = ++id, falho = ++id, seguinte = ++id;
        insert(*ws, primeiro, QStringLiteral("item %1").arg(primeiro));
        switch (c.falha) {
        case Falha::AnexoDerrubado: dropAttachmentOf(*ws); break;
        case Falha::ConexaoPerdidaComOAnexoVivo: faults::failNextWrite({gds::att_shutdown}); break;
        case Falha::DiscoRecusou: faults::failNextWrite({gds::io_error, gds::io_write_err}); break;
        }
        EXPECT_THROW(insert(*ws, falho, QStringLiteral("item %1").arg(falho)), EngineError);
        if (c.depois == Depois::Saida) {
            EXPECT_NO_THROW(ws->disconnect());
        } else {
            if (!ws->alive())
                ws->reconnect();   // the user's "Sim" to trying again
            insert(*ws, seguinte, QStringLiteral("item %1").arg(seguinte));
            ws->defaultTransaction().commitWork();
            EXPECT_EQ(stored(seguinte), 1);
            ws->disconnect();
        }
        EXPECT_EQ(stored(primeiro), 0);
        EXPECT_EQ(stored(falho), 0);
    }
}

// Inside a unit of work the failed write's work waits for the unit: a caller that takes
// the error and commits the unit all the same is refused, and nothing is stored.
TEST_F(FailedWrite, aUnitCommittedAfterItsFailedWriteIsRefusedWhole)
{
    auto ws = connect("Estacao1");
    Transaction& tr = ws->defaultTransaction();
    {
        UnitOfWork unit(tr);
        insert(*ws, 200, "primeiro", &tr);
        faults::failNextWrite({gds::att_shutdown});
        EXPECT_THROW(insert(*ws, 201, "falho", &tr), EngineError);
        EXPECT_TRUE(tr.doomed());
        try {
            unit.commit();
            ADD_FAILURE() << "a unit with a failed write was committed";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.gdscode(), gds::att_shutdown);
            EXPECT_FALSE(e.saveInFlight());
        }
    }
    EXPECT_FALSE(tr.doomed());
    ws->disconnect();
    EXPECT_EQ(stored(200), 0);
    EXPECT_EQ(stored(201), 0);
}

// When even the rollback fails, the attachment is let go and made anew before any other
// save runs on it: the refused work stays uncommitted while the next save is stored.
TEST_F(FailedWrite, aRollbackThatFailsDropsTheAttachmentBeforeTheNextSave)
{
    exec(db(), "CREATE EXCEPTION E_RECUSA 'gravação recusada'");
    exec(db(), "CREATE TRIGGER T_RECUSA ON TRANSACTION COMMIT AS BEGIN "
               "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'RECUSA') = '1') THEN EXCEPTION E_RECUSA; END");
    db().defaultTransaction().commit();

    enum class Recusa { Escrita, Commit };
    const std::pair<const char*, Recusa> casos[] = {{"escrita recusada pelo disco", Recusa::Escrita},
                                                    {"commit recusado", Recusa::Commit}};
    int id = 300;
    for (const auto& [nome, recusa] : casos) {
        SCOPED_TRACE(nome);
        auto ws = connect("Estacao1");
        Transaction& tr = ws->defaultTransaction();
        const qint64 anexo = attachmentId(*ws);
        const int primeiro = ++id, seguinte = ++id;
        insert(*ws, primeiro, QStringLiteral("item %1").arg(primeiro));
        faults::failNextRollback({gds::io_error});
        if (recusa == Recusa::Escrita) {
            faults::failNextWrite({gds::io_error, gds::io_write_err});
            EXPECT_THROW(insert(*ws, primeiro + 1000, "falho"), EngineError);
        } else {
            exec(*ws, "EXECUTE BLOCK AS BEGIN RDB$SET_CONTEXT('USER_TRANSACTION', 'RECUSA', '1'); END");
            EXPECT_THROW(tr.commitWork(), EngineError);
        }
        EXPECT_FALSE(ws->connected()) << "the attachment holding the refused work was kept";
        insert(*ws, seguinte, QStringLiteral("item %1").arg(seguinte));
        tr.commitWork();
        EXPECT_NE(attachmentId(*ws), anexo);
        ws->disconnect();
        EXPECT_EQ(stored(primeiro), 0);
        EXPECT_EQ(stored(seguinte), 1);
    }
}

}  // namespace

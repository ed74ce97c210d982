// The billing locks of an attendance (plan lock date by type, the institution's window
// of dates, the invoice batch) when it is created, changed or deleted.
#include "AtendimentoFixture.h"

#include "fixtures/Rows.h"

namespace atendimentotest {
namespace {

// Cria types a date into a new attendance that is cancelled and never posted; Altera and Exclui
// start from a row made by atendimento() and call edit() or remove() on it.
enum class Operacao { Cria, Altera, Exclui };
enum class Trava { PlanoAmbulatorio, PlanoEmergencia, JanelaMinima, JanelaMaxima, Lote };

// The message and the refusal are separate columns because a lock can speak without stopping:
// planoAmbulatorioCriaMestre expects a text with recusa false, while its twin without the master
// login expects the same text and an abort.
struct CasoTrava {
    const char* nome;
    Trava trava;
    Operacao operacao;
    bool mestre;
    QString mensagem;   // empty: no message and the operation goes on
    bool recusa;
};

// The \r in front of "estabelecido" is a carriage return, so the text reads "limite", a line
// break, "estabelecido". The cases add the number in brackets with numerado.
const QString travaAtualizacao = QStringLiteral(
    "Impossivel Modificar/Excluir em Data < que o limite\restabelecido p/ o Convêno ref. Atualização de "
    "Dados.\rConf. de Faturamento->Trava de Faturamento");
const QString travaInclusao = QStringLiteral(
    "Impossivel Incluir/Modificar/Excluir em Data < que o limite\restabelecido p/ o Convêno para Atualização de "
    "Dados.\rConf. de Faturamento->Trava de Faturamento");
// The 55 in this text is the FATURA value the test gives the row in the Lote cases, so the two
// must change together.
const QString lote = QStringLiteral("Impossivel Modificar/Excluir C.P.S.\rCPS em lote de fatura. Lote:55");

class TravasFaturamento : public AtendimentoTest, public ::testing::WithParamInterface<CasoTrava> {};

// The lock is set up first, then the user, then the operation runs. Creation returns early,
// because its lock speaks while a date is typed rather than when a stored row is edited or
// removed.
TEST_P(TravasFaturamento, refusesOrPassesAsTheLockSays)
{
    const CasoTrava& caso = GetParam();
    const QDate d = hoje();
    // The attendance type decides which plan date applies: type 2 meets TRAVAEM1, type 1 meets
    // TRAVAEM. The window and batch cases run with type 1.
    const int tipo = caso.trava == Trava::PlanoEmergencia ? 2 : 1;
    switch (caso.trava) {
    // The lock is dated today, and a date equal to the lock already meets it: the master creation
    // case types today and still gets message (3).
    case Trava::PlanoAmbulatorio:
        convenio({{"TRAVAEM", dia(d)}});
        break;
    case Trava::PlanoEmergencia:
        convenio({{"TRAVAEM1", dia(d)}});
        break;
    // The lower limit is tomorrow, so today already falls before the window.
    case Trava::JanelaMinima:
        empresa({{"P_DATAMIN", dia(d.addDays(1))}});
        break;
    // The upper limit is yesterday, so today already falls after the window.
    case Trava::JanelaMaxima:
        empresa({{"P_DATAMAX", dia(d.addDays(-1))}});
        break;
    // Nothing to configure here: this lock sits on the attendance itself, through the FATURA
    // column given further down.
    case Trava::Lote:
        break;
    }
    if (caso.mestre)
        entraMestre();

    if (caso.operacao == Operacao::Cria) {
        cps1().open();
        // A new attendance is dated today at once: the window refuses that date already,
        // and the attendance stays open without it.
        const bool janela = caso.trava == Trava::JanelaMinima || caso.trava == Trava::JanelaMaxima;
        if (janela)
            dialogs.expect(ui::Error, caso.mensagem);
        cps1().append();
        EXPECT_EQ(cps1().state(), db::State::Insert);
        // Plan and type go in before the date because the date rule depends on them: the same lock
        // text comes back as (3) for type 1 and as (4) for type 2.
        cps1().field("CONVENIO").setValue(kConvenio);
        cps1().field("CODIGOPLA").setValue(tipo);
        // In the window cases this queues the same text a second time: the first is used up by
        // append(), this one by the date typed below.
        if (!caso.mensagem.isEmpty())
            dialogs.expect(ui::Error, caso.mensagem);
        if (caso.recusa) {
            // The attempt must break the lock under test. With the upper limit at yesterday, today
            // is one day too late, while yesterday would sit on the limit. The other locks are
            // dated today or tomorrow, so yesterday is before them.
            const QDate tentativa = caso.trava == Trava::JanelaMaxima ? d : d.addDays(-1);
            // The value is remembered instead of assumed, because A_DATA differs by lock: a window
            // lock has already refused the date that append() tried to give.
            const QVariant antes = cps1().field("A_DATA").value();
            EXPECT_THROW(cps1().field("A_DATAFAT").setValue(dia(tentativa)), db::Abort);
            EXPECT_EQ(cps1().field("A_DATA").value(), antes) << "the refused date is not copied";
            // The refused date must not stay in the field it was typed into either.
            EXPECT_NE(cps1().field("A_DATAFAT").asDate(), tentativa);
        } else {
            // The creations that reach this branch are the two master ones under a plan lock: the
            // message is shown, yet the date is taken and copied to A_DATA.
            cps1().field("A_DATAFAT").setValue(dia(d));
            EXPECT_EQ(cps1().field("A_DATA").asDate(), d);
        }
        cps1().cancel();
        return;
    }

    // FATURA 55 puts the row in an invoice batch for the Lote cases; with 0 the batch lock stays
    // quiet, so another lock can be seen alone.
    const int codigo = atendimento({{"CODIGOPLA", tipo}, {"FATURA", caso.trava == Trava::Lote ? 55 : 0}});
    // The message is queued before the call, since it is shown from inside edit() or remove().
    if (!caso.mensagem.isEmpty())
        dialogs.expect(caso.recusa ? ui::Error : ui::Information, caso.mensagem);
    if (caso.operacao == Operacao::Altera) {
        if (caso.recusa) {
            EXPECT_THROW(cps1().edit(), db::Abort);
            // The refusal has to come before the state changes, so the dataset is still browsing
            // and needs no cancel.
            EXPECT_EQ(cps1().state(), db::State::Browse);
        } else {
            cps1().edit();
            EXPECT_EQ(cps1().state(), db::State::Edit);
            cps1().cancel();
        }
        return;
    }
    if (caso.recusa) {
        EXPECT_THROW(cps1().remove(), db::Abort);
        // The abort alone does not prove the row survived, so the table is counted by its key.
        EXPECT_EQ(support::countRows(db(), "CPS1", "CODIGOCPS = :C", {{"C", codigo}}), 1);
    } else {
        cps1().remove();
        EXPECT_EQ(support::countRows(db(), "CPS1", "CODIGOCPS = :C", {{"C", codigo}}), 0);
    }
}

// Only the suffix goes through arg(), and it is joined afterwards: numerado(travaInclusao, 3) ends
// in "Trava de Faturamento(3)". In the cases types 1 and 2 get 3 and 4 on creation, 15 and 16 on
// change, 1 and 2 on deletion.
const QString numerado(const QString& texto, int n)
{
    return texto + QStringLiteral("(%1)").arg(n);
}

// The master login changes the outcome just for creation under a plan lock; for change, deletion,
// window and batch the master cases are refused as well. Each nome becomes part of the test name,
// so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, TravasFaturamento,
    ::testing::Values(
        CasoTrava{"planoAmbulatorioCria", Trava::PlanoAmbulatorio, Operacao::Cria, false, numerado(travaInclusao, 3), true},
        CasoTrava{"planoAmbulatorioCriaMestre", Trava::PlanoAmbulatorio, Operacao::Cria, true, numerado(travaInclusao, 3), false},
        CasoTrava{"planoAmbulatorioAltera", Trava::PlanoAmbulatorio, Operacao::Altera, false, numerado(travaAtualizacao, 15), true},
        CasoTrava{"planoAmbulatorioAlteraMestre", Trava::PlanoAmbulatorio, Operacao::Altera, true, numerado(travaAtualizacao, 15), true},
        CasoTrava{"planoAmbulatorioExclui", Trava::PlanoAmbulatorio, Operacao::Exclui, false, numerado(travaAtualizacao, 1), true},
        CasoTrava{"planoAmbulatorioExcluiMestre", Trava::PlanoAmbulatorio, Operacao::Exclui, true, numerado(travaAtualizacao, 1), true},
        CasoTrava{"planoEmergenciaCria", Trava::PlanoEmergencia, Operacao::Cria, false, numerado(travaInclusao, 4), true},
        CasoTrava{"planoEmergenciaCriaMestre", Trava::PlanoEmergencia, Operacao::Cria, true, numerado(travaInclusao, 4), false},
        CasoTrava{"planoEmergenciaAltera", Trava::PlanoEmergencia, Operacao::Altera, false, numerado(travaAtualizacao, 16), true},
        CasoTrava{"planoEmergenciaExclui", Trava::PlanoEmergencia, Operacao::Exclui, true, numerado(travaAtualizacao, 2), true},
        CasoTrava{"janelaMinimaCria", Trava::JanelaMinima, Operacao::Cria, false,
                  QStringLiteral("Impossivel C.P.S. em Data < que o\rLimite definido pelo C.P.D."), true},
        CasoTrava{"janelaMinimaCriaMestre", Trava::JanelaMinima, Operacao::Cria, true,
                  QStringLiteral("Impossivel C.P.S. em Data < que o\rLimite definido pelo C.P.D."), true},
        CasoTrava{"janelaMinimaAltera", Trava::JanelaMinima, Operacao::Altera, true,
                  QStringLiteral("Impossivel Modificar/Excluir C.P.S. Data < que o limite\rdefinido pelo C.P.D. ref. "
                                 "Atualizações de dados.\rDefinição no Cadastro de Empresas"),
                  true},
        // The delete rule does not look at the window.
        CasoTrava{"janelaMinimaExclui", Trava::JanelaMinima, Operacao::Exclui, false, {}, false},
        CasoTrava{"janelaMaximaCria", Trava::JanelaMaxima, Operacao::Cria, false,
                  QStringLiteral("Impossivel C.P.S. em Data > que o\rLimite definido pelo C.P.D."), true},
        CasoTrava{"janelaMaximaAltera", Trava::JanelaMaxima, Operacao::Altera, false, {}, false},
        CasoTrava{"loteAltera", Trava::Lote, Operacao::Altera, false, lote, true},
        CasoTrava{"loteAlteraMestre", Trava::Lote, Operacao::Altera, true, lote, true},
        CasoTrava{"loteExclui", Trava::Lote, Operacao::Exclui, false, lote, true},
        CasoTrava{"loteExcluiMestre", Trava::Lote, Operacao::Exclui, true, lote, true}),
    [](const auto& i) { return std::string(i.param.nome); });

// Complements planoAmbulatorioCriaMestre: typing the lock date itself gives the master the
// numbered notice and goes on, but one day earlier a second, unnumbered check follows and aborts.
TEST_F(AtendimentoTest, masterUserBeforeTheLockDateSeesBothRefusals)
{
    convenio({{"TRAVAEM", dia(hoje())}});
    entraMestre();
    cps1().open();
    cps1().append();
    cps1().field("CONVENIO").setValue(kConvenio);
    cps1().field("CODIGOPLA").setValue(1);
    dialogs.expect(ui::Error, travaInclusao + "(3)");
    dialogs.expect(ui::Error, QStringLiteral("Impossivel C.P.S. em Data < que o\rLimite estabelecido para o "
                                             "Convêno\rConf. de Faturamento->Trava de Faturamento"));
    EXPECT_THROW(cps1().field("A_DATAFAT").setValue(dia(hoje().addDays(-1))), db::Abort);
    cps1().cancel();
}

// The date is two days ago: later than the emergency lock of five days ago, so no numbered message
// comes, but earlier than TRAVAEM, which is today. The unnumbered check therefore looks at TRAVAEM
// even for type 2.
TEST_F(AtendimentoTest, emergencyAfterItsOwnLockButBeforeTheOutpatientLockIsRefusedUnnumbered)
{
    convenio({{"TRAVAEM", dia(hoje())}, {"TRAVAEM1", dia(hoje().addDays(-5))}});
    cps1().open();
    cps1().append();
    cps1().field("CONVENIO").setValue(kConvenio);
    cps1().field("CODIGOPLA").setValue(2);
    dialogs.expect(ui::Error, QStringLiteral("Impossivel C.P.S. em Data < que o\rLimite estabelecido para o "
                                             "Convêno\rConf. de Faturamento->Trava de Faturamento"));
    EXPECT_THROW(cps1().field("A_DATAFAT").setValue(dia(hoje().addDays(-2))), db::Abort);
    cps1().cancel();
}

// Same batch number as loteAltera, which is refused even for the master. With this user parameter
// at "S" the edit opens, and no dialog is queued because none may appear.
TEST_F(AtendimentoTest, fullAccessUserEditsABatchedAttendanceSilently)
{
    parametroUsuario("LiberaAcessoTtAtend", "S");
    atendimento({{"FATURA", 55}});
    cps1().edit();
    EXPECT_EQ(cps1().state(), db::State::Edit);
    cps1().cancel();
}

}  // namespace
}  // namespace atendimentotest

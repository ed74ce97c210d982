// The guards of a sent or locked account, the defaults of a new item, the quantity,
// date, time and disallowance checks, and deleting an item.
#include "ItensContaFixture.h"
#include "fixtures/Rows.h"
#include "fixtures/ServidorVisto.h"

#include <chrono>
#include <future>
#include <thread>

using namespace std::chrono_literals;

namespace contatest {
namespace {

class GuardasItem : public ItensContaTest {};

// A filled FATURA marks the account as sent. The append is stopped before the dataset enters
// Insert, so there is nothing to cancel afterwards.
TEST_F(GuardasItem, sentAccountRefusesNewItemsAndChanges)
{
    atendimento({{"FATURA", 7}});
    dialogs.expect(ui::Information, "Conta já enviada!\rContacte com o Faturamento");
    EXPECT_THROW(cps2().append(), db::Abort);
    EXPECT_EQ(cps2().state(), db::State::Browse);
}

// Type 1 is held by TRAVAEM and reported as 11, type 2 by TRAVAEM1 and reported as 12. The lock
// date itself is still locked: the attendance opens again only when its date is later.
TEST_F(GuardasItem, lockDateOfThePlanByAttendanceType)
{
    struct Caso {
        int tipo;
        const char* campo;
        int diasAntes;   // the lock date this many days after the attendance
        const char* numero;
    };
    const Caso casos[] = {{1, "TRAVAEM", 0, "11"}, {1, "TRAVAEM", 5, "11"}, {2, "TRAVAEM1", 0, "12"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        // Clears both dates first, so that only the field of the current case can cause the
        // refusal.
        convenio({{"TRAVAEM", QVariant()}, {"TRAVAEM1", QVariant()}});
        convenio({{c.campo, dia(referencia().addDays(c.diasAntes))}});
        atendimento({{"CODIGOPLA", c.tipo}});
        // The \r before "estabelecido" is the line break of the message, and the word's own first
        // letter is the e that follows.
        dialogs.expect(ui::Error, QStringLiteral("Impossivel Modificar/Excluir em Data < que o limite\restabelecido p/ "
                                                 "o Convêno ref. Atualização de Dados.\rConf. de Faturamento->Trava "
                                                 "de Faturamento(%1)")
                                      .arg(c.numero));
        EXPECT_THROW(cps2().append(), db::Abort);
        EXPECT_EQ(cps2().state(), db::State::Browse);
    }
    // A day after the lock date the account is open again.
    convenio({{"TRAVAEM", dia(referencia().addDays(-1))}, {"TRAVAEM1", QVariant()}});
    atendimento();
    cps2().append();
    EXPECT_EQ(cps2().state(), db::State::Insert);
}

// The appointment is found through the attendance's MARCACAO, 55 here, and its STATUS 4 is what
// closes the account to changes.
TEST_F(GuardasItem, finishedAppointmentRefusesChanges)
{
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 55}, {"STATUS", 4}});
    atendimento({{"MARCACAO", 55}});
    dialogs.expect(ui::Warning, "Atenção\rNão é possivel modificar aten dimento\rpois o mesmo já se encontra finalizado!");
    EXPECT_THROW(cps2().append(), db::Abort);
}

TEST_F(GuardasItem, newItemTakesTheAttendancesDefaults)
{
    servico("10101012", {{"CH", 40.0}});
    atendimento({{"GRUPOSUS", "03"}, {"PRINCIPAL", "10101012"}, {"A_HORA", hora(9, 30)}});
    cps2().append();
    EXPECT_EQ(item("CODIGOCPS2").asInteger(), cps1().field("CODIGOCPS").asInteger());
    EXPECT_EQ(item("DATA").asDate(), referencia());
    EXPECT_EQ(item("HORA").asTime(), QTime(9, 30));
    EXPECT_EQ(item("AIH_APRES").asString(), QStringLiteral("032025"));
    EXPECT_EQ(item("GRUPOSUS").asString(), QStringLiteral("03"));
    EXPECT_EQ(item("CODIGOAMB").asString(), QStringLiteral("10101012"));   // the first item starts priced
    // The fixture prices a service at half its CH: 40 gives 20.00 here, and the 80 used in other
    // tests gives 40.00.
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 20.0);
    EXPECT_EQ(item("A_MEDICOS").asInteger(), kMedico);
    EXPECT_EQ(item("QUANTIDADE").asInteger(), 1);
    EXPECT_EQ(item("VIA").asString(), QStringLiteral("0"));
    EXPECT_EQ(item("USER1").asInteger(), kUsuario);
    EXPECT_EQ(item("IP").asString(), QStringLiteral("10.0.0.15"));
    // Once this item is stored the account is no longer empty, so the next append leaves CODIGOAMB
    // null instead of offering PRINCIPAL again.
    cps2().post();

    cps2().append();
    EXPECT_TRUE(item("CODIGOAMB").isNull());   // not the second one
}

// The parameter replaces the attendance's date with today's. AIH_APRES follows the item's own
// date, so its month and year change along with it.
TEST_F(GuardasItem, withBothParametersTheItemIsDatedToday)
{
    parametro("DataLancaProcDiaAmbEme", "S");
    atendimento();
    cps2().append();
    EXPECT_EQ(item("DATA").asDate(), QDate::currentDate());
    EXPECT_EQ(item("AIH_APRES").asString(), QDate::currentDate().toString("MMyyyy"));
}

TEST_F(GuardasItem, valueFollowsTheQuantity)
{
    servico("31009018", {{"CH", 80.0}});   // 40.00
    atendimento();
    novoItem({{"CODIGOAMB", "31009018"}});
    item("QUANTIDADE").setValue(3);
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 120.0);
    // Drops the first item, so that the second part begins with a new one at the catalogue price.
    cps2().cancel();

    novoItem({{"CODIGOAMB", "31009018"}});
    item("QUANTIDADE").setValue(2);
    // Typing a value by hand makes it the total for 2, that is 50.00 each. After post and edit,
    // quantity 3 gives 100 / 2 * 3 = 150, where the catalogue price would give 120.
    item("VALOR").setValue(100.0);
    cps2().post();
    cps2().edit();
    item("QUANTIDADE").setValue(3);
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 150.0);
}

// The attendance runs from 9:30 on the reference day to two days later. Dates one day before and
// three days after are refused, and the field keeps the reference day, which the time check then
// relies on.
TEST_F(GuardasItem, dateAndTimeWithinTheAttendance)
{
    atendimento({{"A_HORA", hora(9, 30)}, {"DATASAIDA", dia(referencia().addDays(2))}});
    cps2().append();
    dialogs.expect(ui::Error, "Data < que a data do Atendimento!");
    EXPECT_THROW(item("DATA").setValue(dia(referencia().addDays(-1))), db::Abort);
    dialogs.expect(ui::Error, "Não é Permitido o Lançamento no periodo\rcompreendido após a saida do Paciente");
    EXPECT_THROW(item("DATA").setValue(dia(referencia().addDays(3))), db::Abort);

    dialogs.expect(ui::Error, "Horário < que a Horario do Atendimento!");
    EXPECT_THROW(item("HORA").setValue(hora(8)), db::Abort);
    // The date moves first: 8:00 is before the attendance only on its first day, so the time
    // refused a moment ago is accepted on the next one.
    item("DATA").setValue(dia(referencia().addDays(1)));
    item("HORA").setValue(hora(8));
    EXPECT_EQ(item("HORA").asTime(), QTime(8, 0));
}

TEST_F(GuardasItem, disallowanceUpToTheValueAndRepresentationUpToTheDisallowance)
{
    servico("31009018", {{"CH", 80.0}});
    atendimento();
    novoItem({{"CODIGOAMB", "31009018"}});
    // Equal to the item's value of 40.00 is still allowed, and one cent more is not. The
    // disallowance must be in place before REPRESENTA, whose limit it is.
    item("GLOSA").setValue(40.0);
    dialogs.expect(ui::Error, "Glosa não pode ser maior\rque o valor do item");
    EXPECT_THROW(item("GLOSA").setValue(40.01), db::Abort);
    item("REPRESENTA").setValue(40.0);
    dialogs.expect(ui::Error, "Representação não pode ser maior\rque o valor glosado");
    EXPECT_THROW(item("REPRESENTA").setValue(40.01), db::Abort);
}

TEST_F(GuardasItem, professionalChecks)
{
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 21}, {"A_NOME", "DRA. ANA"}, {"ATIVO", "N"}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 22}, {"A_NOME", "DR. JOAO"}, {"ATIVO", "S"}});
    // Professional 22 is registered and active, and is held back only by this row, for this plan
    // and attendance type 1.
    support::insertRow(db(), "MEDICOREST", {{"A_MEDICOS", 22}, {"CONVENIO", kConvenio}, {"TIPO", 1}});
    atendimento();
    cps2().append();
    // Set first because the first two messages quote the item's procedure group.
    item("GRUPOSUS").setValue("02");
    dialogs.expect(ui::Error, "Profissional nº 99 não Cadastrado\rProcedimento lançado:02");
    EXPECT_THROW(item("A_MEDICOS").setValue(99), db::Abort);
    dialogs.expect(ui::Error, "Profissional 21 encontra-se Inativo\rProcedimento lançado:02");
    EXPECT_THROW(item("A_MEDICOS").setValue(21), db::Abort);
    dialogs.expect(ui::Error, "Profissional nº 22 não pode realizar esse tipo de atendimento nesse Convênio");
    EXPECT_THROW(item("A_MEDICOS").setValue(22), db::Abort);
    // After three refusals the field still holds the default professional, and the name hasn't
    // been filled from any of the refused ones.
    EXPECT_EQ(item("A_MEDICOS").asInteger(), kMedico);
    EXPECT_TRUE(item("A_NOME").isNull());
}

// TRAVAPROC doesn't stop the professional from being chosen: the field accepts 21 and the refusal
// comes at post(). The item stays in Insert with its data, so the user could still correct it.
TEST_F(GuardasItem, restrictedProfessionalCannotPost)
{
    servico("31009018", {{"CH", 80.0}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 21}, {"A_NOME", "DRA. ANA"}, {"ATIVO", "S"}, {"TRAVAPROC", "S"}});
    atendimento();
    novoItem({{"CODIGOAMB", "31009018"}});
    item("A_MEDICOS").setValue(21);
    dialogs.expect(ui::Error, "O profissional tem restriçao de atendimento para esse procedimento.");
    EXPECT_THROW(cps2().post(), db::Abort);
    EXPECT_EQ(cps2().state(), db::State::Insert);
    cps2().cancel();
}

TEST_F(GuardasItem, deleteAsksAndHonoursTheDenyRight)
{
    servico("31009018", {{"CH", 80.0}});
    const int cps = atendimento();
    lanca("31009018");
    dialogs.expect(ui::Confirmation, "Eliminar o Registro?", ui::Button::No);
    EXPECT_THROW(cps2().remove(), db::Abort);
    EXPECT_EQ(contaItens(cps), 1);

    // This right forbids instead of allowing, so granting it takes the deletion away. It is looked
    // at before the question, as only the error box is expected.
    concede("Não Deletar itens de Cobrança do CPS");
    dialogs.expect(ui::Error, "Usuário com negação a Exclusão de itens\rde Cobrança! Se quiser permitir que o usuario\r"
                              "realize esta operação ir em Controle de Acesso\re retirar o Bloqueio");
    EXPECT_THROW(cps2().remove(), db::Abort);

    entra(1, "ADMINISTRADOR");
    dialogs.expect(ui::Confirmation, "Eliminar o Registro?", ui::Button::Yes);
    cps2().remove();
    EXPECT_EQ(contaItens(cps), 0);
}

// A second workstation sends the account or sets the plan's lock date while this one
// has the item open: the write meets the account as stored and is refused.
TEST_F(GuardasItem, accountChangedByAnotherWorkstationRefusesTheWrite)
{
    servico("31009018", {{"CH", 80.0}});
    const QString enviada = QStringLiteral("Conta já enviada!\rContacte com o Faturamento");
    const QString trava = QStringLiteral("Impossivel Modificar/Excluir em Data < que o limite\restabelecido p/ o "
                                         "Convêno ref. Atualização de Dados.\rConf. de Faturamento->Trava de "
                                         "Faturamento(%1)");
    // One row is one run. The messages differ between changing and deleting: a sent account has
    // its own text for deletion, and the lock date is reported as 11 or 7.
    struct Caso {
        const char* nome;
        const char* outraEstacao;   // what the other workstation commits
        bool exclui;                // a delete instead of a quantity change
        ui::MessageKind caixa;
        QString mensagem;
    };
    // Every statement is run with the same two parameters, so each must mention both; ":C > 0" is
    // there only for that. The date is the last day of the reference month, which locks the
    // attendance.
    const Caso casos[] = {
        {"sent, quantity", "UPDATE CPS1 SET FATURA = 7 WHERE CODIGOCPS = :C AND CONVENIO = :P", false, ui::Information, enviada},
        {"sent, delete", "UPDATE CPS1 SET FATURA = 7 WHERE CODIGOCPS = :C AND CONVENIO = :P", true, ui::Information,
         QStringLiteral("C.P.S. Bloqueado!\rContacte com o Faturamento")},
        {"lock date, quantity", "UPDATE CONVENIO SET TRAVAEM = '2025-03-31' WHERE CONVENIO = :P AND :C > 0", false, ui::Error,
         trava.arg(11)},
        {"lock date, delete", "UPDATE CONVENIO SET TRAVAEM = '2025-03-31' WHERE CONVENIO = :P AND :C > 0", true, ui::Error,
         trava.arg(7)},
    };
    std::unique_ptr<db::Database> outra = secondConnection();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The lock date left by an earlier case would refuse the new item before the case had
        // begun.
        db::exec(db(), "UPDATE CONVENIO SET TRAVAEM = NULL");
        const int cps = atendimento();
        lanca("31009018");
        // Until this commit the account row carries an uncommitted change of this connection, and
        // the other workstation's update of it would conflict.
        Dados->conexoes().TransFatura->commitRetaining();   // the main procedure the item set
        // The confirmation is expected before the refusal because it comes first. For a change,
        // the row is opened now, while the account is still free, so that only the check at the
        // write can notice what happens next.
        if (c.exclui)
            dialogs.expect(ui::Confirmation, "Eliminar o Registro?", ui::Button::Yes);
        else
            cps2().edit();
        {
            db::Transaction tr(*outra);
            db::exec(*outra, c.outraEstacao, {{"C", cps}, {"P", kConvenio}}, &tr);
            tr.commit();
        }
        dialogs.expect(c.caixa, c.mensagem);
        if (c.exclui) {
            EXPECT_THROW(cps2().remove(), db::Abort);
        } else {
            item("QUANTIDADE").setAsInteger(5);
            EXPECT_THROW(cps2().post(), db::Abort);
            cps2().cancel();
        }
        Dados->conexoes().TransFatura->commitRetaining();
        EXPECT_EQ(contaItens(cps), 1);
        // Read through the other connection, which sees only committed data: the quantity is still
        // 1 and the refused 5 was never stored.
        EXPECT_EQ(db::scalar(*outra, "SELECT QUANTIDADE FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", cps}}).toInt(), 1);
    }
}

// A refused item lets the account go with its refusal: another desk writes to it at once,
// not after this desk's next save.
TEST_F(GuardasItem, aRefusedItemLetsTheAccountGoAtOnce)
{
    servico("31009018", {{"CH", 80.0}});
    const int cps = atendimento();
    lanca("31009018");
    Dados->conexoes().TransFatura->commitRetaining();   // the main procedure the item set
    // Opened before the account is sent, so the refusal falls on post(), when the write has
    // already reached for the account.
    cps2().edit();
    std::unique_ptr<db::Database> outra = secondConnection();
    {
        db::Transaction envio(*outra);
        db::exec(*outra, "UPDATE CPS1 SET FATURA = 7 WHERE CODIGOCPS = :C", {{"C", cps}}, &envio);
        envio.commit();
    }
    dialogs.expect(ui::Information, "Conta já enviada!\rContacte com o Faturamento");
    item("QUANTIDADE").setAsInteger(5);
    EXPECT_THROW(cps2().post(), db::Abort);
    cps2().cancel();
    db::Transaction tr(*outra);   // no wait: a lock still held is refused at once
    // Unlike the test above, nothing commits TransFatura between the refusal and this update. If
    // the refused write still held the account row, the update would throw.
    EXPECT_NO_THROW(db::exec(*outra, "UPDATE CPS1 SET FATURA = 8 WHERE CODIGOCPS = :C", {{"C", cps}}, &tr));
    tr.commit();
    EXPECT_EQ(db::scalar(*outra, "SELECT QUANTIDADE FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", cps}}).toInt(), 1);
}

// An item whose account another workstation holds waits for it with nothing of its own
// running on the server: the transaction its guard's fetch started goes for the wait, and
// the write's starts once the account is free; the item is then stored as typed.
TEST_F(GuardasItem, anItemWaitingForTheAccountKeepsNoTransactionRunning)
{
    servico("31009018", {{"CH", 80.0}});
    const int cps = atendimento();
    lanca("31009018");
    // A full commit, not a retaining one: a retained transaction would stay active and be counted
    // below.
    Dados->conexoes().TransFatura->commitWork();   // the main procedure the item set
    db::Database& banco = *Dados->conexoes().Fatura;
    // Firebird's number for this connection, by which the monitor counts its transactions.
    const qint64 anexo = db::scalar(banco, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
    std::unique_ptr<db::Database> outra = secondConnection();
    // A third connection does the counting, because outra is in use on the other thread and banco
    // is the one being watched.
    std::unique_ptr<db::Database> monitor = secondConnection();
    cps2().edit();
    item("QUANTIDADE").setAsInteger(5);

    std::promise<void> segura;
    std::future<void> segurando = segura.get_future();
    std::thread estacao([&] {
        db::Transaction tr(*outra);
        // Changes no value, but an update locks the row all the same, and that lock is what post()
        // has to wait for.
        db::exec(*outra, "UPDATE CPS1 SET CONVENIO = CONVENIO WHERE CODIGOCPS = :C", {{"C", cps}}, &tr);
        // Signalled only after the update, so that post() can't get to the account before it is
        // locked.
        segura.set_value();
        std::this_thread::sleep_for(900ms);
        tr.commit();
    });
    segurando.wait();
    // Samples about 450 ms in, halfway through the 900 ms the lock is held. launch::async is
    // needed: a deferred call would run only at get(), after the wait was over.
    std::future<int> durante = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(450ms);
        return support::transacoesDaConexao(*monitor, anexo);
    });
    // Blocks this thread until the other station commits, so the sample has to be taken elsewhere.
    cps2().post();
    EXPECT_EQ(durante.get(), 0);
    // outra belongs to that thread until it ends, so it is joined before the connection is used
    // again here.
    estacao.join();
    EXPECT_EQ(db::scalar(*outra, "SELECT QUANTIDADE FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", cps}}).toInt(), 5);
}

}  // namespace
}  // namespace contatest

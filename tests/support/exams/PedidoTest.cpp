// The request's life cycle: the guards of a sent request and of collected or posted
// items, deleting with the items, the SUS specialist item, the request's date, sending,
// the number search, the audit box and the installer's hooks.
#include <QMdiArea>
#include <QTest>

#include "NotaExameFixture.h"
#include "data/xGanchosPrincipal.h"
#include "data/xJanelaPrincipal.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/AoMostrar.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "support/exams/xLigaExames.h"

namespace notaexametest {
namespace {

using ui::Button;

// The \r inside some of these texts is part of the message and separates its two lines.
const QString kAlterar = QString::fromUtf8("Solicitação de Exame já Impresso, deseja alterar");
const QString kExcluir = QString::fromUtf8("Solicitação de Exame já Impresso, deseja excluir");
const QString kUltima = QString::fromUtf8("Solicitação de Exame tem certeza mesmo\rUltima pergunta");
const QString kImpossivel = QString::fromUtf8("Solicitação de Exame já Impresso\rImpossivel Modificar");
const QString kColetado = QString::fromUtf8("Procedimentos já coletado");
const QString kImportados = QString::fromUtf8("Procedimentos já importados");

class Pedido : public NotaExameTest {};

enum class Acao { Alterar, Excluir, NovoItem };

// Runs edit, delete and new item against a request marked IMPRESSO = 'S', as the master user and
// as an ordinary one. The master answers one question; the ordinary user answers a second after a
// first Yes, and a No at either stops the action. A new item asks nothing: it warns both users,
// then goes on for the master only.
TEST_F(Pedido, guardasDoPedidoEnviado)
{
    const struct {
        Acao acao;
        bool mestre;
        std::vector<Button> respostas;   // to the questions, in order
        bool segue;                      // the edit, delete or new item went on
    } casos[] = {
        {Acao::Alterar, true, {Button::Yes}, true},
        {Acao::Alterar, true, {Button::No}, false},
        {Acao::Alterar, false, {Button::Yes, Button::Yes}, true},
        {Acao::Alterar, false, {Button::Yes, Button::No}, false},
        {Acao::Alterar, false, {Button::No}, false},
        {Acao::Excluir, true, {Button::Yes}, true},
        {Acao::Excluir, false, {Button::Yes, Button::Yes}, true},
        {Acao::Excluir, false, {Button::Yes, Button::No}, false},
        {Acao::Excluir, false, {Button::No}, false},
        {Acao::NovoItem, true, {}, true},
        {Acao::NovoItem, false, {}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << int(c.acao) << " mestre " << c.mestre << " respostas " << c.respostas.size());
        // The user is switched before the request is stored, because the switch reloads the desk,
        // while pedido leaves the new request current.
        usuario(c.mestre ? 1 : 7);
        const int n = pedido({{"IMPRESSO", "S"}});
        if (c.acao == Acao::Alterar) {
            dialogs->expect(ui::Warning, kAlterar, c.respostas[0], ui::Buttons{Button::Yes, Button::No});
            // The last question is scripted only when the case holds a second answer. For {No} it
            // must not appear, since the action has already ended.
            if (c.respostas.size() > 1)
                dialogs->expect(ui::Warning, kUltima, c.respostas[1], ui::Buttons{Button::Yes, Button::No});
            mesa->Alterar->click();
            EXPECT_EQ(mesa->Exames1->state(), c.segue ? db::State::Edit : db::State::Browse);
            // Leaves the edit that an accepted case opened, so the next case starts from Browse.
            mesa->Exames1->cancel();
        } else if (c.acao == Acao::Excluir) {
            // Deleting asks the general confirmation before the questions about a sent request.
            // The table lists only the latter, so this Yes is fixed.
            dialogs->expect(ui::Confirmation, "Excluir Registro?", Button::Yes);
            dialogs->expect(ui::Warning, kExcluir, c.respostas[0]);
            if (c.respostas.size() > 1)
                dialogs->expect(ui::Warning, kUltima, c.respostas[1]);
            bool recusado = false;
            // The Abort is caught by hand because accepted and refused cases share this call, and
            // the flag is then compared with the expected outcome.
            try {
                mesa->ExcluirClick();
            } catch (const db::Abort&) {
                recusado = true;
            }
            EXPECT_EQ(recusado, !c.segue);
            EXPECT_EQ(support::countRows(db(), "EXAMES1", "A_NOTAMED = :N", {{"N", n}}), c.segue ? 0 : 1);
        } else {
            // The warning is expected in both branches; what differs is whether append then opens
            // the item or throws.
            dialogs->expect(ui::Warning, kImpossivel);
            if (c.segue) {
                mesa->Exames2->append();
                EXPECT_EQ(mesa->Exames2->state(), db::State::Insert);
                mesa->Exames2->cancel();
            } else {
                EXPECT_THROW(mesa->Exames2->append(), db::Abort);
                EXPECT_EQ(mesa->Exames2->state(), db::State::Browse);
            }
        }
        // Nothing left in the script proves that each expected box was really shown, so a skipped
        // question fails the case.
        EXPECT_EQ(dialogs->pending(), 0);
        // Removes the request kept by refused and edited cases, so each case starts with an empty
        // EXAMES1.
        db::exec(db(), "DELETE FROM EXAMES1");
        db().defaultTransaction().commitRetaining();
    }
}

// A collected item is guarded less strictly on edit than on delete: the same error box appears,
// but the edit still opens while the removal throws.
TEST_F(Pedido, itemColetadoAvisaNaAlteracaoERecusaAExclusao)
{
    const int n = pedido();
    item(n, "40301010", {{"USERCOLETA", 9}, {"DATACOLETA", QDateTime::currentDateTime()}});
    dialogs->expect(ui::Error, kColetado);
    mesa->Exames2->edit();
    EXPECT_EQ(mesa->Exames2->state(), db::State::Edit);
    mesa->Exames2->cancel();

    dialogs->expect(ui::Error, kColetado);
    EXPECT_THROW(mesa->Exames2->remove(), db::Abort);
    // Deleting the whole request meets the same guard through its item, after the confirmation.
    // The counts below show that neither the request nor the item was lost.
    dialogs->expect(ui::Confirmation, "Excluir Registro?", Button::Yes);
    dialogs->expect(ui::Error, kColetado);
    EXPECT_THROW(mesa->ExcluirClick(), db::Abort);
    EXPECT_EQ(support::countRows(db(), "EXAMES1"), 1);
    EXPECT_EQ(itens(n), 1);
}

// Unlike the collected item, an imported request is refused before "Excluir Registro?" is asked,
// so only the error box is scripted.
TEST_F(Pedido, pedidoImportadoRecusaExclusaoENovosItens)
{
    pedido({{"IMPORTADO", "S"}});
    dialogs->expect(ui::Error, kImportados);
    EXPECT_THROW(mesa->ExcluirClick(), db::Abort);
    dialogs->expect(ui::Error, kImportados);
    EXPECT_THROW(mesa->Exames2->append(), db::Abort);
    EXPECT_EQ(support::countRows(db(), "EXAMES1"), 1);

    // An item already moved into the account keeps its request too.
    const int outro = pedido();
    // CPSIMPOR on a single item is enough to block the whole request, although its own IMPORTADO
    // was not set.
    item(outro, "40301010", {{"CPSIMPOR", 55}});
    dialogs->expect(ui::Error, kImportados);
    EXPECT_THROW(mesa->ExcluirClick(), db::Abort);
    EXPECT_EQ(itens(outro), 1);
}

TEST_F(Pedido, itemCobradoOuColetadoPorOutraMesaDuranteAPerguntaGuardaOPedido)
{
    // Another workstation charges (or collects) an item while "Excluir Registro?" is open:
    // the answer Yes finds it in the request, locked, and deletes nothing.
    const struct {
        const char* caso;
        const char* sql;
        QString recusa;
    } casos[] = {
        {"charged", "UPDATE EXAMES2 SET CPSIMPOR = 55 WHERE A_NOTAMED = :N", kImportados},
        {"collected", "UPDATE EXAMES2 SET USERCOLETA = 9 WHERE A_NOTAMED = :N", kColetado},
        {"request imported", "UPDATE EXAMES1 SET IMPORTADO = 'S' WHERE A_NOTAMED = :N", kImportados},
    };
    // The changes come from a second connection with its own transaction, as another workstation's
    // would. One made through db() would not test what the desk does with rows committed
    // elsewhere.
    auto outra = secondConnection();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Requests from earlier cases stay in the tables, so each case works on, and counts by,
        // its own number.
        const int n = pedido();
        item(n, "40301010");
        mesa->Exames1->locate("A_NOTAMED", n);
        // The change runs while the box is on screen, after the checks made before the question.
        // It is committed at once, so the desk can find it when the answer comes back.
        const ui::testing::AoMostrar outraMesa([&] {
            db::exec(*outra, QString::fromLatin1(c.sql), {{"N", n}});
            outra->defaultTransaction().commit();
        });
        // The confirmation appearing first shows that the request was still deletable when the
        // question was asked; the refusal after Yes shows that it was checked again.
        dialogs->expect(ui::Confirmation, "Excluir Registro?", Button::Yes);
        dialogs->expect(ui::Error, c.recusa);
        // Clicks the real button instead of calling ExcluirClick, so the refusal is judged by its
        // box and by the rows, not by an exception reaching the test.
        QTest::mouseClick(mesa->Excluir, Qt::LeftButton);
        EXPECT_EQ(dialogs->pending(), 0);
        EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM EXAMES1 WHERE A_NOTAMED = :N", {{"N", n}}).toInt(), 1);
        EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM EXAMES2 WHERE A_NOTAMED = :N", {{"N", n}}).toInt(), 1);
        // Ends the transaction the two counts ran in, so the next case's update starts in a new
        // one.
        outra->defaultTransaction().commit();
    }
}

// The second request holds the same code 40301010 as the first, so a delete that matched items by
// code instead of by request number would show in its count.
TEST_F(Pedido, excluirRemoveOPedidoComSeusItens)
{
    const int n = pedido();
    item(n, "40301010");
    item(n, "40302016");
    const int outro = pedido();
    item(outro, "40301010");
    // Creating the second request left it current, so the desk must go back to the first before
    // the delete.
    mesa->Exames1->locate("A_NOTAMED", n);
    dialogs->expect(ui::Confirmation, "Excluir Registro?", Button::Yes);
    mesa->ExcluirClick();
    EXPECT_EQ(support::countRows(db(), "EXAMES1", "A_NOTAMED = :N", {{"N", n}}), 0);
    EXPECT_EQ(itens(n), 0);
    EXPECT_EQ(itens(outro), 1);
    // With the deleted row gone, the desk must stand on the remaining request.
    EXPECT_EQ(mesa->Exames1->field("A_NOTAMED").asInteger(), outro);
}

// Turns the plan into one with FROMCONVENIO 10 and adds the catalogue row and speciality that the
// specialist consultation needs. The closing reload is required, because the desk was already
// loaded with the plan's earlier columns.
class PedidoSUS : public NotaExameTest {
protected:
    void SetUp() override
    {
        NotaExameTest::SetUp();
        convenio({{"FROMCONVENIO", 10}});
        servico(90, "01010170", {{"GRUPOSUS", "03"}});
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "CAR"}, {"NOME", "CARDIOLOGIA"}, {"INTERCONSULTA", "S"}});
        recarrega();
    }
};

TEST_F(PedidoSUS, interconsultaSemItensRecebeAConsultaDoEspecialista)
{
    mesa->IncluirClick();
    mesa->Exames1->field("A_MEDICOS").setValue(kMedico);
    mesa->Exames1->field("TIPOVISITA").setValue("I");
    mesa->Exames1->field("ESPECIALIDADE").setValue("CAR");
    mesa->ConfirmarClick();
    const int n = mesa->Exames1->field("A_NOTAMED").asInteger();
    ASSERT_EQ(itens(n), 1);
    // One joined string checks three columns at once: "03", "01010170" and "CAR" make
    // "0301010170CAR". A null in any of them would make the whole result null and fail the
    // comparison.
    EXPECT_EQ(db::scalar(db(), "SELECT GRUPOSUS || CODIGOAMB || ESPECIALIDADE FROM EXAMES2 WHERE A_NOTAMED = :N",
                         {{"N", n}})
                  .toString(),
              "0301010170CAR");

    // A request of exams gets nothing.
    mesa->IncluirClick();
    // TIPOVISITA is left as IncluirClick fills it, which is E for a new request, so confirming
    // adds no item.
    mesa->Exames1->field("A_MEDICOS").setValue(kMedico);
    mesa->ConfirmarClick();
    EXPECT_EQ(itens(mesa->Exames1->field("A_NOTAMED").asInteger()), 0);
}

// The opposite direction: pedido stores the request as type E, and posting the consultation item
// turns it into I. The count of one shows that this change of type does not add a second
// consultation.
TEST_F(PedidoSUS, aConsultaDoEspecialistaTornaOPedidoInterconsulta)
{
    const int n = pedido({{"ESPECIALIDADE", "CAR"}});
    mesa->Exames2->append();
    mesa->Exames2->field("GRUPOSUS").setValue("03");
    mesa->Exames2->field("CODIGOAMB").setValue("01010170");
    mesa->Exames2->post();
    EXPECT_EQ(db::scalar(db(), "SELECT TIPOVISITA FROM EXAMES1 WHERE A_NOTAMED = :N", {{"N", n}}).toString(), "I");
    EXPECT_EQ(itens(n), 1);
}

// Type A needs a speciality just as an interconsultation does. The refusal leaves the request in
// Insert, so what was typed is kept and the user can complete it.
TEST_F(Pedido, especialidadeObrigatoriaNaInterconsulta)
{
    mesa->IncluirClick();
    mesa->Exames1->field("A_MEDICOS").setValue(kMedico);
    mesa->Exames1->field("TIPOVISITA").setValue("A");
    dialogs->expect(ui::Information, "Favor definir a especialidade");
    EXPECT_THROW(mesa->ConfirmarClick(), db::Abort);
    EXPECT_EQ(mesa->Exames1->state(), db::State::Insert);
    mesa->Exames1->cancel();
}

// Without a professional the save fails with DataError, not with the Abort that the desk's own
// refusals throw, and no box is scripted for it.
TEST_F(Pedido, semProfissionalAGravacaoERecusada)
{
    mesa->IncluirClick();
    EXPECT_TRUE(mesa->Exames1->field("A_MEDICOS").isNull());
    EXPECT_THROW(mesa->ConfirmarClick(), db::DataError);
    EXPECT_EQ(support::countRows(db(), "EXAMES1"), 0);
    mesa->Exames1->cancel();

    // A user linked to a professional gets it.
    db::exec(db(), "UPDATE USUARIOS SET MEDICO = :M WHERE CODIGO = 7", {{"M", kMedico}});
    db().defaultTransaction().commitRetaining();
    // Logging in again reopens the user row, which is how the new MEDICO value reaches the desk;
    // the next new request then starts with professional 30.
    usuario(7);
    mesa->IncluirClick();
    EXPECT_EQ(mesa->Exames1->field("A_MEDICOS").asInteger(), kMedico);
    EXPECT_EQ(mesa->Exames1->field("CODIGO").asInteger(), 7);
    EXPECT_EQ(mesa->Exames1->field("TIPOVISITA").asString(), "E");
    mesa->ConfirmarClick();
    EXPECT_EQ(support::countRows(db(), "EXAMES1", "CODIGOCPS = :C AND A_CODIGO1 = 7", {{"C", kAtendimento}}), 1);
}

// Checks both sides of each limit. If today were 31 March, 1 March at 00:00 is refused and 2 March
// at 08:00 accepted, while 1 April at 00:00 is accepted and 2 April refused.
TEST_F(Pedido, dataDoPedido)
{
    const QDate hoje = QDate::currentDate();
    const struct {
        QDateTime valor;
        const char* recusa;
    } casos[] = {
        {QDateTime(hoje.addDays(-30), QTime(0, 0)), "Data do exame não pode ser anterior a 30 dias da data atual"},
        {QDateTime(hoje.addDays(-29), QTime(8, 0)), nullptr},
        {QDateTime(hoje.addDays(1), QTime(0, 0)), nullptr},
        {QDateTime(hoje.addDays(2), QTime(0, 0)), "Data do exame não pode ser após a 1 dias da data atual"},
    };
    // One new request serves all the cases, since the check runs when the field is set and a
    // refused value leaves the dataset open for the next. It is never posted, so no professional
    // is needed.
    mesa->IncluirClick();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        if (c.recusa) {
            dialogs->expect(ui::Information, QString::fromUtf8(c.recusa));
            EXPECT_THROW(mesa->Exames1->field("DATAHORA").setValue(c.valor), db::Abort);
        } else {
            mesa->Exames1->field("DATAHORA").setValue(c.valor);
            EXPECT_EQ(mesa->Exames1->field("DATAHORA").value().toDateTime(), c.valor);
        }
    }
    mesa->Exames1->cancel();
}

// Sending stores IMPRESSO = 'S', the mark that makes later edits and deletes ask first. The button
// stays enabled so that the request can be sent again.
TEST_F(Pedido, enviarMarcaOPedidoUmaVez)
{
    const int n = pedido();
    mesa->BitBtn4Click();
    EXPECT_EQ(db::scalar(db(), "SELECT IMPRESSO FROM EXAMES1 WHERE A_NOTAMED = :N", {{"N", n}}).toString(), "S");
    EXPECT_TRUE(mesa->BitBtn4->isEnabled());
    // Sent again: no question, nothing changes.
    mesa->BitBtn4Click();
    EXPECT_EQ(mesa->Exames1->state(), db::State::Browse);
}

TEST_F(Pedido, buscaPeloNumero)
{
    const int primeiro = pedido();
    const int segundo = pedido();
    support::insertRow(db(), "CPS1", {{"CODIGOCPS", 701}, {"CODIGOPAC", 61}, {"CONVENIO", kConvenio}});
    // Inserted directly and not through pedido, because it belongs to attendance 701. With no
    // reload or locate, the desk stays on the second request, as the next check confirms.
    const int deOutro = support::insertRow(db(), "EXAMES1", {{"CODIGOCPS", 701}, {"A_MEDICOS", kMedico}}, "A_NOTAMED").toInt();
    EXPECT_EQ(mesa->Exames1->field("A_NOTAMED").asInteger(), segundo);
    dialogs->expectInput("Codigo...", QString::number(primeiro));
    mesa->BuscaCodigoClick();
    EXPECT_EQ(mesa->Exames1->field("A_NOTAMED").asInteger(), primeiro);
    dialogs->expectInput("Codigo...", QString::number(deOutro));
    // The number exists in EXAMES1 but under attendance 701, so the search must report it as not
    // found: it covers the loaded attendance only.
    dialogs->expect(ui::Information, QString::fromUtf8("Não encontrado"));
    mesa->BuscaCodigoClick();
    // Values such as 0 and -3 cannot be request numbers. They end the search with no box, and the
    // desk stays on the request found earlier.
    for (const char* nada : {"0", "-3", ""}) {
        dialogs->expectInput("Codigo...", QString::fromLatin1(nada));
        mesa->BuscaCodigoClick();
    }
    EXPECT_EQ(mesa->Exames1->field("A_NOTAMED").asInteger(), primeiro);
}

// The inclusion half names the user in CODIGO, which pedido sets to 7, and the change half names
// the one in A_CODIGO1, here 8. Fixed dates make the formatted text exact: 1 March 2026 at 08:05
// becomes 01/03/2026 08:05:00.
TEST_F(Pedido, caixaDeAuditoria)
{
    support::insertRow(db(), "USUARIOS", {{"CODIGO", 8}, {"A_NOME", "JOAO"}});
    const QDateTime d1(QDate(2026, 3, 1), QTime(8, 5, 0));
    const QDateTime d2(QDate(2026, 3, 2), QTime(9, 0, 0));
    pedido({{"DATA1", d1}, {"DATA2", d2}, {"A_CODIGO1", 8}});
    dialogs->expect(ui::Information, QString::fromUtf8("Responsável pela inclusão:MARIA OPERADORA\rData da Inclusão:"
                                                       "01/03/2026 08:05:00\rResponsável pela Ult. Alteração:JOAO\r"
                                                       "Data da Alteração:02/03/2026 09:00:00"));
    mesa->AuditoriaClick();
    // With A_CODIGO1 at 0 there is no user to name for the change, so the box drops that half,
    // even though DATA2 is still filled, and is shown as a Warning instead of Information.
    db::exec(db(), "UPDATE EXAMES1 SET A_CODIGO1 = 0");
    recarrega();
    dialogs->expect(ui::Warning, QString::fromUtf8("Responsável pela inclusão:MARIA OPERADORA\rData da Inclusão:"
                                                   "01/03/2026 08:05:00"));
    mesa->AuditoriaClick();
}

TEST_F(Pedido, oInstaladorLigaAMesaDaJanelaPrincipal)
{
    // The fixture's desk is destroyed first, so the instance checked below can only be the one the
    // hook opens.
    mesa.reset();
    LigaExames();
    QMdiArea area;
    ASSERT_TRUE(MesaNotaExame().Abre);
    EXPECT_TRUE(MesaNotaExame().Abre(area, kAtendimento));
    TCad_NotaExame* j = TCad_NotaExame::Instancia();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->CodigoCPS(), kAtendimento);
    EXPECT_FALSE(MesaNotaExame().EmEdicao());
    j->IncluirClick();
    EXPECT_TRUE(MesaNotaExame().EmEdicao());
    // Conclui(false) ends the pending insert without a save, which EmEdicao then confirms. A save
    // would have failed here, as no professional was given.
    MesaNotaExame().Conclui(false);
    EXPECT_FALSE(MesaNotaExame().EmEdicao());
    // With the desk already open on this attendance, Abre returns false; it returned true when it
    // had to open it.
    EXPECT_FALSE(MesaNotaExame().Abre(area, kAtendimento));
    // The desk is deleted while its area still exists, and the hooks are emptied so that later
    // tests do not find them installed.
    delete j;
    MesaNotaExame() = {};
}

// The menu hook takes no attendance, unlike Abre, so it has to ask the main window which one is
// current.
TEST_F(Pedido, oMenuAbreNoPacienteAtualDaJanelaPrincipal)
{
    // The shared row stands on another attendance than the main window's current patient.
    mesa.reset();
    LigaExames();
    const int outro = support::insertRow(db(), "CPS1", {{"CODIGOPAC", Dados->CPS1->field("CODIGOPAC").value()},
                                                        {"CONVENIO", kConvenio}, {"CODIGOPLA", 1}},
                                         "CODIGOCPS")
                          .toInt();
    // Puts the shared CPS1 row on the new attendance while PacienteAtual answers 700. A desk that
    // followed the shared row would open on the wrong attendance and fail the last check.
    Dados->PosicionaNaChave(*Dados->CPS1, outro);
    // PacienteAtual belongs to the shared main-window hooks, so the earlier function is kept and
    // put back at the end.
    const auto antes = JanelaPrincipal().PacienteAtual;
    JanelaPrincipal().PacienteAtual = [] { return kAtendimento; };
    QMdiArea area;
    ASSERT_TRUE(MesaNotaExame().Mostra);
    MesaNotaExame().Mostra(area);
    TCad_NotaExame* j = TCad_NotaExame::Instancia();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->CodigoCPS(), kAtendimento);
    delete j;
    MesaNotaExame() = {};
    JanelaPrincipal().PacienteAtual = antes;
}

}  // namespace
}  // namespace notaexametest

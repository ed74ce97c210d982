// The request header: the edit guard, the record window, saving and finding the saved
// header again, deleting with its lines, and the date and attendance rules.
#include <QComboBox>
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include <QMdiArea>
#include <QMdiSubWindow>

#include <QApplication>
#include <QTest>
#include "PVFixture.h"
#include "core/xPrograma.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "support/exams/xGanchosExames.h"
#include "support/pharmacy/xLigaFarmacia.h"

namespace farmaciatest {
namespace {

// Drives the product request window against a test database: rows are stored through the fixture's
// helpers, the window is opened, and its handlers or dataset fields are used as a user would. PV1
// holds the request header, with its lines in PV2 and PV3 tied to it by NUMERO. Expected dialogs
// are queued before the action that raises them, and a refusal shows up as db::Abort, after which
// the tests look at the dataset state or count stored rows. Parameters, shared lists and the
// window itself carry state, so a test that changes the conditions halfway resets or reopens the
// window.
class PVCabecalhoTest : public PVTest {};

// One stored header that the guard must refuse, with the conditions that make it do so and the
// single dialog expected for each refused action.
struct CasoGuarda {
    const char* nome;
    QVariantMap colunas;        // of the stored header
    // Read in pairs, so a last key without a value would be ignored.
    QStringList parametros;     // key, value, key, value ...
    bool internado;             // the header is for an inpatient attendance
    ui::MessageKind kind;
    QString mensagem;
};

// The same guard stands before four actions: editing the header, deleting it, and adding a line to
// PV2 or to PV3. Each must show the same message and abort. Two rows fix the order of the checks:
// a dispensed request made by someone else reports the dispensing, and a signed one made by
// someone else reports the signature, not the owner.
TEST_F(PVCabecalhoTest, guardaDeAlteracaoExclusaoENovaLinha)
{
    // The ownership message quotes the name of the user who made the request, so that user has to
    // exist.
    principal("USUARIOS", {{"CODIGO", kOutroUsuario}, {"A_NOME", "JOAO ENFERMEIRO"}, {"ATIVO", "S"}});
    const CasoGuarda casos[] = {
        {"dispensado", {{"NOTASAIDA", 55}}, {}, false, ui::Warning,
         QString::fromUtf8("Pedido já Dispensado conf. nota de Saida do Estoque\rnúmero: 55 . Não pode ser "
                           "Alterado/Excluido")},
        {"dispensadoDeOutro", {{"NOTASAIDA", 55}, {"A_CODIGO1", kOutroUsuario}}, {}, false, ui::Warning,
         QString::fromUtf8("Pedido já Dispensado conf. nota de Saida do Estoque\rnúmero: 55 . Não pode ser "
                           "Alterado/Excluido")},
        {"semEstoque", {{"ESTOQUE", 0}}, {}, false, ui::Warning, "Favor informa o Estoque"},
        {"internadoSemTratamento", {{"TRATAMENTO", 0}}, {"SaidaComTratamento", "S"}, true, ui::Warning,
         QString::fromUtf8("É obrigatório a escolha de um tratamento para paciente internado.\rde acordo como "
                           "parametro \"SaidaComTratamento\"")},
        {"impresso", {{"IMPRESSO", "S"}}, {"NaoModificaPedImpresso", "S"}, false, ui::Warning,
         QString::fromUtf8("Pedido já Impresso. Se necessário realizar outro pedido")},
        {"deOutroUsuario", {{"A_CODIGO1", kOutroUsuario}}, {}, false, ui::Information,
         QString::fromUtf8("Atenção! Esse pedido não foi feito por você \rEsse pedido foi feito pelo usuário JOAO "
                           "ENFERMEIROSomente o usuário que fez o pedido pode alterar")},
        {"deOutroUsuarioAutorizado", {{"A_CODIGO1", kOutroUsuario}, {"ASS_GERENTE", 3}}, {}, false, ui::Warning,
         QString::fromUtf8("Pedido já Assinado Digitalmente Impossível Editar. Se necessário realizar outro pedido")},
    };
    for (const CasoGuarda& c : casos) {
        SCOPED_TRACE(c.nome);
        // The window of the previous row goes first, and the parameter vectors go back to their
        // single starting entry. Otherwise a parameter such as NaoModificaPedImpresso would still
        // be set for the later rows.
        pv.reset();
        VetorConfig = QStringList{"NUMEROTOTALVETOR"};
        VetorConfigVal = QStringList{"1"};
        for (int i = 0; i + 1 < c.parametros.size(); i += 2)
            parametro(c.parametros[i], c.parametros[i + 1]);
        QVariantMap colunas = c.colunas;
        if (c.internado)
            colunas.insert("CODIGOINT", atendimento(3));
        const int numero = pedido(colunas);
        abre();
        pv->MostraPedido(numero);
        ASSERT_EQ(pv->NumeroAtual(), numero);

        dialogs.expect(c.kind, c.mensagem);
        EXPECT_THROW(pv->PV1->edit(), db::Abort);
        // The refusal must come before the dataset changes state, or the window would be left in
        // an edit that the guard has forbidden.
        EXPECT_EQ(pv->PV1->state(), db::State::Browse);
        // Only the guard's message is queued here, with no confirmation: the refusal comes before
        // the user is asked whether to delete.
        dialogs.expect(c.kind, c.mensagem);
        EXPECT_THROW(pv->ExcluirClick(), db::Abort);
        dialogs.expect(c.kind, c.mensagem);
        EXPECT_THROW(pv->PV2->append(), db::Abort);
        dialogs.expect(c.kind, c.mensagem);
        EXPECT_THROW(pv->PV3->append(), db::Abort);
        dialogs.verify();
        EXPECT_EQ(support::countRows(stockDb(), "PV1", "NUMERO = :N", {{"N", numero}}), 1);
    }
}

// For the user's own request, the mark ASS_GERENTE = 3 closes PV2 but leaves PV3 open. In the
// guard test above the same mark on another user's request closes both, so the two conditions must
// not be merged into one.
TEST_F(PVCabecalhoTest, pedidoAutorizadoNaoRecebeItemMasRecebeKit)
{
    const int numero = pedido({{"ASS_GERENTE", 3}});
    abre();
    pv->MostraPedido(numero);
    dialogs.expect(ui::Warning,
                   QString::fromUtf8("Pedido já Autorizado, não é permitido Alterar. Se necessário realizar outro pedido"));
    EXPECT_THROW(pv->PV2->append(), db::Abort);
    pv->PV3->append();
    EXPECT_EQ(pv->PV3->state(), db::State::Insert);
    pv->PV3->cancel();
}

// Here NaoModificaPedImpresso is not set, so the printed request is stopped by other means:
// AlterarClick warns and returns without an exception, leaving the header in Browse. A line typed
// all the same is refused at post, and nothing reaches PV2.
TEST_F(PVCabecalhoTest, impressoNaoEntraEmAlteracaoENaoGravaItem)
{
    produto(50);
    const int numero = pedido({{"IMPRESSO", "S"}});
    abre();
    pv->MostraPedido(numero);
    dialogs.expect(ui::Warning, QString::fromUtf8("Nenhum usuário do sistema Médico\restá autorizado a alterar um "
                                                  "pedido depois de impresso.\rSomente os usuários da farmácia podem "
                                                  "ter esse nível de acesso"));
    pv->AlterarClick();
    EXPECT_EQ(pv->PV1->state(), db::State::Browse);
    digitaProduto(numero, 50);
    dialogs.expect(ui::Warning, QString::fromUtf8("Não é possivel fazer edição com a solicitação travada."));
    EXPECT_THROW(pv->PV2->post(), db::Abort);
    EXPECT_EQ(linhas("PV2", numero), 0);
}

// With no rows the current number is 0, and moving is answered with a warning instead of an
// exception. Button 3 reports the end of the file and button 4 its start.
TEST_F(PVCabecalhoTest, tabelaVaziaNaoMostraNadaEProximoAvisa)
{
    abre();
    EXPECT_EQ(pv->NumeroAtual(), 0);
    EXPECT_TRUE(pv->PV1->isEmpty());
    dialogs.expect(ui::Warning, QString::fromUtf8("Atenção vc Já esta no Final do Arquivo"));
    pv->Button1Click(3);
    EXPECT_TRUE(pv->PV1->isEmpty());
    dialogs.expect(ui::Warning, QString::fromUtf8("Atenção vc Já esta no Inicio do Arquivo"));
    pv->Button1Click(4);
}

// The argument of Button1Click picks the move: 1 first, 2 previous, 3 next, 4 last. The window
// opens on the newest request, and a move past either end warns and stays on the current row.
TEST_F(PVCabecalhoTest, navegaPelosVizinhosVerdadeiros)
{
    const int a = pedido();
    // A wide gap in the numbers is crossed in one step.
    db::exec(stockDb(), "ALTER SEQUENCE GEN_PV1 RESTART WITH 9000");
    // The restart is committed before the next request takes its number, so that b falls beyond
    // the gap.
    stockDb().defaultTransaction().commitRetaining();
    const int b = pedido();
    const int c = pedido();
    abre();
    EXPECT_EQ(pv->NumeroAtual(), c);
    pv->Button1Click(2);
    EXPECT_EQ(pv->NumeroAtual(), b);
    pv->Button1Click(2);
    EXPECT_EQ(pv->NumeroAtual(), a);
    dialogs.expect(ui::Warning, QString::fromUtf8("Atenção vc Já esta no Inicio do Arquivo"));
    pv->Button1Click(2);
    EXPECT_EQ(pv->NumeroAtual(), a);
    pv->Button1Click(3);
    EXPECT_EQ(pv->NumeroAtual(), b);
    pv->Button1Click(4);
    EXPECT_EQ(pv->NumeroAtual(), c);
    dialogs.expect(ui::Warning, QString::fromUtf8("Atenção vc Já esta no Final do Arquivo"));
    pv->Button1Click(3);
    EXPECT_EQ(pv->NumeroAtual(), c);
    pv->Button1Click(1);
    EXPECT_EQ(pv->NumeroAtual(), a);
}

// The two searches fail in different ways. A code that is not found warns and lands on the newest
// request, going from a to b here, whereas a prescription that is not found warns and leaves the
// current request where it is. Text that is not a number is ignored without a message.
TEST_F(PVCabecalhoTest, buscaPorCodigoEPelaPrescricao)
{
    const int a = pedido({{"PRESCRICAO", 77}});
    const int b = pedido();
    abre();
    dialogs.expectInput("Codigo...", QString::number(a));
    pv->BuscaCodigoClick();
    EXPECT_EQ(pv->NumeroAtual(), a);
    dialogs.expectInput("Codigo...", "4242");
    dialogs.expect(ui::Information, QString::fromUtf8("Solicitação não encontrada, ou não disponível pro seu "
                                                      "usuário, caso não tenha sido realizada pelo mesmo!"));
    pv->BuscaCodigoClick();
    EXPECT_EQ(pv->NumeroAtual(), b);
    dialogs.expectInput("Codigo...", "abc");
    pv->BuscaCodigoClick();
    EXPECT_EQ(pv->NumeroAtual(), b);

    dialogs.expectInput("Codigo...", "78");
    dialogs.expect(ui::Warning, QString::fromUtf8("Prescrição ainda não Solicitada via Pedido"));
    pv->BuscaPrescricaoClick();
    EXPECT_EQ(pv->NumeroAtual(), b);
    dialogs.expectInput("Codigo...", "77");
    pv->BuscaPrescricaoClick();
    EXPECT_EQ(pv->NumeroAtual(), a);
}

// The defaults are checked before the save, and then the window must find its own row by its key.
// A search by date, hour, user and cost centre could return the twin instead.
TEST_F(PVCabecalhoTest, novoPedidoComOsPadroesEGravadoPelaPropriaChave)
{
    abre();
    pv->IncluirClick();
    ASSERT_EQ(pv->PV1->state(), db::State::Insert);
    db::DataSet& p = *pv->PV1;
    EXPECT_EQ(p.field("DATA").asDate(), QDate::currentDate());
    EXPECT_EQ(p.field("IMPRESSO").asString(), "N");
    EXPECT_EQ(p.field("NOTASAIDA").asInteger(), 0);
    EXPECT_EQ(p.field("CODIGO").asInteger(), kUsuario);
    EXPECT_EQ(p.field("ESTOQUE").asInteger(), 1);
    EXPECT_EQ(p.field("TIPOSOLPROD").asString(), "1");
    EXPECT_EQ(pv->LabelEstado->text(), "Incluindo...");
    p.field("CCUSTO").setValue(kCCusto);
    // Another workstation saves a twin header (same date, hour, user and cost centre) meanwhile.
    const QTime hora = QTime::currentTime();
    const int gemeo = pedido({{"HORA", hora}});
    pv->GravarClick();
    ASSERT_EQ(pv->PV1->state(), db::State::Browse);
    const int meu = pv->NumeroAtual();
    EXPECT_NE(meu, gemeo);
    EXPECT_EQ(support::countRows(stockDb(), "PV1"), 2);
    // Checks that the number shown by the window is really the stored one, and that the cost
    // centre was saved under it.
    EXPECT_EQ(support::countRows(stockDb(), "PV1", "NUMERO = :N AND CCUSTO = 10", {{"N", meu}}), 1);
    EXPECT_EQ(pv->LabelEstado->text(), "Navegando...");
}

// With the parameter on, the room's COMPRA mark decides the type: room 1 buys and gives "1", room
// 2 does not and gives "4".
TEST_F(PVCabecalhoTest, tipoTransferenciaPelaSalaDoProprioPedido)
{
    parametro("ChecarTipoSolcitacaoTrans", "S");
    db::exec(stockDb(), "UPDATE ESTOQUE SET COMPRA = 'S' WHERE ESTOQUE = 1");
    stockDb().defaultTransaction().commitRetaining();
    estoque("ESTOQUE", {{"ESTOQUE", 2}, {"A_NOME", "POSTO"}, {"ATIVO", "S"}, {"COMPRA", "N"}, {"CCUSTO", kCCusto}});
    // The shared list stands on the buying room 1: the request's own room 2 decides.
    Dados->Estoque->open();
    ASSERT_TRUE(Dados->Estoque->locate("ESTOQUE", 1));
    abre();
    pv->IncluirClick();
    EXPECT_EQ(pv->PV1->field("TIPOSOLPROD").asString(), "1");
    pv->CancelarClick();
    // Set while the window is already open, the user's default room must still count for the next
    // new request.
    parametroUsuario("estoquepadrao", "2");
    pv->IncluirClick();
    EXPECT_EQ(pv->PV1->field("ESTOQUE").asInteger(), 2);
    EXPECT_EQ(pv->PV1->field("TIPOSOLPROD").asString(), "4");
}

// Buttons depend on both rights and state. Without the rights, including, altering and deleting
// are off while navigation still works. With them, starting a new request turns navigation and a
// second inclusion off and turns saving, cancelling and the patient search on.
TEST_F(PVCabecalhoTest, botoesPelosDireitosEPeloEstado)
{
    const int numero = pedido();
    abre();
    pv->MostraPedido(numero);
    EXPECT_FALSE(pv->Incluir->isEnabled());
    EXPECT_FALSE(pv->Alterar->isEnabled());
    EXPECT_FALSE(pv->Excluir->isEnabled());
    EXPECT_TRUE(pv->Proximo->isEnabled());
    EXPECT_FALSE(pv->Gravar->isEnabled());
    // The window is built again after the change of user, so its buttons are set under the new
    // rights.
    pv.reset();
    entraMestre();
    abre();
    pv->MostraPedido(numero);
    EXPECT_TRUE(pv->Incluir->isEnabled());
    EXPECT_TRUE(pv->Alterar->isEnabled());
    EXPECT_TRUE(pv->Excluir->isEnabled());
    pv->IncluirClick();
    EXPECT_FALSE(pv->Incluir->isEnabled());
    EXPECT_FALSE(pv->Proximo->isEnabled());
    EXPECT_TRUE(pv->Gravar->isEnabled());
    EXPECT_TRUE(pv->Cancelar->isEnabled());
    EXPECT_TRUE(pv->BotaoBuscaPaciente->isEnabled());
}

// The cost centre list is shared through Dados, so the window's order may last only while it is
// active. By name ALMOXARIFADO comes first; by code it is last, as its 11 follows the code of
// POSTO 1.
TEST_F(PVCabecalhoTest, listaDeCentrosPeloNomeEnquantoAtivoEDepoisPeloCodigo)
{
    estoque("CCUSTO", {{"CCUSTO", 11}, {"A_NOME", "ALMOXARIFADO"}, {"ATIVO", "S"}});
    abre();
    pv->Ativa();
    EXPECT_EQ(dadostest::coluna(*Dados->Custo, "A_NOME"), (QStringList{"ALMOXARIFADO", "POSTO 1"}));
    pv->Desativa();
    EXPECT_EQ(dadostest::coluna(*Dados->Custo, "A_NOME"), (QStringList{"POSTO 1", "ALMOXARIFADO"}));
}

TEST_F(PVCabecalhoTest, escolherTransferenciaMostraAsColunasDeSaldo)
{
    parametro("LiberaSaldoMaxporEst", "S");
    const int numero = pedido();
    abre();
    pv->MostraPedido(numero);
    EXPECT_TRUE(pv->GradeItens->isColumnHidden(5));
    pv->AlterarClick();
    // The position in the list is not the stored code: entry 2 writes "4" to TIPOSOLPROD. The
    // balance columns must appear at once, before any save.
    ui::testing::escolheNaLista(*pv->ComboTipo, 2);
    EXPECT_EQ(pv->PV1->field("TIPOSOLPROD").asString(), "4");
    EXPECT_FALSE(pv->GradeItens->isColumnHidden(5));
    EXPECT_FALSE(pv->GradeItens->isColumnHidden(7));
}

// A refused save leaves the header in Insert, so the user can correct it and try again. The first
// attempt lacks only the treatment and the second only the stock room, so each message is tied to
// one cause.
TEST_F(PVCabecalhoTest, gravarSemEstoqueOuTratamentoRecusa)
{
    parametro("SaidaComTratamento", "S");
    const int cps = atendimento(3);
    abre();
    pv->IncluirClick();
    pv->PV1->field("CCUSTO").setValue(kCCusto);
    pv->PV1->field("CODIGOINT").setValue(cps);
    dialogs.expect(ui::Warning, QString::fromUtf8("É obrigatório a escolha de um tratamento para paciente "
                                                  "internado.de acordo como parametro \"SaidaComTratamento\""));
    EXPECT_THROW(pv->GravarClick(), db::Abort);
    EXPECT_EQ(pv->PV1->state(), db::State::Insert);
    pv->PV1->field("TRATAMENTO").setValue(2);
    pv->PV1->field("ESTOQUE").setValue(0);
    dialogs.expect(ui::Warning, "Favor informa o Estoque");
    EXPECT_THROW(pv->GravarClick(), db::Abort);
    EXPECT_EQ(support::countRows(stockDb(), "PV1"), 0);
}

// The first answer is Cancel and must leave both lines in place; the second is Ok and removes the
// header with its PV2 and PV3 rows. The other request shows that the deletion is limited to one
// NUMERO, and the window then moves to it.
TEST_F(PVCabecalhoTest, excluirLevaCabecalhoItensEKitsJuntos)
{
    const int outro = pedido();
    const int numero = pedido();
    item(numero, 50, 1);
    item(numero, 51, 2);
    kitLinha(numero, 3, 1);
    item(outro, 50, 1);
    abre();
    pv->MostraPedido(numero);
    dialogs.expect(ui::Confirmation, "Deseja apagar o Registro?", ui::Button::Cancel);
    pv->ExcluirClick();
    EXPECT_EQ(linhas("PV2", numero), 2);
    dialogs.expect(ui::Confirmation, "Deseja apagar o Registro?", ui::Button::Ok);
    pv->ExcluirClick();
    EXPECT_EQ(support::countRows(stockDb(), "PV1", "NUMERO = :N", {{"N", numero}}), 0);
    EXPECT_EQ(linhas("PV2", numero), 0);
    EXPECT_EQ(linhas("PV3", numero), 0);
    EXPECT_EQ(linhas("PV2", outro), 1);
    EXPECT_EQ(pv->NumeroAtual(), outro);
}

// The stock desk dispenses the request on another workstation while this one has it
// open: the save, the new line and the deletion meet the stored mark and are refused.
TEST_F(PVCabecalhoTest, dispensadoPorOutraEstacaoRecusaAGravacao)
{
    const QString mensagem = QString::fromUtf8("Pedido já Dispensado conf. nota de Saida do Estoque\rnúmero: 77 . Não "
                                               "pode ser Alterado/Excluido");
    enum class Acao { Cabecalho, Linha, Exclusao };
    // Each pass needs a request of its own, since the one before it is left marked as dispensed.
    for (const Acao acao : {Acao::Cabecalho, Acao::Linha, Acao::Exclusao}) {
        SCOPED_TRACE(int(acao));
        pv.reset();
        const int numero = pedido();
        item(numero, 50, 1);
        abre();
        pv->MostraPedido(numero);
        // The edit begins while the request is still open, so the guard lets it through. Only a
        // new look at the stored row at post time can then refuse it.
        if (acao == Acao::Cabecalho)
            pv->PV1->edit();
        else if (acao == Acao::Linha)
            pv->PV2->edit();
        else
            dialogs.expect(ui::Confirmation, "Deseja apagar o Registro?", ui::Button::Ok);
        {
            // A second connection with its own transaction plays the other workstation. Its commit
            // makes the mark visible to others while the window still holds the header it loaded
            // earlier.
            db::Database outra(QStringLiteral("Almoxa2"));
            outra.setDatabaseName(stockDb().databaseName());
            db::Transaction tr(outra);
            db::exec(outra, "UPDATE PV1 SET NOTASAIDA = 77 WHERE NUMERO = :N", {{"N", numero}}, &tr);
            tr.commit();
        }
        dialogs.expect(ui::Warning, mensagem);
        if (acao == Acao::Cabecalho) {
            pv->PV1->field("PEDIDO").setValue("X");
            EXPECT_THROW(pv->PV1->post(), db::Abort);
            pv->PV1->cancel();
        } else if (acao == Acao::Linha) {
            pv->PV2->field("QUANTIDADE").setValue(9);
            EXPECT_THROW(pv->PV2->post(), db::Abort);
            pv->PV2->cancel();
        } else {
            EXPECT_THROW(pv->ExcluirClick(), db::Abort);
        }
        dialogs.verify();
        // Committing before the counts means that a write which slipped past the refusal would be
        // stored and show up below.
        Dados->conexoes().TransAlmoxa->commitRetaining();
        // IS DISTINCT FROM also accepts a NULL in PEDIDO; with a plain inequality a row with no
        // value there would not be counted.
        EXPECT_EQ(support::countRows(stockDb(), "PV1", "NUMERO = :N AND PEDIDO IS DISTINCT FROM 'X'", {{"N", numero}}), 1);
        EXPECT_EQ(support::countRows(stockDb(), "PV2", "NUMERO = :N AND QUANTIDADE = 1", {{"N", numero}}), 1);
    }
}

// There are two separate rules. Setting a date far from today warns but keeps the value: 5 days
// ahead passes, 6 days either way warns. The admission is checked on leaving the field, in
// SaiDaData, which returns false for a date before it.
TEST_F(PVCabecalhoTest, datasLongeDeHojeAvisamEAntesDaAdmissaoRecusa)
{
    const int cps = atendimento(3, QDate::currentDate().addDays(-2));
    const int numero = pedido({{"CODIGOINT", cps}, {"TRATAMENTO", 1}});
    abre();
    pv->MostraPedido(numero);
    pv->AlterarClick();
    ASSERT_EQ(pv->PV1->state(), db::State::Edit);
    pv->PV1->field("DATA").setValue(QDate::currentDate().addDays(5));
    // One day back is still after the admission of two days ago, so leaving the field is allowed
    // and no message is expected.
    pv->PV1->field("DATA").setValue(QDate::currentDate().addDays(-1));
    EXPECT_TRUE(pv->SaiDaData());
    const QString aviso = QString::fromUtf8(
        "Atenção! Observe da Data digitada.\rData c/ diferença significante em\rrelação a data atual");
    dialogs.expect(ui::Warning, aviso);
    pv->PV1->field("DATA").setValue(QDate::currentDate().addDays(6));
    dialogs.expect(ui::Warning, aviso);
    pv->PV1->field("DATA").setValue(QDate::currentDate().addDays(-6));
    EXPECT_EQ(pv->PV1->field("DATA").asDate(), QDate::currentDate().addDays(-6));
    dialogs.expect(ui::Error,
                   QString::fromUtf8("Não é possivel solicitar produtos em data inferior a admissão do Paciente"));
    EXPECT_FALSE(pv->SaiDaData());
}

// Assigning CODIGOINT runs the checks at once, and each refusal aborts the assignment: an unknown
// number, a discharged patient, and a request holding a product whose PODEPACIENTE is "N". The
// last one shows two dialogs in order, the product first and then the reason. The field must end
// at 0, with no refused number left in it.
TEST_F(PVCabecalhoTest, atendimentoInexistenteDeAltaOuComItemProibido)
{
    const int alta = atendimento(3, QDate::currentDate().addDays(-3), {{"DATASAIDA", QDateTime::currentDateTime()}});
    const int amb = atendimento(1);
    produto(50, {{"PODEPACIENTE", "N"}});
    const int numero = pedido();
    item(numero, 50, 1);
    abre();
    pv->MostraPedido(numero);
    pv->AlterarClick();
    dialogs.expect(ui::Information, QString::fromUtf8("Prontuário não Encontrado"));
    EXPECT_THROW(pv->PV1->field("CODIGOINT").setValue(123456), db::Abort);
    dialogs.expect(ui::Information, QString::fromUtf8("Paciente se Encontra de Alta!"));
    EXPECT_THROW(pv->PV1->field("CODIGOINT").setValue(alta), db::Abort);
    dialogs.expect(ui::Warning, QString::fromUtf8("50 - PRODUTO 50\rnão pode ser Solicitado para pacientes"));
    dialogs.expect(ui::Error, QString::fromUtf8("Não é possivel selecionar o Paciente.\rExistem itens no pedido que "
                                                "não podem\rser solicitado para pacientes."));
    EXPECT_THROW(pv->PV1->field("CODIGOINT").setValue(amb), db::Abort);
    EXPECT_EQ(pv->PV1->field("CODIGOINT").asInteger(), 0);
}

// The number of a stay typed into "Atendimento" and left by Tab finds the stay: its patient
// and treatment periods show, and nothing is refused on the way.
TEST_F(PVCabecalhoTest, atendimentoDeInternamentoDigitadoEAchado)
{
    const int internado = atendimento(3, QDate::currentDate().addDays(-2));
    abre();
    pv->show();
    QApplication::setActiveWindow(pv.get());
    // Keyboard focus needs an active window; without it the typed keys and the Tab would not
    // exercise the field's exit.
    ASSERT_TRUE(QTest::qWaitForWindowActive(pv.get()));
    pv->IncluirClick();
    ASSERT_EQ(pv->PV1->state(), db::State::Insert);
    pv->PV1->field("CCUSTO").setValue(kCCusto);
    QTest::mouseClick(pv->EditAtendimento, Qt::LeftButton);
    ASSERT_TRUE(pv->EditAtendimento->hasFocus());
    QTest::keyClicks(pv->EditAtendimento, QString::number(internado));
    QTest::keyClick(pv->EditAtendimento, Qt::Key_Tab);
    QApplication::processEvents();
    // An empty list of messages shows that no check ran on a half-typed number and refused it.
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(pv->PV1->field("CODIGOINT").asInteger(), internado);
    EXPECT_EQ(pv->LabelTipoAtendimento->text(), QStringLiteral("Internamento"));
    pv->PV1->cancel();
}

// On a new installation the first request starts as the number of a stay is typed into
// "Atendimento": every digit typed is the number, none is lost to the new row's zero.
TEST_F(PVCabecalhoTest, primeiroPedidoComecaPeloAtendimentoDigitado)
{
    // The number is fixed so that a lost digit would show: without its leading 2 the field would
    // hold 417.
    const int internado = atendimento(3, QDate::currentDate().addDays(-2), {{"CODIGOCPS", 20417}});
    ASSERT_EQ(internado, 20417);
    ASSERT_EQ(support::countRows(stockDb(), "PV1"), 0);
    abre();
    pv->show();
    QApplication::setActiveWindow(pv.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(pv.get()));
    // IncluirClick is not called: typing into the field must itself put PV1 in Insert.
    QTest::mouseClick(pv->EditAtendimento, Qt::LeftButton);
    QTest::keyClicks(pv->EditAtendimento, QStringLiteral("20417"));
    QTest::keyClick(pv->EditAtendimento, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(pv->PV1->state(), db::State::Insert);
    EXPECT_EQ(pv->PV1->field("CODIGOINT").asInteger(), internado);
    EXPECT_EQ(pv->LabelTipoAtendimento->text(), QStringLiteral("Internamento"));
    pv->PV1->cancel();
}

// An outpatient attendance only brings a notice, and SaiDoAtendimento still returns true. With a
// cost centre whose PACIENTE is "N" the same notice comes first, then a warning, and the result is
// false.
TEST_F(PVCabecalhoTest, ambulatorioAvisaECentroSemPacienteRecusaASaida)
{
    estoque("CCUSTO", {{"CCUSTO", 11}, {"A_NOME", "ALMOX"}, {"ATIVO", "S"}, {"PACIENTE", "N"}});
    parametro("lancatratamento", "S");
    const int amb = atendimento(1);
    principal("INTER2", {{"CODIGOINT", amb}, {"TRATAMENTO", 4}, {"INTER2NO", 1}, {"A_DATA", QDateTime::currentDateTime()}});
    abre();
    pv->IncluirClick();
    pv->PV1->field("CCUSTO").setValue(kCCusto);
    pv->PV1->field("CODIGOINT").setValue(amb);
    // The treatment comes from the INTER2 row of the attendance; nothing in the test writes it to
    // the request.
    EXPECT_EQ(pv->PV1->field("TRATAMENTO").asInteger(), 4);
    dialogs.expect(ui::Information, QString::fromUtf8("CPS nº ") + QString::number(amb) +
                                        QString::fromUtf8(" tipo de Atendimento: Ambulatório"));
    EXPECT_TRUE(pv->SaiDoAtendimento());
    // Changing the centre raises nothing by itself, although the attendance is already filled in;
    // the pair is checked on leaving the attendance.
    pv->PV1->field("CCUSTO").setValue(11);
    dialogs.expect(ui::Information, QString::fromUtf8("CPS nº ") + QString::number(amb) +
                                        QString::fromUtf8(" tipo de Atendimento: Ambulatório"));
    dialogs.expect(ui::Warning, QString::fromUtf8("O Centro de Custo Selecionado não pode ser \rutilizado para "
                                                  "dispensar Produtos para pacientes"));
    EXPECT_FALSE(pv->SaiDoAtendimento());
}

// A centre that does not exist and one that is switched off are told apart by their messages, and
// both abort the assignment. The valid centre set afterwards shows that a refusal does not block
// the new request.
TEST_F(PVCabecalhoTest, centroDeCustoInexistenteOuDesativado)
{
    estoque("CCUSTO", {{"CCUSTO", 12}, {"A_NOME", "VELHO"}, {"ATIVO", "N"}});
    abre();
    pv->IncluirClick();
    dialogs.expect(ui::Warning, QString::fromUtf8("Centro de custo não encontrado. Cód. 99"));
    EXPECT_THROW(pv->PV1->field("CCUSTO").setValue(99), db::Abort);
    dialogs.expect(ui::Warning, QString::fromUtf8("Centro de custo cód. 12 desativado"));
    EXPECT_THROW(pv->PV1->field("CCUSTO").setValue(12), db::Abort);
    pv->PV1->field("CCUSTO").setValue(kCCusto);
    EXPECT_EQ(pv->PV1->field("CCUSTO").asInteger(), kCCusto);
}

// With TravaCCustoLeito on, choosing the patient replaces the cost centre by that of the bed held
// at the request's date. The patient enters bed 5 two days ago, so today's request gets centre 20,
// while one dated three days ago keeps its own.
TEST_F(PVCabecalhoTest, centroDeCustoSegueOLeitoDoMomentoDoPedido)
{
    parametro("TravaCCustoLeito", "S");
    estoque("CCUSTO", {{"CCUSTO", 20}, {"A_NOME", "UTI"}, {"ATIVO", "S"}, {"PACIENTE", "S"}});
    const int cps = atendimento(3, QDate::currentDate().addDays(-3));
    principal("LEITOS", {{"LEITO", 5}, {"A_NOME", "LEITO 5"}, {"CCUSTO", 20}});
    // INTER4 keeps the day and the hour in separate columns. The hour is a date-time on
    // 1899-12-30, the zero day of Delphi dates, so only its time part counts.
    principal("INTER4", {{"CODIGOINT", cps}, {"LEITO", 5}, {"A_ALA", 1},
                         {"INTER4NO", 1}, {"DATA", dia(QDate::currentDate().addDays(-2))},
                         {"HORA", QDateTime(QDate(1899, 12, 30), QTime(1, 0))}});
    const int numero = pedido();
    abre();
    pv->MostraPedido(numero);
    pv->AlterarClick();
    pv->PV1->field("CODIGOINT").setValue(cps);
    EXPECT_EQ(pv->PV1->field("CCUSTO").asInteger(), 20);
    // The edit is cancelled before another request is shown, so the changed centre is not carried
    // along or saved.
    pv->CancelarClick();
    // Dated before the patient was in that bed, the typed cost centre stays.
    const int antigo = pedido({{"DATA", QDate::currentDate().addDays(-3)}});
    pv->MostraPedido(antigo);
    pv->AlterarClick();
    pv->PV1->field("CODIGOINT").setValue(cps);
    EXPECT_EQ(pv->PV1->field("CCUSTO").asInteger(), kCCusto);
}

// The window is opened through the hook that LigaFarmacia fills in, not by the fixture. A second
// call must reuse the existing instance, so the area still holds one subwindow.
TEST_F(PVCabecalhoTest, abreUmaJanelaMaximizadaPeloGanchoDoExame)
{
    LigaFarmacia();
    ASSERT_TRUE(bool(AbrePedidoProdutos()));
    QMdiArea area;
    AbrePedidoProdutos()(area);
    ASSERT_NE(TCad_PV::Instancia(), nullptr);
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_TRUE(area.subWindowList().front()->isMaximized());
    EXPECT_EQ(TCad_PV::Instancia()->windowTitle(), "Pedido de Produtos");
    AbrePedidoProdutos()(area);
    EXPECT_EQ(area.subWindowList().size(), 1);
    // This instance was created through the hook, so the test deletes it itself while the area
    // still exists. The hook is global and is emptied as well, so that later tests do not find it
    // set.
    delete TCad_PV::Instancia();
    AbrePedidoProdutos() = nullptr;
}

}  // namespace
}  // namespace farmaciatest

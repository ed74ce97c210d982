// The product lines: every step of the product check, the maximum balance of a transfer,
// a kit's contents as items and the replenishment of the workstation's stock room.
#include <functional>

#include <QKeyEvent>

#include "PVFixture.h"
#include "platform/ui/DBGrid.h"
#include "support/pharmacy/xConsultaMatMed.h"
#include "support/pharmacy/xConsultaMatMedCC.h"
#include "core/xPrograma.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"

namespace farmaciatest {
namespace {

// Types products, quantities and kits into the form's PV2 and PV3 datasets and checks the box
// shown, whether the entry is refused and what is stored. A refusal reaches the test as db::Abort
// thrown by setValue or post, so the expected box is queued on dialogs before the entry that
// raises it. Stock rows, parameters and the request header come first, then abre creates the form
// and MostraPedido loads the header. Results are read back both from the dataset and, through
// linhas and countRows, from the stock tables.
const QString kDuvidas = QString::fromUtf8("\rDúvidas, entre em contato com o setor\rdo Estoque");

class PVItensTest : public PVTest {};

// One row of the product check table. A message and a refusal are independent: a filled mensagem
// with aceito true is a warning that keeps the product, as in tempoAvisaEAceita.
struct CasoProduto {
    const char* nome;
    // A NUMERO key works as a marker that product 50 must not be inserted; naoCadastrado passes -1
    // for this, and the value itself is not stored.
    QVariantMap produto;                 // PRODUTOS columns of product 50
    QVariantMap prodstok;                // its stock row in room 1 (none when empty)
    // Other values become the CODIGOPLA of a new attendance, whose number goes into the header's
    // CODIGOINT.
    int tipoAtendimento;                 // 0: a request without an attendance
    // "4" is a transfer, where the MOVIMENTO and PODEPACIENTE refusals of type "1" are expected to
    // stay silent.
    QString tipoPedido;                  // TIPOSOLPROD
    // Merged with an OBSERVACAO of "NOTA", which is why the expected restriction texts end in that
    // word.
    QVariantMap restricao;               // MATMEDCONVREST of product 50 (none when empty)
    // Empty leaves the parameter unset instead of storing an empty value.
    QString saldoNeg;                    // SaldoNegPedido
    double quantidade;                   // the line's quantity before the product is typed
    // Read only when mensagem is filled; in the silent cases it is just a filler.
    ui::MessageKind kind;
    QString mensagem;                    // empty: no box
    // False means that setting CODIGO must throw db::Abort.
    bool aceito;
};

// Runs every case through the same sequence: rebuild the rows, open the form on a new header, set
// the quantity, type product 50, and compare the outcome with the table.
TEST_F(PVItensTest, cadaPassoDaChecagemDoProduto)
{
    // Shared by the refused "N" cases and the accepted "X" ones, so for these letters aceito is
    // what tells them apart.
    const QString naoCobrar = QString::fromUtf8("Item de Mat/Med. não deve ser cobrado para o Convênio!\rNOTA");
    const QString restrito = QString::fromUtf8("Item de Mat/Med. com restrição para o Convênio!\rNOTA");
    const QString negativoS =
        QString::fromUtf8("O item 50 - PRODUTO 50\rnão pode ser solicitado ao estoque, pois deixará\ro saldo "
                          "negativo.\rO sistema no momento está configurado para não\rpermitir deixar os saldos do "
                          "estoque negativos.\rParametro = SaldoNegPedido");
    const QString negativoA = QString::fromUtf8(
        "O item 50 - PRODUTO 50\rnão deve ser solicitado ao estoque, pois deixará o saldo negativo.\rIsto somente é uma "
        "Aviso.");
    // A balance of 10 is tried with 1, 10 and 11. Taking 10 leaves exactly zero and passes in
    // silence; 11 would leave -1, which "S" refuses and "A" only warns about.
    const QVariantMap saldo10{{"SALDO", 10}};
    // The attendance type picks the restriction column: 1 reads AMBUL, 2 EMERG and 3 INTER. In
    // ambulatorioVazioCalado only INTER holds "N" while the attendance is ambulatory, so no box
    // may appear.
    const CasoProduto casos[] = {
        {"naoCadastrado", {{"NUMERO", -1}}, {}, 0, "1", {}, "", 1, ui::Information,
         QString::fromUtf8("Produto não Cadastrado!"), false},
        {"semMovimento", {}, {{"MOVIMENTO", "N"}}, 0, "1", {}, "", 1, ui::Information,
         QString::fromUtf8("Não é permitida movimentação deste produtos\rPRODUTO 50\rpara o estoque 1"), false},
        {"semMovimentoNaTransferencia", {}, {{"MOVIMENTO", "N"}}, 0, "4", {}, "", 1, ui::Information, {}, true},
        {"inativo", {{"ATIVO", "N"}}, {}, 0, "1", {}, "", 1, ui::Information,
         QString::fromUtf8("Produto encontra-se desativado.") + kDuvidas, false},
        {"inativoNoEstoque", {}, {{"ATIVO", "N"}}, 0, "1", {}, "", 1, ui::Information,
         QString::fromUtf8("Produto encontra-se desativado.\rPara o Estoque 1"), false},
        {"bloqueado", {{"PODESOLICITAR", "N"}}, {}, 0, "1", {}, "", 1, ui::Information,
         QString::fromUtf8("Produto Bloqueado para ser Solicitado.") + kDuvidas, false},
        {"nuncaParaPaciente", {{"PODEPACIENTE", "N"}}, {}, 3, "1", {}, "", 1, ui::Information,
         QString::fromUtf8("Produto não pode ser solicitado para Paciente") + kDuvidas, false},
        {"soParaPacienteSemAtendimento", {{"PODEPACIENTE", "P"}}, {}, 0, "1", {}, "", 1, ui::Information,
         QString::fromUtf8("Produto só pode ser dispensado para Paciente") + kDuvidas, false},
        {"soParaPacienteNaTransferencia", {{"PODEPACIENTE", "P"}}, {}, 0, "4", {}, "", 1, ui::Information, {}, true},
        {"emergencia", {{"EMERGENCIA", "N"}}, {}, 2, "1", {}, "", 1, ui::Information,
         QString::fromUtf8("Atenção!\rPRODUTO 50\rEsse Item Não Pode ser dispensado para o Setor de Emergência\r"
                           "Imcompátivel com tipo de Atendimento"),
         false},
        {"tempoAvisaEAceita", {{"TEMPO", 3}}, {}, 3, "1", {}, "", 1, ui::Warning,
         QString::fromUtf8("Atenção esse produto só pode ser dispensados a cada 3 dias"), true},
        {"ambulatorioN", {}, {}, 1, "1", {{"AMBUL", "N"}}, "", 1, ui::Warning, naoCobrar, false},
        {"ambulatorioM", {}, {}, 1, "1", {{"AMBUL", "M"}}, "", 1, ui::Warning, restrito, true},
        {"ambulatorioSCalado", {}, {}, 1, "1", {{"AMBUL", "S"}}, "", 1, ui::Warning, {}, true},
        {"ambulatorioVazioCalado", {}, {}, 1, "1", {{"INTER", "N"}}, "", 1, ui::Warning, {}, true},
        {"ambulatorioXAvisa", {}, {}, 1, "1", {{"AMBUL", "X"}}, "", 1, ui::Warning, naoCobrar, true},
        {"emergenciaN", {}, {}, 2, "1", {{"EMERG", "N"}}, "", 1, ui::Warning, naoCobrar, false},
        {"emergenciaSCalado", {}, {}, 2, "1", {{"EMERG", "S"}}, "", 1, ui::Warning, {}, true},
        {"internamentoN", {}, {}, 3, "1", {{"INTER", "N"}}, "", 1, ui::Warning, naoCobrar, false},
        {"internamentoM", {}, {}, 3, "1", {{"INTER", "M"}}, "", 1, ui::Warning, restrito, true},
        {"internamentoX", {}, {}, 3, "1", {{"INTER", "X"}}, "", 1, ui::Warning, naoCobrar, true},
        {"internamentoSCalado", {}, {}, 3, "1", {{"INTER", "S"}}, "", 1, ui::Warning, {}, true},
        {"internamentoOutraLetraCalado", {}, {}, 3, "1", {{"INTER", "Y"}}, "", 1, ui::Warning, {}, true},
        {"saldoNegS1", {}, saldo10, 0, "1", {}, "S", 1, ui::Warning, {}, true},
        {"saldoNegS10", {}, saldo10, 0, "1", {}, "S", 10, ui::Warning, {}, true},
        {"saldoNegS11", {}, saldo10, 0, "1", {}, "S", 11, ui::Error, negativoS, false},
        {"saldoNegA1", {}, saldo10, 0, "1", {}, "A", 1, ui::Warning, {}, true},
        {"saldoNegA10", {}, saldo10, 0, "1", {}, "A", 10, ui::Warning, {}, true},
        {"saldoNegA11", {}, saldo10, 0, "1", {}, "A", 11, ui::Warning, negativoA, true},
    };
    for (const CasoProduto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Drops the previous case's form before the rows it was showing are deleted.
        pv.reset();
        // Number 50 is used again by each case, so its product, stock and restriction rows must
        // go. Old headers may stay, since pedido draws a new number every time.
        db::exec(stockDb(), "DELETE FROM PRODSTOK");
        db::exec(stockDb(), "DELETE FROM PRODUTOS");
        db::exec(db(), "DELETE FROM MATMEDCONVREST");
        stockDb().defaultTransaction().commitRetaining();
        db().defaultTransaction().commitRetaining();
        if (!c.produto.contains("NUMERO"))
            produto(50, c.produto);
        if (!c.prodstok.isEmpty())
            prodstok(50, kEstoque, c.prodstok);
        if (!c.restricao.isEmpty())
            principal("MATMEDCONVREST", junta({{"CODIGOMM", 50}, {"CONVENIO", kPlano}, {"OBSERVACAO", "NOTA"}}, c.restricao));
        int codigocps = 0;
        if (c.tipoAtendimento != 0)
            codigocps = atendimento(c.tipoAtendimento);
        // Puts the two lists back to one matching entry each, so the configuration starts alike in
        // every case; they have to keep the same length.
        VetorConfig = QStringList{"NUMEROTOTALVETOR"};
        VetorConfigVal = QStringList{"1"};
        if (!c.saldoNeg.isEmpty())
            parametro("SaldoNegPedido", c.saldoNeg);
        const int numero = pedido({{"CODIGOINT", codigocps}, {"TIPOSOLPROD", c.tipoPedido}, {"TRATAMENTO", 1}});
        // The form comes after the parameters and the header, because it is meant to be created
        // with its configuration already set.
        abre();
        pv->MostraPedido(numero);
        pv->PV2->append();
        // The quantity goes in before the product so that the balance check run by typing the
        // product has something to compare, as 11 against 10 in saldoNegS11.
        pv->PV2->field("QUANTIDADE").setValue(c.quantidade);
        if (!c.mensagem.isEmpty())
            dialogs.expect(c.kind, c.mensagem);
        bool aceito = true;
        // Only db::Abort counts as a refusal; another exception leaves the block and fails the
        // test.
        try {
            pv->PV2->field("CODIGO").setValue(50);
        } catch (const db::Abort&) {
            aceito = false;
        }
        EXPECT_EQ(aceito, c.aceito);
        // An accepted product also fills the looked-up columns: its name, and the unit that
        // COD_EMBALAGEM 1 finds in MEDIDAS.
        if (aceito) {
            EXPECT_EQ(pv->PV2->field("A_NOME").asString(), "PRODUTO 50");
            EXPECT_EQ(pv->PV2->field("NOME").asString(), "UNIDADE");
        }
        // Verified inside the loop, so a box that did not appear is reported under the name of its
        // own case.
        dialogs.verify();
        // Discards the appended line, accepted or not; these cases store no item.
        pv->PV2->cancel();
    }
}

// The reverse order of the table above: the product is typed first, without a box, and the balance
// check has to run again when the quantity arrives.
TEST_F(PVItensTest, oSaldoNegativoTambemContaAQuantidadeDigitadaDepois)
{
    parametro("SaldoNegPedido", "S");
    produto(50);
    prodstok(50, kEstoque, {{"SALDO", 10}});
    const int numero = pedido();
    abre();
    digitaProduto(numero, 50);
    dialogs.expect(ui::Error, QString::fromUtf8("O item 50 - PRODUTO 50\rnão pode ser solicitado ao estoque, pois "
                                                "deixará\ro saldo negativo.\rO sistema no momento está configurado "
                                                "para não\rpermitir deixar os saldos do estoque negativos.\rParametro "
                                                "= SaldoNegPedido"));
    EXPECT_THROW(pv->PV2->field("QUANTIDADE").setValue(11), db::Abort);
    // The refused line is still being inserted, so the quantity can be corrected in place and
    // posted.
    pv->PV2->field("QUANTIDADE").setValue(10);
    pv->PV2->post();
    EXPECT_EQ(linhas("PV2", numero), 1);
}

// With QTDSOLMAX 4 the accepted range is above 0 up to and including 4: 0 and 5 are refused with
// different texts, 4 stays.
TEST_F(PVItensTest, quantidadeAbaixoDoMinimoEAcimaDoMaximoDoEstoque)
{
    produto(50);
    prodstok(50, kEstoque, {{"QTDSOLMAX", 4}});
    const int numero = pedido();
    abre();
    digitaProduto(numero, 50);
    dialogs.expect(ui::Warning, "Valores validos > 0");
    EXPECT_THROW(pv->PV2->field("QUANTIDADE").setValue(0), db::Abort);
    dialogs.expect(ui::Warning,
                   QString::fromUtf8("Quantidade máxima solicitada permitida p/ este produto neste estoque é de 4"));
    EXPECT_THROW(pv->PV2->field("QUANTIDADE").setValue(5), db::Abort);
    pv->PV2->field("QUANTIDADE").setValue(4);
    EXPECT_EQ(pv->PV2->field("QUANTIDADE").asFloat(), 4.0);
}

TEST_F(PVItensTest, saldoMaximoDaTransferencia)
{
    // Turns on the check against the maximum balance; the free quantity here is 20 - 15 = 5.
    parametro("LiberaSaldoMaxporEst", "S");
    // The cost centre's own stock room holds 15 of a maximum of 20.
    estoque("ESTOQUE", {{"ESTOQUE", 2}, {"A_NOME", "POSTO"}, {"ATIVO", "S"}, {"CCUSTO", kCCusto}});
    produto(50);
    // The balance that counts is that of room 2, tied to the requesting cost centre by its CCUSTO,
    // and not that of room 1, which supplies the request.
    prodstok(50, 2, {{"SALDO", 15}, {"MAXSALDO", 20}});
    const int numero = pedido({{"TIPOSOLPROD", "4"}});
    abre();
    digitaProduto(numero, 50);
    dialogs.expect(ui::Warning,
                   QString::fromUtf8("Quantidade Solicitada está maior que a permitida.\rSolicitado: 6 Permitida: 5"));
    EXPECT_THROW(pv->PV2->field("QUANTIDADE").setValue(6), db::Abort);
    pv->PV2->field("QUANTIDADE").setValue(5);
    pv->PV2->post();
    ASSERT_EQ(linhas("PV2", numero), 1);
    EXPECT_EQ(pv->PV2->field("SaldoProdStok").asFloat(), 15.0);
    EXPECT_EQ(pv->PV2->field("SaldoMax").asFloat(), 20.0);
    // Still 5 after a line of 5 was posted: the request by itself does not use up the free
    // balance.
    EXPECT_EQ(pv->PV2->field("SaldoLiberado").asFloat(), 5.0);
    // The column is addressed by its index, so a change in the grid's column order affects this
    // line.
    EXPECT_FALSE(pv->GradeItens->isColumnHidden(5));
    // Asked for 9, the direct call returns the 5 that are free, and no box is queued for it.
    EXPECT_EQ(pv->ChecaQuantSaldoMax(kCCusto, 50, false, 9), 5.0);
}

// The product lookups open on the line's product; where the installation looks products up
// by cost centre, only the product column's button does so, F1 and the letters keep the
// product lookup.
TEST_F(PVItensTest, aConsultaAbreNoProdutoDaLinhaESoOBotaoVaiPorCentroDeCusto)
{
    produto(50);
    produto(51, {{"A_NOME", "ACIDO"}});
    const int numero = pedido();
    abre();
    digitaProduto(numero, 50);
    // sendEvent delivers the key before it returns, so the lookup opens and closes within tecla.
    // The answer for the window must therefore be queued before each call.
    auto tecla = [this](Qt::Key k, const QString& texto = {}) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(pv->GradeItens, &e);
    };
    // The empty value and "CCUSTO" must behave alike for F1 and letters. "CCUSTO" comes last on
    // purpose of the step after the loop, which needs it still set.
    for (const QString& tipo : {QString(), QStringLiteral("CCUSTO")}) {
        SCOPED_TRACE(tipo.toStdString());
        pv->TipoF1Estoque = tipo;
        modal.answer<TConsultaMatMed>([](TConsultaMatMed& c) {
            EXPECT_EQ(c.CodigoMM(), 50);
            c.BitBtn2->click();
        });
        tecla(Qt::Key_F1);
        // The typed letter starts the search: a small "a" arrives in the search box as "A".
        modal.answer<TConsultaMatMed>([](TConsultaMatMed& c) {
            EXPECT_EQ(c.w_Busca->text(), "A");
            c.BitBtn2->click();
        });
        tecla(Qt::Key_A, "a");
        // Leaving both lookups through BitBtn2 keeps the line's product.
        EXPECT_EQ(pv->PV2->field("CODIGO").asInteger(), 50);
    }
    modal.answer<TConsultaMatMedCC>([](TConsultaMatMedCC& c) {
        EXPECT_EQ(c.Numero(), 50);
        c.Grid->setCurrentCell(0, 0);
        c.w_Busca->setText("ACIDO");
        c.Pesquisa();
        c.BitBtn1->click();
    });
    // Calls the grid's button handler directly for the CODIGO column; the lookup answered above
    // picks product 51 by its name.
    pv->GradeItens->onEllipsis(*pv->GradeItens, "CODIGO");
    EXPECT_EQ(pv->PV2->state(), db::State::Browse);   // the button saves the line
    EXPECT_EQ(pv->PV2->field("CODIGO").asInteger(), 51);
}

// Half a unit left below the maximum: a quantity of exactly 1 is checked like any other.
TEST_F(PVItensTest, saldoMaximoConfereTambemUmaUnidade)
{
    parametro("LiberaSaldoMaxporEst", "S");
    estoque("ESTOQUE", {{"ESTOQUE", 2}, {"A_NOME", "POSTO"}, {"ATIVO", "S"}, {"CCUSTO", kCCusto}});
    produto(50);
    // Leaves 20 - 19.5 = 0.5 free, a limit below one unit.
    prodstok(50, 2, {{"SALDO", 19.5}, {"MAXSALDO", 20}});
    const int numero = pedido({{"TIPOSOLPROD", "4"}});
    abre();
    pv->MostraPedido(numero);
    pv->PV2->append();
    // Starts the line with a quantity that just fits, so that the product is accepted and there is
    // a value for the refusals to leave alone.
    pv->PV2->field("QUANTIDADE").setValue(0.5);
    pv->PV2->field("CODIGO").setValue(50);
    for (const double quantidade : {1.0, 1.5}) {
        SCOPED_TRACE(quantidade);
        // QString::number writes 1.0 as "1" and 1.5 as "1.5", the form the box uses.
        dialogs.expect(ui::Warning, QString::fromUtf8("Quantidade Solicitada está maior que a permitida.\rSolicitado: ") +
                                        QString::number(quantidade) + " Permitida: 0.5");
        EXPECT_THROW(pv->PV2->field("QUANTIDADE").setValue(quantidade), db::Abort);
        dialogs.verify();
    }
    // A refused assignment leaves the earlier value in the field.
    EXPECT_EQ(pv->PV2->field("QUANTIDADE").asFloat(), 0.5);
}

// The contents are added once per kit, as separate lines: two products times 3 make 6 lines, times
// 300 make 600, and zero kits add nothing. The returned count, the table and the dataset must
// agree.
TEST_F(PVItensTest, conteudoDoKitPelaQuantidadeDigitada)
{
    produto(50);
    produto(51);
    principal("PACOTE1", {{"PACOTE", 3}, {"NOME", "KIT CURATIVO"}, {"ATIVO", "S"}});
    principal("PACOTE2", {{"PACOTE", 3}, {"CODIGO", 50}, {"QUANTIDADE", 2}});
    principal("PACOTE2", {{"PACOTE", 3}, {"CODIGO", 51}, {"QUANTIDADE", 1}});
    const int numero = pedido();
    abre();
    pv->MostraPedido(numero);
    const struct {
        int vezes;
        int itens;
    } casos[] = {{3, 6}, {300, 600}, {0, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vezes);
        db::exec(stockDb(), "DELETE FROM PV2");
        stockDb().defaultTransaction().commitRetaining();
        // The lines were deleted behind the form's back, so the header is loaded again to refresh
        // the dataset.
        pv->MostraPedido(numero);
        EXPECT_EQ(pv->AdicionaConteudoKit(3, c.vezes), c.itens);
        EXPECT_EQ(linhas("PV2", numero), c.itens);
        EXPECT_EQ(pv->PV2->recordCount(), c.itens);
    }
    // The last case added zero kits, so the table is empty here and the count after the next call
    // comes from that call alone.
    EXPECT_EQ(support::countRows(stockDb(), "PV2", "NUMERO = :N AND CODIGO = 50 AND QUANTIDADE = 2", {{"N", numero}}),
              0);
    pv->AdicionaConteudoKit(3, 1);
    EXPECT_EQ(support::countRows(stockDb(), "PV2", "NUMERO = :N AND CODIGO = 50 AND QUANTIDADE = 2", {{"N", numero}}),
              1);
}

// An unknown kit and an inactive one are refused with their own boxes while the same line stays
// open; kit 3 then passes and its name is cut to 30 characters.
TEST_F(PVItensTest, conferenciaDoKitDaLinha)
{
    principal("PACOTE1", {{"PACOTE", 3}, {"NOME", "KIT CURATIVO COM NOME BEM MAIS LONGO QUE TRINTA"}, {"ATIVO", "S"}});
    principal("PACOTE1", {{"PACOTE", 4}, {"NOME", "KIT VELHO"}, {"ATIVO", "N"}});
    const int numero = pedido();
    abre();
    pv->MostraPedido(numero);
    pv->PV3->append();
    dialogs.expect(ui::Warning, QString::fromUtf8("Kit não Cadastrado!"));
    EXPECT_THROW(pv->PV3->field("KIT").setValue(9), db::Abort);
    dialogs.expect(ui::Warning, "Kit Inativo!");
    EXPECT_THROW(pv->PV3->field("KIT").setValue(4), db::Abort);
    pv->PV3->field("KIT").setValue(3);
    EXPECT_EQ(pv->PV3->field("NOMEKIT").asString(), "KIT CURATIVO COM NOME BEM MAIS");
    pv->PV3->field("QUANTIDADE").setValue(2);
    pv->PV3->post();
    EXPECT_EQ(linhas("PV3", numero), 1);
}

// Replenishment compares each product's balance in the workstation's room with its maximum and
// returns the number of lines it added.
TEST_F(PVItensTest, reposicaoPulaOsJaPedidosENadaAcrescentaNoMaximo)
{
    // Room 2 becomes the workstation's own room, while the header still asks room 1 for the goods.
    Dados->w_NumFarmacia = 2;
    estoque("ESTOQUE", {{"ESTOQUE", 2}, {"A_NOME", "POSTO"}, {"ATIVO", "S"}});
    produto(50);
    produto(51);
    produto(52);
    // 50 lacks 7 (3 + 2 + 1.5 - 1, cut to 5, of 12), 51 is already asked, 52 is at its maximum.
    prodstok(50, 2, {{"MAXSALDO", 12}, {"ATIVO", "S"}, {"SALDOANTERIOR", 3}, {"ENTRADA", 2}, {"DEVOLUCAO", 1.5},
                     {"SAIDA", 1}});
    // Product 51 lacks all 12, so it is the line already in the request, and not its balance, that
    // keeps it out.
    prodstok(51, 2, {{"MAXSALDO", 12}, {"ATIVO", "S"}, {"SALDOANTERIOR", 0}});
    prodstok(52, 2, {{"MAXSALDO", 12}, {"ATIVO", "S"}, {"SALDOANTERIOR", 12}});
    const int numero = pedido({{"TIPOSOLPROD", "4"}});
    item(numero, 51, 1);
    abre();
    pv->MostraPedido(numero);
    EXPECT_TRUE(pv->BotaoReposicao->isEnabled());
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Incluir Itens para Reposição do Estoque?"), ui::Button::Ok);
    EXPECT_EQ(pv->ReposicaoClick(), 1);
    EXPECT_EQ(support::countRows(stockDb(), "PV2", "NUMERO = :N AND CODIGO = 50 AND QUANTIDADE = 7", {{"N", numero}}), 1);
    EXPECT_EQ(linhas("PV2", numero), 2);
    // Whatever the replenishment does with this flag, it must be true again afterwards.
    EXPECT_TRUE(pv->ChecaProduto);

    // The second run finds 50 and 51 in the request and 52 full, so nothing is added.
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Incluir Itens para Reposição do Estoque?"), ui::Button::Ok);
    EXPECT_EQ(pv->ReposicaoClick(), 0);
    EXPECT_EQ(linhas("PV2", numero), 2);
}

// The refusal comes when the line is posted, not when the product is typed, and depends on the
// class the product's TIPO points to.
TEST_F(PVItensTest, tecnicoDeEnfermagemNaoPedeMedicamento)
{
    parametro("BloqueiaMedicacaoTecEnfermagem", "S");
    // The blanks around the function are deliberate: the comparison has to ignore them.
    db::exec(db(), "UPDATE USUARIOS SET FUNCAO = ' TEC DE ENFERMAGEM ' WHERE CODIGO = 7");
    db().defaultTransaction().commitRetaining();
    estoque("CLASSES", {{"CLASSE", 1}, {"NOME", "MEDICAMENTO"}});
    estoque("CLASSES", {{"CLASSE", 2}, {"NOME", "MATERIAL"}});
    produto(50, {{"TIPO", 1}});
    produto(51, {{"TIPO", 2}});
    const int numero = pedido();
    abre();
    digitaProduto(numero, 50);
    dialogs.expect(ui::Warning, QString::fromUtf8("Você não está autorizado(a) a solicitar medicação. Por favor, "
                                                  "solicite a um enfermeiro(a). Para informações informe ao "
                                                  "administrador do sistema!"));
    EXPECT_THROW(pv->PV2->post(), db::Abort);
    // The refused line is still pending and has to be dropped before another item is added.
    pv->PV2->cancel();
    EXPECT_TRUE(pv->AdicionaItem(51, 1));
    EXPECT_EQ(linhas("PV2", numero), 1);
}

// An unknown code leaves the dataset browsing, with no line opened; a known CODPUBLICO opens a new
// line with the product filled in.
TEST_F(PVItensTest, f4NaGradeTomaOProdutoPeloCodigoPublico)
{
    produto(50, {{"CODPUBLICO", "7891"}});
    const int numero = pedido();
    abre();
    pv->MostraPedido(numero);
    dialogs.expectInput(QString::fromUtf8("Código"), "0000");
    QTest::keyClick(pv->GradeItens, Qt::Key_F4);
    EXPECT_EQ(pv->PV2->state(), db::State::Browse);
    dialogs.expectInput(QString::fromUtf8("Código"), "7891");
    QTest::keyClick(pv->GradeItens, Qt::Key_F4);
    ASSERT_EQ(pv->PV2->state(), db::State::Insert);
    EXPECT_EQ(pv->PV2->field("CODIGO").asInteger(), 50);
    EXPECT_EQ(pv->PV2->field("A_NOME").asString(), "PRODUTO 50");
    // Leaving the grid stores the pending line, although the test typed no quantity.
    pv->SaiDaGradeItens();
    EXPECT_EQ(linhas("PV2", numero), 1);
}

// The lines start in the order they were inserted; the first call on column 1 sorts by name
// upwards, the second on the same column downwards.
TEST_F(PVItensTest, ordenaPelaColunaAlternandoADirecao)
{
    produto(50, {{"A_NOME", "BETA"}});
    produto(51, {{"A_NOME", "ALFA"}});
    produto(52, {{"A_NOME", "GAMA"}});
    const int numero = pedido();
    for (int p : {50, 51, 52})
        item(numero, p, 1);
    abre();
    pv->MostraPedido(numero);
    const auto nomes = [this] { return dadostest::coluna(*pv->PV2, "A_NOME"); };
    EXPECT_EQ(nomes(), (QStringList{"BETA", "ALFA", "GAMA"}));
    pv->OrdenaItens(1);
    EXPECT_EQ(nomes(), (QStringList{"ALFA", "BETA", "GAMA"}));
    pv->OrdenaItens(1);
    EXPECT_EQ(nomes(), (QStringList{"GAMA", "BETA", "ALFA"}));
}

}  // namespace
}  // namespace farmaciatest

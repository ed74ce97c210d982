// The exam desk's "Mat/Med" tab: the ward stock request made beside an exam request and
// linked to it in one transaction of both databases, its lines' checks, the contents'
// totals and the print.
#include <QCheckBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>

#include <QTest>
#include "PVFixture.h"
#include "core/xMensagens.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/util/IniFile.h"
#include "support/exams/xCadNotaExame.h"
#include "support/exams/xGanchosExames.h"
#include "support/pharmacy/xConsultaAlmoxa.h"
#include "support/pharmacy/xMatMedExame.h"
#include "support/pharmacy/xPV1.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"

namespace farmaciatest {
namespace {

// Works the exam desk's stock request tab end to end against the two test databases. The fixture
// stores one exam request, builds the desk with the tab hooked in and brings its page forward; the
// tests then insert a stock request, type product or kit lines and print. Messages and modal
// lookups are answered by replies queued before the click that raises them. Printed lines are
// caught as data through SaidaImpressao, and what was stored is read back by SQL: PV1 in the stock
// database, EXAMES1 in the main one.
constexpr int kExame = 900;

class MatMedExameTest : public PVTest {
protected:
    void SetUp() override
    {
        PVTest::SetUp();
        TraduzMensagens();
        codigocps = atendimento(3);
        principal("MEDICOS", {{"A_MEDICOS", 30}, {"A_NOME", "DR JOSE"}});
        principal("EXAMES1", {{"A_NOTAMED", kExame}, {"CODIGOCPS", codigocps}, {"A_MEDICOS", 30},
                              {"DATAHORA", QDateTime::currentDateTime()}, {"TIPOVISITA", "E"}});
        // Commits the seeded rows before the desk is built and loads them; the transaction itself
        // stays open for the later checks.
        db().defaultTransaction().commitRetaining();
        // The hook is a global that the desk's constructor uses to build the tab, so it must be
        // set before the desk is made. It is cleared straight afterwards, so that a desk built
        // elsewhere in the same run does not get the tab through it.
        MontaMatMedExame() = [](TCad_NotaExame& m) { new TMatMedExame(m); };
        mesa = std::make_unique<TCad_NotaExame>();
        MontaMatMedExame() = nullptr;
        mesa->Carrega(codigocps);
        // A borrowed pointer to the tab built for this desk, used only while mesa is alive.
        aba = TMatMedExame::DaMesa(*mesa);
        ASSERT_NE(aba, nullptr);
        // The stock panel follows the current page: it shows with page 2 in front and is hidden
        // when the first test moves to page 0.
        mesa->PageControl2->setCurrentIndex(2);
    }
    void TearDown() override
    {
        // The desk goes first, while the databases and dialog doubles of the base fixture are
        // still up.
        mesa.reset();
        PVTest::TearDown();
    }
    // "Inserir Pedido" answered Yes, with the cost centre chosen in the lookup.
    void inserePedido()
    {
        // Both replies have to be waiting before InserirPedidoClick runs, because the question and
        // the lookup open inside that call.
        dialogs.expect(ui::Information, QString::fromUtf8("Deseja criar uma solicitação de Mat/Med para a farmácia?"),
                       ui::Button::Yes);
        modal.answer<TConsultaAlmoxa>([](TConsultaAlmoxa& f) {
            f.Query1->locate("CCUSTO", kCCusto);
            f.BitBtn1->click();
        });
        aba->InserirPedidoClick();
    }
    QVariant vinculo()
    {
        // Asks the database rather than the desk, so the check sees the stored link and not a
        // value held on screen.
        return db::scalar(db(), "SELECT PV FROM EXAMES1 WHERE A_NOTAMED = :E", {{"E", kExame}});
    }
    void digitaItem(int produto, double quantidade)
    {
        // CODIGO is set before QUANTIDADE because assigning the code runs the product checks. A
        // refused code throws db::Abort there, so neither the quantity nor the post is reached.
        aba->PV2->append();
        aba->PV2->field("CODIGO").setValue(produto);
        aba->PV2->field("QUANTIDADE").setValue(quantidade);
        aba->PV2->post();
    }

    int codigocps = 0;
    std::unique_ptr<TCad_NotaExame> mesa;
    TMatMedExame* aba = nullptr;
};

TEST_F(MatMedExameTest, inserirPedidoCriaOPedidoLigadoAoExameEUmSegundoNadaFaz)
{
    // Fails only if the panel is visible while Paginas2 shows some other page than TabMatMed; a
    // hidden panel passes.
    EXPECT_FALSE(mesa->PainelEstoque->isVisibleTo(mesa.get()) && mesa->Paginas2->currentWidget() != mesa->TabMatMed);
    inserePedido();
    stockDb().defaultTransaction().commitRetaining();
    ASSERT_EQ(support::countRows(stockDb(), "PV1"), 1);
    const int numero = db::scalar(stockDb(), "SELECT NUMERO FROM PV1").toInt();
    // The link between the databases is just this number: EXAMES1.PV holds the NUMERO of the row
    // in PV1.
    EXPECT_EQ(vinculo().toInt(), numero);
    // A new request takes the cost centre picked in the lookup and the exam's attendance, and
    // starts as not printed.
    EXPECT_EQ(support::countRows(stockDb(), "PV1", "CCUSTO = :C AND CODIGOINT = :A AND IMPRESSO = 'N'",
                                 {{"C", kCCusto}, {"A", codigocps}}),
              1);
    EXPECT_EQ(aba->NumeroPedido(), numero);
    EXPECT_EQ(aba->LabelSolicitacao->text(), QString::number(numero));
    EXPECT_TRUE(mesa->PainelEstoque->isVisibleTo(mesa.get()));

    aba->InserirPedidoClick();   // no box: the exam request already has its stock request
    EXPECT_EQ(support::countRows(stockDb(), "PV1"), 1);

    // Another tab hides the stock controls.
    mesa->PageControl2->setCurrentIndex(0);
    EXPECT_FALSE(mesa->PainelEstoque->isVisibleTo(mesa.get()));
}

// The exam request got its stock request on another workstation after this one read it:
// the link fails and the new stock request goes with it.
TEST_F(MatMedExameTest, oVinculoQueFalhaNaoDeixaPedido)
{
    // Changed by SQL after the desk loaded the row without a link, so the tab still offers to
    // create a request.
    db::exec(db(), "UPDATE EXAMES1 SET PV = 4242 WHERE A_NOTAMED = :E", {{"E", kExame}});
    db().defaultTransaction().commitRetaining();
    inserePedido();
    stockDb().defaultTransaction().commitRetaining();
    // Both halves are checked: no stock request is left behind, and the other workstation's number
    // is not overwritten.
    EXPECT_EQ(support::countRows(stockDb(), "PV1"), 0);
    EXPECT_EQ(vinculo().toInt(), 4242);
}

TEST_F(MatMedExameTest, checagensDosProdutos)
{
    // One product for each rule: 101 raises a warning but is accepted, 102 and 103 are refused,
    // and 999 is left out of the register for the last refusal.
    produto(101, {{"TEMPO", 30}});
    produto(102, {{"PODEPACIENTE", "N"}});
    produto(103, {{"ATIVO", "N"}});
    inserePedido();
    dialogs.expect(ui::Warning, QString::fromUtf8("Atenção esse produto só pode ser dispensados a cada 30 dias"));
    digitaItem(101, 2);
    EXPECT_EQ(aba->PV2->recordCount(), 1);
    EXPECT_EQ(aba->PV2->field("A_NOME").asString(), QStringLiteral("PRODUTO 101"));

    // The closing text shared by the two refusals of registered products; the message for an
    // unknown code comes without it.
    const QString fim = QString::fromUtf8("\rDúvidas, entre em contato com o setor\rdo Estoque");
    dialogs.expect(ui::Information, QString::fromUtf8("Produto não pode ser solicitado para Paciente") + fim);
    // One appended row serves the three refusals: db::Abort leaves it open for the next code, and
    // the cancel below discards it.
    aba->PV2->append();
    EXPECT_THROW(aba->PV2->field("CODIGO").setValue(102), db::Abort);
    dialogs.expect(ui::Information, QString::fromUtf8("Produto encontra-se desativado.") + fim);
    EXPECT_THROW(aba->PV2->field("CODIGO").setValue(103), db::Abort);
    dialogs.expect(ui::Information, QString::fromUtf8("Produto não Cadastrado!"));
    EXPECT_THROW(aba->PV2->field("CODIGO").setValue(999), db::Abort);
    aba->PV2->cancel();

    // Without an attendance the product that may not go to a patient is accepted.
    db::exec(stockDb(), "UPDATE PV1 SET CODIGOINT = 0");
    stockDb().defaultTransaction().commitRetaining();
    // The tab has to be reopened to pick up the attendance just cleared by SQL; product 102 then
    // becomes the second line, after 101.
    aba->Abre();
    digitaItem(102, 1);
    EXPECT_EQ(aba->PV2->recordCount(), 2);
}

TEST_F(MatMedExameTest, conteudoDoKitETotalEImpressaoSomada)
{
    produto(101);
    principal("PACOTE1", {{"PACOTE", 8}, {"NOME", "KIT PUNCAO"}, {"ATIVO", "S"}});
    principal("MATMED", {{"CODIGOMM", 101}, {"A_NOME", "CATETER"}});
    // Kit 8 holds 2 units of product 101, so asking for 3 kits gives a content Total of 2 x 3 = 6.
    principal("PACOTE2", {{"PACOTE", 8}, {"CODIGO", 101}, {"QUANTIDADE", 2}, {"DISPENSAR", "S"}});
    inserePedido();
    aba->PV3->append();
    aba->PV3->field("KIT").setValue(8);
    aba->PV3->field("QUANTIDADE").setValue(3);
    aba->PV3->post();
    EXPECT_EQ(aba->PV3->field("NOMEKIT").asString(), QStringLiteral("KIT PUNCAO"));
    ASSERT_EQ(aba->ConteudoKit->recordCount(), 1);
    EXPECT_EQ(aba->ConteudoKit->field("Total").asFloat(), 6.0);

    // Two separate lines of the same product, 2 and 3, which the print must join into one line of
    // 5.
    digitaItem(101, 2);
    digitaItem(101, 3);
    // The printer setting lives in the user's ini file, so it is blanked again after the print.
    IniUser->writeString("impressao", "tipoprint", "dos");
    QVector<TRelPV::Linha> impressas;
    aba->SaidaImpressao = [&](TRelPV& r, bool direto) {
        EXPECT_FALSE(direto);
        impressas = r.Linhas();
    };
    aba->ImprimirClick();
    IniUser->writeString("impressao", "tipoprint", "");
    int linhasDoProduto = 0;
    // Kit lines are skipped, so the 6 units inside the kit cannot be mistaken for the 5 asked for
    // directly.
    for (const TRelPV::Linha& l : impressas)
        if (!l.kit && l.codigo == 101) {
            ++linhasDoProduto;
            EXPECT_EQ(l.quantidade, 5.0);
        }
    EXPECT_EQ(linhasDoProduto, 1);
    stockDb().defaultTransaction().commitRetaining();
    // Printing is also what confirms the request: IMPRESSO goes from 'N' to 'S'.
    EXPECT_EQ(db::scalar(stockDb(), "SELECT IMPRESSO FROM PV1").toString(), QStringLiteral("S"));
}

// The request's page footer names it as its title does, never by its layout's internal name.
TEST_F(MatMedExameTest, oRodapeDoPedidoONomeiaPeloTitulo)
{
    // The footer captions belong to the layout, so the report can be inspected without a request
    // being loaded or rendered.
    TRelPV r;
    QStringList rodape;
    for (const auto& banda : r.bands())
        if (banda->type() == report::BandType::PageFooter)
            for (const auto& c : banda->controls())
                if (const auto* l = dynamic_cast<const report::Label*>(c.get()))
                    rodape << l->caption;
    EXPECT_TRUE(rodape.contains(QStringLiteral("Solicitação de Produtos"))) << rodape.join('|').toStdString();
    EXPECT_FALSE(rodape.contains(QStringLiteral("PV1"))) << rodape.join('|').toStdString();
}

// "Condensar Itens" ticked prints one line per product with the doses summed; unticked, a
// line per dose.
TEST_F(MatMedExameTest, condensarItensSomaAsDosesDoProduto)
{
    produto(101);
    principal("MATMED", {{"CODIGOMM", 101}, {"A_NOME", "CATETER"}});
    inserePedido();
    digitaItem(101, 2);
    digitaItem(101, 3);
    QVector<TRelPV::Linha> impressas;
    aba->SaidaImpressao = [&](TRelPV& r, bool) { impressas = r.Linhas(); };
    // Captures by reference, so each call reads the lines of the latest print.
    const auto doProduto = [&] {
        QList<double> q;
        for (const TRelPV::Linha& l : impressas)
            if (!l.kit && l.codigo == 101)
                q << l.quantidade;
        return q;
    };
    aba->CondensarItens->setChecked(false);
    aba->ImprimirClick();
    EXPECT_EQ(doProduto(), (QList<double>{2.0, 3.0}));
    aba->CondensarItens->show();
    // A real click rather than setChecked, so the box's own mouse handling is tested; the point, 4
    // pixels from the left at half height, falls on the tick square.
    QTest::mouseClick(aba->CondensarItens, Qt::LeftButton, {}, QPoint(4, aba->CondensarItens->height() / 2));
    ASSERT_TRUE(aba->CondensarItens->isChecked());
    aba->ImprimirClick();
    EXPECT_EQ(doProduto(), QList<double>{5.0});
}

TEST_F(MatMedExameTest, semLinhasNaoImprime)
{
    inserePedido();
    dialogs.expect(ui::Warning,
                   QString::fromUtf8("Pedido sem nenhum Item de Material/Medicamento ou \rKit de Mat/Med. Impossivel Imprimir"));
    // The refused print must leave the request unconfirmed, so IMPRESSO is still 'N' below.
    aba->ImprimirClick();
    stockDb().defaultTransaction().commitRetaining();
    EXPECT_EQ(db::scalar(stockDb(), "SELECT IMPRESSO FROM PV1").toString(), QStringLiteral("N"));
}

}  // namespace
}  // namespace farmaciatest

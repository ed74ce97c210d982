// The audit frame: loading a stay, the charge-state and period filters, the types present,
// the kits, the audit locks, the auditor's discharge and the stored versions.
#include "AuditoriaFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"

namespace auditoriatest {
namespace {

// Adds two readers to the audit fixture, one for the ticked entries of a check list and one for a
// row count. A test that needs a stay stores its rows first and calls CarregaCPS afterwards, then
// works the frame's boxes and buttons and reads its datasets or the stored columns.
class QuadroAuditoria : public AuditoriaTest {
protected:
    // Gives the texts in list order, so comparing the result checks the order as well as the
    // choice. A partially checked item is left out.
    QStringList marcados(QListWidget* lista)
    {
        QStringList r;
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->checkState() == Qt::Checked)
                r << lista->item(i)->text();
        return r;
    }
    // A closed dataset counts as 0 rows, so an expected 0 holds whether the frame left the query
    // closed or opened it and found nothing.
    int linhas(db::DataSet& ds) { return ds.active() ? ds.recordCount() : 0; }
};

TEST_F(QuadroAuditoria, estadiaSemPeriodosAbreListasVazias)
{
    const int cps = internacao({}, {}, false);
    quadro->CarregaCPS(cps);
    EXPECT_TRUE(quadro->Inter2->isEmpty());
    EXPECT_EQ(linhas(*quadro->Inter3), 0);
    EXPECT_EQ(linhas(*quadro->Inter32), 0);
    EXPECT_EQ(linhas(*quadro->KitMatMed), 0);
    EXPECT_EQ(linhas(*quadro->CPSAuditoria), 0);
}

TEST_F(QuadroAuditoria, cobrarSimListaVaziosEComS)
{
    const int servicoC = servico("40301010");
    const int cps = estadia();
    // The five lines differ in the charge mark alone. QString() is a null string and
    // QStringLiteral("") an empty one, so both ways of having no mark are tried.
    linhaServico(cps, servicoC, "40301010", 1, 10.0, QStringLiteral("S"));
    linhaServico(cps, servicoC, "40301010", 1, 10.0, QString());
    linhaServico(cps, servicoC, "40301010", 1, 10.0, QStringLiteral(""));
    linhaServico(cps, servicoC, "40301010", 1, 10.0, QStringLiteral("N"));
    linhaServico(cps, servicoC, "40301010", 1, 10.0, QStringLiteral("H"));
    quadro->CarregaCPS(cps);
    // The load must leave "Sim" chosen. The first case below picks the same text again, which
    // changes nothing in the box, so its count of 3 is that of the load itself.
    EXPECT_EQ(quadro->ComboBox1->currentText(), QStringLiteral("Sim"));
    const struct {
        const char* escolha;
        int linhas;
    } casos[] = {{"Sim", 3}, {"Não", 1}, {"Honorário Individual", 1}, {"Diferente de Sim", 4}, {"Todos", 5}};
    for (const auto& c : casos) {
        quadro->ComboBox1->setCurrentText(QString::fromUtf8(c.escolha));
        EXPECT_EQ(linhas(*quadro->Inter3), c.linhas) << c.escolha;
    }
}

TEST_F(QuadroAuditoria, desmarcarClinicoSaiDoPeriodoClinico)
{
    const int cps = estadia({{"FATURA", "1"}});
    periodo(cps, 2, {{"FATURA", "5"}, {"A_DATA", dia(referencia().addDays(6))}});
    quadro->CarregaCPS(cps);
    ASSERT_EQ(quadro->Inter2->recordCount(), 2);
    EXPECT_EQ(quadro->Inter2->field("TRATAMENTO").asInteger(), 1);
    // The period taken out is the current one, with FATURA 1, so the cursor has to land on the
    // period that remains.
    quadro->CheckBox2->setChecked(false);
    EXPECT_EQ(quadro->Inter2->recordCount(), 1);
    EXPECT_EQ(quadro->Inter2->field("TRATAMENTO").asInteger(), 2);
    quadro->CheckBox2->setChecked(true);
    // The current row must still be period 2 after the filter is lifted. A reload that went back
    // to the first row would show 1, as after the load.
    EXPECT_EQ(quadro->Inter2->field("TRATAMENTO").asInteger(), 2);
}

TEST_F(QuadroAuditoria, periodoEnviadoSoComOFiltroDesmarcado)
{
    const int cps = estadia({{"A_ENVIO", dia(referencia())}});
    quadro->CarregaCPS(cps);
    // Nothing ticks CheckBox1 here: the test relies on the filter being on as the frame is built.
    // A filled A_ENVIO is what hides the period.
    EXPECT_TRUE(quadro->Inter2->isEmpty());
    quadro->CheckBox1->setChecked(false);
    EXPECT_EQ(quadro->Inter2->recordCount(), 1);
}

TEST_F(QuadroAuditoria, marcarExistentesDeixaOsAusentesDesmarcados)
{
    const int taxa = servico("60000015", {{"A_TIPO", "T"}});
    const int diaria = servico("60000023", {{"A_TIPO", "D"}});
    const int cps = estadia();
    linhaServico(cps, taxa, "60000015", 1, 5.0);
    linhaServico(cps, diaria, "60000023", 1, 50.0);
    quadro->CarregaCPS(cps);
    // The load has already ticked the types found in the stay's lines. They come in the order of
    // the list, D before T, although the T line was stored first.
    EXPECT_EQ(marcados(quadro->CheckListBoxTipo), (QStringList{QStringLiteral("D-Diarias"), QStringLiteral("T-Taxas")}));
    // Unticking everything first makes the next ticks the work of MarcarExistentesClick and not of
    // the load. Inter3 is empty by then, so the types present cannot be taken from its filtered
    // rows.
    quadro->MarcarTodosClick(false);
    EXPECT_EQ(linhas(*quadro->Inter3), 0);
    quadro->MarcarExistentesClick();
    EXPECT_EQ(marcados(quadro->CheckListBoxTipo), (QStringList{QStringLiteral("D-Diarias"), QStringLiteral("T-Taxas")}));
    EXPECT_EQ(linhas(*quadro->Inter3), 2);
    // Unticking one type leaves its lines out.
    quadro->CheckListBoxTipo->item(3)->setCheckState(Qt::Unchecked);   // "D-Diarias"
    // The type T line is the one left. The item index used above depends on the order of the type
    // list, so a type added before "D-Diarias" would move it.
    EXPECT_EQ(linhas(*quadro->Inter3), 1);
}

TEST_F(QuadroAuditoria, kitCobradoDuasVezesContaDois)
{
    produto(500, QStringLiteral("72140046"));
    produto(501, QStringLiteral("72140011"));
    // The kit is one of product 500 and two of product 501.
    support::insertRow(db(), "PACOTE1", {{"PACOTE", 3}, {"NOME", "KIT CURATIVO"}});
    support::insertRow(db(), "PACOTE2", {{"PACOTE", 3}, {"CODIGO", 500}, {"QUANTIDADE", 1}});
    support::insertRow(db(), "PACOTE2", {{"PACOTE", 3}, {"CODIGO", 501}, {"QUANTIDADE", 2}});
    const int cps = estadia();
    // Each round charges exactly one composition of the kit, and no kit number is passed with the
    // lines, so the frame has to recognise it by its products. One round is 1 x 4.00 + 2 x 3.00 =
    // 10.00, hence QTDE 2 and TOTAL 20.00.
    for (int vez = 0; vez < 2; ++vez) {
        linhaMatMed(cps, 500, 1, 4.0);
        linhaMatMed(cps, 501, 2, 3.0);
    }
    quadro->CarregaCPS(cps);
    ASSERT_EQ(linhas(*quadro->KitMatMed), 1);
    EXPECT_EQ(quadro->KitMatMed->field("QTDE").asInteger(), 2);
    EXPECT_DOUBLE_EQ(quadro->KitMatMed->field("TOTAL").asFloat(), 20.0);
    EXPECT_EQ(quadro->KitMatMed->field("NOME").asString(), QStringLiteral("KIT CURATIVO"));
}

TEST_F(QuadroAuditoria, ordenaPeloTituloDescendenteDepoisInverte)
{
    const int a = servico("10101012", {{"A_NOME", "A CONSULTA"}});
    const int b = servico("10101020", {{"A_NOME", "B CONSULTA"}});
    const int cps = estadia();
    linhaServico(cps, a, "10101012", 1, 1.0);
    linhaServico(cps, b, "10101020", 1, 1.0);
    quadro->CarregaCPS(cps);
    // The first call on a title sorts downwards, which puts 10101020 ahead; the second call on the
    // same title turns the order round.
    quadro->OrdenaPorTitulo(*quadro->Inter3, QStringLiteral("CODIGOAMB"));
    // Moving to the first row keeps the check independent of where the sort leaves the cursor.
    quadro->Inter3->first();
    EXPECT_EQ(quadro->Inter3->field("CODIGOAMB").asString(), QStringLiteral("10101020"));
    quadro->OrdenaPorTitulo(*quadro->Inter3, QStringLiteral("CODIGOAMB"));
    quadro->Inter3->first();
    EXPECT_EQ(quadro->Inter3->field("CODIGOAMB").asString(), QStringLiteral("10101012"));
}

TEST_F(QuadroAuditoria, travaExcluidaFicaMarcada)
{
    const int cps = estadia();
    quadro->CarregaCPS(cps);
    // The lock tab is brought up before its dataset is used; the append below needs that dataset
    // open, hence the ASSERT.
    quadro->PageControl1->setCurrentWidget(quadro->TabTrava);
    ASSERT_TRUE(quadro->CPSAUDTRAVA->active());
    // Only the code and the date are typed. The stay and the user read back below have to be
    // filled in by the frame.
    quadro->CPSAUDTRAVA->append();
    quadro->CPSAUDTRAVA->field("CODIGOAMB").setValue(QStringLiteral("40301010"));
    quadro->CPSAUDTRAVA->field("DATA").setValue(dia(referencia()));
    quadro->CPSAUDTRAVA->post();
    EXPECT_EQ(coluna("CPSAUDTRAVA", "CODIGOCPS", "CODIGOAMB", "40301010").toInt(), cps);
    EXPECT_EQ(coluna("CPSAUDTRAVA", "USER1", "CODIGOAMB", "40301010").toInt(), kUsuario);
    // Removing a lock marks its row with DELETADO = 'S' and takes it off the list, but the row
    // stays in the table.
    quadro->CPSAUDTRAVA->remove();
    EXPECT_TRUE(quadro->CPSAUDTRAVA->isEmpty());
    EXPECT_EQ(coluna("CPSAUDTRAVA", "DELETADO", "CODIGOAMB", "40301010").toString(), QStringLiteral("S"));
}

TEST_F(QuadroAuditoria, altaLimpaSobreviveARecarga)
{
    const int cps = estadia({{"ALTAAUDITOR", dia(referencia().addDays(5))}});
    quadro->CarregaCPS(cps);
    // Without a date to start from, the checks below would pass with nothing cleared.
    ASSERT_FALSE(quadro->Inter2->field("ALTAAUDITOR").isNull());
    quadro->LimparAltaClick();
    // Loading again shows that the clearing reached the database and not just the row on screen;
    // the column is then read directly as well.
    quadro->CarregaCPS(cps);
    EXPECT_TRUE(quadro->Inter2->field("ALTAAUDITOR").isNull());
    EXPECT_TRUE(coluna("INTER2", "ALTAAUDITOR", "CODIGOINT", cps).isNull());
}

TEST_F(QuadroAuditoria, versaoDeOutroUsuarioNaoSeExclui)
{
    const int cps = estadia();
    const int alheia = support::insertRow(db(), "CPSAUDITORIA",
                                          {{"CODIGOCPS", cps}, {"DATA", dia(referencia())}, {"USER1", 42},
                                           {"SERVICO", 10.0}, {"MATMED", 5.0}},
                                          "INDICE")
                           .toInt();
    quadro->CarregaCPS(cps);
    ASSERT_TRUE(quadro->CPSAuditoria->locate(QStringLiteral("INDICE"), alheia));
    // The insert gives no TOTAL: it is worked out from SERVICO and MATMED, 10 + 5 = 15.
    EXPECT_DOUBLE_EQ(quadro->CPSAuditoria->field("TOTAL").asFloat(), 15.0);
    // The answer has to be queued before the click that raises the dialog. The number in the text
    // is the USER1 stored with the version.
    dialogs.expect(ui::Warning, QStringLiteral("Somente o usuário que criou a conta poderá exclui-la. Cód usuario: 42"));
    quadro->ExcluirContaClick();
    EXPECT_EQ(support::countRows(db(), "CPSAUDITORIA"), 1);
}

TEST_F(QuadroAuditoria, versaoPropriaSaiComSuasLinhas)
{
    const int cps = estadia();
    const int minha = support::insertRow(db(), "CPSAUDITORIA",
                                         {{"CODIGOCPS", cps}, {"DATA", dia(referencia())}, {"USER1", kUsuario}},
                                         "INDICE")
                          .toInt();
    support::insertRow(db(), "CPSAUDITORIAITEM", {{"CPSAUDITORIA", minha}, {"DESCRICAO", "DIARIA"}, {"QTDE", 1.0}});
    quadro->CarregaCPS(cps);
    EXPECT_EQ(quadro->CPSAuditoriaItem->recordCount(), 1);
    dialogs.expect(ui::Confirmation, QStringLiteral("Deseja Realmente excluir a conta selecionada?"), ui::Button::Yes);
    quadro->ExcluirContaClick();
    // Both tables are counted because the items must go with their version; a row left in
    // CPSAUDITORIAITEM would belong to no version.
    EXPECT_EQ(support::countRows(db(), "CPSAUDITORIA"), 0);
    EXPECT_EQ(support::countRows(db(), "CPSAUDITORIAITEM"), 0);
    EXPECT_TRUE(quadro->CPSAuditoria->isEmpty());
}

TEST_F(QuadroAuditoria, notaDaVersaoGravadaAoSair)
{
    const int cps = estadia();
    support::insertRow(db(), "CPSAUDITORIATIPO", {{"INDICE", 2}, {"DESCRICAO", "PARCIAL"}});
    const int versao = support::insertRow(db(), "CPSAUDITORIA",
                                          {{"CODIGOCPS", cps}, {"DATA", dia(referencia())}, {"USER1", kUsuario}}, "INDICE")
                           .toInt();
    quadro->CarregaCPS(cps);
    // EditaVersao(true) opens the current version for editing and EditaVersao(false) posts it,
    // with no confirmation asked in between.
    quadro->EditaVersao(true);
    ASSERT_EQ(quadro->CPSAuditoria->state(), db::State::Edit);
    quadro->CPSAuditoria->field("OBSERVACAO").setValue(QStringLiteral("REVISADA"));
    quadro->CPSAuditoria->field("TIPO").setValue(2);
    quadro->EditaVersao(false);
    EXPECT_EQ(quadro->CPSAuditoria->state(), db::State::Browse);
    EXPECT_EQ(coluna("CPSAUDITORIA", "OBSERVACAO", "INDICE", versao).toString(), QStringLiteral("REVISADA"));
    // TIPONOME follows the TIPO just posted: 2 is the INDICE stored above with the description
    // PARCIAL.
    EXPECT_EQ(quadro->CPSAuditoria->field("TIPONOME").asString(), QStringLiteral("PARCIAL"));
}

TEST_F(QuadroAuditoria, entradasSemAcaoDesabilitadas)
{
    // No stay is loaded, so these are the states the entries have as soon as the frame is built.
    EXPECT_FALSE(quadro->ArmazenarConta->isEnabled());
    EXPECT_FALSE(quadro->ImprimirConta->isEnabled());
    EXPECT_FALSE(quadro->ImprimirHistorico->isEnabled());
    EXPECT_TRUE(quadro->ExcluirConta->isEnabled());
}

}  // namespace
}  // namespace auditoriatest

// The attendance account statement printed for a fixture attendance: its composed lines
// and totals, and what its pages read back.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

#include "billing/extratos/xCaixasAutorizacao.h"
#include "billing/extratos/xFicha_CPS3.h"
#include "billing/extratos/xFormulariosPlano.h"
#include "billing/extratos/xLigaExtratos.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "printing/documents/xSaidaImpresso.h"
#include "reception/record/xGanchosCadCPS.h"

namespace contacpstest {
namespace {

using util::Currency;

// Builds an attendance with services and products in a test database, composes its account
// statement and checks the lines, the totals and the text of the exported PDF. A test inserts the
// attendance first, then its items, then reopens the shared items, and only then prepares a
// TFicha_CPS3, which reads the datasets positioned by those steps. Page totals are read after an
// export or render, while composed lines and the grand total are ready once Prepara returns. Later
// tests cover the tick boxes, the position column and the entry points that switch the billing
// company around a print.
constexpr int kConvenio = 10;
constexpr int kPaciente = 100;
constexpr int kTabHon = 5;

class ContaCPS : public dadostest::ProgramaTest {
protected:
    ContaCPS() : ProgramaTest(kConvenio) {}
    void ligaRegras() override { LigaRegrasItensConta(*Dados); }
    // MARCAMAT set to S is what puts the laboratory after a material's name, so LAB X shows on the
    // saline and the gloves but not on the medicine.
    QVariantMap colunasEmpresa() const override
    {
        return {{"RAZAOSOCIAL", "HOSPITAL TESTE LTDA"}, {"CNPJ", "11222333000181"}, {"MARCAMAT", "S"}};
    }
    QVariantMap colunasConvenio() const override { return {{"TABHON", kTabHon}, {"FILME", 0}}; }
    // These rows must agree with each other: the plan's TABHON and the TABELA of the services both
    // point to fee table 5, and its PADRAO of 1 lets the CBHPM test translate through the AMB90
    // column. Products 901 and 902 share a billing code, while 903 has a lower one and therefore
    // prints first.
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOANA SILVA"}, {"SEXO", "F"},
                                              {"NASC", dia(QDate(1980, 5, 17))}, {"IDENTIDADE", "1234567"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 20}, {"A_NOME", "DR VINTE"}, {"ATIVO", "S"},
                                             {"A_CREMEB", "2000"}, {"UFCREMEB", "BA"}, {"TIPOCONSELHO", "CRM"}});
        support::insertRow(db(), "TABELAHON", {{"NUMERO", kTabHon}, {"DESCRICAO", "AMB 90"}, {"PADRAO", "1"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 501}, {"A_CODAMB", "40901114"}, {"A_NOME", "ECOCARDIOGRAMA"},
                                              {"A_TIPO", "H"}, {"TABELA", kTabHon}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 502}, {"A_CODAMB", "17120012"}, {"A_NOME", "PRIMEIRO AUXILIAR"},
                                              {"A_TIPO", "H"}, {"TABELA", kTabHon}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 503}, {"A_CODAMB", "60000007"}, {"A_NOME", "TAXA DE SALA"},
                                              {"A_TIPO", "T"}, {"TABELA", kTabHon}});
        for (auto [codigo, nome, grupo] : {std::tuple{901, "SORO FISIOLOGICO", "72140046"},
                                           std::tuple{902, "LUVA ESTERIL", "72140046"},
                                           std::tuple{903, "DIPIRONA", "72140011"}})
            support::insertRow(db(), "MATMED", {{"CODIGOMM", codigo}, {"A_NOME", nome}, {"A_CODAMB", grupo},
                                                {"A_LABO", "LAB X"}});
    }
    // Leaves the shared datasets standing on the new attendance, its patient and the plan, because
    // the statement takes its data from there and not from the returned number. Plan changes made
    // with convenio come before this call in the tests that need them. The extra columns fill CPS1
    // fields such as the situation or the discount.
    int atendimento(const QVariantMap& colunas = {})
    {
        const int cps = insereAtendimento(kPaciente, 20, QDate(2026, 3, 12), colunas);
        db().defaultTransaction().commitRetaining();
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
        Dados->FixaPaciente(QString::number(kPaciente));
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), kConvenio);
        return cps;
    }
    // The defaults give one echocardiogram worth 100,00 by doctor 20, and the given columns
    // replace them by name. A test therefore states only what matters to it: passing VALOR 30
    // keeps the quantity of 1 and the same date.
    void servico(int cps, const QVariantMap& colunas)
    {
        support::insertRow(db(), "CPS2", junta({{"CODIGOCPS2", cps}, {"CODIGOAMB", "40901114"}, {"CODIGOSERV", 501},
                                                {"QUANTIDADE", 1}, {"VALOR", 100}, {"A_MEDICOS", 20},
                                                {"DATA", dia(QDate(2026, 3, 12))}},
                                               colunas));
    }
    // The unit price goes in as given and the line value is left to the statement, so quantity 2
    // at 10 has to come out as 20,00. COBRAR is S unless the given columns say otherwise.
    void matMed(int cps, int codigomm, int quantidade, double unitario, const QVariantMap& colunas = {})
    {
        support::insertRow(db(), "CPS3", junta({{"CODIGOCPS", cps}, {"CODIGOMM", codigomm}, {"QUANTIDADE", quantidade},
                                                {"UNITARIO", unitario}, {"COBRAR", "S"},
                                                {"DATA", dia(QDate(2026, 3, 12))}},
                                               colunas));
    }
    // The shared items reopened on the attendance, as the account menu leaves them.
    void abreItens()
    {
        // Rows are inserted straight into the tables, so an already open CPS2 would not show them
        // until it is opened again. Call this after the last item is inserted and before Prepara.
        db().defaultTransaction().commitRetaining();
        Dados->CPS2->close();
        Dados->CPS2->open();
    }
    // Exporting also renders the pages, which is why tests call this before they read
    // TotaisPagina, even when they drop the returned text. Each call uses the same file name in
    // the test's folder, so the text is read back at once.
    QString texto(report::Report& r)
    {
        const QString caminho = pasta.filePath(QStringLiteral("conta.pdf"));
        r.exportPdf(caminho);
        return support::pdfText(caminho);
    }
    // The start value Currency() keeps the sum in currency arithmetic; a plain 0 would make it add
    // up as an integer. With no pages the result is zero.
    static Currency somaPaginas(const TFicha_CPS3& f)
    {
        return std::accumulate(f.TotaisPagina().begin(), f.TotaisPagina().end(), Currency());
    }

    QTemporaryDir pasta;
};

TEST_F(ContaCPS, rowsOfOneProductPrintOneLineUnderItsCodesHeading)
{
    const int cps = atendimento();
    matMed(cps, 901, 1, 10);
    matMed(cps, 901, 2, 10);
    matMed(cps, 901, 3, 10);
    matMed(cps, 902, 1, 5);     // same billing code: no second heading
    matMed(cps, 903, 1, 7.5);   // a new code: a new heading
    abreItens();
    // The rows went in as 901 three times, then 902 and 903, so the expected order cannot come
    // from insertion. The three rows of 901 merge into quantity 1+2+3 = 6, worth 6 x 10 = 60,00.
    // Code 72140011 sorts before 72140046, and within the latter LUVA comes before SORO.
    TFicha_CPS3 ficha(*Dados);
    ficha.Prepara();
    const auto& linhas = ficha.LinhasMatMed();
    // Stops the test here when the count differs, since the checks below index the lines directly.
    ASSERT_EQ(linhas.size(), 3u);
    // In billing-code then name order: the medicine, the gloves, the saline.
    EXPECT_EQ(linhas[2].qtde, QStringLiteral("6"));
    EXPECT_EQ(linhas[2].valor, QStringLiteral("60,00"));
    EXPECT_EQ(linhas[2].unitario, QStringLiteral("10,00"));
    EXPECT_EQ(linhas[2].nome, QStringLiteral("SORO FISIOLOGICO, LAB X"));
    EXPECT_EQ(linhas[2].codigo, QStringLiteral("72.14.004-6"));
    EXPECT_TRUE(linhas[0].comCabecalho);
    EXPECT_EQ(linhas[0].cabecalho, QStringLiteral("Medicamento"));
    EXPECT_EQ(linhas[0].nome, QStringLiteral("DIPIRONA")) << "the company marks the laboratory of materials only";
    EXPECT_TRUE(linhas[1].comCabecalho);
    EXPECT_EQ(linhas[1].cabecalho, QStringLiteral("Material Hospitalar"));
    EXPECT_FALSE(linhas[2].comCabecalho);
    // One item number per line, after none for services.
    EXPECT_EQ(linhas[0].item, QStringLiteral("1"));
    EXPECT_EQ(linhas[1].item, QStringLiteral("2"));
    EXPECT_EQ(linhas[2].item, QStringLiteral("3"));
    // The saline and the gloves make 60 + 5 = 65,00 of material and the medicine adds 7,50, which
    // gives the 72,50 looked for in the PDF.
    EXPECT_EQ(ficha.Material().toBrazilian(), QStringLiteral("65,00"));
    EXPECT_EQ(ficha.Medicamento().toBrazilian(), QStringLiteral("7,50"));
    const QString t = texto(ficha);
    // One mark for the gloves and one for the saline; a third would mean that the medicine was
    // marked as well.
    EXPECT_EQ(t.count(QStringLiteral("LAB X")), 2) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Material Hospitalar")), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("72,50")));
}

TEST_F(ContaCPS, materialsNotPrintedStillCountInTheGrandTotalOnly)
{
    const int cps = atendimento();
    servico(cps, {{"VALOR", 100}});
    matMed(cps, 901, 2, 10);
    abreItens();
    TFicha_CPS3 ficha(*Dados);
    // The switch has to be set before Prepara, which composes the lines. The grand total is still
    // 100 + 2 x 10 = 120,00, while the material and medicine subtotals stay at zero and the pages
    // add up to the 100,00 of the service alone.
    ficha.ImprimeMatMed = false;
    ficha.Prepara();
    EXPECT_TRUE(ficha.LinhasMatMed().empty());
    EXPECT_EQ(ficha.TotalGeral().toBrazilian(), QStringLiteral("120,00"));
    EXPECT_TRUE(ficha.Material().isZero());
    EXPECT_TRUE(ficha.Medicamento().isZero());
    const QString t = texto(ficha);
    EXPECT_EQ(somaPaginas(ficha).toBrazilian(), QStringLiteral("100,00"));
    EXPECT_FALSE(t.contains(QStringLiteral("SORO FISIOLOGICO")));
    EXPECT_TRUE(t.contains(QStringLiteral("120,00")));
}

TEST_F(ContaCPS, anAssistantFeeCarriesTheLastMainServicesCode)
{
    const int cps = atendimento();
    // The order of these four rows is the test. The first assistant has no main service before it
    // and prints no code; the third row takes 40901114 from the second; the fourth has its own
    // CODIGOAMB1, which wins over the carried code.
    servico(cps, {{"CODIGOAMB", "17120012"}, {"CODIGOSERV", 502}});
    servico(cps, {{"CODIGOAMB", "40901114"}});
    servico(cps, {{"CODIGOAMB", "17120012"}, {"CODIGOSERV", 502}});
    servico(cps, {{"CODIGOAMB", "17120012"}, {"CODIGOSERV", 502}, {"CODIGOAMB1", "31009000"}});
    abreItens();
    TFicha_CPS3 ficha(*Dados);
    ficha.Prepara();
    const auto& l = ficha.LinhasServico();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].codigo, QString());
    EXPECT_EQ(l[0].pos, QStringLiteral("1"));
    EXPECT_EQ(l[1].codigo, QStringLiteral("40.90.111-4"));
    EXPECT_EQ(l[2].codigo, QStringLiteral("40.90.111-4"));
    EXPECT_EQ(l[3].codigo, QStringLiteral("31.00.900-0"));
}

TEST_F(ContaCPS, cbhpmModeValuesTheLineFromThePlansPortePrice)
{
    const int cps = atendimento();
    // Three rows have to link up for a CBHPM value: AMB90 40901114 leads to CBHPM 40901122, that
    // service in table 69 carries porte 3A, and the plan prices 3A at 100,005. If one is missing,
    // the line cannot be valued this way.
    support::insertRow(db(), "TABHONREL", {{"AMB90", "40901114"}, {"CBHPM04", "40901122"}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 690}, {"A_CODAMB", "40901122"}, {"A_NOME", "ECO CBHPM"},
                                          {"TABELA", 69}, {"CHB", "3A"}, {"CH", 1}, {"CO", 0}, {"A_FILME", 0}});
    support::insertRow(db(), "CONVPORTE", {{"CONVENIO", kConvenio}, {"PORTE", "3A"}, {"VALOR", 100.005}});
    // The stored VALOR of 50 is there to be ignored: 260,01 can only come from the porte price.
    // With DHE set to S the expected value carries the factor 1.3.
    servico(cps, {{"DHE", "S"}, {"QUANTIDADE", 2}, {"VALOR", 50}});
    abreItens();
    TFicha_CPS3 ficha(*Dados);
    // The caption is the mode switch, not just a label, so it must be set before Prepara composes
    // the lines.
    ficha.x_CBHPM->caption = QStringLiteral("CBHPM");
    ficha.Prepara();
    const auto& l = ficha.LinhasServico();
    ASSERT_EQ(l.size(), 1u);
    // 2 x 1.3 x 100,005 = 260,013; the unit is the line over its quantity.
    EXPECT_EQ(l[0].codigo, QStringLiteral("40.90.112-2"));
    EXPECT_EQ(l[0].valor, QStringLiteral("260,01"));
    // The unit is taken from the unrounded line: 260,013 / 2 = 130,0065 gives 130,01. Dividing the
    // rounded 260,01 would give 130,005, which rounds half to even to 130,00.
    EXPECT_EQ(l[0].unitario, QStringLiteral("130,01"));
    EXPECT_EQ(ficha.TotalGeral().toBrazilian(), QStringLiteral("260,01"));
    const QString t = texto(ficha);
    ASSERT_EQ(ficha.TotaisPagina().size(), 1u);
    EXPECT_EQ(ficha.TotaisPagina()[0].toBrazilian(), QStringLiteral("260,01"));
    EXPECT_TRUE(t.contains(QStringLiteral("CBHPM")));
}

TEST_F(ContaCPS, aProcedureWithoutCbhpmEquivalentIsFlagged)
{
    const int cps = atendimento();
    // No TABHONREL row is inserted here, so the procedure finds no CBHPM code. It is flagged in
    // the code column but keeps its stored 80,00, which still counts as fees, and the room charge
    // goes to its own subtotal.
    servico(cps, {{"VALOR", 80}});
    servico(cps, {{"CODIGOAMB", "60000007"}, {"CODIGOSERV", 503}, {"VALOR", 12}});   // a fee keeps its code
    abreItens();
    TFicha_CPS3 ficha(*Dados);
    ficha.x_CBHPM->caption = QStringLiteral("CBHPM");
    ficha.Prepara();
    const auto& l = ficha.LinhasServico();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].codigo, QStringLiteral("SEM CORRESP."));
    EXPECT_EQ(l[0].valor, QStringLiteral("80,00"));
    EXPECT_EQ(l[1].codigo, QStringLiteral("60.00.000-7"));
    EXPECT_EQ(ficha.Taxas().toBrazilian(), QStringLiteral("12,00"));
    EXPECT_EQ(ficha.Honorarios().toBrazilian(), QStringLiteral("80,00"));
}

TEST_F(ContaCPS, aFeeTableEditionOutsideTheThreeTranslatesNothing)
{
    db().defaultTransaction().commitRetaining();
    // The relation row is complete for this code, so the missing translation can only come from
    // the table's edition. With PADRAO 1 the same AMB90 entry leads to 40901122.
    support::insertRow(db(), "TABHONREL", {{"AMB90", "40901114"}, {"AMB96", "40901114"}, {"CBHPM04", "40901122"}});
    db::exec(db(), QStringLiteral("UPDATE TABELAHON SET PADRAO = '4' WHERE NUMERO = :N"), {{"N", kTabHon}});
    const int cps = atendimento();
    servico(cps, {});
    abreItens();
    TFicha_CPS3 ficha(*Dados);
    ficha.x_CBHPM->caption = QStringLiteral("CBHPM");
    ficha.Prepara();
    EXPECT_EQ(ficha.LinhasServico().at(0).codigo, QStringLiteral("SEM CORRESP."));
}

TEST_F(ContaCPS, eachLineRoundedToCentsMakesTheTotals)
{
    const int cps = atendimento();
    // Both values end in half a cent and round to the even neighbour: 10,005 goes down to 10,00
    // and 10,015 goes up to 10,02. Rounding halves up would give 10,01 + 10,02 + 5,00 = 25,03, so
    // the total tells the two rules apart.
    servico(cps, {{"VALOR", 10.005}});
    servico(cps, {{"VALOR", 10.015}});
    servico(cps, {{"VALOR", 5}, {"QUANTIDADE", 0}});   // no unit, still counted
    abreItens();
    TFicha_CPS3 ficha(*Dados);
    ficha.Prepara();
    // A quantity of zero leaves the unit column blank, as there is nothing to divide by, yet the
    // line's 5,00 stays in the total.
    EXPECT_EQ(ficha.LinhasServico().at(2).unitario, QString());
    // Halves to even: 10,00 + 10,02 + 5,00.
    EXPECT_EQ(ficha.TotalGeral().toBrazilian(), QStringLiteral("25,02"));
    // Called only for its effect: the page totals checked next are filled while the pages render.
    texto(ficha);
    EXPECT_EQ(somaPaginas(ficha).toBrazilian(), QStringLiteral("25,02"));
}

TEST_F(ContaCPS, aPrivatePlansDiscountPrintsTheStoredNetValue)
{
    // The plan's origin has to be in place before the attendance is opened. The net value is 100 -
    // 20 = 80,00, and the loop shows that it prints under both statement types, although the
    // procedure type without a discount shows USO INTERNO in that place.
    convenio({{"FROMCONVENIO", 13}});
    atendimento({{"VALORTOTAL", 100}, {"DESCONTO", 20}});
    servico(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(), {{"VALOR", 100}});
    abreItens();
    for (const QString& tipo : {QString(), QStringLiteral("CPS de Procedimento")}) {
        // A new form for each type, so that captions and lines composed for the first do not carry
        // over into the second.
        TFicha_CPS3 ficha(*Dados);
        ficha.w_TipoCPS->caption = tipo;
        ficha.Prepara();
        EXPECT_EQ(ficha.w_98->caption, QStringLiteral("Desconto"));
        EXPECT_EQ(ficha.w_Desconto->caption, QStringLiteral("20,00"));
        EXPECT_EQ(ficha.w_Liquido1->caption, QStringLiteral("80,00")) << tipo.toStdString();
    }
}

TEST_F(ContaCPS, withoutDiscountLine98IsTheAnnexAndInternalUseHidesTheTotals)
{
    const int cps = atendimento();
    servico(cps, {{"VALOR", 100}});
    abreItens();
    TFicha_CPS3 ficha(*Dados);
    ficha.w_TipoCPS->caption = QStringLiteral("CPS de Procedimento");
    ficha.Prepara();
    EXPECT_EQ(ficha.w_98->caption, QStringLiteral("(98) Total Anexo"));
    EXPECT_EQ(ficha.w_Liquido1->caption, QStringLiteral("USO INTERNO"));
    EXPECT_EQ(ficha.w_CPSProc->caption, QStringLiteral("USO INTERNO"));
    const QString t = texto(ficha);
    EXPECT_TRUE(t.contains(QStringLiteral("Hora Pos.")));
    EXPECT_FALSE(t.contains(QStringLiteral("100,00\n(98)")));
    // Concluido empties the type caption, so a form used again does not stay in the procedure
    // layout.
    ficha.Concluido();
    EXPECT_TRUE(ficha.w_TipoCPS->caption.isEmpty());
}

TEST_F(ContaCPS, aBudgetPrintsItsTitleWithoutTheTitleBlock)
{
    // Situation 5 is what turns the account into a budget. The two negative checks look for one
    // text of the title block and for the ordinary account's title.
    const int cps = atendimento({{"A_SITUACAO", "5"}});
    servico(cps, {});
    abreItens();
    TFicha_CPS3 ficha(*Dados);
    ficha.Prepara();
    const QString t = texto(ficha);
    EXPECT_TRUE(t.contains(QStringLiteral("ORÇAMENTO DE SERVIÇOS MÉDICO/HOSPITALARES"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Verifique a elegibilidade")));
    EXPECT_FALSE(t.contains(QStringLiteral("AUTORIZAÇÃO DE PAGAMENTO")));
}

// Every band as it renders, item by item, against the rendering kept in data/: the header,
// the title block, the column captions, service lines, a material heading and its lines,
// the observations, the summary and the footer. The print time and the age vary by day.
TEST_F(ContaCPS, theStatementRendersItsBandsAsKept)
{
    // The filled columns give the header, the tick boxes and the observations something to print.
    // The items below cover a main service, an assistant, a room charge, two materials and a
    // medicine, and the two rows of 901 merge into one line of quantity 3.
    const int cps = atendimento({{"SOLCREMEB", "12345"}, {"SOLTIPO", "09"}, {"TIPOATEND", "E"}, {"MOTIVO", "1"},
                                 {"OBSCPS", "PACIENTE EM JEJUM"}});
    servico(cps, {});
    servico(cps, {{"CODIGOAMB", "17120012"}, {"CODIGOSERV", 502}, {"VALOR", 30}});
    servico(cps, {{"CODIGOAMB", "60000007"}, {"CODIGOSERV", 503}, {"VALOR", 12.5}});
    matMed(cps, 901, 2, 3.5);
    matMed(cps, 901, 1, 3.5);
    matMed(cps, 902, 4, 1.25);
    matMed(cps, 903, 1, 7);
    abreItens();
    TFicha_CPS3 ficha(*Dados);
    ficha.Prepara();
    // Cuts a text that starts with one of these labels back to the label, so its presence and
    // place are still compared but not its changing value. The labels are decoded as UTF-8 because
    // of the accent in Impressão; read as Latin-1 they would never match.
    const auto variaveis = [](const QString& t) {
        for (const char* inicio : {"Impressão:", "Idade:"})
            if (t.startsWith(QString::fromUtf8(inicio)))
                return QString::fromUtf8(inicio);
        return t;
    };
    support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(ficha.render(), variaveis),
                                            QStringLiteral(WS_TEST_DATA_DIR "/conta_cps.txt"));
}

TEST_F(ContaCPS, theHeaderAndTitleBlockOfAnAccount)
{
    const int cps = atendimento({{"SOLCREMEB", "12345"}, {"SOLTIPO", "09"}, {"TIPOATEND", "E"}, {"MOTIVO", "1"},
                                 {"OBSCPS", "PACIENTE EM JEJUM"}});
    servico(cps, {});
    abreItens();
    TFicha_CPS3 ficha(*Dados);
    ficha.Prepara();
    const QString t = texto(ficha);
    EXPECT_TRUE(t.contains(QStringLiteral("AUTORIZAÇÃO DE PAGAMENTO E CONTA DE SERVIÇOS MÉDICO/HOSPITALARES")));
    EXPECT_TRUE(t.contains(QStringLiteral("CRM 12345"))) << t.toStdString();
    // The tick boxes are read from the rendered page and not from the PDF, and compared with the
    // exact spaces inside the brackets. Type E with reason 1 ticks the outpatient, clinical and
    // medical discharge boxes, the same pair as the first row of the box table further down.
    const QString paginas = ficha.render().page(0).text();
    EXPECT_TRUE(paginas.contains(QStringLiteral("[  X  ] 7-Ambulatórial"))) << paginas.toStdString();
    EXPECT_TRUE(paginas.contains(QStringLiteral("[  X  ] Clinico")));
    EXPECT_TRUE(paginas.contains(QStringLiteral("[  X  ]12-Médica")));
    EXPECT_TRUE(paginas.contains(QStringLiteral("[    ]14-Administrativa")));
    EXPECT_TRUE(t.contains(QStringLiteral("Observações: PACIENTE EM JEJUM")));
    // Without CODCRED the provider code is the company's CNPJ.
    EXPECT_TRUE(t.contains(QStringLiteral("11222333000181")));
    EXPECT_TRUE(t.contains(QStringLiteral("JOANA SILVA")));
}

TEST_F(ContaCPS, aConsultationNamesItsSpecialtyOrWarnsOfAMissingProfessional)
{
    convenio({{"ESPECIALIDADE", "S"}, {"CODEMERG", "10101039"}});
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "01"}, {"NOME", "CARDIOLOGIA"}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 504}, {"A_CODAMB", "10101012"}, {"A_NOME", "CONSULTA"},
                                          {"A_TIPO", "C"}, {"TABELA", kTabHon}});
    const int cps = atendimento();
    servico(cps, {{"CODIGOAMB", "10101012"}, {"CODIGOSERV", 504}, {"ESPECIALIDADE", "01"}, {"SENHA", "S123"}});
    // The null doctor replaces the default 20 and triggers the warning. The line is still printed,
    // with neither specialty nor password since it has none of them.
    servico(cps, {{"CODIGOAMB", "10101012"}, {"CODIGOSERV", 504}, {"A_MEDICOS", QVariant()}});
    abreItens();
    // The expected dialog is registered before Prepara, because the message appears while the
    // lines are composed. It quotes the code without punctuation.
    dialogs.expect(ui::Error, QStringLiteral("O médico no procedimento 10101012 não foi selecionado"));
    TFicha_CPS3 ficha(*Dados);
    ficha.Prepara();
    const auto& l = ficha.LinhasServico();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].nome, QStringLiteral("CONSULTA (CARDIOLOGIA) (S123)"));
    EXPECT_EQ(l[1].nome, QStringLiteral("CONSULTA"));
    // Exactly one message: the first consultation has its doctor and must not warn.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("Médico vazio"));
    // An outpatient attendance keeps the consultation's own code.
    EXPECT_EQ(l[0].codigo, QStringLiteral("10.10.101-2"));
}

TEST_F(ContaCPS, anEmergencyConsultationPrintsThePlansEmergencyCode)
{
    convenio({{"CODEMERG", "10101039"}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 504}, {"A_CODAMB", "10101012"}, {"A_NOME", "CONSULTA"},
                                          {"A_TIPO", "C"}, {"TABELA", kTabHon}});
    // These two columns make the difference from the previous test, where the plan also had an
    // emergency code but the line kept 10.10.101-2. Here the plan's 10101039 replaces it both on
    // the line and in the header.
    const int cps = atendimento({{"CODIGOPLA", 2}, {"PRINCIPAL", "10101012"}});
    servico(cps, {{"CODIGOAMB", "10101012"}, {"CODIGOSERV", 504}});
    abreItens();
    TFicha_CPS3 ficha(*Dados);
    ficha.Prepara();
    EXPECT_EQ(ficha.LinhasServico().at(0).codigo, QStringLiteral("10.10.103-9"));
    EXPECT_EQ(ficha.LinhasServico().at(0).emerg, QStringLiteral("S"));
    const QString t = texto(ficha);
    EXPECT_TRUE(t.contains(QStringLiteral("Código: 10.10.103-9"))) << t.toStdString();
}

// One row of the tick box table. Positions count from zero within the box lists and are not the
// numbers printed in the labels.
struct CasoCaixas {
    const char* tipo;
    const char* motivo;
    bool hospitalDiaCirurgico;
    std::vector<int> marcadas;   // positions of the ticked attendance boxes
    int alta;                    // the ticked discharge box, -1 for none
};

class CaixasConta : public ::testing::TestWithParam<CasoCaixas> {};

TEST_P(CaixasConta, tickTheBoxesOfTheTable)
{
    const CasoCaixas& c = GetParam();
    const extrato::Caixas caixas = extrato::MarcaCaixasConta(QString::fromLatin1(c.tipo), QString::fromLatin1(c.motivo),
                                                             c.hospitalDiaCirurgico);
    // Compares each box with the expected set, so a box ticked by mistake fails just like one left
    // blank.
    for (int i = 0; i < caixas.atendimento.size(); ++i) {
        const bool marcada = std::find(c.marcadas.begin(), c.marcadas.end(), i) != c.marcadas.end();
        EXPECT_EQ(caixas.atendimento[i].startsWith(QStringLiteral("[  X  ]")), marcada) << caixas.atendimento[i].toStdString();
    }
    // With alta at -1 no index matches, so no discharge box may be ticked. The search is for a
    // capital X anywhere in the text, so a label holding one would count as ticked.
    for (int i = 0; i < caixas.alta.size(); ++i)
        EXPECT_EQ(caixas.alta[i].contains(u'X'), i == c.alta) << caixas.alta[i].toStdString();
    for (const QString& a : caixas.acomodacao)
        EXPECT_FALSE(a.contains(u'X'));
}

// Reasons 1, 2 and 3 tick discharge boxes 0, 1 and 3, so the position is not simply the reason
// less one. Type K ticks box 6 alone, and box 10 as well when the surgical day hospital flag is
// set. Type H ticks nothing.
INSTANTIATE_TEST_SUITE_P(Tabela, CaixasConta,
                         ::testing::Values(CasoCaixas{"E", "1", false, {4, 9}, 0}, CasoCaixas{"F", "2", false, {4, 10}, 1},
                                           CasoCaixas{"D", "3", false, {3}, 3}, CasoCaixas{"K", "", false, {6}, -1},
                                           CasoCaixas{"K", "9", true, {6, 10}, -1}, CasoCaixas{"P", "4", false, {8}, -1},
                                           CasoCaixas{"N", "", false, {7}, -1}, CasoCaixas{"O", "", false, {13}, -1},
                                           CasoCaixas{"H", "", false, {}, -1}));

// The position column takes the first rule that applies. An assistant's code gives its number, so
// 17120020 prints 2. With the third argument true, 05 prints as 5 even though a route is given;
// with it false the route decides, 1 giving 70% and 2 giving 50%. An empty route leaves the column
// blank.
TEST(PosicaoConta, assistantsAnaesthetistAndRoute)
{
    EXPECT_EQ(extrato::PosicaoCPS3("17120020", "", false, "0"), QStringLiteral("2"));
    EXPECT_EQ(extrato::PosicaoCPS3("40901114", "05", true, "1"), QStringLiteral("5"));
    EXPECT_EQ(extrato::PosicaoCPS3("40901114", "05", false, "1"), QStringLiteral("70%"));
    EXPECT_EQ(extrato::PosicaoCPS3("40901114", "", false, "2"), QStringLiteral("50%"));
    EXPECT_EQ(extrato::PosicaoCPS3("40901114", "", false, ""), QString());
}

TEST_F(ContaCPS, theEntryPutsTheCompanyBackAfterAFailingPrint)
{
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "FATURADORA DO PLANO"}});
    convenio({{"EMPRESA", 2}});
    const int cps = atendimento();
    servico(cps, {});
    abreItens();
    // Starting from company 1, while the plan bills through company 2, makes the last check
    // meaningful: the code read at the end must have been switched and put back.
    Dados->MudaEmpresa(1);
    const auto antes = SaidaImpresso();
    QString impresso;
    SaidaImpresso() = [&](report::Report& r, bool) {
        impresso = texto(r);
        throw std::runtime_error("impressora");
    };
    PedidoContaCPS pedido;
    EXPECT_THROW(extrato::ImprimeContaCPS(*Dados, pedido), std::runtime_error);
    // The output function is shared by the whole program and the lambda holds references to locals
    // of this test, so the earlier one goes back before the test ends.
    SaidaImpresso() = antes;
    EXPECT_TRUE(impresso.contains(QStringLiteral("FATURADORA DO PLANO"))) << impresso.toStdString();
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
}

TEST_F(ContaCPS, theRecordsHookOpensTheStatementInBothModes)
{
    LigaExtratos();
    ASSERT_TRUE(Ganchos_CadCPS().AbreContaCPS);
    const int cps = atendimento();
    servico(cps, {});
    abreItens();
    const auto antes = SaidaImpresso();
    QStringList impressos;
    // The text is taken inside the callback, since the report is only handed over for the duration
    // of the call and both prints export to the same file name.
    SaidaImpresso() = [&](report::Report& r, bool) { impressos << texto(r); };
    // The hook does not touch the record it is given; the statement reads the shared datasets.
    for (bool cbhpm : {false, true}) {
        // The same attendance prints twice with only the mode changed. As no relation row exists,
        // the second print shows SEM CORRESP. where the first shows the AMB code.
        PedidoContaCPS pedido;
        pedido.cbhpm = cbhpm;
        extrato::ImprimeContaCPS(*Dados, pedido);
    }
    SaidaImpresso() = antes;
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("40.90.111-4")));
    EXPECT_FALSE(impressos[0].contains(QStringLiteral("CBHPM")));
    EXPECT_TRUE(impressos[1].contains(QStringLiteral("SEM CORRESP.")));
}

}  // namespace
}  // namespace contacpstest

namespace contacpstest {
namespace {

// The general record's statement: prepared on the plan's billing company, which is left
// again at once; its pages print later, in the composite, as they were composed.
TEST_F(ContaCPS, theGeneralRecordTakesThePreparedStatement)
{
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "FATURADORA DO PLANO"}});
    convenio({{"EMPRESA", 2}});
    const int cps = atendimento();
    servico(cps, {});
    abreItens();
    Dados->MudaEmpresa(1);
    LigaExtratos();
    ASSERT_TRUE(Ganchos_CadCPS().ContaCPSProntuario);
    const auto antes = SaidaImpresso();
    int saidas = 0;
    // Counts prints instead of making them: preparing must hand the report to the caller without
    // sending it to the output.
    SaidaImpresso() = [&](report::Report&, bool) { ++saidas; };
    std::unique_ptr<report::Report> conta = extrato::PreparaContaCPS(*Dados);
    SaidaImpresso() = antes;
    ASSERT_NE(dynamic_cast<TFicha_CPS3*>(conta.get()), nullptr);
    EXPECT_EQ(saidas, 0);
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
    // Rendered only now, with company 1 current again. The plan's company can still appear because
    // the header texts were fixed during preparation.
    const QString t = texto(*conta);
    EXPECT_TRUE(t.contains(QStringLiteral("FATURADORA DO PLANO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("40.90.111-4"))) << t.toStdString();
}

}  // namespace
}  // namespace contacpstest

// The inpatient account statements printed for a stay of two periods and read back from
// their PDF pages: merged lines, package values, page and grand totals, the reduced
// summary and the disallowance totals.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

#include "EstadiaFixture.h"
#include "billing/extratos/xFicha_Interna2.h"
#include "billing/extratos/xFicha_InternaGlosa.h"
#include "billing/extratos/xImprimeExtrato.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/util/IniFile.h"

namespace extratostest {
namespace {

using extrato::Condensacao;
using util::Currency;

// The stay is not created in SetUp, so a test can first set parameters or plan columns and can
// pass its own period columns. Call estadia() before honorario(), pedido() or periodos(): they
// read cps, which is 0 until then.
class Extrato : public Estadia {
protected:
    void SetUp() override
    {
        Estadia::SetUp();
        // The two services differ in type, H against T, and in PACOTE1, S against N. A package
        // statement therefore keeps the first and drops the second. Their keys go into the items
        // as CODIGOSERV.
        consulta = servico(QStringLiteral("10101012"), {{"A_TIPO", "H"}, {"ORDEM", 1}, {"PACOTE1", "S"},
                                                       {"A_NOME", "CONSULTA EM PRONTO SOCORRO"}});
        taxa = servico(QStringLiteral("60023015"), {{"A_TIPO", "T"}, {"ORDEM", 2}, {"PACOTE1", "N"},
                                                   {"A_NOME", "TAXA DE SALA"}});
        // A second professional makes fees that are equal in everything but who did them, and a
        // second product does the same for mat/med items.
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 21}, {"A_NOME", "DRA. ANA"}, {"ATIVO", "S"}});
        support::insertRow(db(), "MATMED", {{"CODIGOMM", 600}, {"A_NOME", "LUVA"}, {"A_CODAMB", "72140046"}});
    }
    // A fee of the consultation service. Day and time are fixed, so two calls with the same
    // arguments give items that can merge into one line. Columns passed here win over the amount,
    // and both win over the defaults of procedimento.
    int honorario(int tratamento, const char* valor, const QVariantMap& colunas = {})
    {
        return procedimento(cps, tratamento, referencia(), QTime(11, 0),
                            junta({{"CODIGOSERV", consulta}, {"VALOR", reais(valor).toPlainString().toDouble()}}, colunas));
    }
    // A request for the whole stay: both periods, no date window, nothing merged. Tests change the
    // fields they are about before handing it to Prepara or to an entry function.
    extrato::PedidoExtrato pedido()
    {
        extrato::PedidoExtrato p;
        p.codigocps = cps;
        p.periodos = periodos();
        p.imprimirTudo = true;
        return p;
    }
    QList<int> periodos()
    {
        QList<int> chaves;
        db::Statement q(db());
        // The periods come in key order, which is the order in which they were inserted, so
        // treatment 1 is before treatment 2. An unknown or zero cps gives an empty list.
        q.setSql("SELECT INTER2NO FROM INTER2 WHERE CODIGOINT = :C ORDER BY INTER2NO");
        q.param("C").setValue(cps);
        q.execute();
        while (q.next())
            chaves << q.value(0).toInt();
        return chaves;
    }
    int consulta = 0, taxa = 0;
};

// The first two fees are alike and become one line of 20,00. The third has another professional
// and must stay apart at 10,00, and the total is still 30,00.
TEST_F(Extrato, equalItemsMergeIntoOneLineUnderItemsMerged)
{
    estadia();
    honorario(1, "10");
    honorario(1, "10");
    honorario(1, "10", {{"A_MEDICOS", 21}});
    TFicha_Interna2 f;
    extrato::PedidoExtrato p = pedido();
    // Merging must be chosen before Prepara, which takes the request; the text is exported after
    // that.
    p.condensa = Condensacao::Itens;
    f.Prepara(p);
    const QString texto = textoImpresso(f);
    EXPECT_TRUE(texto.contains(QStringLiteral("CONSULTA EM PRONTO SOCORRO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("20,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("(99) Total Geral 30,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("* Itens Condensados")));
    EXPECT_EQ(f.TotalTipo(QStringLiteral("H")), reais("30"));
}

// In a package the size percentage applies to the fee: 100 at 70% gives 70. The room fee of 50 is
// marked as not in packages and the medicine of 4 has no place there, so neither may reach the
// total or the pages.
TEST_F(Extrato, packageValuesBySizeAndLeavesOutWhatIsNotInPackages)
{
    estadia();
    honorario(1, "100", {{"PORTE", "70%"}});
    procedimento(cps, 1, referencia(), QTime(11, 0), {{"CODIGOSERV", taxa}, {"VALOR", 50.0}});
    matMed(cps, 1, referencia(), QTime(12, 0), {{"VALOR", 4.0}});   // a medicine: not in packages
    TFicha_Interna2 f;
    extrato::PedidoExtrato p = pedido();
    p.pacote = true;
    f.Prepara(p);
    const QString texto = textoImpresso(f);
    EXPECT_EQ(f.TotalGeral(), reais("70"));
    EXPECT_TRUE(texto.contains(QStringLiteral("70,00")));
    EXPECT_FALSE(texto.contains(QStringLiteral("TAXA DE SALA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("DIPIRONA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Pacote")));
}

// 80 fees of 1,25 make 100,00, enough lines for more than one page. The page totals add up to that
// 100,00, while the grand total is 95,00 after the period's discount of 5.
TEST_F(Extrato, everyPageTotalsItsOwnLinesAndTheGrandTotalTakesTheDiscounts)
{
    estadia({{"DESCONTO", 5.0}});
    // Even k goes to period 1 with DHE N and odd k to period 2 with DHE S, 40 fees each; every
    // third one has the other professional. The amounts are equal, so the sum does not depend on
    // where a page breaks.
    for (int k = 0; k < 80; ++k)
        honorario(k % 2 + 1, "1.25", {{"A_MEDICOS", k % 3 == 0 ? 21 : kMedico}, {"DHE", k % 2 ? "S" : "N"}});
    TFicha_Interna2 f;
    f.Prepara(pedido());
    const QString texto = textoImpresso(f);
    // This has to stop the test on failure: with a single page, the checks on page totals below
    // would prove nothing.
    ASSERT_GT(f.TotaisPagina().size(), 1u);
    Currency soma;
    for (const Currency& c : f.TotaisPagina()) {
        soma += c;
        EXPECT_TRUE(texto.contains(QStringLiteral("(97) Total Página ") + c.toBrazilian(2)));
    }
    EXPECT_EQ(soma, reais("100"));
    EXPECT_EQ(f.TotalGeral(), reais("95"));
    // The grand total is repeated on each page, so its count must equal the number of page totals.
    EXPECT_EQ(texto.count(QStringLiteral("(99) Total Geral 95,00")), int(f.TotaisPagina().size()));
    // The authorization block prints on the first page only; an empty reason is an
    // administrative discharge.
    EXPECT_EQ(texto.count(QStringLiteral("Verifique a elebigilidade do Paciente")), 1);
    // (The PDF's text keeps the words, not the widths of the blanks between them.)
    EXPECT_EQ(texto.simplified().count(QStringLiteral("[ X ]14-Administrativa")), 1) << texto.toStdString();
}

TEST_F(Extrato, theGrandTotalIsTheSumOfTheLinesAsTheyPrint)
{
    // Values stored with more places than cents (written before amounts were stored at two
    // decimals) print at their cents, and the total adds what printed.
    estadia();
    // The two fees print 3,33 each and the room fee 1,01, so the total is 7,67. Adding the stored
    // values first would give 7,68161..., which rounds to 7,68 and would not match the printed
    // lines.
    procedimento(cps, 1, referencia(), QTime(11, 0), {{"CODIGOSERV", consulta}, {"VALOR", 3.3333333333}});
    procedimento(cps, 1, referencia(), QTime(12, 0), {{"CODIGOSERV", consulta}, {"VALOR", 3.3333333333}, {"A_MEDICOS", 21}});
    procedimento(cps, 1, referencia(), QTime(13, 0), {{"CODIGOSERV", taxa}, {"VALOR", 1.01495}});
    TFicha_Interna2 f;
    f.Prepara(pedido());
    const QString texto = textoImpresso(f);
    EXPECT_GE(texto.count(QStringLiteral("3,33")), 2);   // each line, in its unit and value columns
    EXPECT_FALSE(texto.contains(QStringLiteral("3,3333")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1,01")));
    EXPECT_EQ(f.TotalGeral(), reais("7,67"));
    EXPECT_TRUE(texto.contains(QStringLiteral("(99) Total Geral 7,67")));
}

// The room fee of 3 and the material of 2 x 2 = 4 make hospital expenses of 7,00, though they lie
// in different periods. The fee of 10 stays under its own heading, and a group without items still
// prints as 0,00.
TEST_F(Extrato, theReducedSummaryPutsMaterialsIntoHospitalExpenses)
{
    // This parameter chooses the reduced summary. It is set before the report is prepared, and the
    // missing "Gasoterapia:" line below shows that the full summary was not printed.
    parametro(QStringLiteral("ContaPadraoSemTotal"), QStringLiteral("S"));
    estadia();
    honorario(1, "10");
    procedimento(cps, 1, referencia(), QTime(11, 0), {{"CODIGOSERV", taxa}, {"VALOR", 3.0}});
    matMed(cps, 2, referencia(), QTime(12, 0), {{"CODIGOMM", 600}, {"VALOR", 2.0}, {"QUANTIDADE", 2}});
    TFicha_Interna2 f;
    f.Prepara(pedido());
    const QString texto = textoImpresso(f);
    EXPECT_TRUE(texto.contains(QStringLiteral("Desp. Hosp: 7,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Honorários: 10,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SADT: 0,00")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Gasoterapia:")));
}

// Three items fall inside the window. Sent is 10 + 20 = 30, without the 8 that was not charged;
// disallowed is 10 + 8 = 18; presented again is 10 + 4 = 14. So COBRAR N takes an item out of the
// first total but leaves it in the other two.
TEST_F(Extrato, disallowanceTotalsCountWhatWasNotChargedOnlyAsDisallowedAndPresented)
{
    estadia();
    const QDate d = referencia();   // 12/03
    procedimento(cps, 1, d.addDays(-2), QTime(9, 0), {{"CODIGOSERV", consulta}, {"VALOR", 10.0}, {"GLOSA", 10.0},
                                                       {"REPRESENTA", 10.0}, {"JUSTIFICATIVA", "COBRADO EM DOBRO"}});
    procedimento(cps, 1, d, QTime(9, 0), {{"CODIGOSERV", consulta}, {"VALOR", 8.0}, {"COBRAR", "N"}, {"GLOSA", 8.0},
                                          {"REPRESENTA", 4.0}});
    procedimento(cps, 1, d, QTime(10, 0), {{"CODIGOSERV", consulta}, {"VALOR", 20.0}});
    // Outside the window of 10/03 to 12/03.
    procedimento(cps, 1, d.addDays(-3), QTime(9, 0), {{"CODIGOSERV", consulta}, {"VALOR", 50.0}, {"GLOSA", 50.0}});
    // One day past the end of the window. Together with the item three days before, it would
    // change both the sent and the disallowed totals if either limit were ignored.
    procedimento(cps, 1, d.addDays(1), QTime(9, 0), {{"CODIGOSERV", consulta}, {"VALOR", 70.0}, {"GLOSA", 70.0}});
    TFicha_InternaGlosa f;
    extrato::PedidoExtrato p = pedido();
    // pedido() asks for everything, so this must be turned off for the de and ate limits to count.
    p.imprimirTudo = false;
    p.de = QDateTime(d.addDays(-2), QTime(0, 0));
    // The end is a moment, not a day: without 23:59 the items at 9:00 and 10:00 of the last day
    // would fall outside.
    p.ate = QDateTime(d, QTime(23, 59));
    f.Prepara(p);
    const QString texto = textoImpresso(f);
    EXPECT_EQ(f.ValorEnviado(), reais("30"));
    EXPECT_EQ(f.ValorGlosado(), reais("18"));
    EXPECT_EQ(f.ValorRepresentado(), reais("14"));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE REAPRESENTAÇÃO DE GLOSA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Valor Enviado: R$ 30,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Justificativa: COBRADO EM DOBRO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Nubulização:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Prontuário: ") + QString::number(contatest::kPaciente)));
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("(X) 6 - Clínico"))) << texto.toStdString();
    // The item neither disallowed nor presented is counted but not printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("R$ 20,00")));
}

// Fees with COBRAR H are listed by professional and left out of the statement's total, so of 40,
// 30 and 10 just the 10 is charged. The two H fees lie in different periods, which shows that the
// list is not limited to the first one.
TEST_F(Extrato, theCooperatedListCoversEverySelectedPeriod)
{
    parametro(QStringLiteral("profCoopContaPadrao"), QStringLiteral("S"));
    estadia();
    // A blank size counts as the full fee and is listed as 100% below.
    honorario(1, "40", {{"COBRAR", "H"}, {"PORTE", " "}});
    honorario(2, "30", {{"COBRAR", "H"}, {"A_MEDICOS", 21}, {"PORTE", "70%"}});
    honorario(2, "10");
    TFicha_Interna2 f;
    f.Prepara(pedido());
    // One heading entry and two professionals. The size of the list is asserted because the at()
    // calls that follow need those three entries.
    ASSERT_EQ(f.Cooperados().size(), 3);
    EXPECT_TRUE(f.Cooperados().at(0).startsWith(QStringLiteral("Prof. Cooperado/Credenciado: ")));
    EXPECT_TRUE(f.Cooperados().at(1).startsWith(QStringLiteral("DR. PAULO")));
    EXPECT_TRUE(f.Cooperados().at(1).endsWith(QStringLiteral(" 100%")));
    EXPECT_TRUE(f.Cooperados().at(2).startsWith(QStringLiteral("DRA. ANA")));
    // The percentage is padded to the width of " 100%", hence the two blanks before 70%.
    EXPECT_TRUE(f.Cooperados().at(2).endsWith(QStringLiteral("  70%")));
    const QString texto = textoImpresso(f);
    EXPECT_TRUE(texto.contains(QStringLiteral("Prof. Cooperado/Credenciado:")));
    // The fees billed apart are not charged in the statement.
    EXPECT_EQ(f.TotalGeral(), reais("10"));
}

// A justification can be stored for one treatment or with no treatment at all, and both kinds must
// print. The disallowed item is put in period 2, the one that the first justification names.
TEST_F(Extrato, theDisallowanceStatementPrintsThePeriodsJustification)
{
    estadia();
    procedimento(cps, 2, referencia(), QTime(9, 0), {{"CODIGOSERV", consulta}, {"VALOR", 10.0}, {"GLOSA", 10.0}});
    // INDICE1 holds the key of the stay. The second row leaves out TRATAMENTO, so the column stays
    // unset.
    support::insertRow(db(), "REPRESENTA1", {{"INDICE1", cps}, {"TRATAMENTO", 2}, {"JUSTIFICATIVA", "UTI AUTORIZADA"}});
    support::insertRow(db(), "REPRESENTA1", {{"INDICE1", cps}, {"JUSTIFICATIVA", "CONTA REVISTA"}});
    TFicha_InternaGlosa f;
    f.Prepara(pedido());
    const QString texto = textoImpresso(f);
    EXPECT_TRUE(texto.contains(QStringLiteral("Justificativa: UTI AUTORIZADA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Justificativa: CONTA REVISTA")));
}

// Both periods get a fee, so two periods are printed; the subtotal counted twice at the end proves
// it. Against that, the bed's ward and the diagnosis must each be found once.
TEST_F(Extrato, theBedHistoryAndTheReportPrintOnceBeforeTheFirstPeriod)
{
    parametro(QStringLiteral("ContaPadraoRelatorio"), QStringLiteral("S"));
    estadia();
    support::insertRow(db(), "ALAS", {{"A_ALA", 3}, {"A_NOME", "ALA NORTE"}});
    support::insertRow(db(), "LEITOS", {{"LEITO", 31}, {"A_GRUPO", 3}, {"A_NOME", "LEITO 31"}});
    support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"A_ALA", 3}, {"LEITO", 31}, {"DATA", dia(referencia())},
                                        {"HORA", aHora(QTime(10, 5))}});
    // The update goes straight to the table, past the CPS1 dataset that estadia() has already
    // opened. Without the refresh the report could still read the old, empty diagnosis.
    db::exec(db(), "UPDATE CPS1 SET DIAGNOSTICO = 'PNEUMONIA' WHERE CODIGOCPS = :C", {{"C", cps}});
    Dados->CPS1->refresh();
    honorario(1, "10");
    honorario(2, "10");
    TFicha_Interna2 f;
    f.Prepara(pedido());
    const QString texto = textoImpresso(f);
    EXPECT_EQ(texto.count(QStringLiteral("ALA NORTE")), 1) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("PNEUMONIA")), 1);
    // The ward must come before the name of the first treatment, so the history stands ahead of
    // the first period and not at the end.
    EXPECT_LT(texto.indexOf(QStringLiteral("ALA NORTE")), texto.indexOf(QStringLiteral("ENFERMARIA")));
    EXPECT_EQ(texto.count(QStringLiteral("Total ,A,C,D")), 2);
}

// The same stay is printed in both layouts. The normal print comes first to show that the headings
// do appear for these items; otherwise their absence from the auditor's print would mean nothing.
TEST_F(Extrato, theAuditorsLayoutDropsUnitsTitlesAndFooters)
{
    estadia();
    honorario(1, "10");
    matMed(cps, 1, referencia(), QTime(12, 0), {{"VALOR", 4.0}});
    extrato::PedidoExtrato p = pedido();
    // p is captured by reference and keeps the flags of the last call, so both are set each time.
    // A new report is made for each print, so nothing carries over from the one before.
    const auto imprime = [&](bool auditoria, bool data) {
        TFicha_Interna2 f;
        p.auditoria = auditoria;
        p.imprimeData = data;
        f.Prepara(p);
        return textoImpresso(f);
    };
    const QString normal = imprime(false, true);
    EXPECT_TRUE(normal.contains(QStringLiteral("Unitário")));
    EXPECT_TRUE(normal.contains(QStringLiteral("Honorários e Taxas")));
    EXPECT_TRUE(normal.contains(QStringLiteral("Material / Medicamento")));
    EXPECT_TRUE(normal.contains(QStringLiteral("Total Mat/Med:")));
    // This call changes two flags at once, so the check on the date heading below belongs to
    // imprimeData being off as well as to the auditor's layout.
    const QString auditoria = imprime(true, false);
    EXPECT_FALSE(auditoria.contains(QStringLiteral("Unitário")));
    EXPECT_FALSE(auditoria.contains(QStringLiteral("Honorários e Taxas")));
    EXPECT_FALSE(auditoria.contains(QStringLiteral("Material / Medicamento")));
    EXPECT_FALSE(auditoria.contains(QStringLiteral("Total Mat/Med:")));
    EXPECT_FALSE(auditoria.contains(QStringLiteral("Data de Realização")));
    // The items and their group names must survive; the layout drops headings and totals, not
    // lines.
    EXPECT_TRUE(auditoria.contains(QStringLiteral("Honorário Médico")));
    EXPECT_TRUE(auditoria.contains(QStringLiteral("DIPIRONA")));
}

// With the parameter on and a plan that pays generics, the merged line takes its name from the
// price table: code, item and presentation give "500-METAMIZOL, 500MG". The product's own name
// must then not appear.
TEST_F(Extrato, mergedMatMedLinesNameTheGenericForPlansThatPayIt)
{
    parametro(QStringLiteral("ImprimirNomeGenerico"), QStringLiteral("S"));
    convenio({{"PAGTGENERICO", "S"}});
    support::insertRow(db(), "BRASINDICE", {{"TISS", "9001"}, {"ITEM", "METAMIZOL"}, {"APRESENTACAO", "500MG"}});
    // The product's TISSBRASG equals the TISS code of the row above; this is the link by which the
    // generic name is found.
    db::exec(db(), "UPDATE MATMED SET TISSBRASG = '9001' WHERE CODIGOMM = 500");
    estadia();
    matMed(cps, 1, referencia(), QTime(12, 0));
    matMed(cps, 1, referencia(), QTime(13, 0));
    TFicha_Interna2 f;
    extrato::PedidoExtrato p = pedido();
    // The two equal items of 12:00 and 13:00 are merged because the name is checked here for the
    // merged mat/med lines.
    p.condensaMatMed = true;
    f.Prepara(p);
    const QString texto = textoImpresso(f);
    EXPECT_TRUE(texto.contains(QStringLiteral("500-METAMIZOL, 500MG"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("DIPIRONA")));
}

// Goes through the entry functions instead of a report object, for both kinds of statement. With
// no period selected the user gets an error and no file may be left behind.
TEST_F(Extrato, theEntryWritesTheStatementAndRefusesWithoutAPeriod)
{
    estadia();
    honorario(1, "10");
    extrato::PedidoExtrato p = pedido();
    // Sending the output to a file lets the test run without a printer or a preview window.
    p.saida = extrato::Saida::Arquivo;
    p.arquivo = pasta.filePath(QStringLiteral("conta.pdf"));
    extrato::ImprimeContaInternamento(p);
    EXPECT_TRUE(QFile::exists(p.arquivo));
    p.arquivo = pasta.filePath(QStringLiteral("glosa.pdf"));
    extrato::ImprimeContaGlosa(p);
    EXPECT_TRUE(QFile::exists(p.arquivo));
    p.periodos.clear();
    p.arquivo = pasta.filePath(QStringLiteral("nenhum.pdf"));
    // The expected dialog is registered before the call that raises it. The file name is new, so
    // its absence cannot be confused with the earlier outputs.
    dialogs.expect(ui::Error, QStringLiteral("Primeiro é necessário selecionar um tratamento"));
    extrato::ImprimeContaInternamento(p);
    EXPECT_FALSE(QFile::exists(p.arquivo));
}

// The average cost 1,2345 becomes 1,23 before it is multiplied by 3, which gives 3,69; multiplying
// first would give 3,7035 and so 3,70. Product 600 has cost 0, and its two units add nothing, not
// even their charged value.
TEST_F(Extrato, atCostPriceEachItemIsWorthItsQuantityAtTheAverageUnitCost)
{
    estadia();
    matMed(cps, 1, referencia(), QTime(12, 0), {{"QUANTIDADE", 3}});
    matMed(cps, 1, referencia(), QTime(13, 0), {{"CODIGOMM", 600}, {"QUANTIDADE", 2}});
    TFicha_Interna2 f;
    QList<QPair<int, QDate>> pedidos;
    // Stands in for the cost lookup and must be set before Prepara, which computes the totals. It
    // also records what was asked, to prove that the cost is taken for the product on the day of
    // the item.
    f.CustoMedio = [&pedidos](int produto, const QDate& dia) {
        pedidos.append({produto, dia});
        return produto == 500 ? 1.2345 : 0.0;
    };
    extrato::PedidoExtrato p = pedido();
    p.precoCusto = true;
    f.Prepara(p);
    // The cost is taken to the cent before it multiplies; a product without cost is worth nothing.
    EXPECT_EQ(f.TotalMatMed(), Currency::parse(QStringLiteral("3,69")));
    EXPECT_EQ(f.TotalGeral(), Currency::parse(QStringLiteral("3,69")));
    EXPECT_TRUE(pedidos.contains(qMakePair(500, referencia())));
    const QString texto = textoImpresso(f);
    // At cost price the amounts print with three decimals, so the unit cost, the total and the
    // item without cost are looked for in that form.
    EXPECT_TRUE(texto.contains(QStringLiteral("1,230"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("3,690")));
    EXPECT_TRUE(texto.contains(QStringLiteral("0,000")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Preço de Custo")));
}

// Without the cost flag the total is 3 x 2,50 = 7,50. The lookup would give 3 x 1,00 = 3,00 and
// must not even be asked, although it is set.
TEST_F(Extrato, withoutCostPriceTheItemsKeepTheirChargedTotals)
{
    estadia();
    matMed(cps, 1, referencia(), QTime(12, 0), {{"QUANTIDADE", 3}});
    TFicha_Interna2 f;
    bool perguntou = false;
    f.CustoMedio = [&perguntou](int, const QDate&) {
        perguntou = true;
        return 1.0;
    };
    f.Prepara(pedido());
    EXPECT_FALSE(perguntou);
    EXPECT_EQ(f.TotalMatMed(), Currency::parse(QStringLiteral("7,50")));
    EXPECT_FALSE(textoImpresso(f).contains(QStringLiteral("Preço de Custo")));
}

// One combination of the measure setting, as the ini text "1" or "0", and of merged mat/med lines,
// with the text that the printed line must contain.
struct CasoMedida {
    const char* informa;
    bool condensa;
    const char* esperado;
};

// Takes the whole fixture of Extrato, so each case runs on its own newly created stay.
class ExtratoMedida : public Extrato, public ::testing::WithParamInterface<CasoMedida> {};

TEST_P(ExtratoMedida, mergedLinesNameTheMeasureWhenTheInstallationAsks)
{
    const CasoMedida c = GetParam();
    // The setting lives in the global configuration object, not in this fixture, so the old value
    // is kept and written back once the text has been read.
    const QString antes = IniConfig->readString(QStringLiteral("main"), QStringLiteral("informamedida"));
    IniConfig->writeString(QStringLiteral("main"), QStringLiteral("informamedida"), QString::fromLatin1(c.informa));
    db::exec(db(), "UPDATE MATMED SET APRESENTA = 'AMPOLA 2ML' WHERE CODIGOMM = 500");
    estadia();
    matMed(cps, 1, referencia(), QTime(12, 0));
    TFicha_Interna2 f;
    extrato::PedidoExtrato p = pedido();
    p.condensaMatMed = c.condensa;
    f.Prepara(p);
    const QString texto = textoImpresso(f);
    IniConfig->writeString(QStringLiteral("main"), QStringLiteral("informamedida"), antes);
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c.esperado))) << texto.toStdString();
    // "500-DIPIRONA" is also the start of "500-DIPIRONA - AMP", so the check above would pass with
    // an unwanted measure. Here the measure must be present exactly when the expected text has it.
    EXPECT_EQ(texto.contains(QStringLiteral("DIPIRONA - AMP")), QByteArray(c.esperado).contains("AMP"));
}

// The measure appears in the first case alone, where the setting is on and the lines are merged.
// Turning off either of the two brings back the plain name.
INSTANTIATE_TEST_SUITE_P(Extrato, ExtratoMedida,
                         ::testing::Values(CasoMedida{"1", true, "500-DIPIRONA - AMP"},
                                           CasoMedida{"0", true, "500-DIPIRONA"},
                                           CasoMedida{"1", false, "500-DIPIRONA"}));

// With an images database for the hospital's stamp.
class ExtratoComImagens : public Extrato {
protected:
    // The images database is placed in the test's own folder, so stamps stored by one test do not
    // depend on a database outside it.
    QString configIni() const override { return support::imagesIniLine(dir().path()); }
};

// Stamp and logo come from different places: the stamp is a JPEG row in the images database, the
// logo a PNG in the company's record. The second half closes the attendance and checks that the
// provider's name disappears from the signature.
TEST_F(ExtratoComImagens, theFirstPageCarriesTheStampTheSignatureAndTheLogo)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    QByteArray jpeg, png;
    QBuffer b1(&jpeg);
    b1.open(QIODevice::WriteOnly);
    img.save(&b1, "JPEG");
    QBuffer b2(&png);
    b2.open(QIODevice::WriteOnly);
    img.save(&b2, "PNG");
    // The company is number 1 in EMPRESAS, but here its code is the text "0001", padded to four
    // digits.
    support::insertRow(*SGBD->Imagens, QStringLiteral("IMAGENS"),
                       {{"TIPO", "empresa"}, {"NOME", "CARIMBO"}, {"CODIGO", "0001"}, {"IMAGEM", jpeg},
                        {"DATA", QDateTime::currentDateTime()}},
                       QStringLiteral("NUMERO"));
    // The images database has a transaction of its own, so work done through db() does not commit
    // this row. Retaining keeps that transaction usable afterwards.
    SGBD->TransImagens->commitRetaining();
    db::Statement e(db());
    e.setSql("UPDATE EMPRESAS SET ASSINATURA = 'S', LOGO = :L WHERE CODIGO = 1");
    e.param("L").setValue(png);
    e.execute();
    // The company was loaded before the update. Closing the dataset and choosing the company again
    // makes it read the new logo and signature flag.
    Dados->Empresas->close();
    Dados->MudaEmpresa(1);
    estadia();
    honorario(1, "10");
    TFicha_Interna2 f;
    f.Prepara(pedido());
    // The returned text is not needed; the call is made so that the pages are produced before the
    // pictures and the caption are examined.
    textoImpresso(f);
    EXPECT_FALSE(f.Assinatura->image.isNull());
    EXPECT_FALSE(f.Logo->image.isNull());
    EXPECT_EQ(f.w_ASS->caption, QStringLiteral("HOSPITAL TESTE"));

    // A closed attendance (situation "4") prints no provider's signature.
    db::exec(db(), "UPDATE CPS1 SET A_SITUACAO = '4' WHERE CODIGOCPS = " + QByteArray::number(cps));
    // Opens the stay again so that the shared datasets hold the new situation. A second report
    // object is used, so the caption filled in the first cannot be mistaken for its own.
    abreInternacao(cps);
    TFicha_Interna2 g;
    g.Prepara(pedido());
    textoImpresso(g);
    EXPECT_TRUE(g.w_ASS->caption.isEmpty());
}

// The images database exists but holds no stamp row. The box then has neither picture nor
// provider's name, and the print must still go through.
TEST_F(ExtratoComImagens, withoutAStampTheBoxStaysEmpty)
{
    estadia();
    honorario(1, "10");
    TFicha_Interna2 f;
    f.Prepara(pedido());
    textoImpresso(f);
    EXPECT_TRUE(f.Assinatura->image.isNull());
    EXPECT_TRUE(f.w_ASS->caption.isEmpty());
}

// The plan points to company 2 while company 1 is the current one. The statement must carry the
// name of company 2, and the current company must be 1 again after the call; both entry functions
// are held to this.
TEST_F(Extrato, theEntryPrintsOnThePlansCompanyAndPutsTheFoundOneBack)
{
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA DOIS"}});
    convenio({{"EMPRESA", 2}});
    // Fixes the starting company, so the checks for 1 afterwards show that it was put back and not
    // just that it happened to be there.
    Dados->MudaEmpresa(1);
    estadia();
    honorario(1, "10");
    extrato::PedidoExtrato p = pedido();
    p.saida = extrato::Saida::Arquivo;
    p.arquivo = pasta.filePath(QStringLiteral("conta.pdf"));
    extrato::ImprimeContaInternamento(p);
    const QString texto = support::pdfText(p.arquivo);
    EXPECT_TRUE(texto.contains(QStringLiteral("CLINICA DOIS"))) << texto.toStdString();
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
    p.arquivo = pasta.filePath(QStringLiteral("glosa.pdf"));
    extrato::ImprimeContaGlosa(p);
    EXPECT_TRUE(support::pdfText(p.arquivo).contains(QStringLiteral("CLINICA DOIS")));
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
}

}  // namespace
}  // namespace extratostest

// The SP/SADT guide in both layouts for fixture attendances, exported to PDF and read back
// page by page: pages and what repeats on them, the requested and team rows beyond one
// page, the totals by kind and group, the film move, the page totals, the guide number,
// the normal-hours consultation, the Bradesco contractor, the series dates, the equality
// of the passes and the shared state left as found.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "GuiaSADTFixture.h"
#include "billing/tiss_guides/xFichaTissSADT_03_00_01.h"
#include "billing/tiss_guides/xFicha_Tiss2.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/ui/Dialogs.h"

namespace {

using guiastest::valorBR;

// Prints SP/SADT guides from seeded attendances in the 3.00.01 and the older layout and checks
// pages, totals, numbers and codes. Tests take page texts from guia030001 and guiaAntiga, or call
// reabreListas, build a form on Dados and read its labels or its rendered document. The database
// and the lists of Dados are shared by the steps of a test, so loops clear old items and a form is
// built only after the lists are reopened. Later tests check that printing repeats itself exactly
// and leaves those lists as they were.
bool tem(const QString& texto, const QString& procura)
{
    return texto.contains(procura);
}

// Pads the number to two digits, so ("EXAME", 1) gives EXAME 01. Unpadded, EXAME 1 would also be
// found inside EXAME 12.
QString numerado(const char* prefixo, int n)
{
    return QString::fromLatin1(prefixo) + QStringLiteral(" %1").arg(n, 2, 10, QLatin1Char('0'));
}

// Flattens each page to one string, its text items in document order with a bar after each; items
// of other kinds are skipped. Comparing two such lists compares the page count and all texts at
// once.
QStringList textosDoDocumento(const report::Document& doc)
{
    QStringList r;
    for (const auto& p : doc.pages) {
        QString pagina;
        for (const auto& item : p.items)
            if (const auto* t = std::get_if<report::TextItem>(&item))
                pagina += t->text + QLatin1Char('|');
        r << pagina;
    }
    return r;
}

class FichaTissSADT : public guiastest::GuiaSADTTest {};

// Ambos is used only in the case table; the loop itself runs Atual and Antigo.
enum class Layout { Atual, Antigo, Ambos };

// Ranges are inclusive, and {0, 0} means none on that page. The three lists treat gaps
// differently: a page absent from pedidosPorPagina must show no request, linhasPorPagina needs an
// entry for every page because it is indexed directly, and an empty profissionaisPorPagina skips
// that check.
struct CasoPaginas {
    const char* nome;
    Layout layout;
    int linhas, pedidos, profissionais;
    int paginas;
    // Per page: requested procedures and lines it shows (first and last), professionals.
    std::vector<std::pair<int, int>> pedidosPorPagina, linhasPorPagina, profissionaisPorPagina;
};

TEST_F(FichaTissSADT, paginasRepetemCabecalhoEContinuamPedidosEEquipe)
{
    // Five lines, five requests and, in the 3.00.01 layout, four professionals fit a page, and
    // whichever list is longest sets the page count. Case 3/7/1 needs a second page for requests 6
    // and 7 although its three lines fit on the first; case 1/0/6 needs one for professionals 24
    // and 25.
    const CasoPaginas casos[] = {
        {"6/0/1", Layout::Ambos, 6, 0, 1, 2, {{0, 0}, {0, 0}}, {{1, 5}, {6, 6}}, {{20, 20}, {0, 0}}},
        {"12/12/1", Layout::Ambos, 12, 12, 1, 3, {{1, 5}, {6, 10}, {11, 12}}, {{1, 5}, {6, 10}, {11, 12}}, {}},
        {"3/7/1", Layout::Ambos, 3, 7, 1, 2, {{1, 5}, {6, 7}}, {{1, 3}, {0, 0}}, {}},
        {"1/0/6", Layout::Atual, 1, 0, 6, 2, {}, {{1, 1}, {0, 0}}, {{20, 23}, {24, 25}}},
    };
    for (const auto& caso : casos) {
        for (Layout layout : {Layout::Atual, Layout::Antigo}) {
            if (caso.layout != Layout::Ambos && caso.layout != layout)
                continue;
            // Items and requests of the previous case are removed, as all cases run on the same
            // database.
            db::exec(db(), QStringLiteral("DELETE FROM CPS2"));
            db::exec(db(), QStringLiteral("DELETE FROM CPSAUTSOL"));
            const int cps = atendimentoSADT();
            procedimentos(cps, caso.linhas, 10);
            // Further professionals come with rented equipment: they join the team and
            // print no line.
            for (int p = 1; p < caso.profissionais; ++p)
                item(cps, 203, 1, 20 + p);
            solicitados(cps, caso.pedidos);
            const QStringList paginas = layout == Layout::Atual ? guia030001() : guiaAntiga();
            const std::string onde = std::string(caso.nome) + (layout == Layout::Atual ? " 3.00.01" : " antiga");
            // Has to stop on a wrong count: the page loop below indexes the expected ranges by
            // page.
            ASSERT_EQ(paginas.size(), caso.paginas) << onde;
            // Lines cost 10 and each further professional's rental 1, so 12/12/1 gives 120 and
            // 1/0/6 gives 10 + 5 = 15. Every page must show the total of the whole guide.
            const QString total = valorBR(caso.linhas * 10 + caso.profissionais - 1);
            for (int p = 0; p < paginas.size(); ++p) {
                const QString& t = paginas[p];
                const std::string aqui = onde + " page " + std::to_string(p + 1) + "\n" + t.toStdString();
                // The blanks are optional in the pattern because text extraction may change their
                // number.
                EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Pág:\\s*%1\\s*/\\s*%2").arg(p + 1).arg(caso.paginas))))
                    << aqui;
                EXPECT_TRUE(tem(t, QStringLiteral("SERVIÇO AUXILIAR DE"))) << aqui;
                EXPECT_TRUE(tem(t, QStringLiteral("Dados do Contratado Executante"))) << aqui;
                EXPECT_TRUE(tem(t, QStringLiteral("HOSPITAL TESTE"))) << aqui;
                EXPECT_TRUE(tem(t, total)) << aqui;
                for (int n = 1; n <= 12; ++n) {
                    const auto& pp = size_t(p) < caso.pedidosPorPagina.size() ? caso.pedidosPorPagina[size_t(p)] : std::pair{0, 0};
                    // Compares presence with expectation, so a row on the wrong page fails as well
                    // as a missing one: PEDIDO 07 must be on page 2 of 12/12/1 and on no other.
                    EXPECT_EQ(tem(t, numerado("PEDIDO", n)), n >= pp.first && n <= pp.second && pp.first > 0) << n << aqui;
                    const auto& lp = caso.linhasPorPagina[size_t(p)];
                    EXPECT_EQ(tem(t, numerado("EXAME", n)), n >= lp.first && n <= lp.second && lp.first > 0) << n << aqui;
                }
                if (layout == Layout::Atual && !caso.profissionaisPorPagina.empty()) {
                    const auto& mp = caso.profissionaisPorPagina[size_t(p)];
                    for (int m = 20; m <= 25; ++m)
                        EXPECT_EQ(tem(t, QStringLiteral("MEDICO %1").arg(m)), m >= mp.first && m <= mp.second && mp.first > 0)
                            << m << aqui;
                }
            }
        }
    }
}

TEST_F(FichaTissSADT, semProfissionalALinhaUmTrazAUFDaEmpresa)
{
    empresa({{"UF", "SE"}});
    const int cps = atendimentoSADT();
    // Professional 0 leaves the item without one; names and codes stay empty in all four rows, and
    // only the first row shows the company's state.
    item(cps, 101, 10, 0);
    reabreListas();
    TFichaTissSADT_03_00_01 ficha(*Dados);
    imprime(ficha, ficha.TotalPaginas);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(ficha.NomeProf[i]->caption.isEmpty());
        EXPECT_TRUE(ficha.codOperadora[i]->caption.isEmpty());
        EXPECT_EQ(ficha.UF[i]->caption, i == 0 ? QStringLiteral("SE") : QString());
    }
}

TEST_F(FichaTissSADT, totaisPorTipoEGrupo)
{
    const int cps = atendimentoSADT();
    item(cps, 201, 100);    // H: procedures
    item(cps, 202, 10);     // T
    item(cps, 203, 20);     // A
    item(cps, 204, 1.5);    // G
    item(cps, 205, 2.25);   // N
    item(cps, 206, 300);    // D
    // The three materials differ by code and value, so each amount shows where its code was sent:
    // 7 to OPME, 5 to medicines and 3 to materials.
    material(cps, QStringLiteral("72000008"), 7);
    material(cps, QStringLiteral("72140011"), 5);
    material(cps, QStringLiteral("72999999"), 3);
    reabreListas();
    TFichaTissSADT_03_00_01 nova(*Dados);
    nova.w_MedResp = Dados->CPS1->field(QStringLiteral("MEDRESP")).asInteger();
    const QString atual = imprime(nova, nova.TotalPaginas).join(QString());
    // Each total in its own box; the daily rate has none on this layout.
    const std::pair<report::Label*, const char*> caixasAtual[] = {
        {nova.w_Hon, "100,00"}, {nova.w_Tax, "30,00"}, {nova.w_Mat, "3,00"},        {nova.w_Med, "5,00"},
        {nova.w_OPME, "7,00"},  {nova.w_Gases, "3,75"}, {nova.w_TotalGeral, "448,75"},
    };
    // Taxes add T and A, 10 + 20 = 30; gases add G and N, 1.50 + 2.25 = 3.75. The grand total is
    // 100 + 30 + 3 + 5 + 7 + 3.75 + 300 = 448.75, so it includes the daily rate that has no box.
    for (const auto& [caixa, valor] : caixasAtual)
        EXPECT_EQ(caixa->caption.trimmed(), QString::fromLatin1(valor)) << caixa->name.toStdString();

    reabreListas();
    TFicha_Tiss2 antiga(*Dados);
    antiga.w_MedResp = Dados->CPS1->field(QStringLiteral("MEDRESP")).asInteger();
    const QString textoAntiga = imprime(antiga, antiga.TotalPaginas).join(QString());
    // The older layout has no box for orthoses and prostheses: they join the materials.
    const std::pair<report::Label*, const char*> caixasAntiga[] = {
        {antiga.w_Hon, "100,00"},     {antiga.w_Tax, "30,00"},   {antiga.w_Mat, "10,00"},         {antiga.w_Med, "5,00"},
        {antiga.w_Diarias, "300,00"}, {antiga.w_Gases, "3,75"}, {antiga.w_TotalGeral, "448,75"},
    };
    // Materials are 3 + 7 = 10 here and the daily rate has its own box, while the grand total
    // stays the same.
    for (const auto& [caixa, valor] : caixasAntiga)
        EXPECT_EQ(caixa->caption.trimmed(), QString::fromLatin1(valor)) << caixa->name.toStdString();
    // Only the fee prints a line; the daily rate raises the grand total alone.
    for (const QString& t : {atual, textoAntiga}) {
        EXPECT_TRUE(tem(t, QStringLiteral("HONORARIO")));
        for (const char* nome : {"TAXA SALA", "ALUGUEL APARELHO", "OXIGENIO", "NEBULIZACAO", "DIARIA ENFERMARIA"})
            EXPECT_FALSE(tem(t, QString::fromLatin1(nome))) << nome;
    }
    EXPECT_FALSE(tem(atual, QStringLiteral("300,00")));
}

TEST_F(FichaTissSADT, filmeDaMediserviceVaiParaMateriais)
{
    plano(25, {});
    trocaParametro(QStringLiteral("FilmeMediservice"), QStringLiteral("99999999"));
    const int cps = atendimentoSADT();
    // Of the 100 charged, 20 are film: procedures drop to 80,00, materials receive 20,00 and the
    // total remains 100,00.
    item(cps, 101, 100, 20, {{"A_FILME", 20}});
    for (const QStringList& paginas : {guia030001(), guiaAntiga()}) {
        const QString t = paginas.join(QString());
        EXPECT_TRUE(tem(t, QStringLiteral("80,00"))) << t.toStdString();
        EXPECT_TRUE(tem(t, QStringLiteral("20,00"))) << t.toStdString();
        EXPECT_TRUE(tem(t, QStringLiteral("100,00"))) << t.toStdString();
    }
}

TEST_F(FichaTissSADT, totalDaPaginaDoTipo29)
{
    plano(29, {});
    // With this switch on a plan of kind 29, each page shows its own sums instead of those of the
    // whole guide.
    trocaParametro(QStringLiteral("CPSTotalDaPagina"), QStringLiteral("S"));
    const int cps = atendimentoSADT();
    for (int i = 0; i < 7; ++i)
        item(cps, 101 + i, 10 * (i + 1));
    item(cps, 202, 5);   // a tax: page 1's grand total only
    for (const QStringList& paginas : {guia030001(), guiaAntiga()}) {
        ASSERT_EQ(paginas.size(), 2);
        // Page 1: lines 1 to 5 (150,00) and the tax; page 2: lines 6 and 7 alone.
        EXPECT_TRUE(tem(paginas[0], QStringLiteral("150,00"))) << paginas[0].toStdString();
        EXPECT_TRUE(tem(paginas[0], QStringLiteral("155,00"))) << paginas[0].toStdString();
        // The number printed changes with the page, 5551 on the first and 5552 on the second.
        EXPECT_TRUE(tem(paginas[0], QStringLiteral("5551"))) << paginas[0].toStdString();
        EXPECT_TRUE(tem(paginas[1], QStringLiteral("130,00"))) << paginas[1].toStdString();
        // 135,00 would mean that the tax of 5 had been added again on the second page.
        EXPECT_FALSE(tem(paginas[1], QStringLiteral("135,00"))) << paginas[1].toStdString();
        EXPECT_TRUE(tem(paginas[1], QStringLiteral("5552"))) << paginas[1].toStdString();
        // The pattern wants 5,00 as a whole amount; a plain search would also hit the end of
        // larger ones such as 155,00.
        EXPECT_FALSE(paginas[1].contains(QRegularExpression(QStringLiteral("(^|[^0-9.])5,00")))) << paginas[1].toStdString();
    }
}

TEST_F(FichaTissSADT, numeroDaGuiaSomadoEDoTipo12)
{
    // The plan's offset is added to the attendance number: 5123 + 1000 = 6123.
    plano(9, {}, {{"SOMA_GUIA", 1000}});
    int cps = atendimentoSADT({{"CODIGOCPS", 5123}});
    item(cps, 101, 10);
    EXPECT_TRUE(tem(guia030001().join(QString()), QStringLiteral("6123")));
    EXPECT_TRUE(tem(guiaAntiga().join(QString()), QStringLiteral("6123")));
    // The offset is set to null so that it cannot affect the second half, where a plan of kind 12
    // turns guide number 123 into the twelve digits 000000123400.
    plano(12, {}, {{"SOMA_GUIA", QVariant()}});
    cps = atendimentoSADT({{"A_GUIA", "123"}});
    item(cps, 101, 10);
    EXPECT_TRUE(tem(guia030001().join(QString()), QStringLiteral("000000123400")));
    EXPECT_TRUE(tem(guiaAntiga().join(QString()), QStringLiteral("000000123400")));
}

TEST_F(FichaTissSADT, consultaEmHorarioNormalOuDeEmergencia)
{
    // Special hours from 19:00 to 07:00.
    plano(9, {}, {{"CODEMERG", "10101039"}, {"NORMAL1", QDateTime(QDate(1899, 12, 30), QTime(19, 0))},
                  {"NORMAL2", QDateTime(QDate(1899, 12, 30), QTime(7, 0))},
                  {"SABADO1", QDateTime(QDate(1899, 12, 30), QTime(12, 0))}});
    // Set for this plan only; the test expects the emergency consultation to change to the normal
    // code when the attendance falls in normal hours.
    parametroSistema(QStringLiteral("CONVENIO%1").arg(guiastest::kConvenio), QStringLiteral("MudarCodConsEmegHrNormal"),
                     QStringLiteral("S"));
    const struct {
        QDate dia;
        QTime hora;
        const char* codigo;
    } casos[] = {
        {QDate(2025, 3, 12), QTime(10, 0), "10.10.101-2"},   // Wednesday
        {QDate(2025, 3, 12), QTime(20, 0), "10.10.103-9"},
        {QDate(2025, 3, 16), QTime(10, 0), "10.10.103-9"},   // Sunday
    };
    // Wednesday at 10:00 lies outside 19:00 to 07:00 and prints the normal code; at 20:00 the
    // plan's CODEMERG, 10101039, appears as 10.10.103-9. Sunday at 10:00 prints the emergency code
    // too, although the hour alone would be normal.
    for (const auto& c : casos) {
        db::exec(db(), QStringLiteral("DELETE FROM CPS2"));
        // The time columns carry the date 30/12/1899, day zero of Delphi date values, so that only
        // the time of day counts.
        const int cps = atendimentoSADT({{"A_DATAFAT", dia(c.dia)}, {"A_HORA", QDateTime(QDate(1899, 12, 30), c.hora)}});
        item(cps, 208, 50);
        for (const QStringList& paginas : {guia030001(), guiaAntiga()}) {
            const QString t = paginas.join(QString());
            EXPECT_TRUE(tem(t, QString::fromLatin1(c.codigo))) << c.codigo << t.toStdString();
        }
    }
}

TEST_F(FichaTissSADT, bradescoUmSoCodigoDoContratado)
{
    // Three codes compete for the contractor's box, and the parameters add two to the plan's
    // CRED999. For an item with code 28010010 only LAB456 may be printed.
    plano(2, {}, {{"CODCRED", "CRED999"}});
    trocaParametro(QStringLiteral("ConvenioCodCredenciado"), QStringLiteral("S"));
    trocaParametro(QStringLiteral("bradescoexame"), QStringLiteral("EXM123"));
    trocaParametro(QStringLiteral("bradescolaboratorio"), QStringLiteral("LAB456"));
    int cps = atendimentoSADT();
    item(cps, 101, 10, 20, {{"CODIGOAMB", "28010010"}});
    for (const QStringList& paginas : {guia030001(), guiaAntiga()}) {
        const QString t = paginas.join(QString());
        EXPECT_TRUE(tem(t, QStringLiteral("LAB456"))) << t.toStdString();
        EXPECT_FALSE(tem(t, QStringLiteral("EXM123")));
        EXPECT_FALSE(tem(t, QStringLiteral("CRED999"))) << t.toStdString();
    }
    // A MAQUINETA on the attendance goes before both the laboratory code and the plan's.
    cps = atendimentoSADT({{"MAQUINETA", "MAQ77"}});
    item(cps, 101, 10, 20, {{"CODIGOAMB", "28010010"}});
    for (const QStringList& paginas : {guia030001(), guiaAntiga()}) {
        const QString t = paginas.join(QString());
        EXPECT_TRUE(tem(t, QStringLiteral("MAQ77"))) << t.toStdString();
        EXPECT_FALSE(tem(t, QStringLiteral("LAB456")));
        EXPECT_FALSE(tem(t, QStringLiteral("CRED999")));
    }
}

TEST_F(FichaTissSADT, onzeFisioterapiasDezDatasEPassagensIguais)
{
    const int cps = atendimentoSADT();
    // Eleven items dated 1 to 11 March, one more than the ten dates the guide shows, so the
    // eleventh date must be missing.
    for (int d = 1; d <= 11; ++d)
        item(cps, 207, 10, 20, {{"DATA", dia(QDate(2025, 3, d))}});
    const QStringList paginas = guia030001();
    const QString t = paginas.join(QString());
    EXPECT_TRUE(tem(t, QStringLiteral("10 - 10/03/2025"))) << t.toStdString();
    EXPECT_FALSE(tem(t, QStringLiteral("11 - 11/03/2025")));
    // Page 1 holds lines 1 to 5: its footer shows the dates of those only.
    EXPECT_TRUE(tem(paginas[0], QStringLiteral("5 - 05/03/2025")));
    EXPECT_FALSE(tem(paginas[0], QStringLiteral("6 - 06/03/2025")));
    reabreListas();
    {
        TFichaTissSADT_03_00_01 ficha(*Dados);
        // The same form is rendered twice because one pass counts the pages and another prints
        // them; a value accumulated in the first would show up as a difference. Eleven lines at
        // five a page make the three pages.
        const QStringList contagem = textosDoDocumento(ficha.render());
        const QStringList impressao = textosDoDocumento(ficha.render());
        EXPECT_EQ(contagem, impressao);
        EXPECT_EQ(contagem.size(), 3);
    }
    {
        TFicha_Tiss2 ficha(*Dados);
        const QStringList contagem = textosDoDocumento(ficha.render());
        EXPECT_EQ(contagem, textosDoDocumento(ficha.render()));
        // A new form must give the same texts too, so nothing may carry over from an earlier one
        // through Dados.
        TFicha_Tiss2 outra(*Dados);
        EXPECT_EQ(contagem, textosDoDocumento(outra.render()));
    }
}

TEST_F(FichaTissSADT, estadoCompartilhadoComoEstava)
{
    empresa({{"CNPJ", "12345678000199"}});
    const int cps = atendimentoSADT({{"SOLCREMEB", "1021"}, {"UFCREMEBSOL", "BA"}});
    procedimentos(cps, 3);
    reabreListas();
    // Parks the list on its last row: had it stayed on the first, a form that rewinds without
    // restoring the position would go unnoticed.
    Dados->CPS2->last();
    const int linha = Dados->CPS2->recNo();
    const QString medicos = Dados->Medicos->sql().text();
    const QString cnpj = Dados->Empresas->field(QStringLiteral("CNPJ")).displayText();
    {
        // The block destroys both forms before the checks, so whatever they put back on
        // destruction is already done.
        TFichaTissSADT_03_00_01 ficha(*Dados);
        imprime(ficha, ficha.TotalPaginas);
        TFicha_Tiss2 antiga(*Dados);
        imprime(antiga, antiga.TotalPaginas);
    }
    EXPECT_EQ(Dados->CPS2->recNo(), linha);
    EXPECT_EQ(Dados->Medicos->sql().text(), medicos);
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CNPJ")).displayText(), cnpj);
}

TEST_F(FichaTissSADT, ordemDoRegistroEFiltroDoProfissional)
{
    const int cps = atendimentoSADT();
    // Entry order and name order are opposed on purpose: EXAME 01 comes first but belongs to
    // professional 22, EXAME 02 to professional 20.
    item(cps, 101, 10, 22);
    item(cps, 102, 10, 20);
    reabreListas();
    Dados->CPS2->close();
    Dados->CPS2->sql().setLine(7, QStringLiteral("ORDER BY Medicos.A_NOME"));
    Dados->CPS2->open();
    {
        TFichaTissSADT_03_00_01 ficha(*Dados);
        const QString t = imprime(ficha, ficha.TotalPaginas).join(QString());
        // Sorted by professional, MEDICO 20 precedes MEDICO 22, so the guide has to follow the
        // list and print EXAME 02 first.
        EXPECT_LT(t.indexOf(QStringLiteral("EXAME 02")), t.indexOf(QStringLiteral("EXAME 01"))) << t.toStdString();
    }
    {
        TFicha_Tiss2 ficha(*Dados);
        // Only items of professional 22 remain, which leaves EXAME 01 alone.
        ficha.filtraProfissional(22);
        const QString t = imprime(ficha, ficha.TotalPaginas).join(QString());
        EXPECT_TRUE(tem(t, QStringLiteral("EXAME 01")));
        EXPECT_FALSE(tem(t, QStringLiteral("EXAME 02")));
    }
    // Puts the order by item index back, since the query text belongs to the shared Dados and not
    // to the form.
    Dados->CPS2->close();
    Dados->CPS2->sql().setLine(7, QStringLiteral("ORDER BY CPS2.INDICE"));
}

TEST_F(FichaTissSADT, pedidoSemTabelaParaAImpressao)
{
    const int cps = atendimentoSADT();
    // Both the TISS procedure table and the tax table are set to null while the fee table stays
    // filled, so the message asked for is the one about the tax table.
    convenio({{"TABPROCTISS", QVariant()}, {"TABHON", 1}, {"TABTAXA", QVariant()}});
    procedimentos(cps, 1);
    solicitados(cps, 1);
    reabreListas();
    TFichaTissSADT_03_00_01 ficha(*Dados);
    // The message is announced before prepare raises it. The two layouts spell it differently,
    // taxa against Taxa, so the texts are not interchangeable.
    dialogs.expect(ui::Error, QStringLiteral("Favor Informar a tabela de taxa no cadastro de Convênio"));
    // After the message prepare gives up with db::Abort instead of going on to print.
    EXPECT_THROW(ficha.prepare(), db::Abort);
    TFicha_Tiss2 antiga(*Dados);
    dialogs.expect(ui::Error, QStringLiteral("Favor Informar a tabela de Taxa no cadastro de Convênio"));
    EXPECT_THROW(antiga.prepare(), db::Abort);
}

}  // namespace

namespace {

// The executed lines print the plan's code of each procedure, as the pricing answers it
// code by code, in both layouts; a guide printed again after the plan's alias changed
// prints the new one.
TEST_F(FichaTissSADT, linhasComOApelidoDoPlanoDeCadaImpressao)
{
    const int cps = atendimentoSADT();
    item(cps, 101, 10);
    item(cps, 102, 10);
    // Adds a plan alias from one procedure code to another and commits it, so that the next print
    // reads it.
    const auto apelido = [this](int indice, const char* de, const char* para) {
        support::insertRow(db(), "APELIDOCODAMB",
                           {{"INDICE", indice}, {"A_CODAMB1", de}, {"A_CODAMB2", para}, {"CONVENIO", guiastest::kConvenio}});
        db().defaultTransaction().commitRetaining();
    };
    // Works out the expected text by asking the pricing itself and applying the code mask.
    // Convenio is placed on the fixture's plan first, so that the answer is for that plan.
    const auto impresso = [](const char* codigo) {
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), guiastest::kConvenio);
        return Dados->MascaraCodAmb(Dados->ApelidoProc(QString::fromLatin1(codigo), {}, {}, QDate()));
    };
    apelido(1, "40301001", "40309901");
    // Confirms that the alias is in force; otherwise the checks below could compare against the
    // unaliased code and prove nothing.
    ASSERT_EQ(impresso("40301001"), Dados->MascaraCodAmb(QStringLiteral("40309901")));
    for (const bool atual : {true, false}) {
        SCOPED_TRACE(atual ? "3.00.01" : "antiga");
        // Sets the first alias again, because the pass for the other layout ends with 40309902.
        // The update has no condition, as this test adds a single alias.
        db::exec(db(), QStringLiteral("UPDATE APELIDOCODAMB SET A_CODAMB2 = '40309901'"));
        db().defaultTransaction().commitRetaining();
        const QString antes = (atual ? guia030001() : guiaAntiga()).join(QLatin1Char('\n'));
        EXPECT_TRUE(tem(antes, impresso("40301001"))) << impresso("40301001").toStdString();
        // The second procedure has no alias here and still has to print what the pricing answers
        // for it.
        EXPECT_TRUE(tem(antes, impresso("40301002")));
        db::exec(db(), QStringLiteral("UPDATE APELIDOCODAMB SET A_CODAMB2 = '40309902'"));
        db().defaultTransaction().commitRetaining();
        const QString depois = (atual ? guia030001() : guiaAntiga()).join(QLatin1Char('\n'));
        EXPECT_TRUE(tem(depois, impresso("40301001"))) << impresso("40301001").toStdString();
        // The former alias must be gone, which would fail if codes were kept from the previous
        // print.
        EXPECT_FALSE(tem(depois, Dados->MascaraCodAmb(QStringLiteral("40309901"))));
    }
}

}  // namespace

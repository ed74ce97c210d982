// The inpatient other-expenses guide of a fixture stay, by the account window's choices:
// periods and their headings, merged materials in each layout, the older layout's table
// of one-row lines, the factor of special hours, the film of the printed periods only,
// the layout and the packages as the window decided them, the stop without a period, and
// each product's code, table and name by its group, the plan's data and the switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "GuiaSADTFixture.h"
#include "billing/tiss_guides/xEscolhasDespesasInternacao.h"
#include "billing/tiss_guides/xFicha_Tiss_Despesas1.h"
#include "billing/tiss_guides/xFicha_Tiss_Despesas1_3_02_00.h"
#include "billing/tiss_guides/xOutrasDespesasInternacao.h"
#include "billing/tiss_guides/xSaidaGuiaTiss.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Label.h"

namespace {

// Checks the inpatient guide from database rows to finished lines: a test inserts rows, sets the
// window's choices on a ficha, prepares it and compares the texts it yields. estadia comes first,
// because its key links the rows of servico and consumo with the choices made by escolhas. linhas
// then reopens the lists and prepares one layout, so the rows must be in place before it is
// called. The film test keeps its ficha to read labels too, and the printing tests catch the guide
// in SaidaGuiaTiss, which they set and clear.
class OutrasDespesasInternacao : public guiastest::GuiaSADTTest {
protected:
    // A stay with periods 1 and 2 (treatments 11 "ENFERMARIA" and 12 "UTI").
    int estadia()
    {
        const int cps = atendimentoSADT({{"CODIGOPLA", 3}});
        // The period number is the treatment less 10: treatment 11 becomes period 1, from 1 to 11
        // March, and 12 becomes period 2, from 2 to 12 March. The two overlap, so a date alone
        // does not tell the period of a row.
        for (int t : {11, 12}) {
            support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", t}, {"NOME", t == 11 ? "ENFERMARIA" : "UTI"}});
            support::insertRow(db(), "INTER2", {{"INTER2NO", t - 10}, {"CODIGOINT", cps}, {"TRATAMENTO", t},
                                                {"CONVENIO", guiastest::kConvenio}, {"A_DATA", dia(QDate(2025, 3, t - 10))},
                                                {"A_DATAFIM", dia(QDate(2025, 3, t))}});
        }
        db().defaultTransaction().commitRetaining();
        return cps;
    }
    void servico(int cps, int tratamento, int servicoCodigo, double valor, const QVariantMap& colunas = {})
    {
        // The fee is dated 12 March even for treatment 11, whose period ends on the 11th, and is
        // still expected under that heading: the treatment places it, not the date. colunas joins
        // the row for marks such as DHE or A_FILME.
        support::insertRow(db(), "INTER3", junta({{"CODIGOINT", cps}, {"TRATAMENTO", tratamento}, {"CODIGOSERV", servicoCodigo},
                                                  {"QUANTIDADE", 1}, {"VALOR", valor}, {"COBRAR", "S"},
                                                  {"A_DATA", dia(QDate(2025, 3, 12))}},
                                                 colunas));
        db().defaultTransaction().commitRetaining();
    }
    // valor is the price of one unit, so 2 units at 5 print 10,00.
    void consumo(int cps, int tratamento, int produto, int quantidade, double valor, const QDate& quando)
    {
        support::insertRow(db(), "INTER32", {{"CODIGOINT", cps}, {"TRATAMENTO", tratamento}, {"CODIGOMM", produto},
                                             {"QUANTIDADE", quantidade}, {"VALOR", valor}, {"COBRAR", "S"}, {"A_DATA", dia(quando)}});
        db().defaultTransaction().commitRetaining();
    }
    // periodos holds INTER2NO values (1, 2), not treatment codes (11, 12). Fields not set here
    // keep their defaults, so a test changes just the choice it examines.
    EscolhasDespesasInternacao escolhas(int cps, std::vector<int> periodos = {1, 2})
    {
        EscolhasDespesasInternacao e;
        e.codigoint = cps;
        e.periodos = std::move(periodos);
        // X has to be in the list for the package test, whose service has that A_TIPO.
        e.tipos = QStringList{"A", "D", "G", "N", "T", "X"};
        return e;
    }
    // The lines are returned by value, so they outlive the ficha, which ends with this call.
    template <class Ficha>
    std::vector<LinhaDespesa> linhas(const EscolhasDespesasInternacao& e)
    {
        reabreListas();
        Ficha ficha(*Dados);
        // The choices go in before prepare, which builds the lines from them.
        ficha.escolhas = e;
        ficha.prepare();
        return ficha.guia().linhas();
    }
};

TEST_F(OutrasDespesasInternacao, periodosComCabecalhoEMateriaisJuntos)
{
    // The product has both an AMB group code and a TUSS code, which is what makes the older
    // layout's table depend on merging further down.
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 40}, {"A_NOME", "SORO"}, {"A_CODAMB", "72140011"}, {"TUSS", "90000040"}});
    const int cps = estadia();
    servico(cps, 11, 202, 10);
    consumo(cps, 11, 40, 2, 5, QDate(2025, 3, 1));
    // Same product and price on another day: the uses still merge here, 2 + 3 = 5 units and 5 x 5
    // = 25,00.
    consumo(cps, 11, 40, 3, 5, QDate(2025, 3, 2));
    // Period 2 has nothing: no heading.
    EscolhasDespesasInternacao e = escolhas(cps);
    const auto novo = linhas<TFicha_TISS_Despesas1_3_02_00>(e);
    // Heading, fee and merged material. A heading for the empty period 2 would make it four.
    ASSERT_EQ(novo.size(), 3u);
    EXPECT_TRUE(novo[0].tratamento);
    EXPECT_EQ(novo[0].descricao, QStringLiteral("ENFERMARIA"));
    EXPECT_EQ(novo[1].cd, QStringLiteral("7"));
    EXPECT_EQ(novo[2].quantidade, QStringLiteral("5"));
    EXPECT_EQ(novo[2].valorTotal, QStringLiteral("25,00"));
    // The older layout: merged with its choice ("20" for a drug with TUSS), one row a line
    // without it, where the table reads the other way ("00").
    e.condensaMatMed = true;
    auto antiga = linhas<TFicha_TISS_Despesas1>(e);
    ASSERT_EQ(antiga.size(), 3u);
    // The same fee has CD 7 in the newer layout and 4 in this one.
    EXPECT_EQ(antiga[1].cd, QStringLiteral("4"));
    EXPECT_EQ(antiga[2].tabela, QStringLiteral("20"));
    e.condensaMatMed = false;
    antiga = linhas<TFicha_TISS_Despesas1>(e);
    // Without merging, the two uses stay apart after the heading and the fee, with the 3 units of
    // 2 March last.
    ASSERT_EQ(antiga.size(), 4u);
    EXPECT_EQ(antiga[2].tabela, QStringLiteral("00"));
    EXPECT_EQ(antiga[3].quantidade, QStringLiteral("3"));
}

TEST_F(OutrasDespesasInternacao, fatorDoHorarioEspecialPorTipo)
{
    // The plan's kind decides how the factor is written: the same 30 percent addition reads 1,3 as
    // a multiplier, 130% as the whole and 30% as the addition alone.
    const struct {
        int tipo;
        const char* fator;
    } casos[] = {{32, "1,3"}, {3, "130%"}, {9, "30%"}};
    for (const auto& c : casos) {
        // estadia inserts treatments 11 and 12 again on every turn, so the rows of the turn before
        // must go first, the fees ahead of the periods and treatments they refer to.
        db::exec(db(), QStringLiteral("DELETE FROM INTER3"));
        db::exec(db(), QStringLiteral("DELETE FROM INTER2"));
        db::exec(db(), QStringLiteral("DELETE FROM TRATAMENTO"));
        plano(c.tipo, {});
        const int cps = estadia();
        servico(cps, 11, 202, 10, {{"DHE", "S"}});
        const auto l = linhas<TFicha_TISS_Despesas1>(escolhas(cps));
        // Index 0 is the ENFERMARIA heading, so the fee with the factor is at 1.
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[1].fator, QString::fromLatin1(c.fator)) << c.tipo;
    }
}

TEST_F(OutrasDespesasInternacao, filmeDosPeriodosImpressos)
{
    plano(25, {}, {{"FILME", 5}});
    trocaParametro(QStringLiteral("FilmeMediservice"), QStringLiteral("77777777"));
    const int cps = estadia();
    // The film values differ by period, so a mix-up shows: 10 for period 1 alone, 20 for period 2,
    // 30 for both.
    servico(cps, 11, 202, 10, {{"A_FILME", 10}});
    servico(cps, 12, 202, 10, {{"A_FILME", 20}});
    reabreListas();
    TFicha_TISS_Despesas1_3_02_00 ficha(*Dados);
    // Only period 1 is asked for, though both have film.
    ficha.escolhas = escolhas(cps, {1});
    ficha.prepare();
    // The assertion ends the test when there is no film, before the optional is dereferenced
    // below.
    ASSERT_TRUE(ficha.guia().filme().has_value());
    EXPECT_EQ(ficha.guia().filme()->valorTotal, QStringLiteral("10,00"));
    EXPECT_EQ(ficha.w_Mat->caption, QStringLiteral("10,00"));
    // Fee 10 plus film 10. The film also makes up the whole materials total, as the stay has no
    // consumed product.
    EXPECT_EQ(ficha.w_TotalGeral->caption, QStringLiteral("20,00"));
}

// One product's line in each layout by its group, codes, the plan's own data of it and
// the switches that change its code, table and name.
struct CasoMaterial {
    // Added to each failed check, because all the cases run in one test body.
    const char* nome;
    bool novo;
    int tipoConvenio;
    QVariantMap produto;     // MATMED columns besides CODIGOMM and A_NOME ("SORO")
    QVariantMap convenio;    // the plan's MATMEDCONV row; none when empty
    QVariantMap empresa;     // MARCAMAT, MARCAMED
    // Switches this case turns on; the loop puts them back to N before the next one.
    std::vector<std::pair<const char*, const char*>> parametros;
    const char *cd, *codigo, *tabela, *descricao, *anvisa;
};

TEST_F(OutrasDespesasInternacao, linhaDoMaterialPorGrupoCodigosEConvenio)
{
    // The group gives the CD: 72140011 a drug (2), 72000001 a material (3), 72000008 OPME (8). A
    // plan row wins over the product's codes: in convenioNovo, 5555 replaces SIMPRO 1234, and the
    // table and name change too. In codigoNaFrente, TISSBRAS 123 is padded to ten digits before
    // the name while TUSS stays the code. In cassiZero, 0123 gets a 1 in front and becomes 10123.
    // With no other code, the older layout prints the group itself, as 72.00.000-1.
    const CasoMaterial casos[] = {
        {"drogaTuss", true, 3, {{"A_CODAMB", "72140011"}, {"TUSS", "90000040"}}, {}, {}, {}, "2", "90000040", "05", "SORO", ""},
        {"materialSimpro", true, 3, {{"A_CODAMB", "72000001"}, {"SIMPRO", "1234"}}, {}, {}, {}, "3", "1234", "12", "SORO", ""},
        {"opmeSemTuss", true, 3, {{"A_CODAMB", "72000008"}, {"ANVISA", "80000"}}, {}, {}, {}, "8", "", "95", "SORO", "80000"},
        {"convenioNovo", true, 3, {{"A_CODAMB", "72000001"}, {"SIMPRO", "1234"}},
         {{"CODTISS", "5555"}, {"NOVONOME", "NOME DO PLANO"}, {"TABELA", "19"}}, {}, {}, "3", "5555", "19", "NOME DO PLANO", ""},
        {"codigoNaFrente", true, 3, {{"A_CODAMB", "72140011"}, {"TUSS", "90000040"}, {"TISSBRAS", "123"}}, {}, {},
         {{"ImprimirCodTissGeral", "S"}}, "2", "90000040", "05", "0000000123-SORO", ""},
        {"cassiZero", true, 5, {{"A_CODAMB", "72140011"}, {"TUSS", "0123"}}, {}, {}, {}, "2", "10123", "05", "SORO", ""},
        {"drogaAntiga", false, 3, {{"A_CODAMB", "72140011"}, {"TISSBRAS", "777"}}, {}, {}, {}, "2", "777", "00", "SORO", ""},
        {"materialAntigoSemSimpro", false, 3, {{"A_CODAMB", "72000001"}}, {}, {}, {}, "3", "72.00.000-1", "00", "SORO", ""},
        {"apelidoAntigo", false, 3, {{"A_CODAMB", "72000001"}, {"SIMPRO", "1234"}},
         {{"CODTISS", "4444"}, {"NOVONOME", "APELIDO"}, {"TABELA", "18"}}, {}, {{"ExibirApelidoMatMedFTiss", "S"}}, "3", "4444",
         "18", "APELIDO, Cod. TISS:4444", ""},
        {"marcaDaDrogaAntiga", false, 3, {{"A_CODAMB", "72140011"}, {"TISSBRAS", "321"}, {"A_LABO", "LAB X"}}, {},
         {{"MARCAMED", "S"}}, {}, "2", "321", "00", "SORO, LAB X, Cod. TISS:321", ""},
        {"marcaDoMaterialAntigo", false, 3, {{"A_CODAMB", "72000001"}, {"SIMPRO", "1234"}, {"A_LABO", "LAB Y"}}, {},
         {{"MARCAMAT", "S"}}, {}, "3", "1234", "00", "SORO, LAB Y", ""},
    };
    for (const auto& c : casos) {
        // The cases share one database, and a MATMEDCONV row left from convenioNovo would change
        // the code and name of the next product.
        for (const char* t : {"INTER32", "INTER3", "INTER2", "TRATAMENTO", "MATMEDCONV"})
            db::exec(db(), QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        db::exec(db(), QStringLiteral("DELETE FROM MATMED WHERE CODIGOMM = 50"));
        // Parameters outlast a turn as well, so both go back to N before the case sets its own.
        for (const char* p : {"ImprimirCodTissGeral", "ExibirApelidoMatMedFTiss"})
            trocaParametro(QString::fromLatin1(p), QStringLiteral("N"));
        for (const auto& [chave, valor] : c.parametros)
            trocaParametro(QString::fromLatin1(chave), QString::fromLatin1(valor));
        empresa(junta({{"MARCAMAT", "N"}, {"MARCAMED", "N"}}, c.empresa));
        plano(c.tipoConvenio, {});
        support::insertRow(db(), "MATMED", junta({{"CODIGOMM", 50}, {"A_NOME", "SORO"}}, c.produto));
        // An empty map means no row at all, so the plan has no data of the product and its own
        // codes are used.
        if (!c.convenio.isEmpty())
            support::insertRow(db(), "MATMEDCONV",
                               junta({{"CODIGOMM", 50}, {"CONVENIO", guiastest::kConvenio}, {"INDICE", 1}}, c.convenio));
        const int cps = estadia();
        consumo(cps, 11, 50, 2, 5, QDate(2025, 3, 1));
        const auto l = c.novo ? linhas<TFicha_TISS_Despesas1_3_02_00>(escolhas(cps, {1}))
                              : linhas<TFicha_TISS_Despesas1>(escolhas(cps, {1}));
        // The heading and the material. Asserted, since a shorter list would make the index below
        // invalid.
        ASSERT_EQ(l.size(), 2u) << c.nome;
        const LinhaDespesa& m = l[1];
        EXPECT_TRUE(m.material) << c.nome;
        EXPECT_EQ(m.cd, QString::fromLatin1(c.cd)) << c.nome;
        EXPECT_EQ(m.codigo, QString::fromLatin1(c.codigo)) << c.nome;
        EXPECT_EQ(m.tabela, QString::fromLatin1(c.tabela)) << c.nome;
        EXPECT_EQ(m.descricao, QString::fromUtf8(c.descricao)) << c.nome;
        EXPECT_EQ(m.anvisa, QString::fromLatin1(c.anvisa)) << c.nome;
        EXPECT_EQ(m.valorTotal, QStringLiteral("10,00")) << c.nome;
    }
}

struct CasoPacote {
    const char* nome;
    const char* parametroPlano;            // RetiraPacoteOutraDespInt of the current plan
    // Three states: no value leaves it to the plan's parameter, while true and false both override
    // it. An explicit false is therefore not the same as no value.
    std::optional<bool> retiraPacote;      // the window's decision
    bool pacoteImpresso;
};

// Joins the stay helpers to the parameter, so each case runs as a test of its own, under its own
// name.
class PacoteOutrasDespesas : public OutrasDespesasInternacao, public ::testing::WithParamInterface<CasoPacote> {};

TEST_P(PacoteOutrasDespesas, leavesThePackageOutAsTheWindowOrElseThePlanSays)
{
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 209}, {"A_CODAMB", "20900001"}, {"A_NOME", "PACOTE PARTO"},
                                          {"A_TIPO", "X"}, {"TABELA", 1}, {"ATIVO", "S"}});
    // The switch is stored per plan, in a section named CONVENIO followed by the plan's key.
    parametroSistema(QStringLiteral("CONVENIO%1").arg(guiastest::kConvenio), QStringLiteral("RetiraPacoteOutraDespInt"),
                     QString::fromLatin1(GetParam().parametroPlano));
    const int cps = estadia();
    // An ordinary fee stands beside the package, to show that leaving the package out does not
    // take other services with it.
    servico(cps, 11, 202, 10);
    servico(cps, 11, 209, 30);
    EscolhasDespesasInternacao e = escolhas(cps);
    e.retiraPacote = GetParam().retiraPacote;
    for (const bool novo : {false, true}) {
        const auto l = novo ? linhas<TFicha_TISS_Despesas1_3_02_00>(e) : linhas<TFicha_TISS_Despesas1>(e);
        const bool pacote = std::any_of(l.begin(), l.end(), [](const LinhaDespesa& x) { return x.descricao == "PACOTE PARTO"; });
        EXPECT_EQ(pacote, GetParam().pacoteImpresso) << (novo ? "3.02.00" : "older");
        EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const LinhaDespesa& x) { return x.descricao == "TAXA SALA"; }));
    }
}

// The first two cases have no window decision and follow the plan. The last two set the window
// against it: in janelaMantem the plan says S, to leave the package out, yet the window's false
// keeps it printed.
INSTANTIATE_TEST_SUITE_P(OutrasDespesasInternacao, PacoteOutrasDespesas,
                         ::testing::Values(CasoPacote{"planoRetira", "S", std::nullopt, false},
                                           CasoPacote{"planoMantem", "N", std::nullopt, true},
                                           CasoPacote{"janelaMantem", "S", false, true},
                                           CasoPacote{"janelaRetira", "N", true, false}),
                         [](const ::testing::TestParamInfo<CasoPacote>& i) { return std::string(i.param.nome); });

TEST_F(OutrasDespesasInternacao, printsTheLayoutTheWindowChoseOverThePlansVersion)
{
    const int cps = estadia();
    servico(cps, 11, 202, 10);
    reabreListas();
    QStringList sentidas;
    SaidaGuiaTiss() = [&](report::Report& r, bool) {
        // The type of the report that reaches the output tells which layout was chosen.
        sentidas << (dynamic_cast<TFicha_TISS_Despesas1_3_02_00*>(&r) ? QStringLiteral("3.02.00") : QStringLiteral("antigo"));
    };
    EscolhasDespesasInternacao e = escolhas(cps);
    // No layout chosen and no 3.02.00 in the plan yet, so the older one comes out.
    EXPECT_TRUE(ImprimeOutrasDespesasInternacao(*Dados, e));
    e.layout = EscolhasDespesasInternacao::Layout::Tiss030200;
    EXPECT_TRUE(ImprimeOutrasDespesasInternacao(*Dados, e));
    convenio({{"VERSAO_SCHEMA", "3.02.00"}});
    // The plan now asks for 3.02.00, and the window's choice still wins.
    e.layout = EscolhasDespesasInternacao::Layout::Antigo;
    EXPECT_TRUE(ImprimeOutrasDespesasInternacao(*Dados, e));
    // With the choice cleared, the plan's version decides again and gives 3.02.00.
    e.layout.reset();
    EXPECT_TRUE(ImprimeOutrasDespesasInternacao(*Dados, e));
    // The hook refers to the local sentidas, so it must be cleared before the test returns.
    SaidaGuiaTiss() = nullptr;
    EXPECT_EQ(sentidas, (QStringList{"antigo", "3.02.00", "antigo", "3.02.00"}));
}

TEST_F(OutrasDespesasInternacao, semPeriodoNaoImprime)
{
    const int cps = estadia();
    // Registered before the call, which shows this error and returns false when the period list is
    // empty.
    dialogs.expect(ui::Error, QStringLiteral("Primeiro é necessário selecionar um tratamento"));
    EXPECT_FALSE(ImprimeOutrasDespesasInternacao(*Dados, escolhas(cps, {})));
    int enviadas = 0;
    SaidaGuiaTiss() = [&](report::Report&, bool) { ++enviadas; };
    // Gives the guide a line to print, so the second call succeeds and sends one report.
    servico(cps, 11, 202, 10);
    reabreListas();
    EXPECT_TRUE(ImprimeOutrasDespesasInternacao(*Dados, escolhas(cps)));
    SaidaGuiaTiss() = nullptr;
    EXPECT_EQ(enviadas, 1);
}

}  // namespace

// The inpatient other-expenses guide of a fixture stay, by the account window's choices:
// periods and their headings, merged materials in each layout, the older layout's table
// of one-row lines, the factor of special hours, the film of the printed periods only,
// the layout and the packages as the window decided them, and the stop without a period.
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

class OutrasDespesasInternacao : public guiastest::GuiaSADTTest {
protected:
    // A stay with periods 1 and 2 (treatments 11 "ENFERMARIA" and 12 "UTI").
    int estadia()
    {
        const int cps = atendimentoSADT({{"CODIGOPLA", 3}});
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
        support::insertRow(db(), "INTER3", junta({{"CODIGOINT", cps}, {"TRATAMENTO", tratamento}, {"CODIGOSERV", servicoCodigo},
                                                  {"QUANTIDADE", 1}, {"VALOR", valor}, {"COBRAR", "S"},
                                                  {"A_DATA", dia(QDate(2025, 3, 12))}},
                                                 colunas));
        db().defaultTransaction().commitRetaining();
    }
    void consumo(int cps, int tratamento, int produto, int quantidade, double valor, const QDate& quando)
    {
        support::insertRow(db(), "INTER32", {{"CODIGOINT", cps}, {"TRATAMENTO", tratamento}, {"CODIGOMM", produto},
                                             {"QUANTIDADE", quantidade}, {"VALOR", valor}, {"COBRAR", "S"}, {"A_DATA", dia(quando)}});
        db().defaultTransaction().commitRetaining();
    }
    EscolhasDespesasInternacao escolhas(int cps, std::vector<int> periodos = {1, 2})
    {
        EscolhasDespesasInternacao e;
        e.codigoint = cps;
        e.periodos = std::move(periodos);
        e.tipos = QStringList{"A", "D", "G", "N", "T", "X"};
        return e;
    }
    template <class Ficha>
    std::vector<LinhaDespesa> linhas(const EscolhasDespesasInternacao& e)
    {
        reabreListas();
        Ficha ficha(*Dados);
        ficha.escolhas = e;
        ficha.prepare();
        return ficha.guia().linhas();
    }
};

TEST_F(OutrasDespesasInternacao, periodosComCabecalhoEMateriaisJuntos)
{
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 40}, {"A_NOME", "SORO"}, {"A_CODAMB", "72140011"}, {"TUSS", "90000040"}});
    const int cps = estadia();
    servico(cps, 11, 202, 10);
    consumo(cps, 11, 40, 2, 5, QDate(2025, 3, 1));
    consumo(cps, 11, 40, 3, 5, QDate(2025, 3, 2));
    // Period 2 has nothing: no heading.
    EscolhasDespesasInternacao e = escolhas(cps);
    const auto novo = linhas<TFicha_TISS_Despesas1_3_02_00>(e);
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
    EXPECT_EQ(antiga[1].cd, QStringLiteral("4"));
    EXPECT_EQ(antiga[2].tabela, QStringLiteral("20"));
    e.condensaMatMed = false;
    antiga = linhas<TFicha_TISS_Despesas1>(e);
    ASSERT_EQ(antiga.size(), 4u);
    EXPECT_EQ(antiga[2].tabela, QStringLiteral("00"));
    EXPECT_EQ(antiga[3].quantidade, QStringLiteral("3"));
}

TEST_F(OutrasDespesasInternacao, fatorDoHorarioEspecialPorTipo)
{
    const struct {
        int tipo;
        const char* fator;
    } casos[] = {{32, "1,3"}, {3, "130%"}, {9, "30%"}};
    for (const auto& c : casos) {
        db::exec(db(), QStringLiteral("DELETE FROM INTER3"));
        db::exec(db(), QStringLiteral("DELETE FROM INTER2"));
        db::exec(db(), QStringLiteral("DELETE FROM TRATAMENTO"));
        plano(c.tipo, {});
        const int cps = estadia();
        servico(cps, 11, 202, 10, {{"DHE", "S"}});
        const auto l = linhas<TFicha_TISS_Despesas1>(escolhas(cps));
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[1].fator, QString::fromLatin1(c.fator)) << c.tipo;
    }
}

TEST_F(OutrasDespesasInternacao, filmeDosPeriodosImpressos)
{
    plano(25, {}, {{"FILME", 5}});
    trocaParametro(QStringLiteral("FilmeMediservice"), QStringLiteral("77777777"));
    const int cps = estadia();
    servico(cps, 11, 202, 10, {{"A_FILME", 10}});
    servico(cps, 12, 202, 10, {{"A_FILME", 20}});
    reabreListas();
    TFicha_TISS_Despesas1_3_02_00 ficha(*Dados);
    ficha.escolhas = escolhas(cps, {1});
    ficha.prepare();
    ASSERT_TRUE(ficha.guia().filme().has_value());
    EXPECT_EQ(ficha.guia().filme()->valorTotal, QStringLiteral("10,00"));
    EXPECT_EQ(ficha.w_Mat->caption, QStringLiteral("10,00"));
    EXPECT_EQ(ficha.w_TotalGeral->caption, QStringLiteral("20,00"));
}

struct CasoPacote {
    const char* nome;
    const char* parametroPlano;            // RetiraPacoteOutraDespInt of the current plan
    std::optional<bool> retiraPacote;      // the window's decision
    bool pacoteImpresso;
};

class PacoteOutrasDespesas : public OutrasDespesasInternacao, public ::testing::WithParamInterface<CasoPacote> {};

TEST_P(PacoteOutrasDespesas, leavesThePackageOutAsTheWindowOrElseThePlanSays)
{
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 209}, {"A_CODAMB", "20900001"}, {"A_NOME", "PACOTE PARTO"},
                                          {"A_TIPO", "X"}, {"TABELA", 1}, {"ATIVO", "S"}});
    parametroSistema(QStringLiteral("CONVENIO%1").arg(guiastest::kConvenio), QStringLiteral("RetiraPacoteOutraDespInt"),
                     QString::fromLatin1(GetParam().parametroPlano));
    const int cps = estadia();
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
        sentidas << (dynamic_cast<TFicha_TISS_Despesas1_3_02_00*>(&r) ? QStringLiteral("3.02.00") : QStringLiteral("antigo"));
    };
    EscolhasDespesasInternacao e = escolhas(cps);
    EXPECT_TRUE(ImprimeOutrasDespesasInternacao(*Dados, e));
    e.layout = EscolhasDespesasInternacao::Layout::Tiss030200;
    EXPECT_TRUE(ImprimeOutrasDespesasInternacao(*Dados, e));
    convenio({{"VERSAO_SCHEMA", "3.02.00"}});
    e.layout = EscolhasDespesasInternacao::Layout::Antigo;
    EXPECT_TRUE(ImprimeOutrasDespesasInternacao(*Dados, e));
    e.layout.reset();
    EXPECT_TRUE(ImprimeOutrasDespesasInternacao(*Dados, e));
    SaidaGuiaTiss() = nullptr;
    EXPECT_EQ(sentidas, (QStringList{"antigo", "3.02.00", "antigo", "3.02.00"}));
}

TEST_F(OutrasDespesasInternacao, semPeriodoNaoImprime)
{
    const int cps = estadia();
    dialogs.expect(ui::Error, QStringLiteral("Primeiro é necessário selecionar um tratamento"));
    EXPECT_FALSE(ImprimeOutrasDespesasInternacao(*Dados, escolhas(cps, {})));
    int enviadas = 0;
    SaidaGuiaTiss() = [&](report::Report&, bool) { ++enviadas; };
    servico(cps, 11, 202, 10);
    reabreListas();
    EXPECT_TRUE(ImprimeOutrasDespesasInternacao(*Dados, escolhas(cps)));
    SaidaGuiaTiss() = nullptr;
    EXPECT_EQ(enviadas, 1);
}

}  // namespace

// The procedure and fee lookup on a small catalogue: two fee tables of a plan, a plan
// with a price of its own, and a plan with a mixed list.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "ConsultaFixture.h"
#include "data/consulta/xConsultaProc.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

namespace consultatest {
namespace {

class ProcedimentoELancamento : public ConsultaTest {
protected:
    void SetUp() override
    {
        ConsultaTest::SetUp();
        using support::insertRow;
        // The blank at the end of the description is deliberate data: the panel title is expected
        // to read "AMB 92 + TAXAS HOSPITALARES" with single blanks.
        insertRow(db(), "TABELAHON", {{"NUMERO", 10}, {"DESCRICAO", "AMB 92 "}, {"TIPO", "H"}});
        insertRow(db(), "TABELAHON", {{"NUMERO", 20}, {"DESCRICAO", "TAXAS HOSPITALARES"}, {"TIPO", "T"}});
        insertRow(db(), "MOEDAS", {{"A_CODMOE", 1}, {"A_NOME", "CH"}, {"A_VALOR", 0.5}});
        insertRow(db(), "MOEDAS", {{"A_CODMOE", 2}, {"A_NOME", "REAL"}, {"A_VALOR", 1.0}});
        insertRow(db(), "MOEDAS", {{"A_CODMOE", 3}, {"A_NOME", "REAL PROPRIO"}, {"A_VALOR", 1.0}});
        // The three plans share these tables and currencies, so they differ only in the own price
        // of plan 2 and the mixed list of plan 3. Fees are valued with currency 1, at 0,50, and
        // charges with currency 2, at 1,00.
        const QVariantMap plano = {{"TABHON", 10}, {"TABTAXA", 20}, {"MOETABHON", 1}, {"MOETABTAXA", 2}};
        auto comPlano = [&](QVariantMap c) {
            for (auto it = plano.begin(); it != plano.end(); ++it)
                c.insert(it.key(), it.value());
            return c;
        };
        insertRow(db(), "CONVENIO", comPlano({{"CONVENIO", 1}, {"A_NOME", "PARTICULAR"}}));
        insertRow(db(), "CONVENIO", comPlano({{"CONVENIO", 2}, {"A_NOME", "PROPRIO"}}));
        insertRow(db(), "CONVENIO", comPlano({{"CONVENIO", 3}, {"A_NOME", "MISTO"}, {"TABELAMISTA", "S"}}));
        // Only this service has a price of its own in plan 2; the others fall back to the plan's
        // tables.
        insertRow(db(), "PRECOS", {{"CONVENIO", 2}, {"A_CODIGOAMB", "10101012"}, {"CODIGO", 3}, {"A_QUANTIDA", 80.0}});
        servico(1, "CONSULTA EM CONSULTORIO", "10101012", 10, {{"CH", 100.0}, {"APELIDO", "CONSULTA"}, {"LAB", "CONS"}});
        servico(2, "HEMOGRAMA COMPLETO", "40304361", 10,
                {{"CH", 20.0}, {"CO", 10.0}, {"APELIDO", "HMG"}, {"LAB", "HEMO"}, {"A_TIPO", "E"}});
        servico(3, "TAXA DE SALA", "60000015", 20, {{"CO", 25.0}, {"APELIDO", "SALA"}, {"LAB", "TXS"}, {"A_TIPO", "T"}});
        servico(4, "ANTIGO INATIVO", "10101039", 10, {{"ATIVO", "N"}});
        // The only service with TIPOPROC set, which is what the emergency attendance test relies
        // on to see it left out.
        servico(5, "VISITA HOSPITALAR", "10102019", 10, {{"CH", 40.0}, {"TIPOPROC", "E"}});
        // Opened after the inserts, so that plano() finds the plans among its records.
        Dados->Convenio->open();
        CriaConsultaProc();
    }
    void TearDown() override
    {
        DestroiConsultaProc();
        ConsultaTest::TearDown();
    }

    // The four identifying columns are written last, so they override the same keys in mais; other
    // columns, such as prices and alias, come through unchanged.
    void servico(int codigo, const char* nome, const char* codamb, int tabela, QVariantMap mais = {})
    {
        mais.insert("CODIGOSERV", codigo);
        mais.insert("A_NOME", QString::fromUtf8(nome));
        mais.insert("A_CODAMB", codamb);
        mais.insert("TABELA", tabela);
        support::insertRow(db(), "SERVICOS", mais);
    }

    // Moves the data module to the plan the lookup will work for, so it has to run before
    // ShowModalParts. A failed ASSERT leaves only this helper: the test is marked as failed but
    // carries on.
    void plano(int convenio) { ASSERT_TRUE(Dados->Convenio->locate("CONVENIO", convenio)); }

    // Calls the timer handler directly instead of waiting. Eleven calls are needed because ten
    // ticks after a change are still part of the typing pause; with fewer, the list would still be
    // the old one.
    static void digitaProc(TConsultaProc& f, const QString& texto)
    {
        f.w_Busca->setText(texto);
        for (int i = 0; i < 11; ++i)
            f.Timer1Timer();
    }

    static QStringList nomes(TConsultaProc& f) { return coluna(*f.Query1, "A_NOME"); }
};

TEST_F(ProcedimentoELancamento, listaAsDuasTabelasDoPlanoEDevolveOServicoEscolhido)
{
    plano(1);
    modal.answer<TConsultaProc>([](TConsultaProc& f) {
        EXPECT_EQ(f.PanelConsulta->text(), QStringLiteral("AMB 92 + TAXAS HOSPITALARES"));
        // The inactive service is listed here, since a plan without a mixed list does not filter
        // it out.
        EXPECT_EQ(nomes(f), (QStringList{"ANTIGO INATIVO", "CONSULTA EM CONSULTORIO", "HEMOGRAMA COMPLETO",
                                         "TAXA DE SALA", "VISITA HOSPITALAR"}));
        ASSERT_TRUE(f.Query1->locate("CODIGOSERV", 2));
        f.BitBtn1Click();
    });
    // 1 means the dialog was confirmed; the tests that merely look at it answer 2. The chosen
    // codes are read after it has closed.
    ASSERT_EQ(ConsultaProc->ShowModalParts(), 1);
    EXPECT_EQ(ConsultaProc->CodigoServ(), 2);
    EXPECT_EQ(ConsultaProc->CodigoAMB(), QStringLiteral("40304361"));
}

TEST_F(ProcedimentoELancamento, precosDoPlanoComESemTabelaPropria)
{
    // Collects the formatted total of each service by its code, walking the query itself, so the
    // result does not depend on which grid columns are visible.
    const auto precos = [](TConsultaProc& f) {
        QMap<QString, QString> p;
        for (f.Query1->first(); !f.Query1->eof(); f.Query1->next())
            p.insert(f.Query1->field("A_CODAMB").asString(), f.Query1->field("TotalGeral").displayText());
        return p;
    };
    QMap<QString, QString> semTabela, comTabela;
    modal.answer<TConsultaProc>([&](TConsultaProc& f) {
        f.CheckBox1->click();
        EXPECT_TRUE(f.DBGrid1->columns()[4]->visible);
        semTabela = precos(f);
        return 2;
    });
    plano(1);
    ConsultaProc->ShowModalParts();
    modal.answer<TConsultaProc>([&](TConsultaProc& f) {
        comTabela = precos(f);
        return 2;
    });
    plano(2);
    ConsultaProc->ShowModalParts();

    // CH valued at 0,50; CO of the charges table at 1,00; a price of its own wins.
    EXPECT_EQ(semTabela.value("10101012"), QStringLiteral("50,00"));
    // 20 CH at 0,50 make 10,00, and the 10 CO of the fee table, also at 0,50, add 5,00.
    EXPECT_EQ(semTabela.value("40304361"), QStringLiteral("15,00"));
    // This service is in the charges table, so its 25 CO are worth 1,00 each.
    EXPECT_EQ(semTabela.value("60000015"), QStringLiteral("25,00"));
    EXPECT_EQ(comTabela.value("10101012"), QStringLiteral("80,00"));
    // Plan 2 has no price of its own for this code, so the total is the same as in plan 1.
    EXPECT_EQ(comTabela.value("40304361"), QStringLiteral("15,00"));
}

struct CasoBusca {
    int tabela;
    int ordem;
    const char* texto;
    QStringList esperados;
};

TEST_F(ProcedimentoELancamento, regrasDeBusca)
{
    // With one table, a name search lists from the term on: "TAXA" gives VISITA HOSPITALAR, the
    // only fee name after it. Digits search the code instead, so "6000" reaches 60000015 in the
    // charges table although fees are selected. HEMOGRAMA has nine letters but eleven characters
    // once wrapped in "%". In the last case "HEMO" sorts after the long text and "CONS" before it,
    // so one service is left.
    const std::vector<CasoBusca> casos = {
        {TConsultaProc::Ambas, TConsultaProc::PorNome, "SALA", {"TAXA DE SALA"}},               // contains in both
        {TConsultaProc::Ambas, TConsultaProc::PorNome, "HMG", {"HEMOGRAMA COMPLETO"}},          // also the alias
        {TConsultaProc::Honorarios, TConsultaProc::PorNome, "HE", {"HEMOGRAMA COMPLETO", "VISITA HOSPITALAR"}},
        {TConsultaProc::Honorarios, TConsultaProc::PorNome, "TAXA", {"VISITA HOSPITALAR"}},      // from, one table
        {TConsultaProc::Taxas, TConsultaProc::PorNome, "%SALA", {"TAXA DE SALA"}},
        {TConsultaProc::Honorarios, TConsultaProc::PorNome, "6000", {"TAXA DE SALA"}},         // code: both tables
        {TConsultaProc::Ambas, TConsultaProc::PorNome, "1010", {"ANTIGO INATIVO", "CONSULTA EM CONSULTORIO",
                                                                "VISITA HOSPITALAR"}},
        {TConsultaProc::Honorarios, TConsultaProc::PorApelido, "HMG", {"HEMOGRAMA COMPLETO"}},
        // Texts longer than the 10-character mnemonic, which the same search compares.
        {TConsultaProc::Ambas, TConsultaProc::PorNome, "HEMOGRAMA", {"HEMOGRAMA COMPLETO"}},
        {TConsultaProc::Taxas, TConsultaProc::PorNome, "%TAXA DE SALA", {"TAXA DE SALA"}},
        {TConsultaProc::Honorarios, TConsultaProc::PorMinemonico, "CONSULTA EM CONSULTORIO", {"HEMOGRAMA COMPLETO"}},
    };
    plano(1);
    modal.answer<TConsultaProc>([&](TConsultaProc& f) {
        for (const CasoBusca& c : casos) {
            SCOPED_TRACE(c.texto);
            // The cases share one showing of the dialog, so each sets both table and order;
            // otherwise the choice of the previous case would carry over.
            f.w_TabelaClick(c.tabela);
            f.w_OrdemClick(c.ordem);
            digitaProc(f, QString::fromLatin1(c.texto));
            EXPECT_EQ(nomes(f), c.esperados);
        }
        return 2;
    });
    ConsultaProc->ShowModalParts();
}

TEST_F(ProcedimentoELancamento, aBuscaAceitaAteONomeMaisLongo)
{
    plano(1);
    modal.answer<TConsultaProc>([&](TConsultaProc& f) {
        f.w_Busca->setText(QString(250, QLatin1Char('Z')));
        // The box cuts the 250 characters to 200, and the search below runs with that longest
        // possible text.
        EXPECT_EQ(f.w_Busca->text().size(), 200);
        f.w_TabelaClick(TConsultaProc::Ambas);
        digitaProc(f, f.w_Busca->text());
        // Open but empty means the search ran and found nothing; a text too long for the query
        // would not get this far.
        EXPECT_TRUE(f.Query1->active());
        EXPECT_TRUE(f.Query1->isEmpty());
        return 2;
    });
    ConsultaProc->ShowModalParts();
}

TEST_F(ProcedimentoELancamento, oTipoDeServicoFiltraABusca)
{
    plano(1);
    modal.answer<TConsultaProc>([&](TConsultaProc& f) {
        f.w_Tipo->setCurrentIndex(f.w_Tipo->findText(QStringLiteral("T- Taxas")));
        // Each of the five names contains an "A", so it is the chosen type alone that narrows the
        // list to the one service with A_TIPO "T".
        digitaProc(f, QStringLiteral("A"));
        EXPECT_EQ(nomes(f), QStringList{"TAXA DE SALA"});
        return 2;
    });
    ConsultaProc->ShowModalParts();
}

TEST_F(ProcedimentoELancamento, tabelaMistaListaOsServicosDoPlanoSemOsInativos)
{
    plano(3);
    modal.answer<TConsultaProc>([&](TConsultaProc& f) {
        EXPECT_TRUE(f.tabelaMista());
        EXPECT_EQ(nomes(f), (QStringList{"CONSULTA EM CONSULTORIO", "HEMOGRAMA COMPLETO", "TAXA DE SALA",
                                         "VISITA HOSPITALAR"}));
        // The opening list already omits ANTIGO INATIVO; this checks that a typed search does not
        // bring it back.
        digitaProc(f, QStringLiteral("ANT"));
        EXPECT_TRUE(f.Query1->isEmpty());
        return 2;
    });
    ConsultaProc->ShowModalParts();
}

TEST_F(ProcedimentoELancamento, atendimentoDeEmergenciaNaoBuscaServicosDeInternacao)
{
    // The attendance is stored before CPS1 is opened, so that it is among the records the lookup
    // can see. Without it, "VIS" would find VISITA HOSPITALAR.
    const QVariant cps = support::insertRow(db(), "CPS1", {{"CONVENIO", 1}, {"CODIGOPLA", 2}}, "CODIGOCPS");
    Dados->CPS1->open();
    plano(1);
    modal.answer<TConsultaProc>([&](TConsultaProc& f) {
        digitaProc(f, QStringLiteral("VIS"));
        EXPECT_TRUE(f.Query1->isEmpty());
        return 2;
    });
    ConsultaProc->ShowModalParts();
    Q_UNUSED(cps);
}

TEST_F(ProcedimentoELancamento, enterBuscaAntesDaPrimeiraBuscaEDepoisConfirma)
{
    plano(1);
    modal.answer<TConsultaProc>([&](TConsultaProc& f) {
        f.w_TabelaClick(TConsultaProc::Honorarios);
        f.w_Busca->setText(QStringLiteral("HEM"));
        // The text has not been searched yet, so this Enter only brings the search forward: the
        // dialog stays open and a single tick, not eleven, fills the list. The second Enter finds
        // the search done and confirms the current record.
        QTest::keyClick(f.w_Busca, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible());
        f.Timer1Timer();
        EXPECT_EQ(f.Query1->field("A_NOME").asString(), QStringLiteral("HEMOGRAMA COMPLETO"));
        QTest::keyClick(f.w_Busca, Qt::Key_Return);
    });
    EXPECT_EQ(ConsultaProc->ShowModalParts(), 1);
    EXPECT_EQ(ConsultaProc->CodigoServ(), 2);
}

TEST_F(ProcedimentoELancamento, cliqueNoTituloOrdenaAscendenteDepoisDescendente)
{
    plano(1);
    modal.answer<TConsultaProc>([&](TConsultaProc& f) {
        digitaProc(f, QStringLiteral("%A"));
        // The starting direction has a leading blank and the one set by a title click has none;
        // both are compared exactly.
        EXPECT_EQ(f.direcao(), QStringLiteral(" ASC"));
        // Column 1 is the code, so the first click puts the lowest, 10101012, on top and also
        // makes it the search field. A second click on the same title reverses the order and
        // brings up 60000015.
        f.TituloClick(1);
        EXPECT_EQ(f.direcao(), QStringLiteral("ASC"));
        EXPECT_EQ(f.Query1->field("A_CODAMB").asString(), QStringLiteral("10101012"));
        EXPECT_EQ(f.w_TextoBusca->text(), QStringLiteral("Buscar por Cod. AMB"));
        f.TituloClick(1);
        EXPECT_EQ(f.direcao(), QStringLiteral("DESC"));
        EXPECT_EQ(f.Query1->field("A_CODAMB").asString(), QStringLiteral("60000015"));
        return 2;
    });
    ConsultaProc->ShowModalParts();
}

TEST_F(ProcedimentoELancamento, okNumaListaVaziaNaoDevolveServico)
{
    plano(1);
    modal.answer<TConsultaProc>([&](TConsultaProc& f) {
        f.w_TabelaClick(TConsultaProc::Honorarios);
        digitaProc(f, QStringLiteral("ZZZ"));
        f.BitBtn1Click();
    });
    // Confirming an empty list still returns 1, so that result alone does not prove that a service
    // was chosen: a caller has to check for code 0 as well.
    ASSERT_EQ(ConsultaProc->ShowModalParts(), 1);
    EXPECT_EQ(ConsultaProc->CodigoServ(), 0);
    EXPECT_TRUE(ConsultaProc->CodigoAMB().isEmpty());
}

}  // namespace
}  // namespace consultatest

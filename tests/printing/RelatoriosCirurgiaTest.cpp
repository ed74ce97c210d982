// The surgery reports: the duration across midnight, the team's lines, the auxiliaries'
// signatures, the procedures, the anaesthesia materials and the heading's company.
#include <gtest/gtest.h>

#include "FichasAtendimentoFixture.h"
#include "data/xDados.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "printing/sheets/xDadosCirurgia.h"
#include "printing/sheets/xFicha_RelatorioMedico.h"

namespace fichasatendimentotest {
namespace {

class RelatoriosCirurgiaTest : public FichasAtendimentoTest {
protected:
    void SetUp() override
    {
        // The base class goes first: the UPDATE below needs the row of kMedico to exist.
        FichasAtendimentoTest::SetUp();
        support::insertRow(db(), "TISS12", {{"CODIGO", "06"}, {"DESCRICAO", "Conselho Regional de Medicina"}});
        // Only this professional gets a council code with a TISS12 description. Professionals 6
        // and 7 are inserted without one, which gives the tests the fallback to "CRM".
        db::exec(db(), QStringLiteral("UPDATE MEDICOS SET TIPOCONSELHO = '06' WHERE A_MEDICOS = :M"), {{"M", kMedico}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 6}, {"A_NOME", "DRA SEM CONSELHO"}, {"A_CREMEB", "1234"}, {"UFCREMEB", "BA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 7}, {"A_NOME", "DR AUXILIAR DOIS"}, {"A_CREMEB", "777"}, {"UFCREMEB", "PE"}});
        support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 1}, {"NOME", "CIRURGICO"}, {"A_CODAMB", "31009123"}});
    }
    void TearDown() override
    {
        // Reports kept by the print entries are released before the base class ends the fixture
        // they were made under.
        LiberaRelatoriosCirurgia();
        FichasAtendimentoTest::TearDown();
    }
    // Inserts a surgery note for the fixture's attendance and returns its NUMERO. The defaults are
    // the current moment, kMedico as surgeon and treatment 1, which also decides which materials
    // count; a test passes just the columns it cares about.
    int nota(const QVariantMap& colunas = {})
    {
        return support::insertRow(db(), "NOTASALA1",
                                  junta({{"DATA", QDateTime::currentDateTime()}, {"CODIGOINT", codigocps}, {"CIRURGIAO", kMedico},
                                         {"TIPOCOBRANCA", "H"}, {"TRATAMENTO", 1}},
                                        colunas),
                                  "NUMERO")
            .toInt();
    }
    // Both ends of a surgery fall on one fixed day, so an end hour can come before the start hour
    // unless a test adds a day.
    static QDateTime as(int h, int m) { return QDateTime(QDate(2026, 5, 4), QTime(h, m)); }
};

TEST_F(RelatoriosCirurgiaTest, TheDurationCrossesMidnight)
{
    // The end is earlier than the start, so it is taken as the next day: 30 minutes to midnight
    // plus 70 after it make 100, or 01:40. An end that already has the next day's date must give
    // the same and not a day more.
    EXPECT_EQ(DuracaoCirurgia(as(23, 30), as(1, 10)), "01:40");
    EXPECT_EQ(DuracaoCirurgia(as(23, 30), as(1, 10).addDays(1)), "01:40");
    // Equal times mean no duration, not a full 24 hours.
    EXPECT_EQ(DuracaoCirurgia(as(8, 0), as(8, 0)), "00:00");
    EXPECT_EQ(DuracaoCirurgia(as(8, 15), as(10, 45)), "02:30");
}

TEST_F(RelatoriosCirurgiaTest, TeamLinesNameTheCouncilOrCRM)
{
    // By default the council is shown by its TISS12 description; with the second argument true,
    // the stored code "06" is shown instead. A professional without a council gets "CRM" in the
    // same place.
    EXPECT_EQ(MembroEquipeCirurgia(kMedico), "DR CARLOS, Conselho Regional de Medicina: 12345/BA");
    EXPECT_EQ(MembroEquipeCirurgia(kMedico, true), "DR CARLOS, 06: 12345/BA");
    EXPECT_EQ(MembroEquipeCirurgia(6), "DRA SEM CONSELHO, CRM: 1234/BA");
    // A null code and a code with no professional both give an empty line, without leftover commas
    // or labels.
    EXPECT_EQ(MembroEquipeCirurgia(QVariant()), "");
    EXPECT_EQ(MembroEquipeCirurgia(999), "");
    TFicha_RelatorioMedico r;
    r.numero = nota({{"AUXILIAR1", 6}});
    ASSERT_TRUE(r.Prepara());
    EXPECT_EQ(r.campos.valor("AUXILIAR1"), "DRA SEM CONSELHO, CRM: 1234/BA");
    // The label depends on the member: with no INSTRUMENTADOR its caption is blank, and preparing
    // the same report for a note that has one must bring it back.
    EXPECT_EQ(r.legendaInstrumentador->caption, "");
    r.numero = nota({{"INSTRUMENTADOR", 7}});
    ASSERT_TRUE(r.Prepara());
    EXPECT_EQ(r.legendaInstrumentador->caption, "Instrumentador:");
}

TEST_F(RelatoriosCirurgiaTest, TheAuxiliariesBandNeedsTheFirstAuxiliaryAndTheSurgeonsInitials)
{
    // The second auxiliary alone does not show the band, and neither do both auxiliaries when the
    // surgeon's initials are empty. The first auxiliary with the initials is enough, the second
    // being optional.
    const struct {
        QVariant auxiliar1, auxiliar2;
        const char* assinatura;
        bool banda;
    } casos[] = {
        {QVariant(), 7, "RUBRICA", false},
        {6, QVariant(), "RUBRICA", true},
        {6, 7, "", false},
        {6, 7, "RUBRICA", true},
    };
    // One report serves all four cases, whose results alternate between hidden and shown, so
    // Prepara must set the band both ways; a flag that was only switched on would fail the third
    // case.
    TFicha_RelatorioMedico r;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.assinatura);
        r.numero = nota({{"AUXILIAR1", c.auxiliar1}, {"AUXILIAR2", c.auxiliar2}});
        r.AssinaturaDig = c.assinatura;
        ASSERT_TRUE(r.Prepara());
        EXPECT_EQ(r.ChildBandAssinatAux->enabled, c.banda);
    }
    // The report still holds the last case, with 6 and 7 as auxiliaries, so their signature
    // captions can be read here. These put spaces around the slash, unlike the team lines.
    EXPECT_EQ(r.auxiliares[0].nome->caption, "DRA SEM CONSELHO");
    EXPECT_EQ(r.auxiliares[1].conselho->caption, "CRM: 777 / PE");
    EXPECT_EQ(r.w_Cremeb->caption, "CRM: 12345 / BA");
}

TEST_F(RelatoriosCirurgiaTest, TheProceduresAreTheAttendancesOwnSurgicalItems)
{
    TFicha_RelatorioMedico r;
    r.numero = nota();
    ASSERT_TRUE(r.Prepara());
    EXPECT_TRUE(r.procedimentos->lines.isEmpty());
    // Item 1 is complete. Item 2 has a participation degree and item 3 is not of type "C", so both
    // must drop out. Item 4 has no CID and must print without that suffix.
    const struct {
        int servico;
        const char* tipo;
        const char* grau;
        const char* cid;
    } itens[] = {{1, "C", "", "K35"}, {2, "C", "01", ""}, {3, "E", "", ""}, {4, "C", "", ""}};
    int indice = 1;
    for (const auto& i : itens) {
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", i.servico}, {"A_NOME", QStringLiteral("PROC %1").arg(i.servico)},
                                              {"A_TIPO", i.tipo}, {"A_CODAMB", QStringLiteral("3100900%1").arg(i.servico)},
                                              {"GRUPOSUS", "04"}});
        support::insertRow(db(), "CPS2", {{"INDICE", indice++}, {"CODIGOCPS2", codigocps}, {"CODIGOSERV", i.servico},
                                          {"GRAUPARTICIPACAO", i.grau}, {"CID", i.cid}});
    }
    ASSERT_TRUE(r.Prepara());
    // The printed code is GRUPOSUS followed by A_CODAMB: "04" and "31009001" give 0431009001.
    EXPECT_EQ(r.procedimentos->lines, QStringList({"0431009001 - PROC 1, CID:K35", "0431009004 - PROC 4"}));
}

TEST_F(RelatoriosCirurgiaTest, TheAnaesthesiaMaterialsAreSummedAndTheirHeaderHidesWithoutThem)
{
    TFicha_RelatorioAnestesico r;
    // The first Prepara runs before any material exists: the materials header must hide while its
    // footer stays. This report names the anaesthetist as the professional, and anaesthesia type
    // "2" must come out as its description.
    r.numero = nota({{"ANESTESISTA", 7}, {"TIPOANEST", "2"}});
    ASSERT_TRUE(r.Prepara());
    EXPECT_FALSE(r.cabecalhoMateriais->enabled);
    EXPECT_TRUE(r.rodapeMateriais->enabled);
    EXPECT_EQ(r.w_Medico->caption, "DR AUXILIAR DOIS");
    EXPECT_EQ(r.campos.valor("TIPOANESTESIA"), "Geral c/Bloqueio");
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 50}, {"A_NOME", "SORO"}});
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 51}, {"A_NOME", "LUVA"}});
    int n = 1;
    // Material 50 is used twice under treatment 1, so 2 + 3 must come out as one line ending in 5.
    // Material 51 has 1 under treatment 1 and 9 under treatment 2, which is not this surgery's;
    // counting both would give 10 and fail the check for a line ending in 1.
    for (const auto& [mm, qtd, trat] : {std::tuple{50, 2, 1}, std::tuple{50, 3, 1}, std::tuple{51, 1, 1}, std::tuple{51, 9, 2}})
        support::insertRow(db(), "INTER32", {{"INTER3NO", n++}, {"CODIGOINT", codigocps}, {"TRATAMENTO", trat},
                                             {"CODIGOMM", mm}, {"QUANTIDADE", qtd}, {"VALOR", 1}});
    ASSERT_TRUE(r.Prepara());
    EXPECT_TRUE(r.cabecalhoMateriais->enabled);
    // Asserted before the lines are indexed: four material rows must have become two lines, one
    // per material.
    ASSERT_EQ(r.linhasMateriais->lines.size(), 2);
    EXPECT_TRUE(r.linhasMateriais->lines[0].startsWith("50"));
    EXPECT_TRUE(r.linhasMateriais->lines[0].endsWith("5"));
    EXPECT_TRUE(r.linhasMateriais->lines[1].endsWith("1"));
}

// The medical report and the anaesthetic one with its materials render as kept: the team,
// the signing professional's name over his council line (dates and times aside).
TEST_F(RelatoriosCirurgiaTest, BothReportsRenderAsKept)
{
    // The attendance is today's: the birth date keeps the age from day to day.
    paciente({{"NASC", dia(QDate::currentDate().addYears(-46).addDays(-10))}});
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 50}, {"A_NOME", "SORO"}});
    support::insertRow(db(), "INTER32", {{"INTER3NO", 1}, {"CODIGOINT", codigocps}, {"TRATAMENTO", 1},
                                         {"CODIGOMM", 50}, {"QUANTIDADE", 2}, {"VALOR", 1}});
    TFicha_RelatorioMedico medico;
    medico.numero = nota({{"AUXILIAR1", 6}, {"INSTRUMENTADOR", 7}});
    ASSERT_TRUE(medico.Prepara());
    // The note carries the current moment, so dates and times are filtered from the rendered items
    // before they are compared with the stored text; otherwise the comparison would fail on
    // another run.
    support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(medico.document(), support::SemDatasEHoras),
                                            QStringLiteral(WS_TEST_DATA_DIR "/relatorio_medico.txt"));
    TFicha_RelatorioAnestesico anestesico;
    anestesico.numero = nota({{"ANESTESISTA", 7}, {"TIPOANEST", "2"}});
    ASSERT_TRUE(anestesico.Prepara());
    support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(anestesico.document(), support::SemDatasEHoras),
                                            QStringLiteral(WS_TEST_DATA_DIR "/relatorio_anestesico.txt"));
}

TEST_F(RelatoriosCirurgiaTest, TheHeadingShowsTheBillingCompanyAndTheSharedOneStays)
{
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "COOPERATIVA FATURAMENTO"}});
    // Without a WHERE clause all plans bill through company 2, so the attendance's plan does too,
    // whichever it is.
    db::exec(db(), QStringLiteral("UPDATE CONVENIO SET EMPRESA = 2"));
    // Switched on before printing, since the checks below read the text captured from that print.
    comTexto = true;
    ImprimeRelatorioMedico(nota(), 0, QString(), false);
    ASSERT_EQ(saidas, QStringList{"TFicha_RelatorioMedico"});
    EXPECT_TRUE(ultimoTexto.contains("COOPERATIVA FATURAMENTO"));
    EXPECT_TRUE(ultimoTexto.contains("Boletim Cirúrgico"));
    // The heading used company 2, yet the shared data set must still stand on company 1; a report
    // that moved it would change the company seen by whatever reads it next.
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
}

TEST_F(RelatoriosCirurgiaTest, EverySurgeryOfTheAttendanceGetsItsPage)
{
    nota({{"DESC_TRATAMENTO", "APENDICECTOMIA"}});
    nota({{"DESC_TRATAMENTO", "COLECISTECTOMIA"}});
    TFicha_RelatorioMedico r;
    // Here the report gets the attendance code and no note number, so it goes through the
    // attendance's notes: the two above must give two pages.
    r.codigoint = codigocps;
    ASSERT_TRUE(r.Prepara());
    EXPECT_EQ(r.document().pageCount(), 2);
    const QString texto = FichasAtendimentoTest::texto(r);
    EXPECT_TRUE(texto.contains("APENDICECTOMIA"));
    EXPECT_TRUE(texto.contains("COLECISTECTOMIA"));
}

TEST_F(RelatoriosCirurgiaTest, TheBlankSurgeryFormHidesThePatient)
{
    TRelCirurgiaPe r;
    r.codigoint = codigocps;
    // The attendance is known, but the blank form must still hide the patient's name and leave the
    // team empty for filling in by hand.
    r.branco = true;
    ASSERT_TRUE(r.Prepara());
    EXPECT_FALSE(r.campos.valores.value("NOME")->enabled);
    EXPECT_EQ(r.campos.valor("CIRURGIAO"), "");
    // The same report goes back to the filled form, so Prepara must show again the name field it
    // hid before.
    r.branco = false;
    r.numero = nota({{"AUXILIAR2", 6}});
    ASSERT_TRUE(r.Prepara());
    EXPECT_TRUE(r.campos.valores.value("NOME")->enabled);
    EXPECT_EQ(r.campos.valor("NOME"), "JOSE DA SILVA");
    // This form uses the short council style, code "06" and not the description, as
    // MembroEquipeCirurgia does with its second argument true. The auxiliary without a council
    // still falls back to "CRM".
    EXPECT_EQ(r.campos.valor("CIRURGIAO"), "DR CARLOS, 06: 12345/BA");
    EXPECT_EQ(r.campos.valor("AUXILIAR2"), "DRA SEM CONSELHO, CRM: 1234/BA");
}

}  // namespace
}  // namespace fichasatendimentotest

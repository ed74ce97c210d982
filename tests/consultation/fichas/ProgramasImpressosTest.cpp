// The programme annexes, the request letter and the gynaecology print, read back.
#include "consultation/fichas/xFichasProgramas.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"

namespace {
namespace WS_UNIDADE {

// Builds directly on the program fixture with its own patient and professional. The helpers leave
// the shared data object positioned on what they insert, because the reports read the patient and
// the attendance from there.
class ProgramasImpressos : public dadostest::ProgramaTest {
protected:
    static constexpr int kPaciente = 100;
    static constexpr int kMedico = 5;
    ProgramasImpressos() : ProgramaTest(1) {}
    // These company columns reach the paper: the city opens the date line of the reports.
    QVariantMap colunasEmpresa() const override
    {
        return {{"CIDADE", "Salvador"}, {"RAZAOSOCIAL", "CLINICA BOA SAUDE"}};
    }
    void SetUp() override
    {
        ProgramaTest::SetUp();
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR CARLOS"}, {"A_CREMEB", "1234"},
                                             {"UFCREMEB", "BA"}, {"ATIVO", "S"}});
    }
    // Columns given by a test are laid over the defaults. FixaPaciente() then makes the new row
    // the current patient, which the reports print from. Call it once per test, since the key is
    // fixed.
    void paciente(const QVariantMap& colunas = {})
    {
        support::insertRow(db(), "PACIENTE", junta({{"CODIGOPAC", kPaciente}, {"A_NOME", "MARIA DA SILVA"}, {"SEXO", "M"},
                                                    {"NASC", dia(QDate(1980, 5, 1))}, {"MATRICULA", "998877"}},
                                                   colunas));
        Dados->FixaPaciente(QString::number(kPaciente));
    }
    int atendimento(const QVariantMap& colunas = {})
    {
        const int c = insereAtendimento(kPaciente, kMedico, QDate(2024, 3, 5), junta({{"CODIGOPLA", 1}}, colunas));
        // Moves CPS1 to the new attendance. The request letter is given no key of its own, so its
        // date can only come from the record selected here.
        Dados->PosicionaNaChave(*Dados->CPS1, c);
        return c;
    }
    // Rendering also fills the labels, so a test that checks captions or positions has to call
    // this first, even if it ignores the text.
    static QString texto(report::Report& r) { return r.render().texts().join(QLatin1Char('\n')); }
};

TEST(LinhaDataPrograma, theDayHasNoLeadingZeroAndTheMonthItsName)
{
    // The day is printed as a plain number, so the 5th gives "5" and not "05".
    EXPECT_EQ(LinhaDataPrograma("Salvador", QDate(2024, 3, 5)), QStringLiteral("Salvador, 5 de Março de 2024"));
    EXPECT_EQ(LinhaDataPrograma("Feira", QDate(2023, 12, 25)), QStringLiteral("Feira, 25 de Dezembro de 2023"));
}

TEST_F(ProgramasImpressos, theReportsPrintTheDateLineTheProfessionalAndTheirSections)
{
    paciente();
    const int cps = atendimento();
    // The figures agree with each other: 80 / (1.6 x 1.6) = 31.25, which must print with a decimal
    // comma. No nutrition referral is stored, so that question has to come out as "Não".
    support::insertRow(db(), "REL_MED_ENDO", {{"CODIGOCPS", cps}, {"PESO", 80}, {"ALTURA", 1.6}, {"IMC", 31.25},
                                              {"EXAMES_LAB", "GLICEMIA 110"}, {"CONT_PROGR", "S"}, {"OBSIDADE", "S"}});
    // Prints 1 and 2 read the same REL_MED_ENDO row, so one record is enough to check the lines
    // they share.
    for (int impresso : {1, 2}) {
        auto r = CriaRelatorioPrograma(*Dados, impresso);
        r->AbreRegistro(cps);
        const QString t = texto(*r);
        EXPECT_TRUE(t.contains(QStringLiteral("Salvador, 5 de Março de 2024"))) << impresso;
        EXPECT_TRUE(t.contains(QStringLiteral("DR CARLOS"))) << impresso;
        EXPECT_TRUE(t.contains(QStringLiteral("CRM: 1234 / BA"))) << impresso;
        EXPECT_TRUE(t.contains(QStringLiteral("GLICEMIA 110"))) << impresso;
        EXPECT_TRUE(t.contains(QStringLiteral("31,25"))) << impresso;
        EXPECT_TRUE(t.contains(QStringLiteral("O paciente deve continuar no Programa? Sim"))) << impresso;
        EXPECT_TRUE(t.contains(QStringLiteral("Encaminhamento para Nutrição: Não"))) << impresso;
    }
    auto inicial = CriaRelatorioPrograma(*Dados, 1);
    inicial->AbreRegistro(cps);
    // The text is not needed here; the call is made because the captions below are only set while
    // the report renders.
    texto(*inicial);
    EXPECT_EQ(inicial->antecedentes.at(0)->caption, QStringLiteral("X"));
    EXPECT_EQ(inicial->antecedentes.at(1)->caption, QString());
}

TEST_F(ProgramasImpressos, aLongSectionTextPushesTheNextSectionsAndTheSignatureDown)
{
    paciente();
    const int cps = atendimento();
    QStringList linhas;
    // Numbers are padded to two digits, from "01" to "15", so no line is the beginning of another
    // and the search for the last one cannot stop at an earlier line.
    for (int i = 1; i <= 15; ++i)
        linhas << QStringLiteral("RESULTADO %1").arg(i, 2, 10, QLatin1Char('0'));
    support::insertRow(db(), "REL_MED_ENDO", {{"CODIGOCPS", cps}, {"EXAMES_LAB", linhas.join('\n')}});
    auto r = CriaRelatorioPrograma(*Dados, 1);
    r->AbreRegistro(cps);
    const report::Document doc = r->render();
    // Everything must still fit on one page, as the positions compared below are only meaningful
    // within the same page.
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& p = doc.page(0);
    const report::TextItem* ultima = p.findText(QStringLiteral("RESULTADO 15"));
    ASSERT_NE(ultima, nullptr);
    for (const char* seguinte : {"Exames Complementares:", "Conduta terapêutica:", "MÉDICO ASSISTENTE:"}) {
        const report::TextItem* t = p.findText(QString::fromUtf8(seguinte));
        ASSERT_NE(t, nullptr) << seguinte;
        // Vertical positions grow downwards, so a top at or below the bottom of the last result
        // line means that the heading was pushed down and does not overlap the text.
        EXPECT_GE(t->box.top(), ultima->box.bottom()) << seguinte;
    }
}

TEST_F(ProgramasImpressos, anEmergencyAttendancePrintsNoProfessional)
{
    paciente();
    // CODIGOPLA 2 replaces the helper's 1 and makes this an emergency attendance. MEDRESP is still
    // filled in by the helper, so the name must be left out on purpose and not for lack of data.
    const int cps = atendimento({{"CODIGOPLA", 2}});
    support::insertRow(db(), "REL_MED_NUTRI", {{"CODIGOCPS", cps}, {"CID", "E66"}});
    auto r = CriaRelatorioPrograma(*Dados, 3);
    r->AbreRegistro(cps);
    const QString t = texto(*r);
    EXPECT_FALSE(t.contains(QStringLiteral("DR CARLOS")));
    EXPECT_FALSE(t.contains(QStringLiteral("1234 / BA")));
}

TEST_F(ProgramasImpressos, theSexCrossFallsInTheFemaleBoxForAnyValueButM)
{
    struct Caso {
        const char* sexo;
        int impresso;
        qreal x;
    };
    // x is the design position of the expected box, which differs from form to form. On form 1 an
    // "M" goes to 60 and a blank to 156, so a missing value is treated as female.
    const Caso casos[] = {{"M", 1, 60}, {"", 1, 156}, {"F", 2, 157}, {"M", 3, 45}, {"", 4, 150}};
    paciente();
    const int cps = atendimento();
    for (const Caso& c : casos) {
        db::exec(db(), "UPDATE PACIENTE SET SEXO = :S WHERE CODIGOPAC = :P", {{"S", QString::fromLatin1(c.sexo)}, {"P", kPaciente}});
        // The patient is closed so that FixaPaciente() reads the changed row again. The assertion
        // after it confirms that the new value arrived, otherwise the cross would be tested
        // against the previous case.
        Dados->Paciente->close();
        Dados->FixaPaciente(QString::number(kPaciente));
        ASSERT_EQ(Dados->Paciente->field("SEXO").asString(), QString::fromLatin1(c.sexo));
        auto r = CriaRelatorioPrograma(*Dados, c.impresso);
        r->AbreRegistro(cps);
        texto(*r);
        // The cross sits 2 units inside its box: for "M" on form 1 it is expected at px(62).
        EXPECT_DOUBLE_EQ(r->XSexo->geometry.left(), report::px(c.x + 2)) << c.sexo << c.impresso;
    }
}

TEST_F(ProgramasImpressos, theNutritionReportsNameTheDiagnosisAndCrossTheContinuation)
{
    paciente();
    const int cps = atendimento();
    support::insertRow(db(), "CID", {{"CID10", "E66"}, {"DESCR", "OBESIDADE"}});
    // The code is stored in lower case while the diagnosis table has "E66", so the description is
    // only found if the case is ignored.
    support::insertRow(db(), "REL_MED_NUTRI", {{"CODIGOCPS", cps}, {"CID", "e66"}, {"CONT_PROGR", "S"}});
    auto r = CriaRelatorioPrograma(*Dados, 4);
    r->AbreRegistro(cps);
    EXPECT_TRUE(texto(*r).contains(QStringLiteral("OBESIDADE")));
    EXPECT_DOUBLE_EQ(r->XContinua->geometry.left(), report::px(292));
    // Only one row exists, so the update needs no condition. "X99" was given no diagnosis row, and
    // the same report is opened again: the earlier description must disappear and the cross must
    // move from 292 to 372.
    db::exec(db(), "UPDATE REL_MED_NUTRI SET CID = 'X99', CONT_PROGR = 'N'");
    r->AbreRegistro(cps);
    EXPECT_FALSE(texto(*r).contains(QStringLiteral("OBESIDADE")));
    EXPECT_DOUBLE_EQ(r->XContinua->geometry.left(), report::px(372));
}

TEST_F(ProgramasImpressos, theRequestLetterPrintsTheUnderscoredBlankForAnEmptyPhone)
{
    // Only the first phone is filled in. The second line must then print a row of underscores to
    // be completed by hand, not just its number.
    paciente({{"TELEFONE", "7133334444"}});
    atendimento();
    TRelSolMudanca r(*Dados);
    const QString t = texto(r);
    EXPECT_TRUE(t.contains(QStringLiteral("1 - 7133334444")));
    EXPECT_TRUE(t.contains(QStringLiteral("2 - __________________")));
    EXPECT_TRUE(t.contains(QStringLiteral("Salvador, 5 de Março de 2024")));
    // The double blanks in the expected sentence are part of the printed wording, so they have to
    // be kept when the text is edited.
    EXPECT_EQ(TextoSolMudanca("ANA", "12", "CLINICA"),
              QStringLiteral("Eu, ANA, cadastro no Planserv  n° 12, solicito a mudança e atendimento  no  programa  de "
                             "endocrinopatias da clinica / Hospital  em que fui atendido por endocrinologista "
                             "anteriormente, para a nova Clínica/Hospital CLINICA"));
}

TEST_F(ProgramasImpressos, aGynaecologyRecordWithoutSpecialtyStillPrintsAndTwicePrintsEachMemoOnce)
{
    paciente();
    // The test stores no specialty under this code, so the lookup finds nothing and the record
    // must print all the same.
    const int cps = atendimento({{"ESPECIALIDADE", "ZZZZ"}});
    // The report is opened by INDICE, not by the attendance code, so the generated key is taken
    // from the insert.
    const int indice = support::insertRow(db(), "REL_MED_GINECOLOGIA",
                                          {{"CODIGOCPS", cps}, {"QUEIXA_HISTORICO", "DOR PELVICA"},
                                           {"EXAME_GINECOLOGICO", "SEM ALTERACOES"}},
                                          "INDICE")
                           .toInt();
    TRelAtendimentoGinecologia r(*Dados);
    // The second pass uses the same report object. If the memos kept their lines from the first,
    // each text would be counted twice.
    for (int vez = 0; vez < 2; ++vez) {
        r.Abre(indice);
        const QString t = texto(r);
        EXPECT_EQ(t.count(QStringLiteral("DOR PELVICA")), 1);
        EXPECT_EQ(t.count(QStringLiteral("SEM ALTERACOES")), 1);
        EXPECT_TRUE(t.contains(QStringLiteral("MARIA DA SILVA")));
        EXPECT_TRUE(t.contains(QStringLiteral("RelAtendimentoGinecologia")));
        r.AtendimentoGinecologia->close();
    }
}

TEST_F(ProgramasImpressos, theBlankPreNatalFormPrintsBothSides)
{
    // The front takes the data object and the back takes nothing. No patient is selected, so the
    // front has to render with no record behind it.
    TGinecoGestacaoFrente frente(*Dados);
    TGinecoVersoGestacao verso;
    EXPECT_TRUE(texto(frente).contains(QStringLiteral("9 - GRAVIDEZ MÚLTIPLA")));
    EXPECT_TRUE(texto(verso).contains(QStringLiteral("REVISÃO DE PARTO :")));
}

}  // namespace WS_UNIDADE
}  // namespace

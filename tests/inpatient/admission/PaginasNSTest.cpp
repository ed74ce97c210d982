// The admission and discharge pages of the signed record: which pages record whose
// signature, once, and only for inpatients and with the installation's switch.
#include <QDateTime>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "ParametrosNoTeste.h"
#include "inpatient/admission/xFicha_InterNS.h"
#include "inpatient/admission/xPaginasProntuarioNS.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/db/Statement.h"

namespace paginasnstest {
namespace {

// Checks which pages of the combined record are produced for an attendance and which signatures
// are written to ASSINATURAS. The first test covers the bare page rule. The others use a fixture
// with an inpatient attendance, 800, and an outpatient one, 801, each with an admission note and a
// discharge. They add the pages to a RelatorioCombinadoProntuario, render it where the note's own
// pages matter, and read the signature rows back as text. Signatures depend on the global switch
// Dados->ProntuarioDigitalNS and on the doctor's CPF.
TEST(PaginasNS, paginasAssinadasPelaPaginaDoResumo)
{
    EXPECT_EQ(PaginasAssinadasInternacao(1), (std::vector<int>{1}));
    EXPECT_EQ(PaginasAssinadasInternacao(2), (std::vector<int>{1, 2}));
    EXPECT_EQ(PaginasAssinadasInternacao(4), (std::vector<int>{1, 4}));
}

// Stores the same note and discharge for both attendances, so that differences in the results come
// from the attendances themselves.
class PaginasProntuario : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        entra();
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 1}, {"A_NOME", "SUS"}, {"FROMCONVENIO", 10}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 71}, {"A_NOME", "LUCIA SOUZA"}, {"SEXO", "F"}});
        // The attendances differ in CODIGOPLA, 3 here and 1 for 801; this one also has a
        // responsible doctor and a discharge date. Admission pages are expected for 800 alone.
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 800}, {"CODIGOPAC", 71}, {"CONVENIO", 1}, {"CODIGOPLA", 3},
                                          {"MEDRESP", 30},
                                          {"DATASAIDA", QDateTime(QDate(2025, 3, 12), QTime())}});
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 801}, {"CODIGOPAC", 71}, {"CONVENIO", 1}, {"CODIGOPLA", 1}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 30}, {"A_NOME", "DRA ANA"}, {"A_CPF", "12345678901"}});
        // Links user 7 to doctor 30. The note names its author by user and the discharge by
        // doctor, and through this link both lead to the same CPF.
        db::exec(db(), "UPDATE USUARIOS SET MEDICO = 30 WHERE CODIGO = 7");
        for (int cps : {800, 801}) {
            // PLANOTERAP gets 35 characters repeated 130 times, 4550 in all. The member is
            // initialized with the fixture object, so it is ready before SetUp runs.
            support::insertRow(db(), "ADMISSAOMEDICA", {{"CODIGOCPS", cps}, {"CID", "I10"}, {"USER1", 7},
                                                        {"DATA", QDateTime(QDate(2025, 3, 10), QTime(9, 0))},
                                                        {"PLANOTERAP", historico}});
            support::insertRow(db(), "ALTA", {{"CODIGOCPS", cps}, {"MOTIVO", "1"}, {"A_MEDICO", 30},
                                              {"DATA", QDateTime(QDate(2025, 3, 12), QTime(9, 0))}});
        }
        // A switch on the shared data module, outliving the test, which is why TearDown turns it
        // off.
        Dados->ProntuarioDigitalNS = true;
    }
    void TearDown() override
    {
        Dados->ProntuarioDigitalNS = false;
        dadostest::DadosTest::TearDown();
    }
    // One line per row, as "attendance CPF page form". Sorting by form and then page makes the
    // lists comparable whatever the order of insertion.
    QStringList assinaturas()
    {
        QStringList l;
        db::Statement st(db());
        st.setSql("SELECT PRONTUARIO, CPF, PAGINA, RELATORIO FROM ASSINATURAS ORDER BY RELATORIO, PAGINA");
        st.execute();
        while (st.next())
            l << QStringLiteral("%1 %2 %3 %4").arg(st.value(0).toString(), st.value(1).toString(),
                                                   st.value(2).toString(), st.value(3).toString());
        return l;
    }
    // Long enough for the note's summary to fall on its second page.
    const QString historico = QString(QStringLiteral("Paciente com dispneia progressiva. ")).repeated(130);
};

TEST_F(PaginasProntuario, resumoNaSegundaPaginaAssinaUmaEDuasUmaVezSo)
{
    // The second round builds and renders everything again with a new report; the expected list
    // stays at four rows, so nothing is recorded twice.
    for (int vez = 0; vez < 2; ++vez) {
        RelatorioCombinadoProntuario combinado;
        AdicionaPaginasInternacaoNS(combinado, 800);
        ASSERT_EQ(combinado.composto.reports().size(), 3u);
        combinado.composto.render();
    }
    // One row per record, signer, page and form: the note's summary on its page 2 signs
    // pages 1 and 2, and each form's page 1 is signed for that form.
    EXPECT_EQ(assinaturas(), (QStringList{"800 12345678901 1 Ficha_InterNS", "800 12345678901 1 RelAdmissaoMedicaNS",
                                          "800 12345678901 2 RelAdmissaoMedicaNS", "800 12345678901 1 RelAltaNS"}));
}

TEST_F(PaginasProntuario, ambulatorioSemPaginaDeAdmissao)
{
    RelatorioCombinadoProntuario combinado;
    AdicionaPaginasInternacaoNS(combinado, 801);
    ASSERT_EQ(combinado.composto.reports().size(), 1u);   // the discharge page alone
    // There is no render() here: the discharge page's signature is already recorded when the page
    // is added.
    EXPECT_EQ(assinaturas(), (QStringList{"801 12345678901 1 RelAltaNS"}));
}

TEST_F(PaginasProntuario, admissaoEAltaEmDuasEtapas)
{
    // The two steps add up to the combined call: 2 + 1 pages for 800, matching its three, and 0 +
    // 1 for 801.
    const struct {
        int cps;
        std::size_t admissao, alta;
    } casos[] = {{800, 2, 1}, {801, 0, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cps);
        RelatorioCombinadoProntuario admissao, alta;
        AdicionaPaginasAdmissaoNS(admissao, c.cps);
        AdicionaPaginaAltaNS(alta, c.cps);
        EXPECT_EQ(admissao.composto.reports().size(), c.admissao);
        EXPECT_EQ(alta.composto.reports().size(), c.alta);
    }
}

TEST_F(PaginasProntuario, semCpfOuSemAChaveNadaERegistrado)
{
    // First case: the CPF is there but the switch is off. The second turns the switch on and
    // removes the CPF, so each condition is tested alone.
    Dados->ProntuarioDigitalNS = false;
    RelatorioCombinadoProntuario combinado;
    AdicionaPaginasInternacaoNS(combinado, 800);
    combinado.composto.render();
    EXPECT_TRUE(assinaturas().isEmpty());

    Dados->ProntuarioDigitalNS = true;
    db::exec(db(), "UPDATE MEDICOS SET A_CPF = NULL");
    RelatorioCombinadoProntuario outro;
    AdicionaPaginasInternacaoNS(outro, 800);
    outro.composto.render();
    EXPECT_TRUE(assinaturas().isEmpty());
}

TEST_F(PaginasProntuario, fichaDeInternamentoDoAtendimento)
{
    // The sheet takes no attendance number; it reads the one positioned here, so this must come
    // before Prepara.
    ASSERT_TRUE(impint::posicionaAtendimento(800));
    TFicha_InterNS f;
    f.Prepara();
    EXPECT_EQ(f.CodigoBarras->text, "800");
    EXPECT_EQ(f.Valor("ACOMODACAO")->caption, "Enfermaria");
    EXPECT_EQ(f.Valor("NOMEMEDICO")->caption, "DRA ANA");
    // The fixture's patient has no birth date, and the age then prints as 0.
    EXPECT_EQ(f.Valor("IDADE")->caption, "0");
    EXPECT_FALSE(f.Valor("CODIGOPAC")->enabled);
    {
        // The parameters last until the closing brace. The same sheet is prepared again under
        // them, so Prepara must set captions and visibility anew each time.
        const admissaotest::ParametrosNoTeste p({{"enfermariaparahospitaldia", "S"}, {"ExibirCodPacFicha_Inter", "S"},
                                                 {"AssinaEquipeMedica", "S"}});
        f.Prepara();
        EXPECT_EQ(f.Valor("ACOMODACAO")->caption, "Hospital Dia");
        EXPECT_TRUE(f.Valor("CODIGOPAC")->enabled);
        EXPECT_FALSE(f.Valor("CONSELHO")->enabled);
    }
    EXPECT_EQ(AcomodacaoInterNS("3", true), "U.T.I.");
}

}  // namespace
}  // namespace paginasnstest

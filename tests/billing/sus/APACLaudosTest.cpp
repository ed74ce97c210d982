// The physician's technical report and the glaucoma report of an APAC, read back from
// their pages.
#include <QRegularExpression>

#include "LaudoAIHFixture.h"
#include "billing/sus/xFicha_AtendAPAC3.h"
#include "billing/sus/xFicha_AtendAPAC4.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "platform/report/Label.h"

namespace laudotest {
namespace {

// Adds to the report fixture the professional's council and the patient's mother, which the two
// reports print. apac stores a request, olhos supplies its eye exam columns, and the tests compare
// the page texts and the captions left in the report forms.
class APACLaudos : public LaudoTest {
protected:
    void preparaBanco() override
    {
        // The base has to insert the physician and the patient first, or the two UPDATEs below
        // would match no row.
        LaudoTest::preparaBanco();
        support::insertRow(db(), "TISS12", {{"CODIGO", "06"}, {"DESCRICAO", "Conselho Regional de Medicina"}});
        // TIPOCONSELHO 06 points to the TISS12 row above, which gives the council's name on the
        // page; A_CREMEB is the number printed after it.
        db::exec(db(), "UPDATE MEDICOS SET TIPOCONSELHO = '06', A_CREMEB = '12345' WHERE A_MEDICOS = :M", {{"M", kMedico}});
        db::exec(db(), "UPDATE PACIENTE SET MAE = 'MARIA DAS DORES' WHERE CODIGOPAC = :P", {{"P", kPaciente}});
        db().defaultTransaction().commitRetaining();
    }
    // The professional defaults to kMedico; a caller's PROFISSIONAL replaces it, as the test with
    // 999 relies on.
    int apac(int codigocps, const QVariantMap& colunas)
    {
        const int indice = ++indice_;
        support::insertRow(db(), "APAC",
                           junta({{"INDICE", indice}, {"CODIGOCPS", codigocps}, {"PROCED1", kSolicitado}, {"QTDE1", 1},
                                  {"CID", "K358"}, {"DATA", dia(QDate(2025, 3, 20))}, {"PROFISSIONAL", kMedico}},
                                 colunas));
        db().defaultTransaction().commitRetaining();
        return indice;
    }
    // The eight readings all differ, so a value printed under the wrong eye, or a current one in
    // place of an initial one, cannot pass unnoticed. The keys are APAC columns, ready to be
    // joined to the defaults in apac.
    static QVariantMap olhos()
    {
        return {{"PIO_INICIAL_OD", "21"}, {"PIO_INICIAL_OE", "22"}, {"PIO_OD", "15"},     {"PIO_OE", "16"},
                {"ESC_INICIAL_OD", "0.5"}, {"ESC_INICIAL_OE", "0.6"}, {"ESC_OD", "0.7"}, {"ESC_OE", "0.8"},
                {"COLIRIO", "TIMOLOL"},   {"OBSERVACAO", "GLAUCOMA CRONICO"},          {"EXAMES", "CAMPIMETRIA ALTERADA"},
                {"VALIDADE", dia(QDate(2025, 6, 19))}};
    }
    int indice_ = 0;
};

TEST_F(APACLaudos, thePhysiciansReportPrintsTheExamSummaryOnThePlansCompany)
{
    const int c = internacao();
    const int a = apac(c, olhos());
    previas();
    ImprimeAPACLaudo(a, false);
    ASSERT_EQ(documentos.size(), 1u);
    // contains on this list matches a whole printed text, not a part of one.
    const QStringList t = documentos.back().texts();
    EXPECT_TRUE(t.contains(QStringLiteral("Laudo Médico Técnico para Emissão de APAC")));
    EXPECT_TRUE(t.contains(QStringLiteral("Sistema Único de Saúde")));
    EXPECT_TRUE(t.contains("SESAB"));   // a company of Bahia
    // Joined into one string so that the phrase is also caught inside a longer text, which the
    // list's own contains would miss.
    EXPECT_FALSE(t.join(u'\n').contains(QStringLiteral("SECRETARIA DA SAÚDE")));
    EXPECT_TRUE(t.contains("HOSPITAL DO PLANO"));
    // The header shows the plan's company, but the current company must still be 1 after the
    // print.
    EXPECT_EQ(empresaAtual(), 1);
    // The report form keeps its captions after printing, so a value can be checked in its own
    // field and not just somewhere on the page.
    TFicha_AtendAPAC3& f = Ficha_AtendAPAC3();
    struct Caso {
        const char *rotulo, *coluna, *valor;
    };
    // Each case ties a printed label to the column whose caption must hold the value. Dates are
    // expected as day, month and year: the stored 20 March 2025 reads 20/03/2025.
    for (const Caso& k : {Caso{"Pressão Intraocular Inicial Olho Direito.:", "PIO_INICIAL_OD", "21"},
                          Caso{"Pressão Intraocular Inicial Olho Esquerdo:", "PIO_INICIAL_OE", "22"},
                          Caso{"Pressão Intraocular Olho Direito.........:", "PIO_OD", "15"},
                          Caso{"Pressão Intraocular Olho Esquerdo........:", "PIO_OE", "16"},
                          Caso{"Escavação inicial Olho Direito...........:", "ESC_INICIAL_OD", "0.5"},
                          Caso{"Escavação inicial Olho Esquerdo..........:", "ESC_INICIAL_OE", "0.6"},
                          Caso{"Colirio..................................:", "COLIRIO", "TIMOLOL"},
                          Caso{"Observação", "OBSERVACAO", "GLAUCOMA CRONICO"},
                          Caso{"Exames Realizado(s) - Resultado(s)", "EXAMES", "CAMPIMETRIA ALTERADA"},
                          Caso{"Data do APAC", "DATA", "20/03/2025"},
                          Caso{"Validade", "VALIDADE", "19/06/2025"}}) {
        // The labels hold accented letters in UTF-8, so they are converted with fromUtf8; plain
        // column names can go through fromLatin1.
        EXPECT_TRUE(t.contains(QString::fromUtf8(k.rotulo))) << k.coluna;
        EXPECT_EQ(f.Valor(QString::fromLatin1(k.coluna))->caption, QString::fromUtf8(k.valor)) << k.coluna;
    }
    EXPECT_TRUE(t.contains("APENDICECTOMIA"));
    EXPECT_TRUE(t.contains("APENDICITE K358"));   // the CID's DESCR
    EXPECT_TRUE(t.contains("DR. PAULO"));
    EXPECT_TRUE(t.contains("Conselho Regional de Medicina"));
    EXPECT_TRUE(t.contains(QStringLiteral("nº 12345")));
    EXPECT_TRUE(t.contains("290570"));   // the patient's municipality
}

// Unlike the physician's report, this one is headed by the current company, so the plan's company
// must not appear at all.
TEST_F(APACLaudos, theGlaucomaReportStaysOnTheCurrentCompanyAndNamesTheMotherAsResponsible)
{
    const int c = internacao();
    const int a = apac(c, olhos());
    previas();
    ImprimeAPACGlaucoma(a, false);
    ASSERT_EQ(documentos.size(), 1u);
    const QStringList t = documentos.back().texts();
    EXPECT_TRUE(t.contains("HOSPITAL TESTE"));
    EXPECT_FALSE(t.contains("HOSPITAL DO PLANO"));
    EXPECT_TRUE(t.contains(QStringLiteral("Laudo Médico Técnico para Emissão de APAC")));
    TFicha_AtendAPAC4& f = Ficha_AtendAPAC4();
    // SEGURADO takes the patient's MAE, which preparaBanco set.
    EXPECT_EQ(f.Valor("SEGURADO")->caption, "MARIA DAS DORES");
    for (const char* r : {"Colirio:", "Escavação Atual", "Escavação inicial", "PIO Atual", "PIO Inicial", "Observação"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(r))) << r;
    // Checked by field and not by page text, since a value such as 15 found on the page would not
    // tell which eye it belongs to.
    for (const auto& [coluna, valor] : {std::pair{"ESC_OD", "0.7"}, std::pair{"ESC_OE", "0.8"},
                                        std::pair{"ESC_INICIAL_OD", "0.5"}, std::pair{"ESC_INICIAL_OE", "0.6"},
                                        std::pair{"PIO_OD", "15"}, std::pair{"PIO_OE", "16"},
                                        std::pair{"PIO_INICIAL_OD", "21"}, std::pair{"PIO_INICIAL_OE", "22"},
                                        std::pair{"COLIRIO", "TIMOLOL"}, std::pair{"OBSERVACAO", "GLAUCOMA CRONICO"}})
        EXPECT_EQ(f.Valor(QString::fromLatin1(coluna))->caption, QString::fromLatin1(valor)) << coluna;
    EXPECT_TRUE(t.contains(QStringLiteral("nº 12345")));
    EXPECT_FALSE(t.contains("CAMPIMETRIA ALTERADA"));   // the exams belong to the physician's report
}

// Guards against data left over from the previous print. The first APAC has a second procedure and
// a known professional; the second has neither, so anything of the first that stays in the form
// shows up on its page.
TEST_F(APACLaudos, twoAPACsPrintedInTurnEachShowTheirOwnDataAndAMissingProfessionalPrintsEmpty)
{
    const int c = internacao();
    const int a = apac(c, {{"COLIRIO", "TIMOLOL"}, {"PROCED2", kSemLinks}, {"QTDE2", 3}});
    // The second APAC leaves out PROCED2, and 999 is a professional this fixture does not store.
    const int b = apac(c, {{"COLIRIO", "XALATAN"}, {"PROFISSIONAL", 999}});
    previas();
    // Both functions have the same signature, so one loop runs the same sequence on each report.
    for (auto imprime : {&ImprimeAPACLaudo, &ImprimeAPACGlaucoma}) {
        imprime(a, false);
        // The list is a copy, so it stays valid when the next print adds to documentos, and it is
        // simply reassigned for the second APAC.
        QStringList t = documentos.back().texts();
        EXPECT_TRUE(t.contains("TIMOLOL"));
        EXPECT_TRUE(t.contains("COLECISTECTOMIA"));
        EXPECT_TRUE(t.contains("DR. PAULO"));
        imprime(b, false);
        t = documentos.back().texts();
        EXPECT_TRUE(t.contains("XALATAN"));
        EXPECT_FALSE(t.contains("TIMOLOL"));
        EXPECT_FALSE(t.contains("COLECISTECTOMIA"));
        EXPECT_FALSE(t.contains("DR. PAULO"));
        EXPECT_FALSE(t.contains(QStringLiteral("nº 12345")));
        // The missing professional blanks only its own fields; the patient is still printed.
        EXPECT_TRUE(t.contains("JOANA SILVA"));
    }
}

}  // namespace
// Both reports of one APAC render as kept: the header, the identification, the procedures,
// the diagnosis, the exam data and the professional's foot.
TEST_F(APACLaudos, bothReportsRenderAsKept)
{
    const int a = apac(internacao(), olhos());
    previas();
    // A text that is just a time, such as 09:30 or 09:30:15, is replaced by <hora>, so the kept
    // files do not depend on when the print ran. A date or a longer text containing a time is left
    // as it is.
    static const QRegularExpression agora(QStringLiteral("^\\d\\d:\\d\\d(:\\d\\d)?$"));
    const auto semHora = [](const QString& t) { return agora.match(t).hasMatch() ? QStringLiteral("<hora>") : t; };
    // Pairs each print function with its own kept file, both fed by the same APAC.
    const struct {
        void (*imprime)(int, bool);
        const char* arquivo;
    } casos[] = {{&ImprimeAPACLaudo, "apac_laudo.txt"}, {&ImprimeAPACGlaucoma, "apac_glaucoma.txt"}};
    for (const auto& c : casos) {
        c.imprime(a, false);
        // Stops here if nothing was printed, because back() on an empty list is undefined.
        ASSERT_FALSE(documentos.empty()) << c.arquivo;
        support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(documentos.back(), semHora),
                                                QStringLiteral(WS_TEST_DATA_DIR "/") + QString::fromLatin1(c.arquivo));
    }
}

}  // namespace laudotest

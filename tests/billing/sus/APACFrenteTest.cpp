// The front sheet of an APAC request, previewed with its back sheet, read back from its pages.
#include <QRegularExpression>

#include "LaudoAIHFixture.h"
#include "billing/sus/xFicha_AtendAPAC1.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "platform/report/Label.h"

namespace laudotest {
namespace {

// Stores APAC rows and professionals directly in the database, then prints by INDICE. The tests
// call previas() before printing and read the result from documentos.
class APACFrente : public LaudoTest {
protected:
    int apac(int codigocps, const QVariantMap& colunas)
    {
        // The counter starts at 0 for each test, as the framework builds a new fixture object
        // every time, so the first APAC is 1.
        const int indice = ++indice_;
        // Columns passed by the caller add to these defaults or replace them.
        support::insertRow(db(), "APAC",
                           junta({{"INDICE", indice}, {"CODIGOCPS", codigocps}, {"PROCED1", kSolicitado},
                                  {"QTDE1", 1}, {"CID", "K358"}, {"DATA", dia(QDate(2025, 3, 20))}},
                                 colunas));
        db().defaultTransaction().commitRetaining();
        return indice;
    }
    // The professionals stored here share name and CPF and differ only in code and SUS, so what
    // changes on the page comes from SUS alone.
    void profissional(int codigo, const QVariant& sus)
    {
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", codigo}, {"A_NOME", "DRA MARIA APAC"}, {"ATIVO", "S"},
                                             {"SUS", sus}, {"A_CPF", "98765432100"}});
        db().defaultTransaction().commitRetaining();
    }
    // Returns the newest document by reference into documentos, so use it before printing again.
    const report::Document& imprime(int indice)
    {
        ImprimeAPACFrente(indice, false);
        EXPECT_FALSE(documentos.empty());
        return documentos.back();
    }
    int indice_ = 0;
};

// Professional 501 has a SUS number, so the x falls in the CNS box and that number is printed. For
// 502 SUS is NULL, so the x moves to the CPF box and 98765432100 is printed. With MediconoAPAC set
// to N, 501 still gets its x under CNS, but number and name are left out.
TEST_F(APACFrente, theProfessionalsCNSOrElseCPFIsPrintedWithTheXInItsBox)
{
    const int c = internacao();
    profissional(501, "000000000000000");
    profissional(502, QVariant());
    struct Caso {
        int medico;
        const char* parametro;
        const char *cpf, *cns, *numero;
        bool mostra;
    };
    previas();
    for (const Caso& k : {Caso{501, "", "(          )CPF", "(    x     )CNS", "000000000000000", true},
                          Caso{502, "", "(     x    )CPF", "(          )CNS", "98765432100", true},
                          Caso{501, "N", "(          )CPF", "(    x     )CNS", "000000000000000", false}}) {
        trocaParametro("MediconoAPAC", k.parametro);
        // Each pass stores a new APAC on the same attendance, with INDICE 1, 2 and 3, so no case
        // reuses the row of another.
        const report::Document& d = imprime(apac(c, {{"PROFISSIONAL", k.medico}}));
        ASSERT_EQ(d.pageCount(), 2);   // front and back in one preview
        EXPECT_TRUE(d.page(0).contains(k.cpf)) << k.medico << k.parametro;
        EXPECT_TRUE(d.page(0).contains(k.cns)) << k.medico << k.parametro;
        // Compares presence with mostra, so the third case fails if the number is still printed.
        EXPECT_EQ(d.page(0).contains(k.numero), k.mostra) << k.medico << k.parametro;
        EXPECT_EQ(d.page(0).contains("DRA MARIA APAC"), k.mostra) << k.medico << k.parametro;
        EXPECT_TRUE(d.page(1).contains("1 - ONCOLOGIA"));
    }
}

TEST_F(APACFrente, anAPACWithoutProfessionalStillPrintsItsPatientAndProcedures)
{
    // The discharge date is what the check on "7 SEXO" below depends on.
    const int c = internacao({{"DATASAIDA", dia(QDate(2025, 3, 25))}});
    // Linked to the APAC by CODPROC, this row is where the 121 and 007 expected on the page come
    // from.
    support::insertRow(db(), "PROCEDIMENTO", {{"ID", 1}, {"CODPROC", kSolicitado}, {"PRD_SRV", "121"},
                                              {"PRD_CLF", "007"}});
    // No professional 999 is stored here, so the lookup finds nobody. The second procedure,
    // kSemLinks, is the one that prints as COLECISTECTOMIA.
    const int a = apac(c, {{"PROFISSIONAL", 999}, {"PROCED2", kSemLinks}, {"QTDE2", 2}, {"CIDSEC", "K359"},
                           {"OBSERVACAO", "DOR ABDOMINAL HA 3 DIAS"}});
    previas();
    const report::Document& d = imprime(a);
    const report::Page& frente = d.page(0);
    EXPECT_TRUE(frente.contains("JOANA SILVA"));
    EXPECT_TRUE(frente.contains(kSolicitado));
    EXPECT_TRUE(frente.contains("APENDICECTOMIA"));
    EXPECT_TRUE(frente.contains("COLECISTECTOMIA"));
    EXPECT_TRUE(frente.contains("121"));
    EXPECT_TRUE(frente.contains("007"));
    EXPECT_TRUE(frente.contains("APENDICITE K358"));
    EXPECT_TRUE(frente.contains("DOR ABDOMINAL HA 3 DIAS"));
    EXPECT_TRUE(frente.contains("20/03/2025"));
    EXPECT_TRUE(frente.contains("2905701") || frente.contains("290570"));   // Camaçari
    EXPECT_TRUE(frente.contains("HOSPITAL DO PLANO"));
    EXPECT_FALSE(frente.contains("7 SEXO"));   // a discharged attendance
    // The sheet is headed by the plan's company, yet the current company must be 1 once the print
    // is done.
    EXPECT_EQ(empresaAtual(), 1);
}

}  // namespace
// The front and back sheets render as kept.
TEST_F(APACFrente, theSheetsRenderAsKept)
{
    profissional(501, "000000000000000");
    const int a = apac(internacao(), {{"PROFISSIONAL", 501}});
    previas();
    // Matches only a text that is wholly a time: "14:05" or "14:05:33" becomes <hora>, while
    // "20/03/2025" stays. Without this the kept file would differ at every run. Being static, the
    // expression can be used in the lambda without a capture.
    static const QRegularExpression agora(QStringLiteral("^\\d\\d:\\d\\d(:\\d\\d)?$"));
    const auto semHora = [](const QString& t) { return agora.match(t).hasMatch() ? QStringLiteral("<hora>") : t; };
    support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(imprime(a), semHora),
                                            QStringLiteral(WS_TEST_DATA_DIR "/apac_frente.txt"));
}

}  // namespace laudotest

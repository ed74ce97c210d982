// The multiprofessional evolution report: the vital-signs line, the titles by
// profession, the bed at the first note's moment and the signature rows of the bundle.
#include <gtest/gtest.h>

#include "FichasAtendimentoFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/CompositeReport.h"
#include "printing/sheets/xEvolucoesPorProfissao.h"
#include "printing/sheets/xFicha_EvolucaoR2_NS.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"

namespace fichasatendimentotest {
namespace {

// Adds note writing to the shared attendance of the base fixture. A test inserts notes for
// codigocps with evolucao(), then prepares a report for the same key and reads its texts, fields
// or signature rows.
class EvolucaoTest : public FichasAtendimentoTest {
protected:
    // The report's release runs first, while everything the base class set up is still there.
    void TearDown() override
    {
        LiberaEvolucaoMultiprofissional();
        FichasAtendimentoTest::TearDown();
    }
    // Writes one note for the fixture's attendance and returns its key. The columns passed in are
    // joined to the defaults and take their place, which is how a test changes the content or the
    // author.
    int evolucao(const QString& tipo, const QDateTime& quando, const QVariantMap& colunas = {})
    {
        return support::insertRow(db(), "EVOLUCAOENF",
                                  junta({{"CODIGOCPS", codigocps}, {"TIPO", tipo}, {"DATAHORA", quando},
                                         {"CONTEUDO", "PACIENTE ESTAVEL"}, {"USER1", kUsuario}},
                                        colunas),
                                  "EVOLUCAO")
            .toInt();
    }
    // A moment in May 2026, the month all the notes fall in.
    static QDateTime as(int d, int h, int m) { return QDateTime(QDate(2026, 5, d), QTime(h, m)); }
};

TEST_F(EvolucaoTest, TheVitalSignsLine)
{
    // A zero IV is left out, while 200 is printed. Temperature uses a decimal comma, and a flag
    // counts as set with S or with X. QVariantMap sorts its keys, which would put AGITACAO before
    // DOR; the line shows the pain scale first, so the order is the function's own.
    const struct {
        QVariantMap colunas;
        const char* linha;
    } casos[] = {
        {{}, ""},
        {{{"IV", 0}, {"SO2", 95}}, "SO2:95%"},
        {{{"TEMPERATURA", 36.5}, {"FC", 80}, {"IV", 200}}, "Temperatura:36,5, FC:80, IV:200"},
        {{{"PAS", 120}, {"PAD", 80}, {"SONOLENCIA", "S"}, {"NECESSITAO2", "X"}}, "PAS:120, PAD:80, sonolencia, necessita de o2"},
        {{{"DOR", 3}, {"AGITACAO", "S"}, {"DISPNEIA", "S"}}, "escala de dor:3, agitação, dispnéia"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SinaisVitaisEvolucao(c.colunas), QString::fromUtf8(c.linha));
}

TEST_F(EvolucaoTest, TheDateCarriesTheBrazilianWeekday)
{
    // 4 May 2026 is a Monday and 9 May a Saturday. Hours and minutes keep two digits, so 9:05
    // becomes 09:05.
    EXPECT_EQ(DataEvolucao(as(4, 9, 5)), "04/05/2026 seg 09:05");
    EXPECT_EQ(DataEvolucao(as(9, 21, 0)), QString::fromUtf8("09/05/2026 sáb 21:00"));
}

TEST_F(EvolucaoTest, TitlesByProfessionAndAnUnknownOneKeepsThePrevious)
{
    // The type is a character and not a number: N and 0 stand beside 1 to 9. An unknown one yields
    // an empty title, which the report below takes as a sign to keep the title it has.
    const struct {
        const char* tipo;
        const char* titulo;
    } casos[] = {{"N", "Evolução de R.N."}, {"7", "Anotações de Enfermagem"}, {"1", "Evolução de Enfermagem"},
                 {"2", "Evolução Médica"},  {"3", "Evolução de Nutrição"},    {"4", "Evolução de Fisioterapia"},
                 {"5", "Evolução do Serviço Social"}, {"6", "Evolução do Serviço de Psicologia"},
                 {"8", "Evolução do Serviço de Fonoaudiologia"}, {"9", "Evolução do Serviço de Farmácia"},
                 {"0", "Evolução do Serviço de Odontologia"}, {"X", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(TituloEvolucao(c.tipo), QString::fromUtf8(c.titulo)) << c.tipo;
    evolucao("3", as(4, 8, 0));
    // It prints after the nutrition note and has no title of its own, so the nutrition title
    // appears a second time above it.
    evolucao("Z", as(4, 9, 0), {{"CONTEUDO", "NOTA DE CODIGO DESCONHECIDO"}});
    TFicha_EvolucaoR2_NS r;
    r.codigocps = codigocps;
    ASSERT_TRUE(r.Prepara());
    const QString texto = FichasAtendimentoTest::texto(r);
    EXPECT_EQ(texto.count(QString::fromUtf8("Evolução de Nutrição")), 2);
    EXPECT_FALSE(texto.contains(QString::fromUtf8("Evolução Médica")));
}

TEST_F(EvolucaoTest, TheBedIsTheOneAtTheFirstNotesMoment)
{
    evolucao("2", as(4, 10, 0));
    // Earlier than the physician's note but holding only vital signs, so it is not loaded, and the
    // moment that decides the bed is 10:00 and not 8:00.
    evolucao("7", as(4, 8, 0), {{"CONTEUDO", "SINAIS VITAIS"}});
    TFicha_EvolucaoR2_NS r;
    r.codigocps = codigocps;
    ASSERT_TRUE(r.Carrega());
    EXPECT_EQ(r.notas().size(), 1u);
    // Without any bed movement the field falls back to this fixed text.
    EXPECT_EQ(r.campos.valor("LEITO"), QString::fromUtf8("Leito de Observação"));
    support::insertRow(db(), "ALAS", {{"A_ALA", 1}, {"A_NOME", "CLINICA"}});
    support::insertRow(db(), "LEITOS", {{"LEITO", 11}, {"A_NOME", "L11"}, {"A_GRUPO", 1}});
    support::insertRow(db(), "LEITOS", {{"LEITO", 12}, {"A_NOME", "L12"}, {"A_GRUPO", 1}});
    // Day zero of Delphi's TDateTime. HORA carries only the time on that day and DATA only the
    // date, so the moment of a movement is the two put together.
    const QDateTime zero(QDate(1899, 12, 30), QTime());
    support::insertRow(db(), "INTER4", {{"INTER4NO", 1}, {"CODIGOINT", codigocps}, {"LEITO", 11}, {"A_ALA", 1},
                                        {"DATA", QDateTime(QDate(2026, 5, 4), QTime())}, {"HORA", zero.addSecs(7 * 3600)}});
    // The patient enters bed 11 at 7:00 and bed 12 at 15:00. At 10:00 the first is still in force,
    // so taking the latest movement would give the wrong bed.
    support::insertRow(db(), "INTER4", {{"INTER4NO", 2}, {"CODIGOINT", codigocps}, {"LEITO", 12}, {"A_ALA", 1},
                                        {"DATA", QDateTime(QDate(2026, 5, 4), QTime())}, {"HORA", zero.addSecs(15 * 3600)}});
    ASSERT_TRUE(r.Carrega());
    EXPECT_EQ(r.campos.valor("LEITO"), "CLINICA,L11");
}

TEST_F(EvolucaoTest, TheBundleSignsEachProfessionalsPageOnce)
{
    support::insertRow(db(), "TISS12", {{"CODIGO", "06"}, {"DESCRICAO", "CRM"}});
    // Without a WHERE it reaches the professionals present so far; the nurse inserted next brings
    // her own council code.
    db::exec(db(), QStringLiteral("UPDATE MEDICOS SET TIPOCONSELHO = '06'"));
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 8}, {"A_NOME", "ENF ANA"}, {"TIPOCONSELHO", "06"},
                                         {"A_CREMEB", "555"}, {"A_CPF", "99988877766"}});
    // A note names its user, and the user's MEDICO leads to the professional who signs. Both users
    // need this link, or their notes would have no council number and CPF to sign with.
    db::exec(db(), QStringLiteral("UPDATE USUARIOS SET MEDICO = :M WHERE CODIGO = :U"), {{"M", kMedico}, {"U", kUsuario}});
    support::insertRow(db(), "USUARIOS", {{"CODIGO", 3}, {"A_NOME", "ANA"}, {"ATIVO", "S"}, {"MEDICO", 8}});
    evolucao("2", as(4, 10, 0));
    // Written an hour after the physician's note, yet printed before it, because type 1 comes
    // ahead of type 2.
    evolucao("1", as(4, 11, 0), {{"USER1", 3}});
    // Switches the signature rows on in the shared Dados, so it is turned off again once both
    // preparations are done.
    Dados->ProntuarioDigitalNS = true;
    TFicha_EvolucaoR2_NS r;
    r.codigocps = codigocps;
    ASSERT_TRUE(r.Prepara());
    EXPECT_EQ(r.document().pageCount(), 1);
    EXPECT_EQ(support::countRows(db(), "ASSINATURAS", "PRONTUARIO = :P", {{"P", codigocps}}), 2);
    // The second preparation must find the rows of the first: two professionals on one page remain
    // two rows, not four.
    ASSERT_TRUE(r.Prepara());
    Dados->ProntuarioDigitalNS = false;
    EXPECT_EQ(support::countRows(db(), "ASSINATURAS", "PRONTUARIO = :P", {{"P", codigocps}}), 2);
    // The last note printed is the physician's (professions in their order).
    EXPECT_EQ(r.w_Nome->caption, "DR CARLOS");
    EXPECT_EQ(r.w_Numero->caption, QString::fromUtf8("nº 12345"));
    EXPECT_EQ(support::countRows(db(), "ASSINATURAS", "CPF = '99988877766' AND PAGINA = 1"), 1);
}

// The record's print run previews one report per profession with notes to print; the
// vital-signs-only notes of profession 7 name no profession, another's do but print nothing.
TEST_F(EvolucaoTest, OnePreviewPerProfessionWithNotes)
{
    evolucao("2", as(4, 10, 0));
    evolucao("7", as(4, 8, 0), {{"CONTEUDO", "SINAIS VITAIS"}});
    evolucao("1", as(4, 9, 0));
    evolucao("3", as(4, 9, 30), {{"CONTEUDO", "SINAIS VITAIS"}});
    // Type 3 is listed although its only note will print nothing, so this list may be longer than
    // the list of previews.
    EXPECT_EQ(ProfissoesComEvolucao(codigocps), (QStringList{"1", "2", "3"}));
    // The outputs are shared state reached by reference; this copy is put back after the run, so
    // later tests do not call a lambda whose captured variables are gone.
    const SaidasFichaAtendimento antes = SaidaFichaAtendimento();
    QStringList tipos;
    // Stands in for the preview and notes which profession each report was made for. The cast to a
    // reference throws if a report of another class arrives.
    SaidaFichaAtendimento().ficha = [&](report::Report& r, bool direto) {
        EXPECT_FALSE(direto);
        tipos << dynamic_cast<TFicha_EvolucaoR2_NS&>(r).tipo;
    };
    ImprimeEvolucoesPorProfissao(codigocps);
    SaidaFichaAtendimento() = antes;
    EXPECT_EQ(tipos, (QStringList{"1", "2"}));
}

// The bundle takes every profession's notes in one report, and nothing with vital signs only.
TEST_F(EvolucaoTest, TheBundleTakesEveryProfessionInOneReport)
{
    report::CompositeReport pacote;
    evolucao("7", as(4, 8, 0), {{"CONTEUDO", "SINAIS VITAIS"}});
    // False tells the caller that there was nothing to add; the same bundle can still receive
    // notes afterwards.
    EXPECT_FALSE(AdicionaEvolucoesAoPacote(codigocps, pacote));
    evolucao("2", as(4, 10, 0));
    evolucao("1", as(4, 11, 0));
    ASSERT_TRUE(AdicionaEvolucoesAoPacote(codigocps, pacote));
    pacote.prepare();
    const QString t = pacote.document().texts().join('\n');
    // Two notes have the default content and the vital-signs one does not, so a count of two means
    // that each was printed once.
    EXPECT_EQ(t.count("PACIENTE ESTAVEL"), 2) << t.toStdString();
}

}  // namespace
}  // namespace fichasatendimentotest

// The installation's template sheets: the bands each kind prints, the layout of the
// very row chosen, and the inpatient form without a bed.
#include <gtest/gtest.h>

#include <QMenu>

#include "FichasAtendimentoFixture.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "fixtures/Rows.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "printing/documents/xFicha_Memo2.h"

namespace fichasatendimentotest {
namespace {

// Each test stores a template row with modelo(), prints it by its key through imprime() and then
// examines the sheet that the fixture caught.
class MemorandoTest : public FichasAtendimentoTest {
protected:
    int modelo(const QString& descricao, const QString& tipo, const QVariantMap& colunas = {})
    {
        // The defaults are joined with the test's own columns, so a test gives just what matters
        // to it, such as LAYOUT or ASSINATURA. The generated INDICE is returned because printing
        // picks the template by that key.
        return support::insertRow(db(), "MEMORANDO",
                                  junta({{"DESCRICAO", descricao}, {"TIPO", tipo}, {"TEXTO", "TEXTO DO MODELO"}}, colunas),
                                  "INDICE")
            .toInt();
    }
    TFicha_Memo2* imprime(int indice, const QString& titulo = QStringLiteral("&Modelo"))
    {
        // The sheet comes back through the fixture's record of the last output. The cast gives
        // null when the output was another kind of report, so callers assert on it before they use
        // a member. A TFicha_Memo3 passes the cast too, as the test of both layouts relies on.
        ImprimeMemorando(titulo, indice, false);
        return dynamic_cast<TFicha_Memo2*>(ultima);
    }
};

TEST_F(MemorandoTest, EachKindPrintsItsBands)
{
    // The kind settles heading and footer, while ASSINATURA settles the signature band with a
    // default that depends on the kind. Left empty, it means no signature for "Formulário", which
    // needs an "S", but a signature for "Ficha de Atendimento", which needs an "N" to drop it.
    // "Ficha Atend Resumo" has none with the column empty.
    const struct {
        const char* tipo;
        const char* assinatura;
        bool cabecalho, rodape, assinaturaBanda;
    } casos[] = {
        {"Formulário", "S", false, false, true},
        {"Formulário", "", false, false, false},
        {"Ficha Resumo Assin", "", true, false, true},
        {"Ficha Resumo Assin", "N", true, false, false},
        {"Ficha Atend Resumo", "", true, true, false},
        {"Ficha de Atendimento", "", true, true, true},
        {"Ficha de Atendimento", "N", true, true, false},
    };
    // This has to be set before the first print, since the text is read while a sheet is being
    // output. The checks on ultimoTexto below depend on it: the company name stands for the
    // heading and the professional's name for the signature.
    comTexto = true;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.assinatura);
        TFicha_Memo2* f = imprime(modelo(QStringLiteral("M"), QString::fromUtf8(c.tipo), {{"ASSINATURA", c.assinatura}}));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->cabecalho.banda->enabled, c.cabecalho);
        EXPECT_EQ(f->rodape.banda->enabled, c.rodape);
        EXPECT_EQ(f->assinaturas->enabled, c.assinaturaBanda);
        EXPECT_TRUE(ultimoTexto.contains("TEXTO DO MODELO"));
        EXPECT_EQ(ultimoTexto.contains("HOSPITAL TESTE"), c.cabecalho);
        EXPECT_EQ(ultimoTexto.contains("DR CARLOS"), c.assinaturaBanda);
    }
}

// A full attendance sheet of both layouts renders as kept: heading, patient box, the
// template's text, the professional's name over his council line (dates and times aside).
TEST_F(MemorandoTest, BothLayoutsRenderAsKept)
{
    // The attendance is today's: the birth date keeps the age from day to day.
    paciente({{"NASC", dia(QDate::currentDate().addYears(-46).addDays(-10))}});
    // An empty LAYOUT and "H" lead to different sheet classes, so each has its own kept rendering.
    const struct {
        const char* leiaute;
        const char* arquivo;
    } casos[] = {{"", "memorando_memo2.txt"}, {"H", "memorando_memo3.txt"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.leiaute);
        TFicha_Memo2* f = imprime(modelo(QStringLiteral("M"), QStringLiteral("Ficha de Atendimento"), {{"LAYOUT", c.leiaute}}));
        ASSERT_NE(f, nullptr);
        support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(f->render(), support::SemDatasEHoras),
                                                QStringLiteral(WS_TEST_DATA_DIR "/") + QString::fromLatin1(c.arquivo));
    }
}

TEST_F(MemorandoTest, TwoRowsOfOneDescriptionEachPrintTheirOwnLayout)
{
    // The descriptions differ in case alone and the menu caption is the same for both, so a search
    // by description could pick either row. The index must decide.
    const int retrato = modelo(QStringLiteral("FICHA"), QStringLiteral("Ficha de Atendimento"));
    const int paisagem = modelo(QStringLiteral("Ficha"), QStringLiteral("Ficha de Atendimento"), {{"LAYOUT", "H"}});
    // Going from one layout to the other and back shows that a print does not reuse the layout of
    // the print before it.
    imprime(paisagem, QStringLiteral("&Ficha"));
    imprime(retrato, QStringLiteral("&Ficha"));
    imprime(paisagem, QStringLiteral("&Ficha"));
    EXPECT_EQ(saidas, QStringList({"TFicha_Memo3", "TFicha_Memo2", "TFicha_Memo3"}));
}

TEST_F(MemorandoTest, TheTitleIsTheCaptionWithoutItsAccelerator)
{
    // The ampersand marks the keyboard accelerator in a Qt menu caption. It must be gone both from
    // the stored title and from the heading that is printed.
    TFicha_Memo2* f = imprime(modelo(QStringLiteral("Ficha X"), QStringLiteral("Ficha de Atendimento")), "&Ficha X");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->w_Titulo, "Ficha X");
    EXPECT_EQ(f->cabecalho.titulo->caption, "Ficha X");
}

TEST_F(MemorandoTest, AnInpatientFormWithoutABedHasAnEmptyWardAndBed)
{
    // No bed is linked to the attendance yet. The form must still print, with both captions empty.
    TFicha_Memo2* f = imprime(modelo(QStringLiteral("Internamento"), QStringLiteral("Form. Internamento")));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->internamento->enabled);
    EXPECT_FALSE(f->cabecalho.banda->enabled);
    EXPECT_EQ(f->w_Ala->caption, "");
    EXPECT_EQ(f->w_Leito->caption, "");

    // A bed row and an INTER4 row dated today tie the attendance to bed 12. Both captions then
    // expect the bed's A_NOME, and not the number stored in LEITO.
    support::insertRow(db(), "LEITOS", {{"LEITO", 12}, {"A_NOME", "LEITO 12"}});
    support::insertRow(db(), "INTER4", {{"INTER4NO", 1}, {"CODIGOINT", codigocps}, {"LEITO", 12},
                                        {"DATA", QDateTime(QDate::currentDate(), QTime())}});
    f = imprime(modelo(QStringLiteral("Internamento 2"), QStringLiteral("Form. Internamento")));
    EXPECT_EQ(f->w_Ala->caption, "LEITO 12");
    EXPECT_EQ(f->w_Leito->caption, "LEITO 12");
}

TEST_F(MemorandoTest, TheMenuListsThePersonalisedKinds)
{
    // The three rows cover the three outcomes: the attendance sheet belongs in both menus, the
    // inpatient form just in the one filled with true, and the patient term in neither.
    modelo(QStringLiteral("A"), QStringLiteral("Ficha de Atendimento"));
    modelo(QStringLiteral("B"), QStringLiteral("Form. Internamento"));
    modelo(QStringLiteral("C"), QStringLiteral("Termo Paciente"));
    QMenu registro, mesa;
    // The last argument stays empty because no action is triggered here; the test reads the
    // captions alone.
    PreencheMenuMemorandos(registro, true, {});
    PreencheMenuMemorandos(mesa, false, {});
    QStringList r, m;
    for (QAction* a : registro.actions())
        r << a->text();
    for (QAction* a : mesa.actions())
        m << a->text();
    EXPECT_EQ(r, QStringList({"A", "B"}));
    EXPECT_EQ(m, QStringList{"A"});
}

}  // namespace
}  // namespace fichasatendimentotest

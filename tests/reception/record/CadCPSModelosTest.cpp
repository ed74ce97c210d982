// The installation's templates printed from the attendance record: the layout of the custom
// documents by their name, the terms in their own orientation, the accommodation term.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

#include "CadCPSRegistroFixture.h"
#include "inpatient/admission/xFicha_Termo.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "printing/documents/xFicha_Memo2.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"

namespace cadcpsmodelostest {
namespace {

// Prints MEMORANDO templates from the attendance record and checks the layout and title each one
// comes out with. Custom documents are caught by replacing the ficha output function, which notes
// the report's class and title and prints nothing. Terms open a modal preview instead, so those
// tests queue an answer that inspects the report and closes the window. Templates must be inserted
// before the form opens, because the tests expect their menu entries to be there by then.
class CadCPSModelos : public registrocpstest::CadCPSRegistro {
protected:
    void SetUp() override
    {
        CadCPSRegistro::SetUp();
        // The output function is shared by the whole program, so the previous one is kept for
        // teardown.
        antes_ = SaidaFichaAtendimento().ficha;
        SaidaFichaAtendimento().ficha = [this](report::Report& r, bool) {
            // H stands for the landscape class TFicha_Memo3 and R for the others. The first test
            // expects titles for H prints too, so a TFicha_Memo3 must also pass the cast to
            // TFicha_Memo2.
            leiautes << (dynamic_cast<TFicha_Memo3*>(&r) ? QStringLiteral("H") : QStringLiteral("R"));
            if (auto* m = dynamic_cast<TFicha_Memo2*>(&r))
                titulos << m->w_Titulo;
        };
    }
    void TearDown() override
    {
        // The replacement captures this fixture, so it has to go before the object does.
        SaidaFichaAtendimento().ficha = antes_;
        LiberaFichasMemorando();
        CadCPSRegistro::TearDown();
    }
    // TIPO picks the menu: "Formulário" and "Ficha de Atendimento" land in the custom submenu,
    // "Termo" in the term menu. LAYOUT "H" asks for landscape.
    void modelo(int indice, const char* descricao, const char* tipo, const char* layout = "")
    {
        support::insertRow(db(), "MEMORANDO", {{"INDICE", indice}, {"DESCRICAO", QString::fromUtf8(descricao)},
                                               {"TIPO", QString::fromUtf8(tipo)}, {"LAYOUT", layout},
                                               {"TEXTO", "Texto do modelo"}, {"ASSINATURA", "N"}});
    }
    QAction* item(QMenu* menu, const char* caption)
    {
        // The match is exact, letter case included, so two templates that differ in case alone can
        // be told apart.
        for (QAction* a : menu->actions())
            if (a->text() == QString::fromUtf8(caption))
                return a;
        ADD_FAILURE() << caption;
        return nullptr;
    }
    QMenu* personalizado(TCad_CPS& f) { return f.PopAtendimento->findChild<QMenu*>(QStringLiteral("N6Personalizado1")); }

    QStringList leiautes, titulos;

private:
    std::function<void(report::Report&, bool)> antes_;
};

// Two templates named alike but for the letter case print in the first one's layout.
TEST_F(CadCPSModelos, NamesDifferingInCaseUseTheFirstLayout)
{
    modelo(1, "Declaracao de Alta", "Formulário", "H");
    modelo(2, "DECLARACAO DE ALTA", "Formulário", "");
    modelo(3, "Outro Documento", "Ficha de Atendimento", "");
    TCad_CPS& f = abreEm(atendimento());
    QMenu* menu = personalizado(f);
    ASSERT_NE(menu, nullptr);
    item(menu, "DECLARACAO DE ALTA")->trigger();
    item(menu, "Declaracao de Alta")->trigger();
    item(menu, "Outro Documento")->trigger();
    // Template 2 is stored without H but prints as H, because its name finds template 1 first. The
    // titles still keep their own spelling.
    EXPECT_EQ(leiautes, (QStringList{"H", "H", "R"}));
    EXPECT_EQ(titulos, (QStringList{"DECLARACAO DE ALTA", "Declaracao de Alta", "Outro Documento"}));
}

// A template renamed after the record was opened is no longer found by its old name.
TEST_F(CadCPSModelos, RenamedTemplatePrintsPortrait)
{
    modelo(1, "Relatorio Largo", "Formulário", "H");
    TCad_CPS& f = abreEm(atendimento());
    // The menu entry keeps the caption it was built with. The layout is looked up by that caption
    // at print time, finds no row and falls back to R, although the row still has H.
    db::exec(db(), QStringLiteral("UPDATE MEMORANDO SET DESCRICAO = 'Outro Nome' WHERE INDICE = 1"));
    item(personalizado(f), "Relatorio Largo")->trigger();
    EXPECT_EQ(leiautes, QStringList{"R"});
}

TEST_F(CadCPSModelos, LandscapeTermThenPortraitOne)
{
    modelo(5, "Termo Largo", "Termo", "H");
    modelo(6, "Termo Estreito", "Termo", "");
    TCad_CPS& f = abreEm(atendimento());
    ASSERT_EQ(f.PopTermo()->actions().size(), 2);
    EXPECT_EQ(f.BitBtn5()->menu(), f.PopTermo());
    QList<report::Orientation> orientacoes;
    QStringList titulosTermo;
    // Reads the shared term form while its preview is open, then rejects the dialog so that the
    // trigger call can return.
    const auto le = [&](report::PreviewWindow&) {
        orientacoes << FichaTermo().page.orientation;
        titulosTermo << FichaTermo().w_Titulo->caption;
        return int(QDialog::Rejected);
    };
    modal.answer<report::PreviewWindow>(le);
    item(f.PopTermo(), "Termo Largo")->trigger();
    // Each answer serves one preview, so it is queued again. Portrait after landscape shows that
    // the orientation is set for each term and does not linger on the shared form.
    modal.answer<report::PreviewWindow>(le);
    item(f.PopTermo(), "Termo Estreito")->trigger();
    EXPECT_EQ(orientacoes, (QList<report::Orientation>{report::Orientation::Landscape, report::Orientation::Portrait}));
    EXPECT_EQ(titulosTermo, (QStringList{"Termo Largo", "Termo Estreito"}));
    // The template query must be closed once the previews are over.
    EXPECT_FALSE(FichaTermo().Memorando->active());
}

TEST_F(CadCPSModelos, AccommodationTermButtonPreviewsTheTerm)
{
    TCad_CPS& f = abreEm(atendimento());
    bool mostrou = false;
    // The flag is set inside the answer, so it proves that a preview window really opened from the
    // click.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow&) {
        mostrou = true;
        return int(QDialog::Rejected);
    });
    f.w_TermoBirvo()->click();
    EXPECT_TRUE(mostrou);
}

}  // namespace
}  // namespace cadcpsmodelostest

// The ambulatory procedure request and the daily-rate requests of the shared attendance,
// read back from their pages.
#include "LaudoAIHFixture.h"
#include "billing/sus/xFicha_AtendAmbulatorial.h"
#include "billing/sus/xFicha_SolicDiaria.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

namespace laudotest {
namespace {

// Prints the SUS request forms for an attendance and checks the texts and pictures on the first
// page of each captured document. The ambulatory form is started by its launcher, which first asks
// whether to print a blank form, so that answer is scripted before each call. The daily-rate forms
// are printed directly. Documents pile up in documentos in print order, and tests that loop empty
// it so that index 0 is the current round's form.
class Solicitacoes : public LaudoTest {
protected:
    // i chooses the document, not the page. at() throws when fewer documents were printed.
    const report::Page& pagina(int i = 0) { return documentos.at(std::size_t(i)).page(0); }
};

TEST_F(Solicitacoes, ambulatoryRequestWithoutTheProfessionalWhenMediconoAPACIsN)
{
    struct Caso {
        const char* parametro;
        bool mostra;
    };
    db::exec(db(), "UPDATE MEDICOS SET A_NOME = 'DR JOSE SOLICITANTE', A_CPF = '12345678909' WHERE A_MEDICOS = :M",
             {{"M", kMedico}});
    db().defaultTransaction().commitRetaining();
    internacao();
    previas();
    // An empty parameter behaves as "show": only N hides the professional's data and leaves the
    // CPF box unmarked.
    for (const Caso& k : {Caso{"N", false}, Caso{"", true}}) {
        trocaParametro("MediconoAPAC", k.parametro);
        documentos.clear();
        dialogs.expect(ui::Confirmation, "Imprimir Formulário em Branco?", ui::Button::No);
        ImprimeAtendAmbulatorial();
        ASSERT_EQ(documentos.size(), 1u);
        EXPECT_EQ(pagina().contains("(    X     )CPF"), k.mostra) << k.parametro;
        EXPECT_EQ(pagina().contains("(          )CPF"), !k.mostra) << k.parametro;
        EXPECT_EQ(pagina().contains("12345678909"), k.mostra) << k.parametro;
        EXPECT_TRUE(pagina().contains("JOANA SILVA"));
        EXPECT_TRUE(pagina().contains("HOSPITAL DO PLANO"));   // the company that bills the plan
    }
    // The form bills on the plan's company, so the company current before the prints must be back.
    EXPECT_EQ(empresaAtual(), 1);
}

TEST_F(Solicitacoes, aDischargedAttendancePrintsTheSexWithoutItsCaptionAndABlankFormHidesThePatient)
{
    // The discharge date is what makes the "7 SEXO" caption disappear; the patient's name must
    // stay.
    internacao({{"DATASAIDA", dia(QDate(2025, 3, 15))}});
    previas();
    dialogs.expect(ui::Confirmation, "Imprimir Formulário em Branco?", ui::Button::No);
    ImprimeAtendAmbulatorial();
    EXPECT_FALSE(pagina().contains("7 SEXO"));
    EXPECT_TRUE(pagina().contains("JOANA SILVA"));
    dialogs.expect(ui::Confirmation, "Imprimir Formulário em Branco?", ui::Button::Yes);
    ImprimeAtendAmbulatorial();
    // The list was not emptied, so the blank form is the second document.
    EXPECT_FALSE(pagina(1).contains("JOANA SILVA"));
    EXPECT_TRUE(pagina(1).contains("Laudo para Solicitação/Autorização de Procedimento Ambulatorial"));
}

TEST_F(Solicitacoes, dailyRateFormsShowTheGoiasEmblemAndTheirEntryDates)
{
    internacao({{"A_DATAFAT", dia(QDate(2025, 3, 12))}});
    previas();
    struct Caso {
        const char* uf;
        bool emblema;
    };
    for (const Caso& k : {Caso{"GO", true}, Caso{"PE", false}}) {
        // Without a WHERE every company gets the state, so it does not matter which one the form
        // reads. The refresh below is needed because the dataset was loaded before this update.
        db::exec(db(), "UPDATE EMPRESAS SET UF = :U", {{"U", k.uf}});
        db().defaultTransaction().commitRetaining();
        Dados->Empresas->refresh();
        documentos.clear();
        Ficha_SolicDiaria().Imprime(false);
        Ficha_SolicDiariaAcompanhante().Imprime(false);
        ASSERT_EQ(documentos.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            // Only a picture counts: an item named EMBLEMA of another kind does not prove that the
            // emblem was drawn.
            bool temEmblema = false;
            for (const report::Item* item : pagina(i).itemsNamed(QStringLiteral("EMBLEMA")))
                temEmblema = temEmblema || std::holds_alternative<report::PictureItem>(*item);
            EXPECT_EQ(temEmblema, k.emblema) << k.uf << i;
        }
        EXPECT_TRUE(pagina(0).contains("DE DIÁRIA DE U.T.I."));
        // The two forms take their date from different places: this one prints today, the
        // companion's form the admission date set above, 12/03/2025.
        EXPECT_TRUE(pagina(0).contains(QDate::currentDate().toString("dd/MM/yyyy")));
        EXPECT_TRUE(pagina(1).contains("DE DIÁRIA DE ACOMPANHANTE"));
        EXPECT_TRUE(pagina(1).contains("12/03/2025"));
        EXPECT_TRUE(pagina(1).contains("Paciente / Responsável"));
    }
}

}  // namespace
}  // namespace laudotest

// The record's print-menu entries "11 - Espelho AIH" and, under "&8 - Formulários do SUS",
// "Autorização de Procedimento Ambulatorial", on the attendance on show.
#include <QAction>
#include <QMenu>

#include "PaginasContaFixture.h"
#include "billing/conta/xLigaContaLaudos.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/report/PreviewWindow.h"
#include "reception/record/xRegistroAtendimento.h"

namespace paginascontatest {
namespace {

// Triggers two print-menu actions of the account pages and checks the text of the document each
// one previews. SetUp registers an answer for the preview window, and that answer stores the
// document's texts, joined by line breaks, in documentos. A test then opens a record, queues the
// dialog replies, triggers the action and reads documentos.
class EspelhoAIHConta : public PaginasConta {
protected:
    void SetUp() override
    {
        PaginasConta::SetUp();
        LigaContaLaudos();
        modal.answer<report::PreviewWindow>([this](report::PreviewWindow& w) {
            documentos.push_back(w.document().texts().join(u'\n'));
            return 0;
        });
    }
    std::vector<QString> documentos;
};

TEST_F(EspelhoAIHConta, theDraftEntryAsksTheCompetenceAndPreviewsItsAIH)
{
    TCad_CPSConta& c = abreRegistro({{"CODIGOPLA", 3}});
    support::insertRow(db(), "CPSSUSAIH", {{"CODIGOCPS", codigocps}, {"AIH_NUM_AIH", "2925100000011"},
                                           {"AIH_APRES", "032025"}, {"INDICE", 1}, {"AIH_ENFER", "E1"}});
    db().defaultTransaction().commitRetaining();
    ASSERT_TRUE(c.N12RascunhoAIH1);
    EXPECT_EQ(c.N12RascunhoAIH1->text(), "11 - Espelho AIH");
    EXPECT_TRUE(cad->PopupMenu2->actions().contains(c.N12RascunhoAIH1));
    // The reply is queued before the trigger, because the dialog opens inside it. The month is
    // typed as 03/2025 while the row holds 032025, so the entry must bring the two forms together
    // to find this AIH.
    dialogs.expectInput(QStringLiteral("nº"), QStringLiteral("03/2025"));
    c.N12RascunhoAIH1->trigger();
    // An ASSERT, because the next lines index documentos[0].
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_TRUE(documentos[0].contains("Espelho de A.I.H."));
    EXPECT_TRUE(documentos[0].contains("2925100000011"));
}

TEST_F(EspelhoAIHConta, theAmbulatoryRequestIsAnEntryOfTheSusForms)
{
    TCad_CPSConta& c = abreRegistro({{"CODIGOPLA", 3}});
    ASSERT_TRUE(c.AutorizacaoAmbulatorial1);
    EXPECT_TRUE(c.FormulriosdoSUS1->actions().contains(c.AutorizacaoAmbulatorial1));
    EXPECT_EQ(c.AutorizacaoAmbulatorial1->text(), "Autorização de Procedimento Ambulatorial");
    // No turns down the blank form, and exactly one document must still be previewed.
    dialogs.expect(ui::Confirmation, "Imprimir Formulário em Branco?", ui::Button::No);
    c.AutorizacaoAmbulatorial1->trigger();
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_TRUE(documentos[0].contains("Laudo para Solicitação/Autorização de Procedimento Ambulatorial"));
}

}  // namespace
}  // namespace paginascontatest

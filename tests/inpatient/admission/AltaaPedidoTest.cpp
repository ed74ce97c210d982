// The reason of a discharge at the patient's request, stored as a concluded control note.
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "inpatient/admission/xAltaaPedido.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace altaapedidotest {
namespace {

class AltaaPedido : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        entra();
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 71}, {"A_NOME", "LUCIA SOUZA"}});
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 800}, {"CODIGOPAC", 71}});
        // MostraAltaaPedido takes no number and stores the note for the current attendance, so the
        // shared dataset must already stand on 800.
        ASSERT_TRUE(Dados->PosicionaNaChave(*Dados->CPS1, 800));
    }
    // Commits the dataset's transaction, keeping its context, so the separate query can see the
    // stored note, then takes the one with the highest INDICE. The column name is pasted into the
    // SQL because names can't be bound; pass fixed names only.
    QString ultimaNota(const char* coluna)
    {
        Dados->CPSControle->transaction()->commitRetaining();
        return db::scalar(db(), QStringLiteral("SELECT FIRST 1 %1 FROM CPSCONTROLE WHERE CODIGOCPS = 800 "
                                               "ORDER BY INDICE DESC").arg(QLatin1String(coluna)))
            .toString();
    }
    ui::testing::ScriptedModal modal;
};

TEST_F(AltaaPedido, motivosPessoaisSemDescricaoEOutroMotivo)
{
    // Personal reasons open the description but don't require it: saved empty, the note ends right
    // after the colon and space.
    modal.answer<TAltaaPedido>([](TAltaaPedido& f) {
        EXPECT_FALSE(f.Gravar->isEnabled());   // nothing chosen: nothing to store
        f.Motivos->button(TAltaaPedido::kMotivosPessoais)->click();
        EXPECT_TRUE(f.Descricao->isEnabled());
        f.Gravar->click();
        return QDialog::Accepted;
    });
    MostraAltaaPedido();
    EXPECT_EQ(ultimaNota("DETALHE"), "Alta a Pedido. Motivos Pessoais: ");
    EXPECT_EQ(ultimaNota("STATUS"), QString::fromUtf8("Concluído"));

    // On the second opening the description is cleared while the chosen reason is kept.
    modal.answer<TAltaaPedido>([](TAltaaPedido& f) {
        EXPECT_TRUE(f.Descricao->text().isEmpty());
        EXPECT_EQ(f.Motivos->checkedId(), TAltaaPedido::kMotivosPessoais);   // the last reason stays
        f.Motivos->button(5)->click();
        EXPECT_FALSE(f.Descricao->isEnabled());
        f.Gravar->click();
        return QDialog::Accepted;
    });
    MostraAltaaPedido();
    EXPECT_EQ(ultimaNota("DETALHE"), QString::fromUtf8("Alta a Pedido. Motivo:Insatisfação com a equipe Médica"));
    // Saving again adds a note and leaves the earlier one in place.
    EXPECT_EQ(support::countRows(db(), "CPSCONTROLE"), 2);
}

// Only reason 4 uses the typed text; reason 0 drops it. With -1, the id QButtonGroup reports when
// no button is checked, the detail is empty.
TEST(AltaaPedidoTexto, detalhePorMotivo)
{
    EXPECT_EQ(TAltaaPedido::Detalhe(4, "mudou de cidade"), "Alta a Pedido. Motivos Pessoais: mudou de cidade");
    EXPECT_EQ(TAltaaPedido::Detalhe(0, "ignorado"), "Alta a Pedido. Motivo:Demora no Resultado de Exames");
    EXPECT_EQ(TAltaaPedido::Detalhe(-1, ""), "");
}

}  // namespace
}  // namespace altaapedidotest

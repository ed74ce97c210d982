// The account of a concluded outpatient attendance: the record's header stays closed to
// changes, the account's items are priced by the billing office (the item rules leave
// them open), and leaving the record asks about an item only when one was really being
// changed.
#include <QPushButton>

#include "PaginasContaFixture.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "reception/record/xRegistroAtendimento.h"
#include "reception/record/xRegistroAtendimentoTeste.h"

namespace contaconcluidatest {
namespace {

const QString kFinalizado =
    QStringLiteral("Atenção\rNão é possivel modificar atendimento\rpois o mesmo já se encontra finalizado!");

class ContaConcluida : public paginascontatest::PaginasConta {
protected:
    // The attendance's own rules too: they refuse to change a concluded header.
    void ligaRegras() override
    {
        PaginasConta::ligaRegras();
        LigaRegrasAtendimento(*Dados);
    }
};

TEST_F(ContaConcluida, alterarRecusadoNaoDeixaItemEmEdicao)
{
    const int consulta = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    podeAlterar();
    abreRegistro({{"ESTADO", 4}});
    itemDireto(codigocps, QStringLiteral("10101012"), consulta, {{"VALOR", 150.0}});
    db().defaultTransaction().commitRetaining();
    cps2().close();
    cps2().open();
    ASSERT_EQ(Dados->CPS1->field("ESTADO").asInteger(), 4);
    ASSERT_TRUE(cad->Alterar->isEnabled());
    dialogs.expect(ui::Warning, kFinalizado);
    cad->Alterar->click();
    dialogs.verify();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_EQ(cps2().state(), db::State::Browse);
    dialogs.expect(ui::Warning, QStringLiteral("Atenção vc Já esta no Final do Arquivo"));
    RegistroAtendimentoTeste(*cad).Button3->click();
    dialogs.verify();
}

// The billing office prices the consultation of a concluded attendance that has no
// appointment: the item takes its new value and the total under the pages follows it.
TEST_F(ContaConcluida, oItemDeUmAtendimentoConcluidoEPrecificado)
{
    const int consulta = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    abreRegistro({{"ESTADO", 4}});
    itemDireto(codigocps, QStringLiteral("10101012"), consulta, {{"VALOR", 150.0}});
    db().defaultTransaction().commitRetaining();
    cps2().close();
    cps2().open();
    cps2().edit();
    cps2().field("VALOR").setAsFloat(180.0);
    cps2().post();
    EXPECT_DOUBLE_EQ(coluna("CPS2", "VALOR", "CODIGOCPS2", codigocps).toDouble(), 180.0);
    EXPECT_DOUBLE_EQ(coluna("CPS1", "VALORTOTAL", "CODIGOCPS", codigocps).toDouble(), 180.0);
    EXPECT_EQ(RegistroAtendimentoTeste(*cad).DBEdit2->text(), QStringLiteral("180,00"));
    EXPECT_EQ(coluna("CPS1", "PRINCIPAL", "CODIGOCPS", codigocps).toString(), QStringLiteral("10101012"))
        << "the account's only item gives the main procedure, also to a concluded attendance";
}

// A user the billing office frees of the header's locks ("LiberaAcessoTtAtend") changes the
// header of a concluded attendance too (the header's own check before an edit).
TEST_F(ContaConcluida, oUsuarioLiberadoAlteraOCabecalhoConcluido)
{
    podeAlterar();
    parametroUsuario(QStringLiteral("LiberaAcessoTtAtend"), QStringLiteral("S"));
    abreRegistro({{"ESTADO", 4}});
    cad->Alterar->click();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Edit);
    Dados->CPS1->cancel();
}

// A new item row left without a code, or an item opened and left as it was, is let go
// without the question when the user leaves the attendance.
TEST_F(ContaConcluida, itemSemNadaDigitadoSaiSemPergunta)
{
    const int consulta = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    abreRegistro({{"ESTADO", 4}});
    const int outro = atendimento();
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    conta->PageControl2->setCurrentWidget(conta->TabSheet1);
    conta->SpeedButton29->click();
    ASSERT_EQ(cps2().state(), db::State::Insert);
    RegistroAtendimentoTeste(*cad).Button3->click();
    dialogs.verify();
    EXPECT_EQ(cps2().state(), db::State::Browse);
    EXPECT_EQ(RegistroAtendimentoTeste(*cad).DBEdit1->text().trimmed(), QString::number(outro));
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :A", {{"A", codigocps}}).toInt(), 0);

    itemDireto(codigocps, QStringLiteral("10101012"), consulta, {{"VALOR", 150.0}});
    db().defaultTransaction().commitRetaining();
    dialogs.expectInput("Codigo...", QString::number(codigocps));
    RegistroAtendimentoTeste(*cad).BotaoCodigoClick();
    dialogs.verify();
    if (!cps2().active())
        cps2().open();
    ASSERT_FALSE(cps2().isEmpty());
    cps2().edit();
    dialogs.expect(ui::Warning, QStringLiteral("Atenção vc Já esta no Inicio do Arquivo"));
    RegistroAtendimentoTeste(*cad).Button2->click();
    dialogs.verify();
    EXPECT_EQ(cps2().state(), db::State::Browse);
}

}  // namespace
}  // namespace contaconcluidatest

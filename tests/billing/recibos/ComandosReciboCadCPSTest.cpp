// The attendance record's receipt commands: the refusals before the receipt forms, the
// form each parameter opens, the financial check before the prints and the financial tab.
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>

#include "RecibosFixture.h"
#include "billing/internacao/xFrCPR.h"
#include "billing/recibos/xComandosReciboCadCPS.h"
#include "billing/recibos/xImpReciboParticular.h"
#include "billing/recibos/xLigaRecibos.h"
#include "data/consulta/pickers/xConsultaConvenio.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/record/xRegistroAtendimento.h"
#include "reception/record/xRegistroAtendimentoTeste.h"

namespace {

using recibostest::RecibosTest;

// Runs the receipt commands from a real attendance record in an MDI area, with the financial frame
// plugged in through the global hooks. A test prepares patient, agreement and parameters first and
// calls registro() after, then works the record it returns.
class ComandosRecibo : public RecibosTest {
protected:
    // recebivel() and the financial frame work on the finance database, so the base fixture is
    // asked for it.
    bool comFinanceiro() const override { return true; }

    void SetUp() override
    {
        RecibosTest::SetUp();
        LigaRecibos();
        // The record knows the frame only as a QWidget. The static_cast in CarregaCPR is valid
        // because the widget it receives is the TFrCPR made by this hook, so the two must be
        // changed together.
        Ganchos_CadCPS().CriaQuadroCPR = [](QWidget* pai) -> QWidget* { return new TFrCPR(*Dados, pai); };
        Ganchos_CadCPS().CarregaCPR = [](QWidget* quadro, int numero) { static_cast<TFrCPR*>(quadro)->LoadCPR(numero); };
        area = new QMdiArea;
    }
    void TearDown() override
    {
        // The record is destroyed before the area it was opened in, and the hooks are emptied
        // before the base fixture goes.
        RegistroAtendimento::Destroi();
        delete area;
        Ganchos_CadCPS() = {};
        RecibosTest::TearDown();
    }

    // Stores a private attendance, marks its items as charged and opens the record on it. The
    // update goes round the CPS2 dataset, so it is closed and opened again to read the new mark.
    // The reference, like cad, is good until RegistroAtendimento::Destroi.
    RegistroAtendimento& registro(double liquido = 100, const QVariantMap& colunas = {})
    {
        atendimentoParticular(liquido, colunas);
        db::exec(db(), QStringLiteral("UPDATE CPS2 SET COBRAR = 'S' WHERE CODIGOCPS2 = %1").arg(cps));
        db().defaultTransaction().commitRetaining();
        cps2().close();
        cps2().open();
        cad = &RegistroAtendimento::Abre(*area, RegistroAtendimento::Abridor::Cirurgia);
        return *cad;
    }
    // Changes columns of the fixture's patient. The keys go into the statement as column names and
    // the values are bound, so a null QVariant stores NULL. Closing the dataset makes its next
    // opening read the new values.
    void paciente(const QVariantMap& colunas)
    {
        for (auto it = colunas.begin(); it != colunas.end(); ++it)
            db::exec(db(), QStringLiteral("UPDATE PACIENTE SET %1 = :V WHERE CODIGOPAC = :P").arg(it.key()),
                     {{"V", it.value()}, {"P", contatest::kPaciente}});
        db().defaultTransaction().commitRetaining();
        Dados->Paciente->close();
    }
    // Stores a receivable with one instalment of 50 for each entry of formas and returns its
    // number. A null entry makes an instalment without a payment form.
    int recebivel(const QString& documento, const QList<QVariant>& formas)
    {
        const int n = support::insertRow(financeDb(), "CPR1", {{"TIPO", "R"}, {"DOCUMENTO", documento}}, "NUMEROCPR").toInt();
        for (const QVariant& f : formas)
            support::insertRow(financeDb(), "CPR2", {{"NUMEROCPR", n}, {"PARCELA", 50}, {"FORMAPAG", f}});
        financeDb().defaultTransaction().commitRetaining();
        return n;
    }
    // Needs a record opened by registro(), since the frame belongs to it.
    TFrCPR& quadro() { return *qobject_cast<TFrCPR*>(cad->QuadroCPR); }

    QMdiArea* area = nullptr;
    RegistroAtendimento* cad = nullptr;
};

TEST_F(ComandosRecibo, eachRefusalShowsItsMessageAndOpensNothing)
{
    const struct {
        const char* caso;
        ui::MessageKind tipo;
        const char* mensagem;
    } casos[] = {
        {"cancelada", ui::Information, "Guia Cancelada. Impossivel emitir Recibo"},
        {"cep", ui::Information, "CEP Invalido. Favor entrar na ficha do paciente e substituir o CEP"},
        {"item em edição", ui::Warning, "Procedimento em Edição favor Gravar antes"},
        {"valor zero", ui::Error, "Atenção Atendimento com valor = 0. Impossivel emitir recibo"},
        {"SUS", ui::Information, "Atenção! Este convênio está configurado para tipo SUS. Impossível gerar recibo."},
    };
    // Each round has its own attendance and a single reason for refusal, so the message seen can
    // come from that reason alone.
    for (const auto& c : casos) {
        const QString caso = QString::fromUtf8(c.caso);
        SCOPED_TRACE(c.caso);
        if (caso == "cep")
            paciente({{"CEP", "48000000"}});
        if (caso == "SUS")
            convenio({{"FROMCONVENIO", 10}});
        // Patient and agreement are changed before this call, so the record opens with them in
        // place.
        registro(caso == "valor zero" ? 0 : 100, caso == "cancelada" ? QVariantMap{{"A_SITUACAO", "6"}} : QVariantMap{});
        if (caso == "item em edição")
            cps2().edit();
        dialogs.expect(c.tipo, QString::fromUtf8(c.mensagem));
        cad->w_Recibo->click();
        // The refusal must come before the receipt forms, so no modal may have been shown.
        EXPECT_TRUE(modal.shown().empty());
        // The editing case leaves CPS2 in edit; it is cancelled so that the next round starts from
        // a browsing dataset.
        if (cps2().state() != db::State::Browse)
            cps2().cancel();
        RegistroAtendimento::Destroi();
        // Puts back the accepted values. Otherwise the CEP of the second case would still be there
        // in the later ones.
        paciente({{"CEP", "40000000"}});
        convenio({{"FROMCONVENIO", 13}});
    }
}

TEST_F(ComandosRecibo, thePrivateDialogOrTheReceiptsControlOpensAndAMissingCpfOnlyWarns)
{
    paciente({{"A_CPF", QVariant()}, {"NACIONALIDADE", "010"}});
    RegistroAtendimento& f = registro();
    ASSERT_TRUE(f.w_Recibo->isEnabled());
    QString titular, referente;
    modal.answer<TImpReciboParticular>([&](TImpReciboParticular& d) {
        titular = d.w_Titular->text();
        referente = d.w_Referente->toPlainText();
        // The texts are copied while the dialog is open, and the test reads them after it has
        // closed.
        return int(QDialog::Rejected);
    });
    // The missing CPF is reported, yet the dialog still opens: titular and referente could not be
    // filled otherwise.
    dialogs.expect(ui::Error, "Favor preencher no cadastro de pacientes o CPF\ro mesmo se encontra vazio");
    f.w_Recibo->click();
    EXPECT_EQ(titular, cps1().field("A_NOME").asString());
    EXPECT_EQ(referente, "Referente a Atendimento Médico");
    // With a CPF stored the second half expects no message. The parameter then sends the command
    // to the receipts control instead of the private dialog.
    paciente({{"A_CPF", "12345678901"}});
    parametro("ReciboControlado2", "S");
    bool controle = false;
    modal.answer<TControleRecibos>([&](TControleRecibos& c) {
        controle = c.NumeroCPS == cps;
        return int(QDialog::Accepted);
    });
    RegistroAtendimentoTeste(f).N7Recibo1->trigger();
    EXPECT_TRUE(controle);
    EXPECT_EQ(modal.shown().back(), "TControleRecibos");
}

TEST_F(ComandosRecibo, thePrintsOfAPrivateAttendanceNeedItsInstalmentsAndTheirPaymentForms)
{
    parametro("ObrigPreencherFinanceiro", "S");
    // The check is tried with both the parameter and this setting on "S".
    Dados->xExportarFinanceiro = QStringLiteral("S");
    RegistroAtendimento& f = registro();
    dialogs.expect(ui::Error, "Necessário preencher as informações financeiras para atendimentos particulares.\r"
                              "Aba \"Outras Informações\" >> Financeiro\r"
                              "Definido nos Parametros do Sistema \"ObrigPreencherFinanceiro\"");
    EXPECT_FALSE(RegistroAtendimentoTeste(f).PopupMenu2Popup());
    // The periods' export files the receivable under "CPS" and the code.
    const int n = recebivel(QStringLiteral("CPS%1").arg(cps), {"1-Dinheiro", QVariant()});
    // Closing the instalments makes the check read them again. One of the two has no payment form,
    // which is enough for a refusal.
    quadro().CPR2->close();
    dialogs.expect(ui::Error, "Necessário Preencher a Forma de Pagamento\r"
                              "Definido nos Parametros do Sistema \"ObrigPreencherFinanceiro\"");
    EXPECT_FALSE(ValidaFinanceiroParticular(f));
    db::exec(financeDb(), QStringLiteral("UPDATE CPR2 SET FORMAPAG = '2-Cheque' WHERE NUMEROCPR = %1").arg(n));
    financeDb().defaultTransaction().commitRetaining();
    quadro().CPR2->close();
    // Both instalments now have a form, so the same check lets the prints through.
    EXPECT_TRUE(RegistroAtendimentoTeste(f).PopupMenu2Popup());
    // The receipts' export files it under the code alone.
    recebivel(QString::number(cps), {"1-Dinheiro"});
    f.TabSheet10Show();
    // The receivable filed under "CPS" and the code has two instalments and this one has one, so a
    // count of 1 tells which of them was loaded.
    EXPECT_EQ(quadro().CPR2->recordCount(), 1);
    // Without the parameter nothing is required.
    trocaParametro("ObrigPreencherFinanceiro", "N");
    // With no instalments left, a check still in force would have something to refuse.
    db::exec(financeDb(), "DELETE FROM CPR2");
    financeDb().defaultTransaction().commitRetaining();
    quadro().CPR2->close();
    EXPECT_TRUE(RegistroAtendimentoTeste(f).PopupMenu2Popup());
}

TEST_F(ComandosRecibo, thePatientButtonFollowsThePatientBox)
{
    RegistroAtendimento& f = registro();
    RegistroAtendimentoTeste(f).w_Paciente->setText(QString());
    EXPECT_FALSE(RegistroAtendimentoTeste(f).SB6->isEnabled());
    RegistroAtendimentoTeste(f).w_Paciente->setText(QStringLiteral("100"));
    EXPECT_TRUE(RegistroAtendimentoTeste(f).SB6->isEnabled());
    // The look-up depends on the dataset's state, so the test starts from browsing whatever the
    // opening left.
    if (cps1().state() != db::State::Browse)
        cps1().cancel();
    EXPECT_FALSE(RegistroAtendimentoTeste(f).w_ConvenioKeyDown(Qt::Key_F1));   // browsing: no look-up
    cps1().edit();
    EXPECT_FALSE(RegistroAtendimentoTeste(f).w_ConvenioKeyDown(Qt::Key_F2));
    modal.answer<TConsultaConvenio>([](TConsultaConvenio&) { return int(QDialog::Rejected); });
    EXPECT_TRUE(RegistroAtendimentoTeste(f).w_ConvenioKeyDown(Qt::Key_F1));
    EXPECT_EQ(modal.shown().back(), "TConsultaConvenio");
    // The look-up was closed without a choice, so the agreement stays as it was.
    EXPECT_EQ(cps1().field("CONVENIO").asInteger(), contatest::kConvenio);
    cps1().cancel();
}

}  // namespace

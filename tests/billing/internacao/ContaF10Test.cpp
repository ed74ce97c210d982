// From the attendance record, as its "Conta-F10" page does: a period included, changed,
// closed and printed through the hooks the installer assigns.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QLineEdit>
#include <QPushButton>

#include "PeriodosFixture.h"
#include "billing/conta/xCadCPSConta.h"
#include "billing/internacao/xFiltroLancInt.h"
#include "billing/internacao/xGuiaAutoriza1.h"
#include "billing/internacao/xLigaInternacao.h"
#include "inpatient/admission/xAltaaPedido.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBEdit.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/record/xRegistroAtendimento.h"
#include "reception/record/xRegistroAtendimentoTeste.h"

namespace periodostest {
namespace {

class ContaF10 : public Periodos {
protected:
    void SetUp() override
    {
        Periodos::SetUp();
        LigaInternacao();
        area = new QMdiArea;
    }
    void TearDown() override
    {
        RegistroAtendimento::Destroi();
        delete area;
        Ganchos_CadCPS() = {};
        Ganchos_Conta() = {};
        Periodos::TearDown();
    }
    QMdiArea* area = nullptr;
};

TEST_F(ContaF10, periodsAreIncludedChangedClosedAndPrintedFromTheRecord)
{
    ASSERT_TRUE(Ganchos_CadCPS().MostraInsInter2);
    ASSERT_TRUE(Ganchos_Conta().AbreFiltroLancamentos);
    const int cps = internacao({}, {{"A_HORA", hora(8)}}, false);
    RegistroAtendimento& cad = RegistroAtendimento::Abre(*area, RegistroAtendimento::Abridor::Cirurgia);
    abreInternacao(cps);

    // Included: the first period starts with the attendance, and the form says so.
    dialogs.expect(ui::Information, QStringLiteral("Tratamento gravado: 1 - CLINICO\rInício: %1 08:00")
                                        .arg(referencia().toString(QStringLiteral("dd/MM/yyyy"))));
    modal.answer<TInsInter2>([](TInsInter2& f) {
        EXPECT_EQ(Dados->Inter2->state(), db::State::Insert);
        EXPECT_FALSE(f.DBEdit8->isVisibleTo(&f));   // not a private plan
        Dados->Inter2->field(QStringLiteral("TRATAMENTO")).setAsInteger(1);
        Dados->Inter2->field(QStringLiteral("TIPO")).setAsString(QStringLiteral("1"));
        f.Confirmar->click();
    });
    RegistroAtendimentoTeste(cad).NovoTratamento();
    ASSERT_EQ(contaPeriodos(cps), 1);
    EXPECT_EQ(inter2().field(QStringLiteral("A_HORA")).asDateTime().time(), QTime(8, 0));

    // Changed and closed.
    modal.answer<TInsInter2>([this](TInsInter2& f) {
        EXPECT_EQ(Dados->Inter2->state(), db::State::Edit);
        inter2().field(QStringLiteral("A_DATAFIM")).setValue(dia(referencia().addDays(2)));
        inter2().field(QStringLiteral("A_HORAFIM")).setValue(hora(17));
        f.Confirmar->click();
    });
    RegistroAtendimentoTeste(cad).EditaTratamento();
    const int chave = inter2().field(QStringLiteral("INTER2NO")).asInteger();
    EXPECT_EQ(colunaPeriodo(chave, "A_DATAFIM").toDateTime().date(), referencia().addDays(2));
    EXPECT_EQ(colunaPeriodo(chave, "USER2").toInt(), kUsuario);

    // Printed: the admission guide of the period, previewed after the form closed.
    bool previa = false;
    modal.answer<report::PreviewWindow>([&previa](report::PreviewWindow& w) {
        previa = true;
        w.reject();
    });
    modal.answer<TInsInter2>([](TInsInter2& f) {
        f.w_DataInicio->setText(QStringLiteral("12/03/2025"));
        f.BitBtn1->click();
    });
    RegistroAtendimentoTeste(cad).EditaTratamento();
    EXPECT_TRUE(previa);
    EXPECT_EQ(TGuiaAutoriza1::Instancia().w_Titulo->caption, QString::fromUtf8("GUIA DE AUTORIZAÇÃO PARA INTERNAÇÃO"));
    EXPECT_EQ(TGuiaAutoriza1::Instancia().dt_inicio->caption, "12/03/2025");

    // The account side's entry filter opens the dialog.
    modal.answer<TFiltroLanc>([](TFiltroLanc& f) { f.Fechar->click(); });
    Ganchos_Conta().AbreFiltroLancamentos(cad);
}

// The record's "Dados do Procedimento" reaches the account side's information box, and
// "6 - A pedido" the admission's dialog.
TEST_F(ContaF10, theRecordReachesTheAccountsInformationBoxAndTheDischargeReason)
{
    Ganchos_CadCPS().CriaPaginasConta = [](RegistroAtendimento& c, QWidget*, QWidget*) { CriaPaginasConta(c); };
    const int cps = internacao({}, {}, false);
    RegistroAtendimento& cad = RegistroAtendimento::Abre(*area, RegistroAtendimento::Abridor::Cirurgia);
    abreInternacao(cps);
    ASSERT_TRUE(RegistroAtendimentoTeste(cad).IrparaCadastrodeProcedimento1->isEnabled());
    // No fee item shown: the account side's own refusal.
    dialogs.expect(ui::Warning, "Código de Serviço inexistente.");
    RegistroAtendimentoTeste(cad).irparaCadastrodeProcedimentos1->trigger();

    int mostrado = 0;
    modal.answer<TAltaaPedido>([&](TAltaaPedido&) {
        ++mostrado;
        return 0;
    });
    Ganchos_CadCPS().MostraAltaaPedido();
    EXPECT_EQ(mostrado, 1);
}

}  // namespace
}  // namespace periodostest

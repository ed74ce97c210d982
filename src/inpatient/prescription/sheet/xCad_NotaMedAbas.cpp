// The tabs' work when the user picks one, the list of the patient's prescriptions and its
// double click, and the COVID-19 flag of the attendance. Everything here works on the
// header's attendance (the form's own), never on what the main window's list shows later.
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "printing/xParametrosLidos.h"

// Keeps the datasets behind the tabs of the prescription sheet in step with the tab on show.
// PageControl1Change is the hub: it opens what the chosen tab needs, closes lists that belong to
// other tabs, and saves a prescription still being inserted before the medication or physiotherapy
// tab is used. AbreListaPrescricao serves both that change and the check box that widens the list.
// A double click on the list moves the header NotaMed only within the same attendance, while
// CovidClick writes its flag straight to the attendance record.
void TCad_NotaMed::AbreListaPrescricao()
{
    const bool temLinha = NotaMed->active() && !NotaMed->isEmpty();
    // Items close before their list and reopen after it, because their beforeOpen handler, set in
    // CriaAprazamento, reads the list's current row to find the patient.
    ListaPrescricaoItem->close();
    ListaPrescricao->close();
    if (!temLinha)
        return;
    if (d_->CheckTodasPrescricoes->isChecked()) {
        ListaPrescricao->sql().setLine(3, QStringLiteral("WHERE C1.CODIGOPAC = :CODIGOPAC"));
        db::DataSet& pac = *dados_.Paciente;
        ListaPrescricao->param(QStringLiteral("CODIGOPAC"))
            .setValue(pac.active() && !pac.isEmpty() ? pac.field(QStringLiteral("CODIGOPAC")).value() : QVariant(0));
    } else {
        ListaPrescricao->sql().setLine(3, QStringLiteral("WHERE NotaMed.CODIGOCPS = :CODIGOCPS"));
        ListaPrescricao->param(QStringLiteral("CODIGOCPS")).setValue(NotaMed->field(QStringLiteral("CODIGOCPS")).value());
    }
    ListaPrescricao->open();
    ListaPrescricaoItem->open();
}

void TCad_NotaMed::PageControl1Change()
{
    QWidget* aba = d_->PageControl1->currentWidget();
    // The state is read once, before the save further down can change it, so each later test sees
    // the state in which the tab was entered.
    const bool inserindo = NotaMed->state() == db::State::Insert;
    if (!Alergias->active())
        Alergias->open();

    if (aba == d_->TabPrescricoes) {
        AbreListaPrescricao();
    } else {
        ListaPrescricaoItem->close();
        ListaPrescricao->close();
    }

    if (aba == d_->TabGrafico)
        MontaGraficoSinais();

    // TabCCIH, like TabFisio and TabIMG below, may be null, so the pointer is tested before it is
    // compared with the current tab.
    if (d_->TabCCIH && aba == d_->TabCCIH) {
        AtualizaAntibioticos();
    } else {
        TabAntibioticos->close();
        MapaCultura->close();
    }

    if (aba == d_->TabResultados) {
        db::DataSet& cps6 = *dados_.CPS6;
        if (cps6.sql().count() > 3 && NotaMed->active() && !NotaMed->isEmpty()) {
            cps6.close();
            cps6.sql().setLine(3, QStringLiteral("WHERE CPS6.CODIGOCPS6 = :CODIGOCPS AND CPS6.PRESCRICAO = :PRESCRICAO"));
            cps6.param(QStringLiteral("PRESCRICAO")).setValue(NotaMed->field(QStringLiteral("A_NOTAMED")).value());
            if (dados_.CPS1->active())
                cps6.open();
        }
        d_->PanelRodape->setVisible(ParametroAparado("DesabilitarBotoesRodaPePresc") != QLatin1String("S"));
        // Closing before opening makes the query run again, so results that arrived since the last
        // visit show up.
        LAUDOSLAB->close();
        LAUDOSLAB->open();
    } else if (aba == d_->TabEvolucoes) {
        d_->PanelRodape->hide();
        LAUDOSLAB->close();
    } else {
        d_->PanelRodape->show();
        LAUDOSLAB->close();
    }
    // The exams tab comes back on the page it was left on, with that page's content.
    if (aba == d_->TabExames)
        PageControlExamesChange();

    if ((aba == d_->TabMedicacao || (d_->TabFisio && aba == d_->TabFisio)) && inserindo)
        ActGravarExecute();
    if (aba == d_->TabMedicacao) {
        ui::GridColumn* coluna = nullptr;
        for (const auto& c : d_->DBGrid2->columns())
            if (c->fieldName == QLatin1String("MEDICAMENT"))
                coluna = c.get();
        ui::GridColumn& descricao = *coluna;
        // Clearing first drops the choices of an earlier visit when the parameter is no longer S.
        // Otherwise each non-empty line of its text becomes one choice: "A", a blank line and "B"
        // give two entries.
        descricao.pickList.clear();
        if (ParametroAparado("OpcaoMedicaXX") == QLatin1String("S"))
            descricao.pickList = BuscaTextoParametro(QStringLiteral("OpcaoMedicaXX"))
                                     .split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
    }
    // An unsaved prescription sends the user back to the first tab, and the return skips
    // MudaAbaImpressos for a tab that is not staying open.
    if (d_->TabIMG && aba == d_->TabIMG && inserindo) {
        ui::Dialogs::information(QStringLiteral("É necessário primeiro Gravar a Prescrição para acessar as imagens"));
        d_->PageControl1->setCurrentIndex(0);
        return;
    }
    MudaAbaImpressos(aba);
}

void TCad_NotaMed::CheckTodasPrescricoesClick()
{
    AbreListaPrescricao();
}

void TCad_NotaMed::GridListaPrescricaoDblClick()
{
    db::DataSet& lista = *ListaPrescricao;
    if (!lista.active() || lista.isEmpty() || !NotaMed->active() || NotaMed->isEmpty())
        return;
    const QString atual = NotaMed->field(QStringLiteral("CODIGOCPS")).asString();
    const QString escolhido = lista.field(QStringLiteral("CODIGOCPS")).asString();
    // With the check box on, the list can hold prescriptions of the patient's other attendances;
    // those may only be consulted here, so the header stays where it is.
    if (atual != escolhido) {
        ui::Dialogs::information(
            QStringLiteral("Esta prescrição pertence a um atendimento diferente do\ratendimento selecionado atual.\r"
                           "Atendimento atual:") +
            atual + QStringLiteral("\rAtendimento Selecionado:") + escolhido +
            QStringLiteral("\rPara as prescrições de atendimento do pacientes diferente\rdo atual, somente é permitida "
                           "a consulta através desse tela.\rLembre-se! No modulo, só fica selecionado apenas um."));
        return;
    }
    if (NotaMed->locate(QStringLiteral("A_NOTAMED"), lista.field(QStringLiteral("A_NOTAMED")).value()))
        AposMover();
    d_->PageControl1->setCurrentWidget(d_->TabMedicacao);
}

void TCad_NotaMed::CovidClick(const QString& valor)
{
    // C asks about a confirmed case and S about a respiratory symptomatic one; any other value
    // gets the question that clears the suspicion.
    const QString pergunta = valor == QLatin1String("C")
                                 ? QStringLiteral("Deseja realmente definir paciente COVID-19?\rFavor somente selecionar "
                                                  "se tiver a confirmação do diagnostico")
                             : valor == QLatin1String("S")
                                 ? QStringLiteral("Deseja realmente definir Paciente como Sintomático Respiratório")
                                 : QStringLiteral("Definir paciente como sem suspeita diagnostica p/ Covid-19?");
    if (!ui::Dialogs::ask(pergunta))
        return;
    const bool temLinha = NotaMed->active() && !NotaMed->isEmpty();
    const QVariant cps = temLinha ? NotaMed->field(QStringLiteral("CODIGOCPS")).value() : QVariant(atendimento);
    dados_.ExecutaSQL(QStringLiteral("UPDATE CPS1 SET CORONAVIRUS = :V WHERE CODIGOCPS = :C"),
                      {{QStringLiteral("V"), valor}, {QStringLiteral("C"), cps}});
    NotaMedDataChange();
}

// Activation, the user's rights and the buttons that follow the plan's state.
#include "billing/catalogue/plans/xConvenios.h"
#include "billing/catalogue/xBotoesRegistro.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "billing/convenios/xDadosConvenios.h"
#include "core/xObrigatoriosConvenio.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

// Turns the user's rights and the plan's data state into enabled buttons and editable grids.
// FormActivate loads the rights first, because the grids, the copy buttons and
// DataSourceStateChange all read them. After that, DataSourceStateChange alone recomputes the
// record buttons from the state and the stored rights. User code 1 skips the rights lookup.
bool TCad_Convenios::SuperUsuario() const
{
    return Dados && Dados->UsuarioLogado() == 1;
}

bool TCad_Convenios::PodeIncluirOuAlterar() const
{
    return direitos_.incluir || direitos_.alterar;
}

void TCad_Convenios::FormActivate()
{
    TissTabelas->reopen();
    PageControl1->setCurrentWidget(TabFaturamento);
    // The master user keeps every power whatever the rights rows say.
    direitos_ = SuperUsuario() ? DireitosPrograma{true, true, true} : DireitosDoPrograma(Programa());
    // GridLog is left out, so this loop can never make the change log editable.
    for (ui::DBGrid* grade : findChildren<ui::DBGrid*>())
        if (grade != GridLog)
            grade->setGridReadOnly(!PodeIncluirOuAlterar());
    for (QPushButton* b : {LiberarEspecialidades, CopiarMatMed, CopiarServicos})
        b->setEnabled(PodeIncluirOuAlterar());
    for (db::DataSet* lista : {DadosConvenios->MoedasTab, DadosConvenios->TabelaHonorario, DadosConvenios->TabelaTaxas,
                               DadosConvenios->TabelaCBHPM}) {
        lista->reopen();
    }
    reabreLog();
    // The plan summary print belongs to the scheduling desk: without it "Resumo" is off.
    BotaoResumo->setEnabled(bool(FornecedorImpressaoListaConvenio()) && bool(FornecedorConvenioDados()));
    DataSourceStateChange();
}

void TCad_Convenios::reabreLog()
{
    // The log is closed while the plan code is set, so that the open reads the rows of the current
    // plan.
    log_alteracao->close();
    log_alteracao->param(QStringLiteral("CODCONVENIO")).setValue(CodigoAtual());
    log_alteracao->open();
}

void TCad_Convenios::DataSourceStateChange()
{
    // Does nothing until criado_ is set, as the code below uses the form's buttons.
    if (!criado_)
        return;
    const db::State estado = Convenio->state();
    // A closed data set counts as browsing. In edit or insert the navigation and record buttons go
    // off, and Confirmar and NaoConfirmar come on.
    const bool navegando = estado == db::State::Browse || estado == db::State::Inactive;
    for (QPushButton* b : {Button1, Button2, Button3, Button4, BotaoAuditoria, BotaoCodigo, BotaoNome})
        b->setEnabled(navegando);
    Incluir->setEnabled(navegando && direitos_.incluir);
    Alterar->setEnabled(navegando && direitos_.alterar);
    Excluir->setEnabled(navegando && direitos_.excluir);
    Confirmar->setEnabled(!navegando);
    NaoConfirmar->setEnabled(!navegando);
    NumeraGuiaSegue();
    if (LimparObservacao)
        LimparObservacao->setEnabled(!navegando);
    Estado->setText(TextoEstadoRegistro(estado));
}

void TCad_Convenios::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}

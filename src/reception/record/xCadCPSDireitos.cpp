// The user's rights applied when the record is shown, the function keys of the form and the
// record actions "Alterar", "Cancelar" and "Imprimir" with the four navigation actions.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

#include "core/xRotinasNavegacao.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/TabBarBelow.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {

const QString kProgramaDoRegistro = QStringLiteral("Atendimentos Convênios");

// A blocking right of the user; the master user is never blocked.
bool bloqueadoPor(const QString& direito)
{
    return Dados->UsuarioLogado() != 1 && VerificaAcesso(direito, 0, 0, 0, QStringLiteral("P"));
}

// Whether the focus is in the control or inside it.
bool focoDentroDe(const QWidget* controle)
{
    const QWidget* foco = QApplication::focusWidget();
    return controle && foco && (foco == controle || controle->isAncestorOf(foco));
}

// The data grid holding the focus, if any.
ui::DBGrid* gradeComFoco()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* grade = qobject_cast<ui::DBGrid*>(w))
            return grade;
    return nullptr;
}

}  // namespace

void TCad_CPS::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!evento->spontaneous())
        ui::guarded([this] { FormShow(); });
}

void TCad_CPS::FormShow()
{
    TDados& d = *Dados;
    VerificaAcesso(kProgramaDoRegistro, 2, 0, 0, QStringLiteral("F"));
    const DireitosPrograma dir = DireitosDoPrograma(kProgramaDoRegistro);
    priv->Incluir->setEnabled(dir.incluir);
    Alterar->setEnabled(dir.alterar);
    priv->Excluir->setEnabled(dir.excluir);
    priv->webserviceCancela->setEnabled(dir.excluir);
    priv->DBEdit3->setDataReadOnly(bloqueadoPor(QStringLiteral("Bloquear Desconto na conta AMB/EMG")));
    d.BloqueaMatMedAMBEMG = bloqueadoPor(QStringLiteral("Bloquear MatMed na conta AMB/EMG"));
    d.BloqueaMatMedINT = bloqueadoPor(QStringLiteral("Bloquear MatMed na conta INT"));
    // 5. The inpatient grids and their menu entries are the account side's, found by name.
    const bool grupos = agenda::Parametro(QStringLiteral("MultiSelecaoProced")) == QLatin1String("S");
    const auto selecao = grupos ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    if (auto* g = findChild<QAbstractItemView*>(QStringLiteral("DBGridInter3")))
        g->setSelectionMode(selecao);
    if (grupos)
        if (auto* g = findChild<QAbstractItemView*>(QStringLiteral("DBGrid32")))
            g->setSelectionMode(selecao);
    if (auto* a = findChild<QAction*>(QStringLiteral("TransfereProcedimentos")))
        a->setVisible(grupos);
    if (!grupos)
        if (auto* a = findChild<QAction*>(QStringLiteral("TransfereProcedTrata")))
            a->setVisible(false);
}

bool TCad_CPS::FormKeyDown(int tecla)
{
    if (tecla < Qt::Key_F7 || tecla > Qt::Key_F12)
        return false;
    // "Internamento" takes its key while an attendance is written too: the bed of an
    // admission is chosen there. The other pages wait for the row to be stored.
    if (Dados->CPS1->state() != db::State::Browse && tecla != Qt::Key_F9)
        return true;
    // The page chosen is shown from its top, its tab with the focus, as a click on it does.
    const auto pagina = [this](QWidget* p) {
        if (paginaVisivel(p)) {
            PageControl1->setCurrentWidget(p);
            ui::showCurrentTabBelow(PageControl1);
        }
    };
    switch (tecla) {
    case Qt::Key_F7: pagina(priv->Tela1); break;
    case Qt::Key_F8: pagina(priv->Tela2); break;
    case Qt::Key_F9: pagina(TelaInternamento); break;
    case Qt::Key_F10: pagina(Tela3); break;
    case Qt::Key_F11: pagina(priv->Imagens); break;
    case Qt::Key_F12: BotaoAuditoria->click(); break;
    default: break;
    }
    return true;
}

void TCad_CPS::ActEditarExecute()
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    MudaCorObrigatorio();
    if (!Alterar->isEnabled())
        return;
    if (cps.state() == db::State::Edit && editando(*d.CPS2))
        d.CPS2->cancel();
    if (!focoDentroDe(findChild<QWidget*>(QStringLiteral("DBGridInter2")))) {
        if (BloqueiaClassificacaoFatura && cps.field(QStringLiteral("A_SITUACAO")).asString() == QLatin1String("3")) {
            ui::Dialogs::information(QStringLiteral("C.P.S. Bloqueado!\rContacte com o Faturamento"));
            throw db::Abort();
        }
        priv->w_Convenio->setFocus();
        cps.enableControls();
        cps.edit();
        SituacaoAoEditar = cps.field(QStringLiteral("A_SITUACAO")).asString();
    } else {
        editaPeriodo(QStringLiteral("Atenção. Existe negação de acesso ao item do Tratamento\r"
                                    "pois a data \"Faturado em\" esta preenchida"));
    }
    SituacaoAoEditar = cps.field(QStringLiteral("A_SITUACAO")).asString();
}

void TCad_CPS::ActCancelarExecute()
{
    if (ui::DBGrid* grade = gradeComFoco()) {
        if (db::DataSet* itens = grade->dataSet(); itens && editando(*itens))
            itens->cancel();
        return;
    }
    CancelaAtualizacoes(false);
}

void TCad_CPS::ActImprimirExecute()
{
    PopupMenu2->popup(QPoint(400, 300));
}

void TCad_CPS::NavegaPorAcao(Direcao direcao)
{
    if (Dados->CPS1->state() == db::State::Browse)
        Button1Click(direcao);
}

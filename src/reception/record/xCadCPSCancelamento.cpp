// Cancelling a change of the attendance: the header's edits abandoned after the question,
// with the logged user and the record's rights put back first.
#include <QApplication>
#include <QLabel>

#include "data/xAcessos.h"
#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCadCPSGravacao.h"
#include "core/xRotinasNavegacao.h"

namespace {

// Abandons the header's edit once the user confirms. The button's handler first places the user
// list on the user in session and renews the rights when they belong to another program. It then
// passes control to CancelaAtualizacoes, unless the focus is in an inpatient-account grid, and
// recolours the required fields in either case.
const QString kAtendimentosConvenios = QStringLiteral("Atendimentos Convênios");

// The inpatient-account grids cancel their own rows: the button leaves them alone.
bool gradeDeInternamentoComFoco(const QWidget& cadastro)
{
    // The focus is usually on a widget inside the grid, such as a cell editor, so the parents are
    // climbed until the grid or the top is reached.
    for (const char* nome : {"DBGridInter3", "DBGrid32"})
        if (QWidget* grade = cadastro.findChild<QWidget*>(QLatin1String(nome)))
            for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
                if (w == grade)
                    return true;
    return false;
}

}  // namespace

void TCad_CPS::NaoConfirmarClick()
{
    TDados& d = *Dados;
    if (const int emUso = JanelaPrincipal().UsuarioEmUso(); emUso > 0 && d.UsuarioLogado() != emUso)
        d.Vendedor->locate(QStringLiteral("CODIGO"), emUso);
    db::DataSet* programa = d.Programa;
    // The rights are asked for again only when the program list is closed, empty or standing on
    // another program.
    if (!programa || !programa->active() || programa->isEmpty()
        || programa->field(QStringLiteral("PROGRAMA")).asString().trimmed() != kAtendimentosConvenios)
        VerificaAcesso(kAtendimentosConvenios, 2, 0, 0, QStringLiteral("F"));
    if (!gradeDeInternamentoComFoco(*this))
        CancelaAtualizacoes(true);
    MudaCorObrigatorio();
}

void TCad_CPS::CancelaAtualizacoes(bool recarregaFoto)
{
    if (ui::Dialogs::message(ui::Confirmation, QStringLiteral("Cancelar Atualizações no Registro?"),
                             {ui::Button::Yes, ui::Button::No}) == ui::Button::No)
        return;
    OrigemAtendimento = QStringLiteral("CPS");
    db::DataSet& cps = *Dados->CPS1;
    // Noted before the cancel, which takes the dataset out of Insert; the steps below could no
    // longer tell the two cases apart.
    const bool incluindo = cps.state() == db::State::Insert;
    if (editando(cps))
        cps.cancel();
    if (incluindo)
        gravacao::DescartaPassoPendente();
    if (incluindo) {
        // A cancelled insertion leaves no attendance of its own to show, so the record goes to the
        // last one. An existing attendance is read again instead.
        Button1Click(Direcao::Ultimo);
        if (recarregaFoto) {
            priv->fotoCarregadaDe_.clear();
            CarregaFotoPaciente(priv->Foto1);
        }
    } else if (cps.active()) {
        cps.refresh();
    }
}

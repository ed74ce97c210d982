// The form's side of a request built from a prescription part: the message of a refusal,
// and the request just made shown on its kit page.
#include <QPushButton>
#include <QTabWidget>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"
#include "support/pharmacy/xPV.h"
#include "support/pharmacy/xPVPrescricao.h"

namespace {
namespace WS_UNIDADE {

// Adds the part being requested to the form's settings, so the check and the generation work from
// the same configuration.
farmacia::PedidoPrescricao Pedido(const TCad_PV& form, int prescricao, int parcela, int ccusto)
{
    farmacia::PedidoPrescricao p = form.ConfiguracaoDosPedidosGerados();
    p.prescricao = prescricao;
    p.parcela = parcela;
    p.ccusto = ccusto;
    return p;
}

}  // namespace WS_UNIDADE
}  // namespace

farmacia::PedidoPrescricao TCad_PV::ConfiguracaoDosPedidosGerados() const
{
    farmacia::PedidoPrescricao p;
    p.usuario = Dados->UsuarioLogado();
    // A missing settings file gives stock 1; text that is not a number converts to 0 and is
    // brought back to 1 below.
    p.estoque = IniUser ? IniUser->readString(QStringLiteral("main"), QStringLiteral("estoque"), QStringLiteral("1"))
                              .trimmed()
                              .toInt()
                        : 1;
    if (p.estoque <= 0)
        p.estoque = 1;
    p.checaLinhas = true;
    p.saldoNegativo = xSaldoNegPed;
    p.bloqueiaTecEnfermagem = BloqueiaMedicacaoTecEnfermagem == QLatin1String("S");
    return p;
}

// Returns true when the request was refused, so callers stop there; a number other than 0 means
// there is nothing to show.
bool TCad_PV::MostraRecusaDaPrescricao(const farmacia::ResultadoPedido& r)
{
    if (r.numero != 0)
        return false;
    // Still a refusal, though silent: the line check has already shown its own message.
    if (r.mensagem.isEmpty())
        return true;
    if (r.aviso)
        ui::Dialogs::warning(r.mensagem);
    else
        ui::Dialogs::information(r.mensagem);
    // For a discharged patient the form also drops any open edit and goes to the last record, the
    // same move as the "Ultimo Registro" button.
    if (r.alta) {
        if (EmEdicao())
            CancelarClick();
        Button1Click(4);
    }
    return true;
}

// Asks only whether the part may go; the cost centre is passed as 0 because no request is made
// here.
bool TCad_PV::ParteDaPrescricaoDisponivel(int prescricao, int parcela)
{
    return !MostraRecusaDaPrescricao(farmacia::ChecaPartePrescricao(
        *Dados->conexoes().Fatura, *Dados->conexoes().Almoxa, WS_UNIDADE::Pedido(*this, prescricao, parcela, 0)));
}

qint64 TCad_PV::PedidoDaPrescricao(int prescricao, int parcela, int ccusto)
{
    // An unsaved edit is discarded, not saved, before the new request takes over the form.
    if (EmEdicao())
        CancelarClick();
    const farmacia::ResultadoPedido r =
        farmacia::GeraPedidoPrescricao(*Dados->conexoes().Fatura, *Dados->conexoes().Almoxa,
                                       WS_UNIDADE::Pedido(*this, prescricao, parcela, ccusto));
    if (MostraRecusaDaPrescricao(r))
        return 0;
    // The request is loaded before the pages are switched and the print button takes the focus,
    // ready to be confirmed with the keyboard.
    MostraPedido(r.numero);
    PageControl1->setCurrentWidget(TabPedido);
    PageControl2->setCurrentWidget(TabKits);
    BotaoImprimir->setFocus();
    return r.numero;
}

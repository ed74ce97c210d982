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

qint64 TCad_PV::PedidoDaPrescricao(int prescricao, int parcela, int ccusto)
{
    if (EmEdicao())
        CancelarClick();
    farmacia::PedidoPrescricao p;
    p.prescricao = prescricao;
    p.parcela = parcela;
    p.ccusto = ccusto;
    p.usuario = Dados->UsuarioLogado();
    p.estoque = IniUser ? IniUser->readString(QStringLiteral("main"), QStringLiteral("estoque"), QStringLiteral("1"))
                              .trimmed()
                              .toInt()
                        : 1;
    if (p.estoque <= 0)
        p.estoque = 1;
    p.checaLinhas = true;
    p.saldoNegativo = xSaldoNegPed;
    p.bloqueiaTecEnfermagem = BloqueiaMedicacaoTecEnfermagem == QLatin1String("S");
    const farmacia::ResultadoPedido r =
        farmacia::GeraPedidoPrescricao(*Dados->conexoes().Fatura, *Dados->conexoes().Almoxa, p);
    if (r.numero == 0) {
        if (r.mensagem.isEmpty())
            return 0;
        if (r.aviso)
            ui::Dialogs::warning(r.mensagem);
        else
            ui::Dialogs::information(r.mensagem);
        if (r.alta)
            Button1Click(4);
        return 0;
    }
    MostraPedido(r.numero);
    PageControl1->setCurrentWidget(TabPedido);
    PageControl2->setCurrentWidget(TabKits);
    BotaoImprimir->setFocus();
    return r.numero;
}

// What the board does with its current row: the move to another bed, the bed label, the
// way to the prescription, the inpatient-list prints and the partial discharges.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "data/xDados.h"
#include "inpatient/beds/xOcupLeito.h"
#include "inpatient/beds/xSinteseTransf.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DBGrid.h"

namespace {
namespace WS_UNIDADE {

// The tests run in this order so that field() is reached only on an open dataset with a row; a row
// whose CODIGOCPS is null counts as no row.
bool temLinha(db::DataSet& d)
{
    return d.active() && !d.isEmpty() && !d.field(QStringLiteral("CODIGOCPS")).isNull();
}

// User 1 passes without a look at Acesso. For the others the current row of Acesso decides, and
// only if its OPERADOR is the logged user: with user 7 logged in and the row on operator 5, an
// ALTERAR of "S" still gives false. A closed or empty Acesso gives false too.
bool podeAlterar()
{
    if (Dados->UsuarioLogado() == 1)
        return true;
    db::DataSet* a = Dados->Acesso;
    if (!a || !a->active() || a->isEmpty())
        return false;
    db::Field* f = a->findField(QStringLiteral("ALTERAR"));
    return f && a->field(QStringLiteral("OPERADOR")).asInteger() == Dados->UsuarioLogado()
           && f->asString().trimmed() == QLatin1String("S");
}

}  // namespace WS_UNIDADE
}  // namespace

void TOcupLeito::TransferenciaClick()
{
    db::DataSet& d = *LeitoPac;
    if (!WS_UNIDADE::temLinha(d))
        return;
    const int codigocps = d.field(QStringLiteral("CODIGOCPS")).asInteger();
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    TSinteseTransf& s = TSinteseTransf::Instancia();
    // CarregaInternamento takes no argument, so the attendance has to be in the edit before the
    // call; IncluirLeito runs only when the load reports success.
    s.w_Paciente->setText(QString::number(codigocps));
    if (s.CarregaInternamento())
        s.IncluirLeito();
    recarregar_ = true;
    FormActivate();
}

void TOcupLeito::FichaBeiraLeitoClick()
{
    db::DataSet& d = *LeitoPac;
    if (!WS_UNIDADE::temLinha(d) || !Ganchos_OcupLeito().EtiquetaLeito)
        return;
    const int codigocps = d.field(QStringLiteral("CODIGOCPS")).asInteger();
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    // The label hook receives nothing but the bed's name, so CPS1 and the shared patient must be
    // on this row before it is called.
    Dados->FixaPaciente(d.field(QStringLiteral("CODIGOPAC")).asString());
    // Newest move first, by date and then time: of two moves at 10:00 and 15:00 on one day, the
    // 15:00 one names the bed. Without any move the text is empty and still goes to the hook.
    const QString leito = db::scalar(*Dados->conexoes().Fatura,
                                     QStringLiteral("SELECT FIRST 1 L.A_NOME FROM INTER4 I4 JOIN ALAS A ON (A.A_ALA = I4.A_ALA) "
                                                    "JOIN LEITOS L ON (L.LEITO = I4.LEITO) WHERE I4.CODIGOINT = :CODIGOCPS "
                                                    "ORDER BY I4.DATA DESC, I4.HORA DESC"),
                                     {{QStringLiteral("CODIGOCPS"), codigocps}}, Dados->conexoes().TransFatura)
                              .toString();
    Ganchos_OcupLeito().EtiquetaLeito(leito);
}

void TOcupLeito::IrParaPrescricaoClick()
{
    db::DataSet& d = *LeitoPac;
    if (!WS_UNIDADE::temLinha(d))
        return;
    AbrePrescricaoDaLinha(d.field(QStringLiteral("CODIGOCPS")).asInteger(), d.field(QStringLiteral("PRESCRICAO")).value());
}

void TOcupLeito::AbrePrescricaoDaLinha(int codigocps, const QVariant& prescricao)
{
    // The refusals come before anything is changed: after either message the board is still open
    // and CPS1 has not moved.
    if (prescricao.isNull()) {
        ui::Dialogs::error(QStringLiteral("Paciente sem nenhuma prescrição no Dia"));
        return;
    }
    const QString medico = Dados->medicoatualsistema.trimmed();
    if (medico.isEmpty() || medico == QLatin1String("0")) {
        ui::Dialogs::error(QStringLiteral("Usuário sem vinculo com profissional. \rFavor criar vinculo no cadastro do usuário"));
        return;
    }
    if (!Ganchos_OcupLeito().AbrePrescricao)
        return;
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    // The desk opens behind the board: the board closes without a choice.
    Timer1->stop();
    reject();
    Ganchos_OcupLeito().AbrePrescricao(codigocps, prescricao.toInt());
}

void TOcupLeito::PacientesInternadosClick()
{
    GanchosOcupLeito& g = Ganchos_OcupLeito();
    // The vacant-bed map takes precedence: with this box checked the ordering boxes are not read.
    if (w_MapaVagos->isChecked()) {
        if (g.MapaLeitosVagos)
            g.MapaLeitosVagos();
        return;
    }
    if (!g.ListaInternados)
        return;
    // The group field leads the ORDER BY so that the rows of one ward or professional stay
    // adjacent. With both boxes checked the ward wins; with neither, grupo stays empty and the
    // list runs by patient name.
    QString ordem = QStringLiteral("Order by Paciente.a_nome"), grupo;
    if (w_OrdenarAla->isChecked()) {
        ordem = QStringLiteral("Order by Alas.a_nome, Paciente.a_nome");
        grupo = QStringLiteral("ListaPac.NOMEALA");
    } else if (w_OrdenarProfissional->isChecked()) {
        ordem = QStringLiteral("Order by Medicos.a_nome, Paciente.a_nome");
        grupo = QStringLiteral("ListaPac.MEDICO");
    }
    g.ListaInternados(ordem, grupo, w_ExibirProfissional->isChecked(), w_Direto->isChecked());
    recarregar_ = false;
}

void TOcupLeito::AbreAltasParciais()
{
    if (altasparciais != QLatin1String("S"))
        return;
    // Reopening Inter2 during an edit would drop what was typed, so it stays on its admission
    // until the edit is saved or cancelled.
    if (Inter2->state() == db::State::Edit || Inter2->state() == db::State::Insert)
        return;
    Inter2->close();
    db::DataSet& d = *LeitoPac;
    // Without a usable row the parameter is -1 rather than the last patient's number, and Inter2
    // still opens so that the buttons are refreshed.
    Inter2->param(QStringLiteral("CODIGOCPS"))
        .setValue(WS_UNIDADE::temLinha(d) ? d.field(QStringLiteral("CODIGOCPS")).value() : QVariant(-1));
    Inter2->open();
    AtualizaBotoesAltas();
}

void TOcupLeito::AtualizaBotoesAltas()
{
    const db::State estado = Inter2->state();
    const bool editando = estado == db::State::Edit || estado == db::State::Insert;
    // Editing can start only from Browse on an existing row; the permission is looked up last,
    // once the cheaper tests have passed.
    BotaoAlterar->setEnabled(estado == db::State::Browse && !Inter2->isEmpty() && WS_UNIDADE::podeAlterar());
    BotaoGravar->setEnabled(editando);
    BotaoCancelar->setEnabled(editando);
}

void TOcupLeito::BotaoAlterarClick()
{
    if (!BotaoAlterar->isEnabled())
        return;
    Inter2->edit();
    AtualizaBotoesAltas();
}

void TOcupLeito::BotaoGravarClick()
{
    if (Inter2->state() != db::State::Edit && Inter2->state() != db::State::Insert)
        return;
    Inter2->post();
    // The commit must follow the post to include it. TransFatura is shared with the board's other
    // datasets, so whatever else is pending on it is committed as well.
    Dados->conexoes().TransFatura->commitWork();
    AtualizaBotoesAltas();
}

void TOcupLeito::BotaoCancelarClick()
{
    if (Inter2->state() == db::State::Edit || Inter2->state() == db::State::Insert)
        Inter2->cancel();
    AtualizaBotoesAltas();
}

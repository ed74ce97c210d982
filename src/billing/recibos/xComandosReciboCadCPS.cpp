/*
 * Opens the receipt window for the current attendance in CPS1 and checks that a private one has
 * its payment details. AbreRecibosCadCPS first refuses what must not change, then has the totals
 * recalculated, commits, reloads CPS1 and tests the fresh row before choosing a window.
 * ValidaFinanceiroParticular is a separate yes/no check over the instalments of the financial tab.
 * Both work on the shared datasets of Dados, so the cursor positions they find and leave there
 * matter to the rest of the record.
 */
#include "billing/recibos/xComandosReciboCadCPS.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>

#include "billing/internacao/xFrCPR.h"
#include "billing/recibos/xControleRecibos.h"
#include "billing/recibos/xImpReciboParticular.h"
#include "core/xParametros.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/util/IniFile.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {
namespace WS_UNIDADE {

// Trimming lets padded column values match the short literals they are compared with below.
QString texto(db::DataSet& ds, const char* campo)
{
    return ds.field(QString::fromLatin1(campo)).asString().trimmed();
}

// A null dataset counts as not being edited, so callers need no test of their own.
bool editando(const db::DataSet* ds)
{
    return ds && (ds->state() == db::State::Edit || ds->state() == db::State::Insert);
}

// The name of the attendance's responsible professional, as the record's box shows it.
QString medicoResponsavel(db::DataSet& cps)
{
    return db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = :M"),
                      {{QStringLiteral("M"), cps.field(QStringLiteral("MEDRESP")).value()}}, Dados->conexoes().TransFatura)
        .toString()
        .trimmed();
}

// The dialog is a child of the record window and is found again on the next call, so its holder,
// text and Cadastro must be set anew each time or they would show the previous attendance.
void abreReciboParticular(RegistroAtendimento& cadastro)
{
    db::DataSet& cps = *Dados->CPS1;
    auto* dialogo = cadastro.findChild<TImpReciboParticular*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialogo)
        dialogo = new TImpReciboParticular(&cadastro);
    dialogo->Cadastro = &cadastro;
    dialogo->w_Titular->setText(cps.field(QStringLiteral("A_NOME")).asString());
    // Without an ini object the setting counts as "0". Any other value adds the professional's
    // name, giving for instance "Referente a Atendimento Médico: NAME".
    const QString comMedico = IniConfig ? IniConfig->readString(QStringLiteral("recibo"), QStringLiteral("nomemedico"),
                                                                QStringLiteral("0"))
                                        : QStringLiteral("0");
    QString referente = QStringLiteral("Referente a Atendimento Médico");
    if (comMedico.trimmed() != QLatin1String("0"))
        referente += QStringLiteral(": ") + medicoResponsavel(cps);
    dialogo->w_Referente->setPlainText(referente);
    ui::Modal::exec(*dialogo);
}

}  // namespace WS_UNIDADE
}  // namespace

void AbreRecibosCadCPS(RegistroAtendimento& cadastro)
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    const QString situacao = WS_UNIDADE::texto(cps, "A_SITUACAO");
    if (situacao == QLatin1String("6") || situacao == QLatin1String("7")) {
        ui::Dialogs::information(QStringLiteral("Guia Cancelada. Impossivel emitir Recibo"));
        return;
    }
    // Before the totals and the reload, which would drop the item being edited.
    if (WS_UNIDADE::editando(d.CPS2)) {
        ui::Dialogs::warning(QStringLiteral("Procedimento em Edição favor Gravar antes"));
        return;
    }
    // CalculaTotalCPS may leave Inter2 on another row, so the current INTER2NO is kept and located
    // again afterwards. It stays null unless Inter2 exists, is open and has rows, which is why the
    // later locate needs no pointer test.
    QVariant periodo;
    const bool internado = WS_UNIDADE::texto(cps, "CODIGOPLA") == QLatin1String("3");
    if (internado && d.Inter2 && d.Inter2->active() && !d.Inter2->isEmpty())
        periodo = d.Inter2->field(QStringLiteral("INTER2NO")).value();
    d.CalculaTotalCPS();
    if (!periodo.isNull())
        d.Inter2->locate(QStringLiteral("INTER2NO"), periodo);
    // Commit comes before refresh, so the LIQUIDO tested further down is the one of the reloaded
    // row.
    d.conexoes().TransFatura->commitWork();
    cps.refresh();
    d.FixaPaciente(cps.field(QStringLiteral("CODIGOPAC")).asString());
    db::DataSet& paciente = *d.Paciente;
    if (WS_UNIDADE::texto(paciente, "CEP") == QLatin1String("48000000")) {
        ui::Dialogs::information(QStringLiteral("CEP Invalido. Favor entrar na ficha do paciente e substituir o CEP"));
        return;
    }
    // With this parameter the receipt menu opens under the button and the routine ends at once,
    // since popup does not wait for a choice. The value, CPF and plan tests below belong to the
    // direct route.
    if (agenda::Parametro(QStringLiteral("ProducaoPorUnidade")) == QLatin1String("S")) {
        cadastro.PopupRecibo->popup(cadastro.w_Recibo->mapToGlobal(QPoint(0, cadastro.w_Recibo->height())));
        return;
    }
    // Rounding comes before the test, so a remainder such as 0.004 becomes 0.00 and is refused,
    // while 0.01 passes.
    if (cps.field(QStringLiteral("LIQUIDO")).asCurrency().roundedToCents().isZero()) {
        ui::Dialogs::error(QStringLiteral("Atenção Atendimento com valor = 0. Impossivel emitir recibo"));
        return;
    }
    // This box is a reminder and not a refusal: there is no return, and the receipt still opens.
    if (WS_UNIDADE::texto(paciente, "A_CPF").isEmpty() && WS_UNIDADE::texto(paciente, "NACIONALIDADE") == QLatin1String("010"))
        ui::Dialogs::error(QStringLiteral("Favor preencher no cadastro de pacientes o CPF\ro mesmo se encontra vazio"));
    db::DataSet& convenio = *d.Convenio;
    if (!convenio.active())
        convenio.open();
    // Convenio is moved only when it stands on another plan; the FROMCONVENIO test below reads its
    // current row.
    if (convenio.field(QStringLiteral("CONVENIO")).asInteger() != cps.field(QStringLiteral("CONVENIO")).asInteger())
        convenio.locate(QStringLiteral("CONVENIO"), cps.field(QStringLiteral("CONVENIO")).value());
    if (WS_UNIDADE::texto(convenio, "FROMCONVENIO") == QLatin1String("10")) {
        ui::Dialogs::information(
            QStringLiteral("Atenção! Este convênio está configurado para tipo SUS. Impossível gerar recibo."));
        return;
    }
    if (agenda::Parametro(QStringLiteral("ReciboControlado2")) != QLatin1String("S"))
        WS_UNIDADE::abreReciboParticular(cadastro);
    else
        AbreControleRecibos(&cadastro);
}

// Returns true at once when the rule does not apply. The plan tested is the row Convenio stands
// on, so the caller must have it on the attendance's plan.
bool ValidaFinanceiroParticular(RegistroAtendimento& cadastro)
{
    TDados& d = *Dados;
    db::DataSet& convenio = *d.Convenio;
    if (!convenio.active())
        convenio.open();
    if (WS_UNIDADE::texto(convenio, "PARTICULAR") != QLatin1String("S")
        || agenda::Parametro(QStringLiteral("ObrigPreencherFinanceiro")) != QLatin1String("S"))
        return true;
    // The cast gives null when the frame is absent or of another type, and that ends in the
    // refusal below. If CPR2 is still closed, the tab's show handler is run first, and the open
    // state is then tested again.
    auto* quadro = qobject_cast<TFrCPR*>(cadastro.QuadroCPR);
    if (quadro && !quadro->CPR2->active())
        cadastro.TabSheet10Show();
    db::DataSet* parcelas = quadro ? quadro->CPR2 : nullptr;
    if (!parcelas || !parcelas->active() || parcelas->isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Necessário preencher as informações financeiras para atendimentos particulares.\r"
                                          "Aba \"Outras Informações\" >> Financeiro\r"
                                          "Definido nos Parametros do Sistema \"ObrigPreencherFinanceiro\""));
        return false;
    }
    // From the current instalment to the last, as the grid stands.
    const db::Bookmark onde = parcelas->bookmark();
    bool semForma = false;
    // The loop ends at the first null FORMAPAG, by then one row past it. The bookmark brings the
    // grid back to the user's row whether or not one was found, and before the error box opens.
    while (!parcelas->eof() && !semForma) {
        semForma = parcelas->field(QStringLiteral("FORMAPAG")).isNull();
        parcelas->next();
    }
    parcelas->gotoBookmark(onde);
    if (semForma) {
        ui::Dialogs::error(QStringLiteral("Necessário Preencher a Forma de Pagamento\r"
                                          "Definido nos Parametros do Sistema \"ObrigPreencherFinanceiro\""));
        return false;
    }
    return true;
}

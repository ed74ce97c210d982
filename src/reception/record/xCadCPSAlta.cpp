// The discharge group of the record: the discharge filled with one click, the question
// before some prints, the TISS discharge reasons of the plan's version, undoing a withdrawal,
// the buttons that clear single dates and who gave the discharge.
#include <QComboBox>
#include <QDateTime>

#include "core/xParametros.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "data/atendimento/xRegrasAtendimentoComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

void TCad_CPS::wDa_AltaClick()
{
    db::DataSet& cps = *Dados->CPS1;
    const QDateTime agora = QDateTime::currentDateTime();
    // The discharge time is a time of day, kept on 30/12/1899 as the arrival's is.
    const QDateTime hora = atendimento::horaDoDia(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    if (tipoAtendimento() > 1) {
        cps.field(QStringLiteral("DATASAIDA")).setValue(QDateTime(agora.date(), QTime(0, 0)));
        cps.field(QStringLiteral("HORASAIDA")).setValue(hora);
    } else {
        cps.field(QStringLiteral("DATASAIDA")).setValue(cps.field(QStringLiteral("A_DATAFAT")).value());
        const db::Field& chegada = cps.field(QStringLiteral("A_HORA"));
        // Times of day: an outpatient leaves on the attendance date, never before it began.
        if (chegada.isNull() || agora.time() > chegada.asDateTime().time())
            cps.field(QStringLiteral("HORASAIDA")).setValue(hora);
        else
            cps.field(QStringLiteral("HORASAIDA")).setValue(atendimento::horaDoDia(chegada.asDateTime().time()));
    }
    if (cps.field(QStringLiteral("CONFIA")).asString() != QLatin1String("E"))
        cps.field(QStringLiteral("CONFIA")).setValue(QStringLiteral("P"));
}

void TCad_CPS::w_MotivoClick()
{
    db::DataSet& cps = *Dados->CPS1;
    // Outside an edit the list goes back to the reason the attendance has.
    if (!editando(cps)) {
        mostraCodigoLista(priv->w_Motivo, cps.field(QStringLiteral("MOTIVO")).asString());
        return;
    }
    cps.field(QStringLiteral("MOTIVO")).setValue(CodigoDaLista(priv->w_Motivo->currentText()));
}

void TCad_CPS::PerguntaDarAlta()
{
    if (priv->xquerdaralta.isEmpty())
        BuscaParametro(QStringLiteral("querdaralta"), priv->xquerdaralta);
    if (priv->xquerdaralta == QLatin1String("N"))
        return;
    db::DataSet& cps = *Dados->CPS1;
    const int c = tipoAtendimento();
    if (c == 0 || c == 3 || c == 9 || !cps.field(QStringLiteral("DATASAIDA")).isNull() ||
        cps.field(QStringLiteral("LIQUIDO")).asFloat() <= 0)
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Deseja dar alta ao paciente nesse momento?"), ui::Information))
        return;
    cps.edit();
    try {
        cps.field(QStringLiteral("MOTIVO")).setValue(QStringLiteral("1"));
        wDa_AltaClick();
        cps.post();
    } catch (...) {
        if (cps.state() != db::State::Browse)
            cps.cancel();
        throw;
    }
}

void TCad_CPS::Convmotivoaltatiss()
{
    db::DataSet& motivos = *priv->MotivoAltaTiss;
    if (!motivos.database())
        return;
    static const QString semVersao = QStringLiteral("WHERE (VERSAO IS NULL) OR (VERSAO = '')");
    motivos.close();
    db::DataSet& conv = *Dados->Convenio;
    const QString versao =
        conv.active() && !conv.isEmpty() ? conv.field(QStringLiteral("VERSAO_SCHEMA")).asString().trimmed() : QString();
    if (!versao.isEmpty()) {
        motivos.sql().setLine(1, QStringLiteral("WHERE VERSAO = :VERSAO"));
        motivos.param(QStringLiteral("VERSAO")).setValue(versao);
        motivos.open();
        if (!motivos.isEmpty()) {
            motivos.first();
            return;
        }
        motivos.close();
    }
    motivos.sql().setLine(1, semVersao);
    motivos.open();
    motivos.first();
}

void TCad_CPS::w_DS2Click()
{
    db::DataSet& cps = *Dados->CPS1;
    cps.edit();
    try {
        cps.field(QStringLiteral("STATUS")).clear();
        cps.post();
    } catch (...) {
        if (cps.state() != db::State::Browse)
            cps.cancel();
        throw;
    }
}

void TCad_CPS::SpeedButton3Click()
{
    // Only the guide validity: the discharge reason beside it is not this button's.
    Dados->CPS1->field(QStringLiteral("VALIDGUIA")).clear();
}

void TCad_CPS::SpeedButton17Click()
{
    db::DataSet& cps = *Dados->CPS1;
    if (cps.state() == db::State::Edit)
        cps.field(QStringLiteral("DATA_ATEND_MEDICO")).clear();
}

void TCad_CPS::SpeedButton64Click()
{
    Dados->CPS1->field(QStringLiteral("A_VALIDADE")).clear();
}

void TCad_CPS::BitBtn12Click()
{
    RegrasAtendimento()->MostraAltaCPS();
}

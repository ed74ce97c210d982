// Handlers of the header's fields: leaving the date, the tabs of the inpatient kind, the SUS
// group and principal procedure keys, the CID look-up and clearing the discharge.
#include <QComboBox>
#include <QTabWidget>

#include "consultation/documents/xEscRevisao.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/xConsultaProc.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xDadosConexoes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Modal.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

using agenda::Parametro;

namespace {

// Answers keys, focus changes and clicks on the header's fields, reading and writing the current
// row of CPS1. Leaving the date runs the same-day check first and goes on to pending reviews only
// if the entry survived it. In the procedure box F1 opens the look-up and Space fills a default,
// both after placing the shared plan list on the attendance's plan. The SUS group handlers share
// the flag NaoTAB from focus in to focus out. Clearing a discharge uses this struct to name
// whoever now holds the patient's last bed.
struct OcupanteDoLeito {
    QString nome;
    QString codigocps;
    QString codigopac;
};

// Who lies now in the last bed of the stay: the newest open bed period of that bed that
// belongs to another internment.
std::optional<OcupanteDoLeito> OcupanteAtual(const QVariant& codigocps)
{
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    // The latest bed by date and then time is the last one of the stay. A stay without any bed
    // returns nothing, so there is no one to warn about.
    const QVariant leito = db::scalar(
        banco, QStringLiteral("SELECT FIRST 1 LEITO FROM INTER4 WHERE CODIGOINT = :CODIGOCPS ORDER BY DATA DESC, HORA DESC"),
        {{QStringLiteral("CODIGOCPS"), codigocps}}, tr);
    if (leito.isNull())
        return std::nullopt;
    db::Statement q(banco, tr);
    // An open period is one without DATAFIM, and the stay's own periods are excluded. The LEFT
    // JOIN keeps the occupant even when the patient row is missing; the name is then empty.
    q.setSql(QStringLiteral(
        "SELECT FIRST 1 P.A_NOME, C.CODIGOCPS, C.CODIGOPAC FROM INTER4 I "
        "JOIN CPS1 C ON (C.CODIGOCPS = I.CODIGOINT) LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
        "WHERE I.LEITO = :LEITO AND I.DATAFIM IS NULL AND I.CODIGOINT <> :CODIGOCPS AND C.CODIGOPLA IN (3, 7) "
        "AND C.A_DATAFAT > :DESDE ORDER BY I.DATA DESC"));
    q.param(QStringLiteral("LEITO")).setValue(leito);
    q.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    q.param(QStringLiteral("DESDE")).setAsDateTime(QDateTime(QDate(2013, 1, 1), QTime(0, 0)));
    q.execute();
    if (!q.next())
        return std::nullopt;
    OcupanteDoLeito o{q.value(0).toString().trimmed(), q.value(1).toString(), q.value(2).toString()};
    q.close();
    return o;
}

}  // namespace

void TCad_CPS::w_DataExit()
{
    db::DataSet& cps = *Dados->CPS1;
    const int c = tipoAtendimento();
    if (c != 3 && c != 7 && c != 9 && cps.field(QStringLiteral("A_SITUACAO")).asString() != QLatin1String("5") &&
        cps.state() == db::State::Insert) {
        // False means the insertion has just been cancelled, so nothing below may work on its
        // fields, tipoPlanserv included.
        if (!AtendimentoNoMesmoDia())
            return;
        const int k = tipoConvenio();
        const int codigopac = cps.field(QStringLiteral("CODIGOPAC")).asInteger();
        if (AvisoRevisaoPendente && k != 8 && k != 10 && codigopac > 0) {
            if (!priv->EscRevisao) {
                // The review window is created on first use and kept, so its condition is set only
                // once, while the plan, patient and date are passed on each call.
                priv->EscRevisao = std::make_unique<TEscRevisao>(*Dados, this);
                priv->EscRevisao->DefineCondicao(TEscRevisao::Condicao::AntesDaData);
            }
            priv->EscRevisao->vemdaonde = QStringLiteral("CPS");
            // The notice stops being pending only once the window has been shown. When Abre finds
            // nothing the flag stays set, and leaving the date again repeats the search.
            if (priv->EscRevisao->Abre(codigopac, cps.field(QStringLiteral("CONVENIO")).asInteger(),
                                 cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date(), 0) > 0) {
                ui::Modal::exec(*priv->EscRevisao);
                AvisoRevisaoPendente = false;
            }
        }
    }
    tipoPlanserv();
}

// Shows or hides the three inpatient tabs according to the chosen inpatient kind and the
// attendance type. Index 0 or no selection takes the else branch, where the emergency bed setting
// and condicaoAIH decide.
void TCad_CPS::w_TipoAtend1Click()
{
    const int c = tipoAtendimento();
    if (priv->w_TipoAtend1->currentIndex() > 0) {
        if (c == 4) {
            for (QWidget* p : {TelaInternamento, Tela3, tsAIH})
                mostraPagina(p, false);
            return;
        }
        const bool tipo9 = Parametro(QStringLiteral("InstAIHTipo9")) == QLatin1String("S");
        mostraPagina(TelaInternamento, true);
        // Kind 7 gets the internment and tsAIH tabs but not this one, which also requires the
        // right to launch the inpatient account.
        mostraPagina(Tela3, PodeLancarContaInternamento && (c == 3 || c == 9));
        // Kind 9 shows the tab only for a SUS plan with the parameter at "S"; kinds 3 and 7 show
        // it unconditionally.
        mostraPagina(tsAIH, c == 3 || c == 7 || (c == 9 && planoSUS() && tipo9));
    } else {
        mostraPagina(TelaInternamento, priv->xLeitoEmergencia == QLatin1String("S"));
        mostraPagina(Tela3, false);
        mostraPagina(tsAIH, condicaoAIH());
    }
}

void TCad_CPS::w_grupoSUSEnter()
{
    // Entering a box that already holds two characters sets the flag, so releasing a key there
    // does not throw the focus out again before the user can change the value.
    priv->NaoTAB = priv->w_grupoSUS->text().trimmed().size() == 2;
}

void TCad_CPS::w_grupoSUSExit()
{
    priv->NaoTAB = false;
}

void TCad_CPS::w_grupoSUSKeyUp(int tecla)
{
    // With the box empty on entry, typing "0" and then "3" moves on when the "3" is released,
    // since the text then has two characters. The release of a Tab is ignored, or the key that
    // brought the focus here could push it one field further.
    if (priv->w_grupoSUS->text().trimmed().size() == 2 && tecla != Qt::Key_Tab && !priv->NaoTAB)
        focusNextChild();
}

// Opens the procedure look-up for a header that is not merely being browsed, and writes the choice
// into it without posting.
void TCad_CPS::ProcuraProcedimento()
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    if (cps.state() == db::State::Browse)
        return;
    if (!ConsultaProc)
        CriaConsultaProc();
    // The look-up lists the fee tables of the plan the shared plan list stands on.
    const QVariant plano = cps.field(QStringLiteral("CONVENIO")).value();
    if (d.Convenio->field(QStringLiteral("CONVENIO")).value() != plano)
        d.Convenio->locate(QStringLiteral("CONVENIO"), plano);
    // Any result other than 1 means no procedure was chosen, and the header keeps its values.
    if (ConsultaProc->ShowModalParts() != 1)
        return;
    // Only plan type 10 keeps the group in a field of its own, read from the row the look-up still
    // stands on.
    if (tipoConvenio() == 10)
        cps.field(QStringLiteral("GRUPOSUS")).setValue(ConsultaProc->Query1->field(QStringLiteral("GRUPOSUS")).value());
    cps.field(QStringLiteral("PRINCIPAL")).setValue(ConsultaProc->CodigoAMB());
}

void TCad_CPS::BotaoCID10Click()
{
    escolheCID(QStringLiteral("A_CID"));
}

// True means the key was handled and must not be typed. Space is consumed even outside an edit or
// when no default is found, so it never ends up in the procedure code.
bool TCad_CPS::w_CodAtendKeyDown(int tecla)
{
    if (tecla == Qt::Key_F1) {
        ProcuraProcedimento();
        return true;
    }
    if (tecla != Qt::Key_Space)
        return false;
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    if (!editando(cps))
        return true;
    const QVariant plano = cps.field(QStringLiteral("CONVENIO")).value();
    if (d.Convenio->field(QStringLiteral("CONVENIO")).value() != plano)
        d.Convenio->locate(QStringLiteral("CONVENIO"), plano);
    db::Field& principal = cps.field(QStringLiteral("PRINCIPAL"));
    // Without the SUS group box the default is the plan's standard consultation, and it fills only
    // an empty procedure. isVisibleTo asks about the box relative to the record, so the answer
    // does not depend on the record's window being on screen.
    if (!priv->w_grupoSUS->isVisibleTo(this)) {
        const QString padrao = d.Convenio->field(QStringLiteral("PADRAOCONSULTA")).asString().trimmed();
        if (principal.asString().trimmed().isEmpty() && !padrao.isEmpty())
            principal.setValue(padrao);
        return true;
    }
    const QString especialidade = cps.field(QStringLiteral("ESPECIALIDADE")).asString().trimmed();
    if (especialidade.isEmpty())
        return true;
    const QString codigoSUS =
        db::scalar(*d.conexoes().Fatura,
                   QStringLiteral("SELECT FIRST 1 CODIGOSUS FROM ESPECIALIDADE WHERE TRIM(CODESP) = :CODESP"),
                   {{QStringLiteral("CODESP"), especialidade}}, d.conexoes().TransFatura)
            .toString()
            .trimmed();
    db::Field& grupo = cps.field(QStringLiteral("GRUPOSUS"));
    if (!codigoSUS.isEmpty()) {
        // The code is stored in two fields: the first two characters are the group and the next
        // eight the procedure. "0301010072" gives "03" and "01010072", the same split the fixed
        // defaults below use.
        grupo.setValue(codigoSUS.left(2));
        principal.setValue(codigoSUS.mid(2, 8));
    } else if (tipoAtendimento() == 1) {
        grupo.setValue(QStringLiteral("03"));
        principal.setValue(QStringLiteral("01010072"));
    } else if (tipoAtendimento() == 2) {
        // The general emergency visit, on every installation.
        grupo.setValue(QStringLiteral("03"));
        principal.setValue(QStringLiteral("01060118"));
    }
    return true;
}

void TCad_CPS::SpeedButton2Click()
{
    db::DataSet& cps = *Dados->CPS1;
    bool numero = false;
    // A missing or non-numeric parameter falls back to 60 days; a numeric 0 is a valid limit and
    // is kept.
    int limite = Parametro(QStringLiteral("limitediasalta")).trimmed().toInt(&numero);
    if (!numero)
        limite = 60;
    const db::Field& saida = cps.field(QStringLiteral("DATASAIDA"));
    // With a limit of 60, a discharge exactly 60 days old can still be cleared and one of 61 days
    // is refused. A header without a discharge date skips the test.
    if (!saida.isNull() && QDate::currentDate().addDays(-limite) > saida.asDateTime().date()) {
        ui::Dialogs::error(QStringLiteral("Impossivel Retirar Alta!\nNão é possivel por alta já existia a + de ") +
                           QString::number(limite) + QStringLiteral(" dias!"));
        return;
    }
    const int c = tipoAtendimento();
    if (c == 3 || c == 7) {
        // For kinds 3 and 7 the last bed may have been given to someone else meanwhile. The user
        // is warned before anything changes, and any answer but Yes leaves the discharge as it
        // was.
        if (const auto ocupante = OcupanteAtual(cps.field(QStringLiteral("CODIGOCPS")).value())) {
            const QString pergunta =
                QStringLiteral("Atenção se trata de um internamento!\nFavor depois de abrir efetuar uma mudanca de leito\n"
                               "Pois o ultimo leito ocupado atualmente se encontra\nocupado por ") +
                ocupante->nome + QStringLiteral("\nCodigo do Atendimento:") + ocupante->codigocps +
                QStringLiteral(" Prontuário:") + ocupante->codigopac +
                QStringLiteral("\n\nDeseja retirar a alta do paciente assim mesmo ?");
            if (ui::Dialogs::message(ui::Warning, pergunta, {ui::Button::Yes, ui::Button::No}) != ui::Button::Yes)
                return;
        }
    }
    if (cps.state() == db::State::Browse)
        cps.edit();
    // The discharge fields are cleared together so that no part of it remains. Nothing is posted
    // here: the change waits in the header's edit and can still be saved or cancelled.
    for (const char* campo : {"DATASAIDA", "HORASAIDA", "MOTIVO", "TIPOALTATISS", "TIPOSAIDA", "CIDOBITO", "NUMEROOBITO"})
        cps.field(QLatin1String(campo)).clear();
    // The value "E" is kept; anything else, an empty field included, becomes "N".
    if (cps.field(QStringLiteral("CONFIA")).asString() != QLatin1String("E"))
        cps.field(QStringLiteral("CONFIA")).setValue(QStringLiteral("N"));
}

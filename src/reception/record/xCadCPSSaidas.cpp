// Checks made when the user leaves fields of the header: an inpatient already admitted, the
// attendances inside the plan's revisit period, a repeated guide number, an inactive
// specialty, a discharge at the patient's request and the COVID answer; and the reason
// asked when the account's status becomes pending, loss or cancelled; and where the focus
// goes after the diagnosis and the request date. The focus colouring
// of the exits and the triage button are the field events' own (xCadCPSControles.cpp).
#include <QComboBox>
#include <QTabWidget>

#include "consultation/documents/xEscRevisao.h"
#include "core/xParametros.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "data/xDadosConexoes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCadCPSComponentes.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {

// Revisit rows up to and including the attendance date (the patient exit); the specialty
// exit takes the earlier ones only.
const QString kAteAData = QStringLiteral("WHERE A_DATAFAT <= :DATA");

}  // namespace

// Lists the patient's revisits under the given condition and tells whether there were any; both
// callers drop AvisoRevisaoPendente only on true. The dialog is created on first use and kept, so
// a caller may still reach its query afterwards.
bool TCad_CPS::mostraRevisoes(const QString& condicao, int medresp)
{
    db::DataSet& cps = *Dados->CPS1;
    if (!priv->EscRevisao)
        priv->EscRevisao = std::make_unique<TEscRevisao>(*Dados, this);
    priv->EscRevisao->ArqRevisao->close();
    // The condition replaces one line of the query's text, so it has to be a complete WHERE line
    // such as kAteAData, set while the query is closed.
    priv->EscRevisao->ArqRevisao->sql().setLine(1, condicao);
    priv->EscRevisao->vemdaonde = QStringLiteral("CPS");
    const int linhas = priv->EscRevisao->Abre(cps.field(QStringLiteral("CODIGOPAC")).asInteger(),
                                        cps.field(QStringLiteral("CONVENIO")).asInteger(),
                                        cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date(), medresp);
    // With no rows the dialog never opens and the user notices nothing.
    if (linhas > 0)
        ui::Modal::exec(*priv->EscRevisao);
    // The date exit keeps its own condition.
    priv->EscRevisao->DefineCondicao(TEscRevisao::Condicao::AntesDaData);
    return linhas > 0;
}

// Gives the code of the attendance in which the patient occupies a bed, or 0 when there is none.
// The day difference must be from 1 to 1000: a row dated yesterday gives 1 and is found, one dated
// today gives 0 and is not.
int TCad_CPS::pacienteJaInternado(int codigopac)
{
    const QVariant achado = db::scalar(
        *Dados->conexoes().Fatura,
        QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM OCUPLEITO2020(CURRENT_DATE, 'S') WHERE CODIGOPAC = :CODIGOPAC "
                       "AND CODCONVENIO BETWEEN 1 AND 1000 AND A_ALA BETWEEN 1 AND 1000 "
                       "AND CURRENT_DATE - CAST(DATA AS DATE) BETWEEN 1 AND 1000"),
        {{QStringLiteral("CODIGOPAC"), codigopac}}, Dados->conexoes().TransFatura);
    return achado.isNull() ? 0 : achado.toInt();
}

// Two checks in order: the patient already in a bed, then the revisits. Accepting the move to the
// existing attendance ends the exit there; declining it lets the revisit check run on the new one.
void TCad_CPS::w_PacienteExit()
{
    db::DataSet& cps = *Dados->CPS1;
    const QString paciente = priv->w_Paciente->text().trimmed();
    // 1. A new attendance of an inpatient type for a patient who already lies in a bed.
    if (cps.state() == db::State::Insert && QString::number(tipoAtendimento()) > QLatin1String("2") &&
        !paciente.isEmpty()) {
        const int internado = pacienteJaInternado(paciente.toInt());
        if (internado > 0 &&
            ui::Dialogs::ask(QStringLiteral("Paciente Já Está Internado \rCPS: ") + QString::number(internado) +
                             QStringLiteral("\rDeseja ir para a CPS "))) {
            // The unsaved attendance is dropped before the header is reopened on the other one, so
            // nothing of it is carried along.
            cps.cancel();
            moveCabecalho([&] {
                reabreCabecalho(QStringLiteral("WHERE CPS1.CODIGOCPS = :CODIGOCPS"),
                                {{QStringLiteral("CODIGOCPS"), internado}});
            });
            return;
        }
    }
    // In Browse the user is only looking, so leaving the field warns of nothing.
    if (!paciente.isEmpty() && cps.state() != db::State::Browse) {
        // The flag is shared with the specialty exit. It falls only when revisits were really
        // shown, so an empty search here leaves the later check to be made there.
        if (AvisoRevisaoPendente) {
            const int k = tipoConvenio();
            if (k != 8 && k != 10 && QString::number(tipoAtendimento()) < QLatin1String("3")) {
                if (mostraRevisoes(kAteAData, 0))
                    AvisoRevisaoPendente = false;
            }
        }
    }
}

// Second chance for the revisit warning, for a new attendance only and narrowed by its MEDRESP.
// The inactive specialty check below it runs in any state and only warns: the chosen value stays.
void TCad_CPS::w_EspecialidadeExit()
{
    db::DataSet& cps = *Dados->CPS1;
    if (!cps.field(QStringLiteral("ESPECIALIDADE")).isNull() && cps.state() == db::State::Insert && AvisoRevisaoPendente) {
        if (mostraRevisoes(CondicaoRevisao(TEscRevisao::Condicao::AntesDaData),
                           cps.field(QStringLiteral("MEDRESP")).asInteger()))
            AvisoRevisaoPendente = false;
        // mostraRevisoes has created EscRevisao by now, so the pointer holds even when no row was
        // found.
        priv->EscRevisao->ArqRevisao->close();
    }
    if (priv->EspMed->active() && !priv->EspMed->isEmpty() && priv->EspMed->field(QStringLiteral("ATIVO")).asString() == QLatin1String("N"))
        ui::Dialogs::warning(QStringLiteral("Favor escolher outra especialidade para profissional"));
}

// Finds another attendance with the same guide number under the same plan and gives its code, or
// 0. The attendance's own code is left out, otherwise a saved guide would be reported against
// itself.
int TCad_CPS::guiaJaLancada(const QString& guia)
{
    db::DataSet& cps = *Dados->CPS1;
    const QVariant outra = db::scalar(
        *Dados->conexoes().Fatura,
        QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM CPS1 WHERE A_GUIA = :GUIA AND CONVENIO = :CONVENIO "
                       "AND CODIGOCPS <> :CODIGOCPS"),
        {{QStringLiteral("GUIA"), guia},
         {QStringLiteral("CONVENIO"), cps.field(QStringLiteral("CONVENIO")).value()},
         {QStringLiteral("CODIGOCPS"), cps.field(QStringLiteral("CODIGOCPS")).value()}},
        Dados->conexoes().TransFatura);
    return outra.isNull() ? 0 : outra.toInt();
}

void TCad_CPS::w_GuiaExit()
{
    const QString guia = w_Guia->text().trimmed();
    db::DataSet& conv = *Dados->Convenio;
    QString duplicada;
    BuscaParametro(QStringLiteral("GuiaDuplicada"), duplicada);
    // Both sides must ask for the check: the plan through NAODUPLICAGUIA and the GuiaDuplicada
    // parameter, each "S". Plans of type 1 are exempt.
    if (!guia.isEmpty() && conv.active() && !conv.isEmpty() &&
        conv.field(QStringLiteral("NAODUPLICAGUIA")).asString() == QLatin1String("S") && tipoConvenio() != 1 &&
        duplicada == QLatin1String("S")) {
        const int outra = guiaJaLancada(guia);
        if (outra > 0) {
            ui::Dialogs::message(ui::Error,
                                 QStringLiteral("A Guia de nº ") + guia + QStringLiteral(" foi lançado na CPS de nº ") +
                                     QString::number(outra),
                                 {ui::Button::Ok}, ui::Button::None, QStringLiteral("Guia duplicada"));
            QString mantem;
            BuscaParametro(QStringLiteral("CnpjInstalacaoGuiaDuplicada"), mantem);
            db::DataSet& empresa = *Dados->Empresas;
            const QString cnpj = empresa.active() && !empresa.isEmpty()
                                     ? empresa.field(QStringLiteral("CNPJ")).asString().trimmed()
                                     : QString();
            // The number survives only where the company's CNPJ equals the parameter. An empty
            // parameter, or a company table that is closed or empty and so gives an empty CNPJ,
            // leads to clearing.
            if (mantem.trimmed().isEmpty() || cnpj != mantem.trimmed()) {
                db::DataSet& cps = *Dados->CPS1;
                // The field can be written only while the header is being edited; the box is
                // emptied in either case and takes the focus back for another number.
                if (editando(cps))
                    cps.field(QStringLiteral("A_GUIA")).clear();
                w_Guia->clear();
                w_Guia->setFocus();
            }
        }
    }
}

void TCad_CPS::w_MotivoExit()
{
    // The reason is recognised by its position in the list, so reordering the items changes which
    // one opens the form.
    if (priv->w_Motivo->currentIndex() == 5 && Ganchos_CadCPS().MostraAltaaPedido)
        Ganchos_CadCPS().MostraAltaaPedido();
}

// Accepts the first two answers, and also no answer (index -1). Another choice is put back to item
// 0 and reported as refused with false.
bool TCad_CPS::DBRadioGroup1Click()
{
    if (priv->DBRadioGroup1->itemIndex() <= 1)
        return true;
    ui::Dialogs::warning(QStringLiteral("Neste modulo só são permitidos valores Sintomatico Respiratório Sim ou Não"));
    priv->DBRadioGroup1->setItemIndex(0);
    return false;
}

// Returns true when the choice stands and false when it was refused and the list put back. Items
// 1, 6 and 7 need a reason row in CPSControle before the status is written; the others are written
// directly.
bool TCad_CPS::w_SituacaoClick()
{
    db::DataSet& cps = *Dados->CPS1;
    const int item = w_Situacao->currentIndex();
    // A refused change shows the status the attendance has, never one it could be saved with.
    const auto volta = [&] { mostraCodigoLista(w_Situacao, cps.field(QStringLiteral("A_SITUACAO")).asString()); };
    const auto grava = [&] {
        // The item's position is itself the stored code: position 6 is saved as "6".
        if (editando(cps))
            cps.field(QStringLiteral("A_SITUACAO")).setValue(QString::number(item));
    };
    // A choice that leaves the situation as it is (a refused one the list was put back on)
    // asks and writes nothing.
    if (editando(cps) && QString::number(item) == cps.field(QStringLiteral("A_SITUACAO")).asString().trimmed())
        return true;
    if (item != 1 && item != 6 && item != 7) {
        grava();
        return true;
    }
    // The right is looked up for all three statuses but decides only for item 6, the loss.
    const bool direito = VerificaAcesso(QStringLiteral("Permitir Colocar Status da CPS para Perda"), 0, 0, 0,
                                        QStringLiteral("P"));
    if (item == 6 && !direito) {
        ui::Dialogs::error(QStringLiteral("Usuário não autorizado a colocar situação como PERDA"));
        volta();
        return false;
    }
    db::DataSet& notas = *Dados->CPSControle;
    if (!notas.active())
        notas.open();
    // A reason is asked only while CPSControle has no row; with one there, the new status goes
    // straight to the header.
    if (notas.isEmpty()) {
        const QString motivo =
            ui::Dialogs::inputBox(QStringLiteral("Controle de Pendência"), QStringLiteral("Motivo")).trimmed();
        // The answer was trimmed, so one made of spaces alone is refused like an empty one.
        if (motivo.isEmpty()) {
            volta();
            ui::Dialogs::error(
                QStringLiteral("Não pode colocar a CPS em pendência/perda/Cancelado sem colocar um motivo."));
            return false;
        }
        notas.append();
        try {
            notas.field(QStringLiteral("CODIGOCPS")).setValue(cps.field(QStringLiteral("CODIGOCPS")).value());
            notas.field(QStringLiteral("DETALHE")).setValue(motivo);
            // Only 1, 6 and 7 get this far, so the last branch is always 7.
            notas.field(QStringLiteral("STATUS"))
                .setValue(item == 1 ? QStringLiteral("Pendente") : item == 6 ? QStringLiteral("Perda") : QStringLiteral("Cancelado"));
            notas.field(QStringLiteral("DATA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
            notas.post();
        } catch (...) {
            // A failed post leaves the appended row pending. It is cancelled, the list goes back
            // to the stored status, and the error continues to the caller.
            if (notas.state() != db::State::Browse)
                notas.cancel();
            volta();
            throw;
        }
    }
    // Written last, so a reason that could not be saved leaves the header's status untouched.
    grava();
    return true;
}

// The jump to the procedures needs both page controls on their first page, so the focus is not
// pulled from another page. The colouring at the end runs whether or not it jumped.
void TCad_CPS::w_Cid10Exit()
{
    db::DataSet& cps = *Dados->CPS1;
    // A new attendance with its plan and patient goes on to its procedures.
    if (cps.state() == db::State::Insert && cps.field(QStringLiteral("CONVENIO")).asInteger() != 0 &&
        cps.field(QStringLiteral("CODIGOPAC")).asInteger() != 0 && PageControl1->currentIndex() == 0 &&
        PageControl2->currentIndex() == 0)
        if (auto* grade = cadcps::daConta<QWidget>(*this, "GridProcedimento"))
            grade->setFocus();
    DestacaCampoFocado(priv->w_Cid10);
}

void TCad_CPS::w_DataSolExit()
{
    DestacaCampoFocado(priv->w_DataSol);
    // No responsible-professional combo of its own: the professional's field takes the focus.
    if (Dados->CPS1->field(QStringLiteral("SOLDATA")).isNull())
        w_Medico->setFocus();
}

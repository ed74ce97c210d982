// Keys typed anywhere in the record and leaving the attendance type: the plan's coverage,
// the kind of attendance and the second attendance of the patient on the same day.
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xDadosConexoes.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xGanchosCadCPS.h"

using agenda::Parametro;

namespace {

// The characters an authorization number may not carry where the installation validates
// what is typed.
const QString kRecusados = QStringLiteral("!@#$%¨&*()_=+[]\"\\/?.,{}´`^~ ");

}  // namespace

// Handles the keys that mean the same anywhere in the record. True tells eventFilter that the key
// is consumed and must not reach the focused control; false lets it through. It is the last
// handler tried for a key press, so a field's own keys win over these.
bool TCad_CPS::FormKeyPress(const QKeyEvent& tecla)
{
    db::DataSet& cps = *Dados->CPS1;
    const bool ctrl = tecla.modifiers().testFlag(Qt::ControlModifier);
    if (tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter) {
        // Enter works like Tab here; multi-line texts never get this far with it, because
        // eventFilter lets their line breaks through first.
        focusNextChild();
        return true;
    }
    if (ctrl && tecla.key() == Qt::Key_G) {
        // The one save with its checks: the key adds no post of its own.
        if (editando(cps))
            ActGravar->trigger();
        return true;
    }
    if (tecla.key() == Qt::Key_Escape && !ctrl) {
        // Escape cancels directly, without the question CancelaAtualizacoes asks, and is consumed
        // even when nothing is being edited.
        if (editando(cps))
            cps.cancel();
        return true;
    }
    // The searches the buttons name by their keys, while the buttons may be used.
    if (!ctrl && tecla.modifiers().testFlag(Qt::AltModifier) == false) {
        const struct {
            int tecla;
            QPushButton* botao;
        } atalhos[] = {{Qt::Key_F3, priv->BotaoNome}, {Qt::Key_F5, priv->SB6}, {Qt::Key_F6, priv->BotaoCodigo}};
        // A search key is consumed even while its button is disabled, so it does nothing then
        // instead of falling through to the control.
        for (const auto& a : atalhos)
            if (tecla.key() == a.tecla) {
                if (a.botao->isEnabled())
                    a.botao->click();
                return true;
            }
    }
    const QString texto = tecla.text();
    // Only a key that produces exactly one character is tested, so arrows and function keys, whose
    // text is empty, pass. With the setting at "S", typing "/" shows the error and the character
    // never reaches the box. Ctrl combinations are left out, which keeps shortcuts such as copy
    // and paste working.
    if (!ctrl && texto.size() == 1 && priv->xValidarAutorizacao == QLatin1String("S") && kRecusados.contains(texto)) {
        ui::Dialogs::error(QStringLiteral("Atenção! O caractere especial ( ") + texto +
                           QStringLiteral(" ) não é válido na digitação do campo!\n"
                                          "Entre em contato com o administrador do sistema!"));
        return true;
    }
    return false;
}

// The single entry point for keys, focus and mouse events of the record and its children. Handlers
// run from the most specific to the most general, and returning true keeps the event from the
// control. What no handler consumes ends in the base class.
bool TCad_CPS::eventFilter(QObject* alvo, QEvent* evento)
{
    // Events of objects that are not widgets, or of widgets outside this record, go straight to
    // the base class. isAncestorOf does not count the record itself, hence the separate comparison
    // with this.
    auto* controle = qobject_cast<QWidget*>(alvo);
    if (!controle || (controle != this && !isAncestorOf(controle)))
        return QWidget::eventFilter(alvo, evento);
    // Runs ahead of the others and only gets to see the event: no result is taken from it, so it
    // cannot consume anything.
    eventoDoInternamento(alvo, evento);
    if (eventoDosPequenos(alvo, evento))
        return true;
    bool dosCampos = false;
    // Qt does not support exceptions leaving an event handler, so the handlers run inside
    // ui::guarded. The flag starts false, so a handler that throws before giving its answer leaves
    // the event unconsumed.
    ui::guarded([&] { dosCampos = eventoDosCampos(controle, evento); });
    if (dosCampos)
        return true;
    if (evento->type() == QEvent::KeyPress) {
        const auto& tecla = *static_cast<QKeyEvent*>(evento);
        // A line break stays a line break in the texts that hold several lines.
        const bool quebra = tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter;
        // Returning here skips FormKeyPress, which would turn Enter into a move to the next field.
        if (quebra && (qobject_cast<QTextEdit*>(controle) || qobject_cast<QPlainTextEdit*>(controle)))
            return false;
        bool consumida = false;
        ui::guarded([&] {
            const int k = tecla.key();
            // The chain stops at the first handler that consumes the key, with FormKeyPress as the
            // last resort. The SUS group box shares only F1 with w_CodAtend: Space typed in the
            // group must not fill in the default procedure.
            consumida = ((controle == w_CodAtend || (controle == priv->w_grupoSUS && k == Qt::Key_F1)) && w_CodAtendKeyDown(k)) ||
                        (controle == priv->w_Paciente && (w_PacienteKeyDown(k) || w_PacienteKeyPress(k))) ||
                        (controle == priv->w_SolCNPJ && w_SolCNPJKeyPress(k)) || FormKeyPress(tecla);
        });
        if (consumida)
            return true;
    } else if (evento->type() == QEvent::KeyRelease && controle == priv->w_grupoSUS) {
        // The group box is examined on release because this filter sees a press before the box
        // does; only by the release does its text include the typed digit.
        const int k = static_cast<QKeyEvent*>(evento)->key();
        ui::guarded([this, k] { w_grupoSUSKeyUp(k); });
    } else if (evento->type() == QEvent::FocusIn) {
        ui::guarded([this, controle] {
            // The hook for PageControl5 is optional and is tested before the call; it runs when
            // focus enters the tab control or anything inside it.
            if (controle == priv->w_grupoSUS)
                w_grupoSUSEnter();
            else if (controle->objectName() == QLatin1String("DBGrid32"))
                DBGrid32Enter();
            else if ((controle == PageControl5 || PageControl5->isAncestorOf(controle)) && Ganchos_CadCPS().PageControl5Enter)
                Ganchos_CadCPS().PageControl5Enter(*this);
        });
    } else if (evento->type() == QEvent::FocusOut) {
        // Leaving a field runs its handler without consuming the event, so the control still
        // completes its own loss of focus.
        ui::guarded([this, controle] {
            if (controle->objectName() == QLatin1String("DBGrid32"))
                DBGrid32Exit();
            else if (controle == priv->w_TipoAtende)
                w_TipoAtendeExit();
            else if (controle == w_Data)
                w_DataExit();
            else if (controle == priv->w_Convenio)
                w_ConvenioExit();
            else if (controle == priv->w_grupoSUS)
                w_grupoSUSExit();
        });
    } else if (evento->type() == QEvent::MouseButtonPress && (controle == priv->w_RCM || controle == priv->w_UfCremebSol)) {
        ui::guarded([this] { w_RCMMouseDown(); });
    } else if (evento->type() == QEvent::MouseButtonDblClick && (controle == priv->DBEdit2 || controle == priv->DBEdit5)) {
        ui::guarded([this, controle] {
            if (controle == priv->DBEdit2)
                DBEdit2DblClick();
            else
                DBEdit5DblClick();
        });
        // Consumed, so the box does not also carry out its own double-click action.
        return true;
    }
    return QWidget::eventFilter(alvo, evento);
}

void TCad_CPS::ligaTeclas()
{
    installEventFilter(this);
    // findChildren covers all levels, but only the widgets that exist at this moment. This must
    // therefore run after the record is built, and a widget created later needs the filter
    // installed separately.
    for (QWidget* controle : findChildren<QWidget*>())
        controle->installEventFilter(this);
}

// Returns true when the entry may go on and false when the new attendance was cancelled, so a
// caller that continues must look at the result. Only an insertion with a patient is checked;
// kinds 3, 7 and 9 and situation "5" pass without a query.
bool TCad_CPS::AtendimentoNoMesmoDia()
{
    db::DataSet& cps = *Dados->CPS1;
    const int c = tipoAtendimento();
    if (c == 3 || c == 7 || c == 9 || cps.field(QStringLiteral("A_SITUACAO")).asString() == QLatin1String("5") ||
        cps.state() != db::State::Insert || cps.field(QStringLiteral("CODIGOPAC")).asInteger() <= 0)
        return true;
    const bool planserv = tipoConvenio() == 1 && Parametro(QStringLiteral("NaoPermitirAtendPlanservMesmoDia")) == QLatin1String("S");
    QVariant outro;
    try {
        QString sql = QStringLiteral(
            "SELECT FIRST 1 CODIGOCPS FROM CPS1 WHERE CODIGOPAC = :CODIGOPAC AND CODIGOPLA = :CODIGOPLA "
            "AND A_DATAFAT >= :DIA AND A_DATAFAT < :SEGUINTE");
        // The day is taken as a half-open range because A_DATAFAT also carries a time. For the
        // 10th it runs from the 10th at 00:00 up to, but not including, the 11th at 00:00, so an
        // attendance at 23:59 still counts.
        const QDate dia = cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date();
        QVariantMap valores{{QStringLiteral("CODIGOPAC"), cps.field(QStringLiteral("CODIGOPAC")).value()},
                            {QStringLiteral("CODIGOPLA"), c},
                            {QStringLiteral("DIA"), QDateTime(dia, QTime(0, 0))},
                            {QStringLiteral("SEGUINTE"), QDateTime(dia.addDays(1), QTime(0, 0))}};
        // Under this rule only an attendance with the same plan counts; otherwise one of the same
        // kind is enough, whatever its plan.
        if (planserv) {
            sql += QStringLiteral(" AND CONVENIO = :CONVENIO");
            valores.insert(QStringLiteral("CONVENIO"), cps.field(QStringLiteral("CONVENIO")).value());
        }
        outro = db::scalar(*Dados->conexoes().Fatura, sql, valores, Dados->conexoes().TransFatura);
    } catch (const std::exception&) {
        // A failed query does not hold up the reception: the entry goes on as if no other
        // attendance had been found.
        repaint();
        return true;
    }
    if (outro.isNull())
        return true;
    const ui::Button resposta = ui::Dialogs::message(
        ui::Warning,
        QStringLiteral("Paciente já está com um atendimento nesse dia. CPS: ") + outro.toString() +
            QStringLiteral("\nDeseja registrar outro atendimento?"),
        {ui::Button::Yes, ui::Button::No});
    // When the installation forbids a second attendance for this plan type, the insertion is
    // cancelled whichever button is pressed; for the others the answer decides.
    if (planserv || resposta == ui::Button::No) {
        cps.cancel();
        return false;
    }
    return true;
}

// Runs on leaving the attendance type: first the plan's coverage, then the defaults of a new
// attendance, and last the same-day check. An empty type skips all of it, and a header without a
// plan skips the coverage and the defaults.
void TCad_CPS::w_TipoAtendeExit()
{
    if (priv->w_TipoAtende->currentText().isEmpty())
        return;
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    db::DataSet& conv = *d.Convenio;
    const int c = tipoAtendimento();
    const bool incluindo = cps.state() == db::State::Insert;
    // The discharge group is hidden only while an attendance of kind 3, 7 or 9 is being inserted;
    // any other case shows it again.
    priv->GrupoAlta->setVisible(!(incluindo && (c == 3 || c == 7 || c == 9)));
    if (cps.field(QStringLiteral("CONVENIO")).asInteger() != 0) {
        const QVariant plano = cps.field(QStringLiteral("CONVENIO")).value();
        // Reads one coverage column of the attendance's plan without moving the shared plan list.
        // A blank value counts as not covered.
        const auto cobertura = [&](const char* coluna) {
            return conv.lookup(QStringLiteral("CONVENIO"), plano, QLatin1String(coluna)).toString().trimmed();
        };
        // Focus returns to the type before the throw, and db::Abort ends the whole handler, so
        // neither the defaults nor the same-day check run for a refused type. The caller must be
        // ready for the exception, as eventFilter is through ui::guarded.
        const auto recusa = [this](const QString& texto) {
            ui::Dialogs::error(texto);
            priv->w_TipoAtende->setFocus();
            throw db::Abort();
        };
        if (c == 1 && cobertura("AMBULATORIO").isEmpty())
            recusa(QStringLiteral("Não Liberado atendimento do Convênio para o ambulatório"));
        if (c == 2 && cobertura("EMERGENCIA").isEmpty())
            recusa(QStringLiteral("Não Liberado atendimento do Convênio para o Emergência"));
        const bool internacao = c == 3 || c == 4 || c == 7 || c == 9;
        if (incluindo && !internacao) {
            // Only kind 2 with the parameter at "S" gets "E"; kind 1, or kind 2 without the
            // parameter, gets "5".
            const bool emergenciaE =
                c == 2 && Parametro(QStringLiteral("InstEmergenciaTipoAtendE")) == QLatin1String("S");
            cps.field(QStringLiteral("TIPOATEND")).setValue(emergenciaE ? QStringLiteral("E") : QStringLiteral("5"));
        } else if (incluindo) {
            // Kinds 3, 7 and 9 bring the Tela2 page forward; kind 4 gets the same TIPOATEND1 value
            // but stays on the current page.
            if (c != 4)
                PageControl1->setCurrentWidget(priv->Tela2);
            cps.field(QStringLiteral("TIPOATEND1")).setValue(QStringLiteral("6"));
        }
    }
    AtendimentoNoMesmoDia();
}

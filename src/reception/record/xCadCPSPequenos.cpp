// Small handlers of the attendance record: the type before the date, the authorization
// date by double click, the specialty box that needs the responsible professional first,
// and the help topic of the record.
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/xAjudaOnline.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCadCPSComponentes.h"

namespace {
namespace WS_UNIDADE {

// The help topic of the attendance record on the installation's help site.
constexpr int kTopicoAjuda = 58;

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPS::criaPequenos()
{
    QLayout* guias = priv->Panel25->layout();
    guias->addWidget(new QLabel(QStringLiteral("Data Autorização"), priv->Panel25));
    priv->w_DataAutoriza = cadcps::nomeado(new ui::DBEdit(priv->Panel25), "w_DataAutoriza");
    priv->w_DataAutoriza->bind(priv->xCPS1, QStringLiteral("DATAAUTORIZA"));
    guias->addWidget(priv->w_DataAutoriza);
    priv->w_DataAutoriza->installEventFilter(this);
    priv->BotaoAjuda = cadcps::botao(priv->PanelBottom, priv->PanelBottom->layout(), "BotaoAjuda", QStringLiteral("Ajuda"));
    ui::connect(priv->BotaoAjuda, &QPushButton::clicked, this, [this] { AjudaClick(); });
}

bool TCad_CPS::eventoDosPequenos(QObject* alvo, QEvent* evento)
{
    bool consumido = false;
    if (evento->type() == QEvent::FocusIn && alvo == w_Data) {
        ui::guarded([this] { w_DataEnter(); });
    } else if (evento->type() == QEvent::MouseButtonDblClick && alvo == priv->w_DataAutoriza) {
        ui::guarded([this] { w_DataAutorizaDblClick(); });
    } else if (evento->type() == QEvent::MouseButtonPress && alvo == priv->w_Especialidade) {
        // A refused click keeps the list closed.
        ui::guarded([this, &consumido] {
            try {
                w_EspecialidadeClick();
            } catch (const db::Abort&) {
                consumido = true;
            }
        });
    }
    return consumido;
}

void TCad_CPS::w_DataEnter()
{
    if (Dados->CPS1->field(QStringLiteral("CODIGOPLA")).isNull())
        priv->w_TipoAtende->setFocus();
}

void TCad_CPS::w_DataAutorizaDblClick()
{
    db::DataSet& cps = *Dados->CPS1;
    if (cps.state() != db::State::Edit && cps.state() != db::State::Insert)
        return;
    cps.field(QStringLiteral("DATAAUTORIZA")).setValue(cps.field(QStringLiteral("A_DATAFAT")).value());
}

void TCad_CPS::w_EspecialidadeClick()
{
    if (Dados->CPS1->field(QStringLiteral("MEDRESP")).asString().trimmed().isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Favor escolher primeiro um Profissional Responsável pelo Atendimento"));
}

void TCad_CPS::AjudaClick()
{
    AbreAjudaOnline(WS_UNIDADE::kTopicoAjuda);
}

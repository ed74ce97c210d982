// "Copiar Registro": a new record started from the current one. On the handover tab the
// new handover carries the same texts and waits for the tab's own save; on every other
// tab a new note with the current note's text is stored at once.
#include <QPushButton>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/atendimento/xTextoWeb.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// A null dataset counts as not being edited, so the handover list can be passed in even where it
// was never created.
bool emEdicaoCopia(const db::DataSet* ds)
{
    return ds && (ds->state() == db::State::Insert || ds->state() == db::State::Edit);
}

}  // namespace WS_UNIDADE
}  // namespace

// The closing direct call sets the commands for the opening state, because the signals connected
// above it report changes and say nothing about the state they start from.
void TCad_Enfermagem::CriaComandosBarra()
{
    ui::connect(d_->Copiar, &QPushButton::clicked, this, [this] { CopiarClick(); });
    ui::connect(d_->BotaoAssinaturaAvancada, &QPushButton::clicked, this, [this] { AssinaturaAvancadaClick(); });
    connect(Evolucao, &db::DataSet::stateChanged, this, [this] { AtualizaComandosBarra(); });
    // The handover dataset can be null here, and connecting to a null sender would give no
    // updates, only a Qt warning.
    if (PassaPlantao)
        connect(PassaPlantao, &db::DataSet::stateChanged, this, [this] { AtualizaComandosBarra(); });
    for (QTabWidget* t : {d_->PageControl1, d_->TabEnfermagem2, d_->PageControl2, d_->PageControl3, d_->PageControl5})
        connect(t, &QTabWidget::currentChanged, this, [this] { AtualizaComandosBarra(); });
    AtualizaComandosBarra();
}

// The tab in front decides which dataset is copied. A copy is silently skipped when that dataset
// is closed, empty or already being written, so a half-typed record is neither duplicated nor
// lost.
void TCad_Enfermagem::CopiarClick()
{
    using WS_UNIDADE::emEdicaoCopia;
    QWidget* topo = d_->PageControl1->currentWidget();
    if (topo == d_->TabEnfermagem && d_->TabEnfermagem2->currentWidget() == d_->TabSheet3) {
        if (!PassaPlantao || !PassaPlantao->active() || PassaPlantao->isEmpty() || emEdicaoCopia(PassaPlantao))
            return;
        // The three texts have to be read before append(), which makes the new blank record
        // current; read afterwards, they would come from that blank record.
        const QVariant med = PassaPlantao->field(QStringLiteral("OBSERVMED")).value();
        const QVariant enf = PassaPlantao->field(QStringLiteral("OBSERVENF")).value();
        const QVariant pendencia = PassaPlantao->field(QStringLiteral("PENDENCIA")).value();
        PassaPlantao->append();
        PassaPlantao->field(QStringLiteral("OBSERVMED")).setValue(med);
        PassaPlantao->field(QStringLiteral("OBSERVENF")).setValue(enf);
        PassaPlantao->field(QStringLiteral("PENDENCIA")).setValue(pendencia);
        ui::Dialogs::information(QStringLiteral("Cópia realizada com sucesso"));
        // Leaves without post(), so the new handover stays in Insert state with its texts still
        // editable.
        return;
    }

    if (!Evolucao->active() || Evolucao->isEmpty() || emEdicaoCopia(Evolucao))
        return;
    QString texto = Evolucao->field(QStringLiteral("CONTEUDO")).asString();
    QString web;
    BuscaParametro(QStringLiteral("EVOWEB"), web);
    // With EVOWEB set to "S" the copied text passes through ConverteTextoWeb first; with another
    // value it is stored exactly as read.
    if (web.trimmed() == QLatin1String("S"))
        texto = ConverteTextoWeb(texto);
    // The source note's own subtype is the default, but on the medical tab the page in front
    // overrides it. A note with TIPOMED "1" copied while TabMedico is in front is stored with "0";
    // on another page it keeps "1".
    QString subtipo = Evolucao->field(QStringLiteral("TIPOMED")).asString().trimmed();
    if (topo == d_->TabMedica) {
        QWidget* medica = d_->PageControl2->currentWidget();
        if (medica == d_->TabMedico)
            subtipo = QStringLiteral("0");
        else if (medica == d_->TabDiarista)
            subtipo = QStringLiteral("1");
        else if (medica == d_->TabMedEspecialista)
            subtipo = QStringLiteral("2");
    }
    Evolucao->append();
    Evolucao->field(QStringLiteral("CONTEUDO")).setValue(texto);
    // A blank subtype is stored as null rather than as an empty string.
    Evolucao->field(QStringLiteral("TIPOMED")).setValue(subtipo.isEmpty() ? QVariant() : QVariant(subtipo));
    Evolucao->field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
    Evolucao->post();
    // The list ends on its first row, whichever note was copied.
    Evolucao->first();
    ui::Dialogs::information(QStringLiteral("Cópia realizada com sucesso"));
}

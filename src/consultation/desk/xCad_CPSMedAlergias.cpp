// The patient's allergies on the patient page: each row an active substance of the stock
// database with a note; the list belongs to the patient, so every attendance shows it.
#include <QEvent>
#include <QKeyEvent>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xFiltroEventos.h"
#include "data/consulta/pickers/xConsulta_Substancia.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "core/xRotinasGrade.h"

namespace {
namespace WS_UNIDADE {

// The substance's name in the stock database; empty when the code is not there.
QVariant nomeSubstancia(TDados& dados, const QVariant& codigo)
{
    const TDados::Conexoes& c = dados.conexoes();
    if (!c.Almoxa || codigo.isNull() || codigo.toString().isEmpty())
        return {};
    return db::scalar(*c.Almoxa, QStringLiteral("SELECT SUB_DESC FROM SUBSTANCIAS WHERE SUB_CODIX = :SUB_CODIX"),
                      {{QStringLiteral("SUB_CODIX"), codigo}}, c.TransAlmoxa);
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::ligaAlergias()
{
    using namespace WS_UNIDADE;
    d_->Alergias->addField(QStringLiteral("NOMEPRINCIPIO"), db::FieldType::String, 60, db::FieldKind::Calculated)
        .displayLabel = QStringLiteral("Descrição da Substância");
    d_->Alergias->onCalcFields = [this](db::DataSet& ds) { AlergiasCalcFields(ds); };
    d_->Alergias->afterInsert = [this](db::DataSet& ds) { AlergiasAfterInsert(ds); };
    d_->Alergias->beforePost = [this](db::DataSet& ds) { AlergiasBeforePost(ds); };
    d_->DBGridAlergia = d_->TabDadosPaciente ? d_->TabDadosPaciente->findChild<ui::DBGrid*>(QStringLiteral("GridAlergias")) : nullptr;
    if (!d_->DBGridAlergia)
        return;
    d_->DBGridAlergia->addColumn(QStringLiteral("PRINCIPIO"), QStringLiteral("Cod. Substância"), 106);
    d_->DBGridAlergia->addColumn(QStringLiteral("NOMEPRINCIPIO"), QStringLiteral("Descrição da Substância"), 407).readOnly = true;
    d_->DBGridAlergia->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Observação"), 400);
    d_->DBGridAlergia->setEditingEnabled(true);
    PintaLinhaGrid(*d_->DBGridAlergia);
    // F1 anywhere in the grid opens the substance look-up.
    d_->DBGridAlergia->installEventFilter(new FiltroEventos(
        [this](QObject*, QEvent* e) {
            if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1)
                return false;
            BuscaSubstancia();
            return true;
        },
        d_->DBGridAlergia));
    // The code cell's picker button is its double click.
    d_->DBGridAlergia->onDblClick = [this](ui::DBGrid& g) {
        if (g.selectedColumn() && g.selectedColumn()->fieldName == QLatin1String("PRINCIPIO"))
            BuscaSubstancia();
    };
    connect(d_->DBGridAlergia, &QObject::destroyed, this, [this] { d_->DBGridAlergia = nullptr; });
}

void TCad_CPSMed::AlergiasAfterInsert(db::DataSet& ds)
{
    db::DataSet* pac = dados_.Paciente;
    if (pac && pac->active() && !pac->isEmpty())
        ds.field(QStringLiteral("CODIGOPAC")).setValue(pac->field(QStringLiteral("CODIGOPAC")).asInteger());
}

void TCad_CPSMed::AlergiasCalcFields(db::DataSet& ds)
{
    const QVariant nome = WS_UNIDADE::nomeSubstancia(dados_, ds.field(QStringLiteral("PRINCIPIO")).value());
    ds.field(QStringLiteral("NOMEPRINCIPIO")).setValue(nome.isNull() ? QString() : nome.toString());
}

void TCad_CPSMed::AlergiasBeforePost(db::DataSet& ds)
{
    // An allergy nobody can read protects no one.
    const db::Field& principio = ds.field(QStringLiteral("PRINCIPIO"));
    if (principio.isNull())
        return;   // the required check names the empty field
    if (WS_UNIDADE::nomeSubstancia(dados_, principio.value()).isNull())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Substância não cadastrada."));
}

void TCad_CPSMed::BuscaSubstancia()
{
    EscolheSubstanciaAlergia(*d_->Alergias, this);
}

// The pickers of the fee-rule grids and the rule's audit: F1 (the column's ellipsis) or a
// typed letter, handed over as the first search key, opens the lookup dialog of the
// selected column; the chosen code goes into the row, put in edit first.
#include "registry/profissionais/xCad_Medicos.h"

#include <QKeyEvent>

#include "core/xMostraAuditoria.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Leaves the dataset in a state where a field can be assigned. A closed dataset is opened first.
// From Browse, an empty one gets a new row and any other has its current row put in edit. A row
// already being edited or inserted is left alone, so the values typed so far stay. Nothing is
// posted here.
void emEdicao(db::DataSet& ds)
{
    if (!ds.active())
        ds.open();
    if (ds.state() == db::State::Browse) {
        if (ds.isEmpty())
            ds.append();
        else
            ds.edit();
    }
}

}  // namespace WS_UNIDADE
}  // namespace

// Returns true when the key was dealt with, even if the user cancelled the dialog or chose
// nothing, and false when the grid, the professional's state or the column has no picker. The row
// is touched only after a real choice, so a cancelled dialog doesn't start an edit.
bool TCad_Medicos::SeletorHonorario(ui::DBGrid* grade, const QString& coluna, const QString& tecla)
{
    namespace d = WS_UNIDADE;
    db::DataSet* ds = grade == GridProcedimento ? DefProf : grade == GridMatMed ? DefProfMM : nullptr;
    // The rules belong to a professional, so one must be current and not still being inserted. The
    // null test comes first because a grid other than the two gives no dataset.
    if (!ds || !Medicos->active() || Medicos->isEmpty() || Medicos->state() == db::State::Insert)
        return false;
    const bool procedimento = grade == GridProcedimento;
    if (procedimento && (coluna == QLatin1String("A_CODAMB1") || coluna == QLatin1String("A_CODAMB2"))) {
        if (!tecla.isEmpty())
            return false;   // the codes are typed; only F1 opens the catalogue
        TConsultaProc* proc = CriaConsultaProc();
        // The catalogue starts from the code already in the cell. With the dataset closed or empty
        // there is no current row to read, and the search starts blank.
        proc->TeclaInicial = ds->active() && !ds->isEmpty() ? ds->field(coluna).asString() : QString();
        if (proc->ShowModalParts() != 1)
            return true;
        const QString codigo = proc->CodigoAMB().trimmed();
        if (codigo.isEmpty())
            return true;
        d::emEdicao(*ds);
        ds->field(coluna).setValue(codigo);
        return true;
    }
    if (coluna == QLatin1String("CONVENIO")) {
        // This picker receives the dataset itself, so there is no chosen code to write back here.
        ConvenioPicker(*ds, tecla);
        return true;
    }
    TConsulta* consulta = CriaConsulta();
    consulta->TeclaInicial = tecla;
    if (coluna == QLatin1String("PARCEIRO") && procedimento) {
        consulta->Label3->setText(QStringLiteral("Medicos"));
        if (consulta->ShowMedicos() != 1)
            return true;
        // Zero stands for no choice in this branch and in the two below, and leaves the row as it
        // was.
        const int medico = consulta->A_Medicos();
        if (medico == 0)
            return true;
        d::emEdicao(*ds);
        ds->field(coluna).setValue(medico);
        return true;
    }
    if (coluna == QLatin1String("UNIDADENEGOCIO")) {
        consulta->Label3->setText(QStringLiteral("UnidadeNegocio"));
        if (consulta->ShowUnidadeNegocio() != 1)
            return true;
        // Kept in a local so that the zero test and the assignment share a single read.
        const int unidade = consulta->UnidadeNegocio();   // reading it closes the list
        if (unidade == 0)
            return true;
        d::emEdicao(*ds);
        ds->field(coluna).setValue(unidade);
        return true;
    }
    if (coluna == QLatin1String("CODIGOMM") && !procedimento) {
        consulta->Label3->setText(QStringLiteral("MatMed"));
        if (consulta->ShowMatMed() != 1)
            return true;
        const int material = consulta->CodigoMM();
        if (material == 0)
            return true;
        d::emEdicao(*ds);
        ds->field(coluna).setValue(material);
        return true;
    }
    return false;
}

bool TCad_Medicos::TeclaHonorario(ui::DBGrid* grade, QKeyEvent* tecla)
{
    db::Field* campo = grade->selectedField();
    if (!campo)
        return false;
    // Only a bare letter counts: b goes on as the search key "B", while Shift+B or Ctrl+C is
    // refused here and returns false.
    const bool letra = tecla->key() >= Qt::Key_A && tecla->key() <= Qt::Key_Z && tecla->modifiers() == Qt::NoModifier;
    if (tecla->key() != Qt::Key_F1 && !letra)
        return false;
    // F1 travels as an empty text, which is how SeletorHonorario tells it from a letter in the
    // A_CODAMB columns.
    const QString texto = letra ? tecla->text().toUpper() : QString();
    // Starts as false because an exception inside the picker skips the assignment.
    bool tratado = false;
    ui::guarded([&] { tratado = SeletorHonorario(grade, campo->fieldName(), texto); });
    return tratado;
}

void TCad_Medicos::AuditoriaHonorarioClick()
{
    // The audit shown is that of the current row of DefProf; the rows of DefProfMM are not
    // consulted.
    db::DataSet& r = *DefProf;
    if (!r.active() || r.isEmpty())
        return;
    const auto v = [&r](const char* coluna) { return r.field(QString::fromLatin1(coluna)).asString(); };
    // All eight arguments are strings, so the compiler would not notice two of them swapped; keep
    // the order in step with MostraAuditoria.
    MostraAuditoria(v("USER1"), v("USER2"), v("DATASINC1"), v("DATASINC2"), v("IP"), v("VERSAO"), v("IP1"), v("VERSAO1"));
}

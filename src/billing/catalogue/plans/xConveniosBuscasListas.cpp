// The key-column lookups of the plan's lists: the specialty of the specialties, the code
// range of the services, and the professional of the restrictions and of the prices; by
// the ellipsis, F1 or a letter (the services by the ellipsis only).
#include "billing/catalogue/plans/xConvenios.h"

#include <QKeyEvent>

#include "billing/convenios/xDadosConvenios.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Fills the key columns of four plan grids from lookup lists. An ellipsis click, or a key accepted
// by TeclaGradeListas, reaches BuscaChaveLista, which picks the lookup by grid and writes the
// chosen key in the current row. The lookup forms are reused between searches, so their starting
// letter and label are set again before each showing.
void marcaReticencias(ui::DBGrid& grade, std::initializer_list<const char*> colunas)
{
    for (const auto& col : grade.columns())
        for (const char* c : colunas)
            if (col->fieldName == QLatin1String(c))
                col->ellipsis = true;
}

}  // namespace WS_UNIDADE
}  // namespace

// The default empty letter matters as well: it wipes the one left by an earlier search on the same
// form.
TConsulta& TCad_Convenios::ListaDeBusca(const QString& rotulo, const QString& tecla)
{
    TConsulta* c = Consulta ? Consulta : CriaConsulta();
    c->Label3->setText(rotulo);
    c->TeclaInicial = tecla;
    return *c;
}

// Acts only in browse state, so a row already being edited or inserted keeps its pending values.
// An empty list has no row to edit and gets a new one.
void TCad_Convenios::LinhaEmEdicao(db::DataSet& lista)
{
    if (lista.state() == db::State::Browse)
        lista.isEmpty() ? lista.append() : lista.edit();
}

void TCad_Convenios::criaBuscasListas()
{
    namespace u = WS_UNIDADE;
    u::marcaReticencias(*GridEspecialidades, {"ESPECIALIDADE"});
    u::marcaReticencias(*GridServicos, {"CODIGOAMB1", "CODIGOAMB2"});
    u::marcaReticencias(*GridRestricao, {"A_MEDICOS"});
    u::marcaReticencias(*GridPrecoMed, {"A_MEDICOS"});
    for (ui::DBGrid* g : {GridEspecialidades, GridServicos, GridRestricao, GridPrecoMed}) {
        g->onEllipsis = [this](ui::DBGrid& grade, const QString& coluna) {
            ui::guarded([this, &grade, coluna] { BuscaChaveLista(grade, coluna); });
        };
        g->installEventFilter(this);
    }
}

void TCad_Convenios::BuscaChaveLista(ui::DBGrid& grade, const QString& coluna, const QString& tecla)
{
    db::DataSet* lista = grade.dataSource() ? grade.dataSource()->dataSet() : nullptr;
    if (!lista || !lista->active())
        return;
    if (&grade == GridServicos) {
        if (coluna != QLatin1String("CODIGOAMB1") && coluna != QLatin1String("CODIGOAMB2"))
            return;
        TConsultaProc* c = ConsultaProc ? ConsultaProc : CriaConsultaProc();
        c->TeclaInicial.clear();
        if (!lista->isEmpty())
            c->PreparaCodigoInicial(lista->field(coluna).asString().trimmed());
        // Here the row goes into edit only after a code is accepted, so cancelling leaves the
        // services list untouched.
        if (c->ShowModalParts() != 1)
            return;
        const QString codigo = c->CodigoAMB().trimmed();
        LinhaEmEdicao(*lista);
        lista->field(coluna).setValue(codigo);
        return;
    }
    const bool especialidade = &grade == GridEspecialidades;
    // The two grids left besides the specialties, restrictions and prices, share the A_MEDICOS
    // key.
    if (coluna != QLatin1String(especialidade ? "ESPECIALIDADE" : "A_MEDICOS"))
        return;
    // The row is in edit before the list opens, as the key is then written.
    LinhaEmEdicao(*lista);
    TConsulta* c = &ListaDeBusca(especialidade ? QStringLiteral("Especialidade") : QStringLiteral("Medicos"), tecla);
    // The list opens on the row's current specialty or professional.
    c->PreparaCodigoInicial(especialidade ? QStringLiteral("CODESP") : QStringLiteral("A_MEDICOS"),
                            lista->field(coluna).value());
    // Cancelling writes no key, but the row stays in the edit or insert state begun above.
    if (especialidade) {
        if (c->ShowEspecialidade() == 1)
            lista->field(coluna).setValue(c->Especialidade());
    } else if (c->ShowMedicos() == 1) {
        lista->field(coluna).setValue(c->A_Medicos());
    }
}

// True means the key was consumed by a lookup; false leaves it to the grid's normal handling.
bool TCad_Convenios::TeclaGradeListas(QWidget* grade, QKeyEvent* tecla)
{
    auto* g = qobject_cast<ui::DBGrid*>(grade);
    if (!g || (g != GridEspecialidades && g != GridRestricao && g != GridPrecoMed))
        return false;
    const db::Field* campo = g->selectedField();
    const QString chave = QLatin1String(g == GridEspecialidades ? "ESPECIALIDADE" : "A_MEDICOS");
    if (!campo || campo->fieldName() != chave)
        return false;
    const int k = tecla->key();
    // Ctrl combinations are left out so that shortcuts such as Ctrl+C still reach the grid.
    const bool letra = k >= Qt::Key_A && k <= Qt::Key_Z && !(tecla->modifiers() & Qt::ControlModifier);
    if (k != Qt::Key_F1 && !letra)
        return false;
    // The offset from Key_A picks the capital: Key_D is 3 past it and gives "D", with or without
    // Shift. F1 passes an empty string, so the list opens without a starting letter.
    const QString primeira = letra ? QString(QChar(u'A' + (k - Qt::Key_A))) : QString();
    ui::guarded([this, g, chave, primeira] { BuscaChaveLista(*g, chave, primeira); });
    return true;
}

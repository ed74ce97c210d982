/*
 * Connects the surgery forms and prints to the hooks that other parts of the program call, so
 * those callers need not know the classes. LigaCirurgia only assigns functions; each form is
 * created the first time its hook runs and is then reused through the static holders below.
 * DestroiCirurgia releases them at the end.
 */
#include "inpatient/surgery/xLigaCirurgia.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

#include "data/xGanchosPrincipal.h"
#include "data/xJanelaPrincipal.h"
#include "inpatient/prescription/xOPME.h"
#include "inpatient/surgery/xConsultaAnestesista.h"
#include "inpatient/surgery/xConsultaPreAnestesica.h"
#include "inpatient/surgery/xFicha_SolOpme.h"
#include "inpatient/surgery/xFiltroMarcacaoCir.h"
#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "platform/ui/Modal.h"
#include "printing/sheets/xRel_PreAnestesica.h"
#include "registry/Pacientes.h"

namespace {
namespace WS_UNIDADE {

// A QPointer turns null by itself when Qt destroys the window along with its parent, so the tests
// below never see a dangling pointer.
QPointer<QMdiSubWindow>& janela()
{
    static QPointer<QMdiSubWindow> j;
    return j;
}

QPointer<TFiltroMarcacaoCir>& filtro()
{
    static QPointer<TFiltroMarcacaoCir> f;
    return f;
}

std::unique_ptr<Tficha_OPME>& fichaOpme()
{
    static std::unique_ptr<Tficha_OPME> f;
    return f;
}

}  // namespace WS_UNIDADE
}  // namespace

void LigaCirurgia()
{
    using namespace WS_UNIDADE;
    // The anaesthetist's evaluation and consultation as the prints' library lays them out.
    ImprimeAvaliacaoPreAnestesica() = [](QWidget*, int indice) { ImprimeRelAvaliacaoPreAnestesica(indice, false); };
    ImprimePreAnestesica() = [](QWidget*, int indice) { ImprimeRelPreAnestesica(indice, false); };
    MostraMarcacaoCirurgica() = [](QMdiArea& area) {
        // Both must be alive: the window may outlast the form inside it, and then a new pair has
        // to be made.
        if (janela() && TMarcacCirurgica::Instancia()) {
            janela()->showMaximized();
            area.setActiveSubWindow(janela());
            return;
        }
        TMarcacCirurgica& form = TMarcacCirurgica::Cria();
        QMdiSubWindow* j = area.addSubWindow(&form, Qt::SubWindow | Qt::FramelessWindowHint);
        j->setObjectName(QStringLiteral("MarcacCirurgica"));
        j->setWindowTitle(form.windowTitle());
        // Closing then hides the window instead of deleting it, and the next call shows the same
        // form again with its state.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        janela() = j;
        j->showMaximized();
        form.FormActivate();
    };
    MostraFiltroMarcacaoCir() = [](QWidget* dono) {
        // The first caller's widget becomes the parent and may delete the dialog with itself; the
        // QPointer is then null and a new one is made.
        if (!filtro())
            filtro() = new TFiltroMarcacaoCir(dono);
        // Imprime compares the title with this exact text and does nothing if it differs.
        filtro()->setWindowTitle(QStringLiteral("Mapa do Centro Cirurgico"));
        ui::Modal::exec(*filtro());
    };
    MostraConsultaAnestesista() = [](QMdiArea& area) { TConsultaAnestesista::Abre(area); };
    ImprimeFichaOPME() = [](int indice, int codigopac, bool direto) {
        // Built on the first request, not at installation, because the constructor takes its
        // connections from the data module at that moment.
        if (!fichaOpme())
            fichaOpme() = std::make_unique<Tficha_OPME>();
        fichaOpme()->Prepara(indice, codigopac);
        fichaOpme()->Mostra(direto);
    };
    // The registry's admissions open the surgery map the way the main window's item does.
    MapaCentroCirurgico() = [] { JanelaPrincipal().MapaCentroCirurgico(); };
}

void DestroiCirurgia()
{
    using namespace WS_UNIDADE;
    // If the parent has already deleted the dialog this is a null pointer, and deleting null does
    // nothing.
    delete filtro().data();
    // Without this the form and its datasets would live until static destruction, after main has
    // returned.
    fichaOpme().reset();
    TConsultaAnestesista::Destroi();
    TMarcacCirurgica::Destroi();
}

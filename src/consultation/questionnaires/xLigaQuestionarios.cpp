/*
 * Fills the main window's hooks with lambdas that open the questionnaire editor and create or
 * return the record-group sheet. Both windows are remembered in function-level statics shared by
 * the lambdas, so a second request finds the first window again.
 */
#include "consultation/questionnaires/xLigaQuestionarios.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "consultation/questionnaires/xFichas1.h"
#include "consultation/questionnaires/xProntuarioPadrao.h"
#include "data/xFichaQuestionario.h"
#include "data/xGanchosPrincipal.h"

namespace {
namespace WS_UNIDADE {

// The editor of the run: created on first use, afterwards only maximised.
QPointer<QMdiSubWindow>& janelaEditor()
{
    // QPointer turns null when the window is destroyed, so the next request builds a new editor
    // instead of touching a dead one.
    static QPointer<QMdiSubWindow> janela;
    return janela;
}

// The sheet form of the record groups: one for the run, reused for every group.
QPointer<TFichas1>& fichas1()
{
    static QPointer<TFichas1> ficha;
    return ficha;
}

}  // namespace WS_UNIDADE
}  // namespace

void LigaQuestionarios()
{
    using namespace WS_UNIDADE;
    MostraProntuarioPadrao() = [](QMdiArea& area) {
        if (QMdiSubWindow* janela = janelaEditor()) {
            janela->showMaximized();
            area.setActiveSubWindow(janela);
            return;
        }
        auto* editor = new TProntuarioPadrao;
        QMdiSubWindow* janela = area.addSubWindow(editor);
        janela->setObjectName(QStringLiteral("ProntuarioPadrao"));
        janela->setWindowTitle(editor->windowTitle());
        janelaEditor() = janela;
        janela->showMaximized();
        editor->FormActivate();
    };
    // Gives null until Cria has run, and again once the sheet is destroyed; it creates nothing
    // itself.
    FichaProntuario().Instancia = []() -> FichaQuestionario* { return fichas1().data(); };
    FichaProntuario().Cria = [](QMdiArea& area) -> FichaQuestionario& {
        if (TFichas1* existente = fichas1())
            return *existente;
        // Added to the area but not shown here; the caller gets the sheet to work on.
        auto* ficha = new TFichas1;
        QMdiSubWindow* janela = area.addSubWindow(ficha);
        janela->setObjectName(QStringLiteral("Fichas1"));
        fichas1() = ficha;
        return *ficha;
    };
}

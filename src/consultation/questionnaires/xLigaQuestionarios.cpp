#include "consultation/questionnaires/xLigaQuestionarios.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "consultation/questionnaires/xProntuarioPadrao.h"
#include "workstation/xPrincipal.h"

namespace xLigaQuestionarios_detalhe {

// The editor of the run: created on first use, afterwards only maximised.
QPointer<QMdiSubWindow>& janelaEditor()
{
    static QPointer<QMdiSubWindow> janela;
    return janela;
}

}  // namespace xLigaQuestionarios_detalhe

void LigaQuestionarios()
{
    using namespace xLigaQuestionarios_detalhe;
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
}

// The editor's tree of models and sections, and the preview of the selected model.
#include <QTreeWidget>

#include "consultation/questionnaires/xFrProntuario.h"
#include "consultation/questionnaires/xProntuarioPadrao.h"
#include "platform/db/DataSet.h"

void TProntuarioPadrao::Button1Click()
{
    TreeView1->setUpdatesEnabled(false);
    TreeView1->clear();
    GruposPrincipais->close();
    GruposPrincipais->open();
    QTreeWidgetItem* raiz = nullptr;
    std::vector<int> modelos;
    // The keys are gathered in a first pass, so the loop that builds the tree does not depend on
    // the cursor of the list the models grid also shows.
    for (GruposPrincipais->first(); !GruposPrincipais->eof(); GruposPrincipais->next())
        modelos.push_back(GruposPrincipais->field(QStringLiteral("ID_GRUPO")).asInteger());
    // The pass above ends beyond the last row; this puts the grid's list back on a record.
    GruposPrincipais->first();
    for (int modelo : modelos) {
        ItensGrupo->close();
        ItensGrupo->param(QStringLiteral("ID_GRUPO")).setValue(modelo);
        ItensGrupo->open();
        for (ItensGrupo->first(); !ItensGrupo->eof(); ItensGrupo->next()) {
            const QString texto = ItensGrupo->field(QStringLiteral("GRUPO_DESCRICAO")).asString();
            // A row with PAI 0 starts a new top node and the rows after it hang below. This relies
            // on the query's NULLS FIRST order, which returns a group without a parent ahead of
            // its sections.
            if (ItensGrupo->field(QStringLiteral("PAI")).asInteger() != 0 && raiz) {
                new QTreeWidgetItem(raiz, QStringList{texto});
            } else {
                raiz = new QTreeWidgetItem(TreeView1, QStringList{texto});
            }
        }
    }
    ItensGrupo->close();
    TreeView1->setUpdatesEnabled(true);
}

void TProntuarioPadrao::PageControl1Change()
{
    if (PageControl1->currentWidget() != TabVisao)
        return;
    FrProntuarios1->Panel1->show();
    // 0 stands for no model, when the list is closed or empty.
    const int modelo = GruposPrincipais->active() && !GruposPrincipais->isEmpty()
                           ? GruposPrincipais->field(QStringLiteral("ID_GRUPO")).asInteger()
                           : 0;
    FrProntuarios1->MostraPrevia(modelo);
}

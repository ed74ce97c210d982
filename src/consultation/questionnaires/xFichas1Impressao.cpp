// The print of the current sheet, in the questionnaire print.
#include <QCheckBox>
#include <QPushButton>

#include "consultation/questionnaires/xFichaProntuario.h"
#include "consultation/questionnaires/xFichas1.h"
#include "core/xRotinasTexto.h"
#include "data/xNomeTabelaModelo.h"
#include "platform/db/DataSet.h"

void TFichas1::ImprimirClick()
{
    db::DataSet& t = *TabelaBanco_;
    if (!t.active() || t.isEmpty())
        return;
    Imprimir->setEnabled(false);
    struct Reativa {
        QPushButton* b;
        ~Reativa() { b->setEnabled(true); }
    } reativa{Imprimir};
    TFichaProntuario ficha;
    ficha.title = TiraAtalho(windowTitle());
    // The group the sheet was built for: two groups may share a description.
    ficha.GrupoPai = Grupo;
    ficha.NomeTabela = SufixoTabelaModelo(windowTitle());
    ficha.iindice = t.field(QStringLiteral("INDICE")).asInteger();
    const QDateTime criada = t.field(QStringLiteral("DATAUSER1")).asDateTime();
    ficha.wData = criada.toString(QStringLiteral("dd/MM/yyyy"));
    ficha.wHora = criada.toString(QStringLiteral("hh:mm"));
    if (DiretoImpressora->isChecked())
        ficha.print();
    else
        ficha.preview();
}

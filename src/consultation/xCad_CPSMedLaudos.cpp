// The "Laudos" page of the exams: the patient's exams and reports with their state and
// the laboratory's values.
#include <QVBoxLayout>

#include "consultation/xCad_CPSMed.h"
#include "platform/ui/DBGrid.h"

void TCad_CPSMed::ligaLaudos()
{
    // Without the tab no grid is made and GridLaudos is left as it was, so code that uses the grid
    // has to allow for that.
    if (!TabSheet24)
        return;
    GridLaudos = new ui::DBGrid(xLAUDOSLAB, TabSheet24);
    GridLaudos->setObjectName(QStringLiteral("GridLaudos"));
    GridLaudos->setGridReadOnly(true);
    // Field name first, column caption second, in display order. The captions hold accents and are
    // read as UTF-8 below, while the field names are plain ASCII.
    const std::pair<const char*, const char*> colunas[] = {
        {"DEPENDENCIA", "Local"},      {"CODIGOCPS2", "Atendimento"},       {"DATA", "Data"},
        {"HORA", "Hora"},              {"CODIGOAMB", "Código"},             {"NOMEPROCEDIMENTO", "Procedimento"},
        {"NOMEPROFISSIONAL", "Profissional"}, {"LAB", "MnM"},               {"NomeStatus", "Status"},
        {"RESULTADO", "Resultado"},    {"ASSINATURA1", "Assinado"},         {"TEXTOCRITICO", "Observação"}};
    for (const auto& [campo, titulo] : colunas)
        GridLaudos->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    // A widget takes one layout, so an existing one is reused. A new one installs itself through
    // its parent argument.
    QLayout* l = TabSheet24->layout() ? TabSheet24->layout() : new QVBoxLayout(TabSheet24);
    l->addWidget(GridLaudos);
}

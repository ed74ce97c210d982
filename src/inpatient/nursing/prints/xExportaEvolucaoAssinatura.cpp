#include "inpatient/nursing/prints/xExportaEvolucaoAssinatura.h"

#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>

#include "inpatient/nursing/chart/xCadEnfermagem.h"

bool ExportaEvolucaoParaAssinatura(TCad_Enfermagem& carta)
{
    QPushButton* impressao = carta.BitBtn1();
    const QVariant modo = impressao->property("Tag");
    // The path is set only by a written export: an earlier note's PDF must not pass for this one.
    const QVariant ultimo = carta.property("Caminhopdf");
    bool escrito = false;
    const auto volta = qScopeGuard([&] {
        impressao->setProperty("Tag", modo);
        if (!escrito)
            carta.setProperty("Caminhopdf", ultimo);
    });
    carta.setProperty("Caminhopdf", QVariant());
    impressao->setProperty("Tag", 7);
    carta.ImpressaoClick();
    const QString arquivo = carta.property("Caminhopdf").toString();
    escrito = !arquivo.isEmpty() && QFileInfo::exists(arquivo);
    return escrito;
}

/*
 * Lays out a one-page patient label once in the constructor and fills it on each call of Prepara
 * from the current rows of Empresas and CPS1. The object can be reused, since nothing from the
 * previous print is relied on.
 */
#include "printing/labels/xEtiqueta2.h"

#include "data/xDados.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "printing/labels/xFormaEtiqueta.h"

TEtiqueta2::TEtiqueta2()
{
    title = QStringLiteral("Etiqueta de Identificação do Paciente");
    page.setCustomSize(100, 35);
    etiqueta::margens(page, 10, 0, 10, 0);
    report::Band& b = *addBand(report::BandType::Title, 22);
    const QString arial = QStringLiteral("Arial");
    Empresa = etiqueta::rotulo(b, QRectF(0, 0, 88, 5), QString(), arial, 10, true, "Empresa");
    etiqueta::rotulo(b, QRectF(0, 6, 13, 4), QStringLiteral("Sr(a).:"), arial, 9);
    Nome = etiqueta::rotulo(b, QRectF(13, 6, 75, 4), QString(), arial, 9, false, "Nome");
    RotuloData = etiqueta::rotulo(b, QRectF(0, 11, 13, 4), QStringLiteral("Data.:"), arial, 8);
    Data = etiqueta::rotulo(b, QRectF(13, 11, 30, 4), QString(), arial, 8, false, "Data");
}

const report::Document& TEtiqueta2::Prepara(TDados& dados, bool semData)
{
    Empresa->caption = etiqueta::texto(dados.Empresas, "RAZAOSOCIAL");
    Nome->caption = etiqueta::texto(dados.CPS1, "A_NOME");
    Data->caption = etiqueta::data(dados.CPS1, "A_DATAFAT");
    // Both flags are written on each call, so a label printed without its date does not hide the
    // date on the next one.
    RotuloData->enabled = !semData;
    Data->enabled = !semData;
    return render();
}

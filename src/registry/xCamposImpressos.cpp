/*
 * Turns a dataset column into text for printing, with two shortcuts that read the shared patient
 * and company. An inactive or empty dataset, an unknown column and a null value all give an empty
 * string.
 */
#include "registry/xCamposImpressos.h"

#include <QDateTime>

#include "data/xDados.h"
#include "platform/db/DataSet.h"

QString CampoImpresso(db::DataSet* dataSet, const char* coluna)
{
    if (!dataSet || !dataSet->active() || dataSet->isEmpty())
        return {};
    db::Field* f = dataSet->findField(QString::fromLatin1(coluna));
    if (!f || f->isNull())
        return {};
    const QVariant v = f->value();
    // A date with time loses the time: 5 March 2020 14:30 prints as "05/03/2020".
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return f->asString();
}

QString CampoPacienteImpresso(const char* coluna)
{
    return CampoImpresso(Dados ? Dados->Paciente : nullptr, coluna);
}

QString CampoEmpresaImpresso(const char* coluna)
{
    return CampoImpresso(Dados ? Dados->Empresas : nullptr, coluna);
}

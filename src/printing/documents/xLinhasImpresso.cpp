/*
 * Reads query rows into maps for the document prints and turns stored values into printable text.
 * linhasImpresso fetches the rows, textoImpresso formats one column of such a row, and
 * carregaLogoEmpresa takes the logo from the open company dataset.
 */
#include "printing/documents/xLinhasImpresso.h"

#include <QDate>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Picture.h"
#include "platform/richtext/PlainText.h"

namespace impresso {

QList<QVariantMap> linhasImpresso(TDados& dados, const QString& sql, const QVariantMap& parametros)
{
    QList<QVariantMap> r;
    db::Statement s(*dados.conexoes().Fatura, dados.conexoes().TransFatura);
    s.setSql(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        s.param(it.key()).setValue(it.value());
    s.execute();
    while (s.next()) {
        QVariantMap l;
        // Keys are upper-cased, so look columns up as "NOME" whatever case the query used. Two
        // columns with the same name share one key and the last one wins, so joined queries need
        // aliases.
        for (int i = 0; i < int(s.columns().size()); ++i)
            l.insert(s.columns()[size_t(i)].name.toUpper(), s.value(i));
        r.append(l);
    }
    s.close();
    return r;
}

// The type decides the form, and a column missing from the row gives the same empty text as a
// null. A date with time loses its time.
QString textoImpresso(const QVariantMap& l, const char* coluna)
{
    const QVariant v = l.value(QString::fromLatin1(coluna));
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QByteArray)
        return richtext::plainTextOfRtf(v.toByteArray()).trimmed();
    return v.toString().trimmed();
}

void carregaLogoEmpresa(TDados& dados, report::Picture* logo)
{
    logo->clear();
    db::DataSet* emp = dados.Empresas;
    // The tests run from left to right, so the field is read only when the dataset is open, has a
    // row and includes LOGO.
    if (emp && emp->active() && !emp->isEmpty() && emp->findField(QStringLiteral("LOGO")) &&
        !emp->field(QStringLiteral("LOGO")).isNull())
        logo->loadFromData(emp->field(QStringLiteral("LOGO")).asBytes());
}

}  // namespace impresso

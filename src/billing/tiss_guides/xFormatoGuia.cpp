/*
 * Gives the guides one place to turn column values into text and money; a value that holds no
 * valid date or time also becomes an empty text, as Qt formats it so.
 */
#include "billing/tiss_guides/xFormatoGuia.h"

#include <QDateTime>

#include "platform/util/BrFormat.h"

QString DiaDaGuia(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString HoraDaGuia(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().time().toString(QStringLiteral("hh:mm"));
}

QString ReaisDaGuia(const util::Currency& valor, const char* formato)
{
    return util::formatFloat(QString::fromLatin1(formato), valor.toDouble());
}

util::Currency DinheiroDaGuia(const QVariant& v)
{
    return v.isNull() ? util::Currency() : util::Currency::fromDouble(v.toDouble());
}

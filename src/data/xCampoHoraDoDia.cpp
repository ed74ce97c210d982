/*
 * Fits a timestamp field with a mask and two handlers so that it shows and accepts just a time of
 * day.
 */
#include "data/xCampoHoraDoDia.h"

#include <QDateTime>

#include "platform/db/EngineError.h"
#include "platform/db/Field.h"

void CampoHoraDoDia(db::Field& campo)
{
    // Field formats write minutes as "nn"; the Qt formats in the handlers write them as "mm".
    campo.displayFormat = QStringLiteral("hh:nn");
    campo.editMask = QStringLiteral("!90:00;1;_");
    campo.onGetText = [](db::Field& f, QString& texto, bool) {
        texto = f.isNull() ? QString() : f.asDateTime().time().toString(QStringLiteral("hh:mm"));
    };
    campo.onSetText = [](db::Field& f, const QString& texto) {
        QString limpo = texto;
        // Drops the mask's fillers: "_8:30" becomes "8:30", which "H:mm" accepts, and an untouched
        // mask becomes ":", which clears the field.
        limpo.remove(u'_').remove(u' ');
        if (limpo.isEmpty() || limpo == QLatin1String(":")) {
            f.clear();
            return;
        }
        const QTime hora = QTime::fromString(limpo, QStringLiteral("H:mm"));
        // A time such as "25:10" raises an error before setValue, so the field is not written.
        if (!hora.isValid())
            throw db::DataError(QStringLiteral("'%1' não é uma hora válida").arg(texto.trimmed()));
        f.setValue(QDateTime(QDate(1899, 12, 30), hora));
    };
}

#include "data/xCampoCID.h"

#include <QRegularExpression>

#include "platform/db/Field.h"

namespace dados {

QString CodigoCIDGuardado(const QString& digitado)
{
    QString codigo = digitado.trimmed().toUpper();
    codigo.remove(QLatin1Char('.'));
    return codigo;
}

bool ColunaDeCID(const QString& nome, int tamanho)
{
    static const QRegularExpression cid(
        QStringLiteral("^(A_)?CID(10|OBITO|PRINCIPAL|SECUNDARIO|SEC|[0-9])?$"),
        QRegularExpression::CaseInsensitiveOption);
    return tamanho > 0 && tamanho <= 5 && cid.match(nome).hasMatch();
}

void AceitaCIDDigitado(db::Field& campo)
{
    if (campo.displayLabel.isEmpty())
        campo.displayLabel = campo.fieldName().compare(QLatin1String("CIDOBITO"), Qt::CaseInsensitive) == 0
                                 ? QStringLiteral("CID do Óbito")
                                 : QStringLiteral("CID");
    campo.onSetText = [](db::Field& f, const QString& texto) { f.setValue(CodigoCIDGuardado(texto)); };
}

}  // namespace dados

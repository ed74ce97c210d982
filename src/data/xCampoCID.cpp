/*
 * Brings typed CID-10 codes to their stored form and uses that same form in the field handler and
 * in the hint's lookup. A change to CodigoCIDGuardado therefore changes both what is written and
 * what is searched for.
 */
#include "data/xCampoCID.h"

#include <QRegularExpression>

#include "platform/db/Field.h"
#include "platform/db/Statement.h"

namespace dados {

QString CodigoCIDGuardado(const QString& digitado)
{
    QString codigo = digitado.trimmed().toUpper();
    codigo.remove(QLatin1Char('.'));
    return codigo;
}

bool ColunaDeCID(const QString& nome, int tamanho)
{
    // The anchors demand the whole name: "A_CID10" and "cid2" match, while "CIDADE" does not. The
    // width test then drops a matching name that is wider than 5 or has no width.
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
    // Conversion happens as the text is set, so "k35.8" reaches the field as "K358".
    campo.onSetText = [](db::Field& f, const QString& texto) { f.setValue(CodigoCIDGuardado(texto)); };
}

QString DicaDoCID(db::Database& banco, db::Transaction* tr, const QString& digitado)
{
    // A CID-10 code is a letter and at most three digits once its dot is taken out.
    constexpr int kTamanhoDoCodigo = 4;
    const QString codigo = CodigoCIDGuardado(digitado);
    // Measured after the dot is gone: "K35.8" has 4 characters and is looked up, "K35.81" has 5
    // and gets no hint.
    if (codigo.isEmpty() || codigo.size() > kTamanhoDoCodigo)
        return {};
    const QVariant descricao = db::scalar(banco, QStringLiteral("SELECT FIRST 1 DESCR FROM CID WHERE CID10 = :CID10"),
                                          {{QStringLiteral("CID10"), codigo}}, tr);
    return descricao.isNull() ? QString() : QStringLiteral("CID: ") + descricao.toString();
}

}  // namespace dados

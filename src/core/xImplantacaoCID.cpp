// A CID-10 code of the set-up file (xImplantacaoCID.h): checked, then written in its own
// transaction; a code already there is kept as it is.
#include "core/xImplantacaoCID.h"

#include <QRegularExpression>

#include "core/xImplantacaoLinha.h"

std::vector<ResultadoImplantacao> ImplantaCID(db::Database& principal, const LinhaImplantacao& linha)
{
    using implantacao::recusa;
    // The code as the printed lists give it, with or without its dot: "J18.9" is "J189".
    const QString codigo = linha.campos.value(0).trimmed().toUpper().remove(QLatin1Char('.'));
    const QString descricao = linha.campos.value(1).trimmed();
    const QString oque = QStringLiteral("CID %1").arg(codigo);
    if (linha.campos.size() > 2)
        return {recusa(oque, QStringLiteral("campos demais (2: código | descrição)"))};
    static const QRegularExpression formato(QStringLiteral("^[A-Z][0-9]{2}[0-9A-Z]?$"));
    if (!formato.match(codigo).hasMatch())
        return {recusa(oque, QStringLiteral("o código é uma letra e dois ou três algarismos, como J18 ou J189"))};
    if (descricao.isEmpty())
        return {recusa(oque, QStringLiteral("falta a descrição"))};
    if (descricao.size() > 50)
        return {recusa(oque, QStringLiteral("a descrição tem no máximo 50 caracteres: \"%1\"").arg(descricao))};
    return {implantacao::incluiSeFalta(principal, oque, QStringLiteral("SELECT 1 FROM CID WHERE CID10 = :CID10"),
                                       {{QStringLiteral("CID10"), codigo}},
                                       QStringLiteral("INSERT INTO CID (CID10, DESCR, ATIVO) VALUES (:CID10, :DESCR, 'S')"),
                                       {{QStringLiteral("DESCR"), descricao}})};
}

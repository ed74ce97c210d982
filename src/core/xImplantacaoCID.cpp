// A CID-10 code of the set-up file (xImplantacaoCID.h): checked, then written in its own
// transaction, every value bound; a code already there is kept as it is.
#include "core/xImplantacaoCID.h"

#include <QRegularExpression>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {
namespace WS_UNIDADE {

ResultadoImplantacao recusa(const QString& oque, const QString& porque)
{
    return {ResultadoImplantacao::Recusada, QStringLiteral("recusado: %1: %2").arg(oque, porque)};
}

}  // namespace WS_UNIDADE
}  // namespace

std::vector<ResultadoImplantacao> ImplantaCID(db::Database& principal, const LinhaImplantacao& linha)
{
    namespace d = WS_UNIDADE;
    // The code as the printed lists give it, with or without its dot: "J18.9" is "J189".
    const QString codigo = linha.campos.value(0).trimmed().toUpper().remove(QLatin1Char('.'));
    const QString descricao = linha.campos.value(1).trimmed();
    const QString oque = QStringLiteral("CID %1").arg(codigo);
    if (linha.campos.size() > 2)
        return {d::recusa(oque, QStringLiteral("campos demais (2: código | descrição)"))};
    static const QRegularExpression formato(QStringLiteral("^[A-Z][0-9]{2}[0-9A-Z]?$"));
    if (!formato.match(codigo).hasMatch())
        return {d::recusa(oque, QStringLiteral("o código é uma letra e dois ou três algarismos, como J18 ou J189"))};
    if (descricao.isEmpty())
        return {d::recusa(oque, QStringLiteral("falta a descrição"))};
    if (descricao.size() > 50)
        return {d::recusa(oque, QStringLiteral("a descrição tem no máximo 50 caracteres: \"%1\"").arg(descricao))};
    db::Transaction tr(principal);
    try {
        const QVariantMap chave{{QStringLiteral("CID10"), codigo}};
        if (!db::scalar(principal, QStringLiteral("SELECT 1 FROM CID WHERE CID10 = :CID10"), chave, &tr).isNull()) {
            tr.commit();
            return {{ResultadoImplantacao::Mantida, QStringLiteral("já cadastrado: ") + oque}};
        }
        db::exec(principal, QStringLiteral("INSERT INTO CID (CID10, DESCR, ATIVO) VALUES (:CID10, :DESCR, 'S')"),
                 {{QStringLiteral("CID10"), codigo}, {QStringLiteral("DESCR"), descricao}}, &tr);
        tr.commit();
        return {{ResultadoImplantacao::Incluida, QStringLiteral("incluído: ") + oque}};
    } catch (const db::EngineError& e) {
        if (tr.active())
            tr.rollback();
        return {d::recusa(oque, e.text())};
    }
}

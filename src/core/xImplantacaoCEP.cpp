// A street of the set-up file (xImplantacaoCEP.h): checked, then written in its own
// transaction; a postal code already there is kept as it is.
#include "core/xImplantacaoCEP.h"

#include <QRegularExpression>

#include "core/xImplantacaoCampos.h"
#include "core/xImplantacaoLinha.h"

// Reads the five fields by position through Campos, which throws Recusa for a bad one, so those
// refusals leave as exceptions, while a null `ceps` comes back as a refused result. The fields are
// checked before the database, so a malformed line is reported as such even without one. What
// passes goes to incluiSeFalta, whose lookup and insert share the key parameter CEP.
std::vector<ResultadoImplantacao> ImplantaCEP(db::Database* ceps, const LinhaImplantacao& linha)
{
    using implantacao::Recusa;
    const implantacao::Campos c(linha, {QStringLiteral("CEP"), QStringLiteral("UF"), QStringLiteral("cidade"),
                                        QStringLiteral("bairro"), QStringLiteral("logradouro")});
    // Nine characters leave room for the hyphen: "40110-060" becomes "40110060", the form that the
    // lookup and the insert both use.
    const QString codigo = c.texto(0, 9).remove(QLatin1Char('-'));
    static const QRegularExpression oito(QStringLiteral("^\\d{8}$"));
    if (!oito.match(codigo).hasMatch())
        throw Recusa(QStringLiteral("CEP tem 8 algarismos, como 40110-060: \"%1\"").arg(c.texto(0, 9)));
    const QString uf = c.texto(1, 2).toUpper();
    const QString cidade = c.texto(2, 60);
    const QString bairro = c.texto(3, 72, false);
    const QString rua = c.texto(4, 150, false);
    const QString oque = QStringLiteral("CEP %1").arg(codigo);
    if (!ceps)
        return {implantacao::recusa(oque, QStringLiteral("o banco de CEP não foi encontrado"))};
    // Bairro and logradouro may be missing; an empty one is written as NULL instead of an empty
    // string.
    const auto ouNulo = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    return {implantacao::incluiSeFalta(*ceps, oque, QStringLiteral("SELECT FIRST 1 1 FROM CEP WHERE CEP = :CEP"),
                                       {{QStringLiteral("CEP"), codigo}},
                                       QStringLiteral("INSERT INTO CEP (CEP, UFE_SG, LOC_NO, BAI_NO, LOG_NO) "
                                                      "VALUES (:CEP, :UF, :CIDADE, :BAIRRO, :RUA)"),
                                       {{QStringLiteral("UF"), uf},
                                        {QStringLiteral("CIDADE"), cidade},
                                        {QStringLiteral("BAIRRO"), ouNulo(bairro)},
                                        {QStringLiteral("RUA"), ouNulo(rua)}})};
}

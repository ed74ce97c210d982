/*
 * Turns the text of settings read through BuscaParametro into a yes or no, a rate or a customer
 * code. Text that can't be read as a number gives 0 rather than an error.
 */
#include "billing/recibos/xParametrosFinanceiro.h"

#include <QStringList>

#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"

bool EmpresaConfiguradaPara(const QString& parametro)
{
    QString valor;
    BuscaParametro(parametro, valor);
    db::DataSet& emp = *Dados->Empresas;
    if (!emp.active())
        emp.open();
    const QString cnpj = SoDigitos(emp.field(QStringLiteral("CNPJ")).asString());
    // This test must come before the loop: an entry without digits, such as "N", reduces to an
    // empty string and would otherwise match a company without a CNPJ.
    if (cnpj.isEmpty())
        return false;
    for (const QString& configurado : valor.split(QLatin1Char(';')))
        if (SoDigitos(configurado) == cnpj)
            return true;
    return false;
}

std::optional<double> TaxaVisa(const QString& forma)
{
    QString parametro, valor;
    // Without the parameter row, the figures the system has always used.
    if (forma == QStringLiteral("4 - Crédito Visa")) {
        parametro = QStringLiteral("TaxaCreditoVisa");
        valor = QStringLiteral("2.69");
    } else if (forma == QStringLiteral("7 - Débito Visa")) {
        parametro = QStringLiteral("TaxaDebitoVisa");
        valor = QStringLiteral("1.49");
    } else {
        return std::nullopt;
    }
    BuscaParametro(parametro, valor);
    bool ok = false;
    const double taxa = valor.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? taxa : 0.0;
}

int ClienteDaFormaPagamento(const QString& forma)
{
    QString valor;
    BuscaParametro(forma, valor);
    bool ok = false;
    const int codigo = valor.trimmed().toUpper().toInt(&ok);
    return ok ? codigo : 0;
}

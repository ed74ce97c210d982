/*
 * Answers the price calculation from the data module it holds by reference, which must outlive it.
 * Nothing is cached here, so each call reads the module's present state.
 */
#include "data/xFontePrecoMatMedDados.h"

#include "core/xParametros.h"
#include "data/xDados.h"

db::Database& TFontePrecoMatMedDados::bancoPrincipal()
{
    return *d.conexoes().Fatura;
}

db::Database& TFontePrecoMatMedDados::bancoEstoque()
{
    return *d.conexoes().Almoxa;
}

ConvenioMatMed TFontePrecoMatMedDados::convenioAtual()
{
    return ConvenioMatMed::de(*d.Convenio);
}

ItemMatMed TFontePrecoMatMedDados::posicionaMatMed(int codigoMM)
{
    db::DataSet& matMed = *d.MatMed;
    // The field is read only once the dataset is known to be open and not empty. A dataset already
    // on the product is not moved again.
    if (!matMed.active() || matMed.isEmpty() || matMed.field(QStringLiteral("CODIGOMM")).asInteger() != codigoMM)
        d.MudaMatMed(codigoMM);
    return ItemMatMed::de(matMed);
}

QString TFontePrecoMatMedDados::custoMatMedSUS()
{
    return d.CustoMatMedSUS.isEmpty() ? QStringLiteral("N") : d.CustoMatMedSUS;
}

QString TFontePrecoMatMedDados::parametroConvenio(int convenio, const QString& chave)
{
    return BuscaParametroSistema(QStringLiteral("CONVENIO") + QString::number(convenio), chave);
}

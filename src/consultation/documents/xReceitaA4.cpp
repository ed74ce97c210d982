/*
 * Prints one stored document on A4, adding its query and its own settings to what
 * TReceitaDocumento lays out and fills. Before printing, aplicaAjustes opens the document, adjusts
 * the bands and hands over to preencheComum; after printing the query is closed, so the next print
 * reads its document afresh.
 */
#include "consultation/documents/xReceitaA4.h"


#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

namespace xReceitaA4_detalhe {

// The default goes in as the starting value and is what returns if the search leaves it untouched.
QString parametroA4(const char* chave, const char* padrao)
{
    QString v = QString::fromUtf8(padrao);
    BuscaParametro(QString::fromUtf8(chave), v);
    return v;
}

}  // namespace xReceitaA4_detalhe

TReceitaA4::TReceitaA4(TDados& dados) : TReceitaDocumento(dados, true)
{
    title = QStringLiteral("Relatório do TREVANO - ReceitaA4");
    ReceitaImp->sql().setText(QStringLiteral("SELECT CODIGOCPS, DATA, INDICE, TEXTO, TITULO, A_MEDICOS FROM CPSIMPRESSO "
                                      "WHERE INDICE = :INDICE"));
    setDataSet(ReceitaImp.get());
    beforePrint = [this](report::Report&, bool&) { aplicaAjustes(); };
    afterPrint = [this](report::Report&) { ReceitaImp->close(); };
}

void TReceitaA4::aplicaAjustes()
{
    namespace d = xReceitaA4_detalhe;
    using report::px;
    // A query the caller has already opened is used as it stands.
    if (!ReceitaImp->active())
        ReceitaImp->open();
    QRLCnpj->enabled = d::parametroA4("ImpressoSemCNPJ", "S") != QLatin1String("S");
    const QString altura = BuscaParametroUsuario(QStringLiteral("AlturaRodapeA4"), QStringLiteral("168"));
    // A blank setting keeps the height already set, and 0 stands for 68 pixels. Text that is not a
    // whole number stops the print with an error.
    if (!altura.trimmed().isEmpty()) {
        bool ok = false;
        const int n = altura.trimmed().toInt(&ok);
        if (!ok)
            throw db::DataError(QStringLiteral("'%1' não é um valor inteiro válido").arg(altura));
        QRBandCarimbo->height = px(n == 0 ? 68 : n);
    }
    const bool somenteNome = BuscaParametroUsuario(QStringLiteral("SomenteNomeTituloA4"), QStringLiteral("S")) ==
                             QLatin1String("S");
    // The plan shows only if both settings allow it; SomenteNomeTituloA4 defaults to "S", which
    // hides it.
    QRLConvenio->enabled = !somenteNome && d::parametroA4("RM_CONVENIO", "S") != QLatin1String("N");
    QRLConvenio->caption = QStringLiteral("Convênio: ") + dados_.Convenio->field(QStringLiteral("A_NOME")).asString();
    preencheComum(QStringLiteral(" "), prescritor(dados_.CPS1->field(QStringLiteral("MEDRESP")).asInteger()));
}

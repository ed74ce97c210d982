// The cancellation of guides in both forms. The SOAP form keeps the indents the operators
// have always received, one level deeper than the nesting for the provider's data.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"

using namespace tissEscrita;

// Writes a guide cancellation from mensagemTISS for the file or from webserviceTISS for SOAP,
// passing indent and record to the same two const builders. In either form the caller opens the
// group, writes the provider's data, then the guides, and closes it. The file form also opens and
// closes the provider-to-operator group around it.
QString DEzuvUDU::dadosPrestadorCancelaGuia(int n, const TguiaCancelamento& corpo) const
{
    QStringList l{elemento(n, QStringLiteral("tipoGuia"), corpo.tipoGuia.trimmed()),
                  grupoContratado(n, QStringLiteral("dadosPrestador"), corpo.dadosPrestador)};
    if (!corpo.numeroProtocolo.trimmed().isEmpty())
        l << elemento(n, QStringLiteral("numeroProtocolo"), corpo.numeroProtocolo.trimmed());
    return linhas(l);
}

// Covers one guide; the operator's number is added only when it has a value, while the provider's
// number is always written.
QString DEzuvUDU::guiasCancelamento(int n, const TguiasCancelamento& guias) const
{
    QStringList l{abre(n, QStringLiteral("guiasCancelamento")),
                  elemento(n + 2, QStringLiteral("numeroGuiaPrestador"), guias.numeroGuiaPrestador.trimmed())};
    if (!guias.numeroGuiaOperadora.trimmed().isEmpty())
        l << elemento(n + 2, QStringLiteral("numeroGuiaOperadora"), guias.numeroGuiaOperadora.trimmed());
    l << fecha(n, QStringLiteral("guiasCancelamento"));
    return linhas(l);
}

// File form.

void DEzuvUDU::abreCancelaGuia()
{
    abrePrestadorParaOperadora();
    grava(abre(4, QStringLiteral("cancelaGuia")));
}

void DEzuvUDU::geraDadosPrestadorCancelaGuia()
{
    grava(dadosPrestadorCancelaGuia(6, mensagemTISS.prestadorParaOperadora.cancelaGuia.guiaCancelamento));
}

void DEzuvUDU::geraGuiasCancelamentoCancelaGuia()
{
    grava(guiasCancelamento(6, mensagemTISS.prestadorParaOperadora.cancelaGuia.guiaCancelamento.guiasCancelamento));
}

void DEzuvUDU::fechaCancelaGuia()
{
    // Closes in the reverse order of abreCancelaGuia, the inner tag first.
    grava(fecha(4, QStringLiteral("cancelaGuia")));
    fechaPrestadorParaOperadora();
}

// SOAP form.

void DEzuvUDU::WSabreCancelaGuiaWS()
{
    grava(abre(4, QStringLiteral("cancelaGuiaWS")));
}

void DEzuvUDU::WSabreCancelaGuia()
{
    grava(abre(6, QStringLiteral("cancelaGuia")));
}

void DEzuvUDU::WSgeraDadosPrestadorCancelaGuia()
{
    grava(dadosPrestadorCancelaGuia(10, webserviceTISS.cancelaGuia.guiaCancelamento));
}

void DEzuvUDU::WSgeraGuiasCancelamentoCancelaGuia()
{
    grava(guiasCancelamento(8, webserviceTISS.cancelaGuia.guiaCancelamento.guiasCancelamento));
}

void DEzuvUDU::WSfechaCancelaGuia()
{
    grava(fecha(6, QStringLiteral("cancelaGuia")));
}

void DEzuvUDU::WSfechaCancelaGuiaWS()
{
    // The hash step runs after cancelaGuia is closed and before the outer tag closes, so
    // WSfechaCancelaGuia has to be called first.
    geraHashWS();
    grava(fecha(4, QStringLiteral("cancelaGuiaWS")));
}

/*
 * Assigns the functions of the tools to hooks that other code calls, so that the callers need not
 * include the tools' headers. Most assignments only store a function: no window or proxy is
 * created until a hook is called. A hook used before this has run does not yet hold the function
 * set here.
 */
#include "tools/xLigaServicosFerramentas.h"

#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "data/xIntegracaoWS.h"
#include "data/xPesquisaSatisfacao.h"
#include "data/xServicoAssinatura.h"
#include "platform/util/IniFile.h"
#include "platform/xml/Soap.h"
#include "tools/IntegracaoToObrentil.h"
#include "tools/xAjudaOnline.h"
#include "tools/xAssinaDocumento.h"
#include "tools/xCad_Ocorrencia.h"
#include "tools/xFormWebService.h"
#include "tools/xFormSQL.h"
#include "tools/xMostraMensagemCarta.h"
#include "tools/xMudarDados.h"
#include "tools/xPacoteAssinatura.h"
#include "tools/xServicoProntuarioDigital.h"
#include "tools/xTissVerificaElegibilidade.h"

void LigaServicosFerramentas()
{
    ServicoAssinatura& assinatura = ServicoDeAssinatura();
    assinatura.Assina = AssinaDocumento;
    assinatura.EnviaSilencioso = EnviaAssinaturaSilenciosa;
    assinatura.BuscaTokenProntuario = BuscaTokenProntuario;
    assinatura.PacoteAssinaturaJSON = [](const DocumentoAssinatura& d) { return PacoteAssinaturaJSON(d); };
    assinatura.CodificaArquivoBase64 = CodificaArquivoBase64;

    // The factory function itself is stored, not a proxy made by it.
    FabricaDeIntegracaoWS() = CriaIntegracaoWS;

    // Read before the registration because the port type is built with it. Without a loaded
    // configuration the namespace is empty, and the registration takes place all the same.
    const QString namespaceTriagem =
        IniConfig ? IniConfig->readString(QStringLiteral("triagemws"), QStringLiteral("namespace")).trimmed() : QString();
    xml::soap::registerPortType(PortTypeIntegracaoWS(namespaceTriagem));
    xml::soap::registerPortType(tissVerificaElegibilidade_PortType());

    LigaAjudaOnline();
    // These hooks receive the owner or the window area at each call, so nothing has to be captured
    // here.
    MostraFormSQL() = [](QMdiArea& area) { TFormSQL::Mostra(area); };
    MostraMudarDados() = [](QWidget* dono) { TMudarDados::Mostra(dono); };
    MostraFormWebService() = [](QWidget* dono) { TFormWebService::Mostra(dono); };
    MostraOcorrencias() = [](QMdiArea& area) { TCad_Ocorrencia::Mostra(area); };
    MostraMensagensRecebidas() = [](QWidget* dono) { TMostraMensagemCarta::Mostra(dono); };
}

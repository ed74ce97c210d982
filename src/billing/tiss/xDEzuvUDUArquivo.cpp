// The frame of a TISS message file: declaration and root, transaction header, the
// provider-to-operator group, and the epilogue with the hash, renaming and schema check.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissPasta.h"
#include "billing/tiss/xTissRotinas.h"
#include "billing/tiss/xTissValidacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
namespace WS_UNIDADE {

using tissEscrita::elemento;
using tissEscrita::recuo;

// Frames a message file: abreMensagemTISS chooses name and encoding and writes declaration and
// root, geraCabecalho adds the transaction header, and the provider-to-operator pair encloses
// content written in between. geraRodape must come last, as it hashes the content, closes the file
// and validates it, then either discards it or registers and renames it. The outcome stays in
// hash_, XMLisValid_ and the error lists. The header travels as one string of pieces separated by
// a null character, which gravaPecas splits again.
QString grupoPrestador(int n, const QString& nome, const TidentificacaoPrestador& p)
{
    QString texto = recuo(n) + QStringLiteral("<ans:") + nome + QStringLiteral(">\r\n");
    // A party is identified either by its provider identification or, when that is blank, by its
    // ANS registration, never both. No line break is added after getIdentificacaoPrestador(), so
    // that text has to bring its own.
    if (!p.identificacaoPrestador.trimmed().isEmpty())
        texto += recuo(n + 2) + QStringLiteral("<ans:identificacaoPrestador>\r\n") + recuo(n + 4) +
                 p.getIdentificacaoPrestador() + recuo(n + 2) + QStringLiteral("</ans:identificacaoPrestador>\r\n");
    else
        texto += elemento(n + 2, QStringLiteral("registroANS"), completaZeros(removeAcentos(p.registroANS.trimmed()), 6)) +
                 QStringLiteral("\r\n");
    return texto + recuo(n) + QStringLiteral("</ans:") + nome + QStringLiteral(">");
}

}  // namespace WS_UNIDADE
}  // namespace

// Returns the pieces without writing them. The password to print comes as a separate argument, so
// the caller decides its final form; the one inside c only helps decide whether the login group
// appears.
QString DEzuvUDU::cabecalhoTransacao(const TcabecalhoTransacao& c, int n, const QString& senha) const
{
    using namespace WS_UNIDADE;
    const TidentificacaoTransacao& id = c.identificacaoTransacao;
    const QString fim = QStringLiteral("\r\n");
    QStringList escritas;
    escritas << recuo(n) + QStringLiteral("<ans:cabecalho>") + fim + recuo(n + 2) +
                    QStringLiteral("<ans:identificacaoTransacao>") + fim +
                    elemento(n + 4, QStringLiteral("tipoTransacao"), TidentificacaoTransacao::getTipoTransacao(id.tipoTransacao)) + fim +
                    elemento(n + 4, QStringLiteral("sequencialTransacao"), removeAcentos(id.sequencialTransacao.trimmed())) + fim +
                    elemento(n + 4, QStringLiteral("dataRegistroTransacao"), dataTISS(id.dataRegistroTransacao).trimmed()) + fim +
                    elemento(n + 4, QStringLiteral("horaRegistroTransacao"), horaTISS(id.horaRegistroTransacao).trimmed()) + fim +
                    recuo(n + 2) + QStringLiteral("</ans:identificacaoTransacao>");
    if (!c.falhaNegocio.trimmed().isEmpty())
        escritas << elemento(n + 2, QStringLiteral("falhaNegocio"), removeAcentos(c.falhaNegocio.trimmed()));
    escritas << grupoPrestador(n + 2, QStringLiteral("origem"), c.origem)
             << grupoPrestador(n + 2, QStringLiteral("destino"), c.destino);
    // The inner call turns the version constant into the text used in the schema's file name; the
    // outer one converts that text into the form the header carries.
    const QString versao = TXMLConfig::getVersaoXSD(TXMLConfig::getVersaoXSD(XMLConfig.versionXSD));
    escritas << elemento(n + 2, XMLConfig.versionXSD >= v3_02_02 ? QStringLiteral("Padrao") : QStringLiteral("versaoPadrao"),
                         versao);
    const TloginSenha& login = c.loginSenhaPrestador;
    // One filled field is enough to write the group, and then both elements appear, the other
    // possibly empty.
    if (!login.loginPrestador.trimmed().isEmpty() || !login.senhaPrestador.trimmed().isEmpty())
        escritas << recuo(n + 2) + QStringLiteral("<ans:loginSenhaPrestador>") + fim +
                        elemento(n + 4, QStringLiteral("loginPrestador"), login.loginPrestador.trimmed()) + fim +
                        elemento(n + 4, QStringLiteral("senhaPrestador"), senha) + fim + recuo(n + 2) +
                        QStringLiteral("</ans:loginSenhaPrestador>");
    escritas << recuo(n) + QStringLiteral("</ans:cabecalho>");
    // A null character is not allowed in XML, so it cannot be confused with content. Without a
    // business failure or a login there are five pieces; with both there are seven.
    return escritas.join(QChar(0));
}

void DEzuvUDU::abreMensagemTISS()
{
    escolheNomeArquivo();
    codificacao_ = SaidaTISS::codificacao(XMLConfig.encoding);
    QString raiz = QStringLiteral("<ans:mensagemTISS");
    if (!XMLConfig.xmlnsAns.trimmed().isEmpty())
        raiz += QStringLiteral(" xmlns:ans=\"%1\"").arg(textoXML(XMLConfig.xmlnsAns.trimmed()));
    if (!XMLConfig.xmlnsXsi.trimmed().isEmpty())
        raiz += QStringLiteral(" xmlns:xsi=\"%1\"").arg(textoXML(XMLConfig.xmlnsXsi.trimmed()));
    // The first value is used twice, as the namespace and as the base of the schema's address: X
    // and V give "X X/tissV.xsd". Passing both values in one arg call keeps a percent sign inside
    // the first from being taken for a placeholder.
    raiz += QStringLiteral(" xsi:schemaLocation=\"%1 %1/tiss%2.xsd\">")
                .arg(textoXML(XMLConfig.schemaLocation), TXMLConfig::getVersaoXSD(XMLConfig.versionXSD));
    abreMensagem(QStringLiteral("<?xml version=\"%1\" encoding=\"%2\"?>\r\n")
                     .arg(textoXML(XMLConfig.versionXML.trimmed()), textoXML(XMLConfig.encoding.trimmed())) +
                 raiz);
}

// Unlike the TISS root, this one has fixed namespaces and schema address; only the XML version and
// the encoding come from XMLConfig.
void DEzuvUDU::abreMensagemSIB()
{
    escolheNomeArquivo();
    codificacao_ = SaidaTISS::codificacao(XMLConfig.encoding);
    abreMensagem(QStringLiteral("<?xml version=\"%1\" encoding=\"%2\" standalone=\"no\"?>\r\n")
                     .arg(textoXML(XMLConfig.versionXML.trimmed()), textoXML(XMLConfig.encoding.trimmed())) +
                 QStringLiteral("<mensagemSIB xmlns:ansSIB=\"http://www.ans.gov.br/padroes/sib/schemas\" "
                                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                "xsi:schemaLocation=\"http://www.ans.gov.br/padroes/sib/schemas "
                                "http://www.ans.gov.br/padroes/sib/schemas/sib.xsd\">"));
}

// Opens the message itself, so abreMensagemTISS must not be called before it.
void DEzuvUDU::geraCabecalho()
{
    abreMensagemTISS();
    gravaPecas(cabecalhoTransacao(mensagemTISS.cabecalho, 2, mensagemTISS.cabecalho.loginSenhaPrestador.senhaPrestador.trimmed()));
}

void DEzuvUDU::gravaPecas(const QString& pecas)
{
    for (const QString& peca : pecas.split(QChar(0)))
        gravaLinha(peca, Modo::Acrescenta);
}

void DEzuvUDU::abrePrestadorParaOperadora()
{
    gravaLinha(QStringLiteral("  <ans:prestadorParaOperadora>"), Modo::Acrescenta);
}

void DEzuvUDU::fechaPrestadorParaOperadora()
{
    gravaLinha(QStringLiteral("  </ans:prestadorParaOperadora>"), Modo::Acrescenta);
}

void DEzuvUDU::renomeiaGerado()
{
    // The batch number comes from the guide batch or, when that is blank, from the denial appeal.
    // hash_ must already be set, as it forms the second half of the name.
    const TprestadorParaOperadora& p = mensagemTISS.prestadorParaOperadora;
    const QString lote = !p.loteGuias.numeroLote.trimmed().isEmpty() ? p.loteGuias.numeroLote
                                                                      : p.recursoGlosa.guiaRecursoGlosa.numeroLote;
    const QString novo = QFileInfo(XMLConfig.fileName).dir().filePath(completaZeros(lote, 12) + QLatin1Char('_') + hash_ +
                                                                      QStringLiteral(".xml"));
    // The same batch and hash name the same message: an earlier copy gives way.
    if (QFileInfo::exists(novo))
        QFile::remove(novo);
    // QFile::rename does not overwrite an existing file, hence the removal above. fileName changes
    // only on success, so after a failure it still names the file that exists.
    if (QFile::rename(XMLConfig.fileName, novo))
        XMLConfig.fileName = novo;
}

void DEzuvUDU::geraRodape()
{
    // The hash is taken before the epilogue is appended, so it covers the message without the
    // element that carries it.
    const QString h = hashDoArquivo();
    gravaLinha(QStringLiteral("  <ans:epilogo>\r\n    <ans:hash>%1</ans:hash>\r\n  </ans:epilogo>\r\n</ans:mensagemTISS>").arg(h),
               Modo::Acrescenta, false);
    // The file is closed before validation and renaming, so that the validator reads the complete
    // content from disk.
    saida_.fecha();
    hash_ = h;
    restauraCFGRegional();
    const QString pasta = XMLConfig.xsdLocation.trimmed().isEmpty() ? pastaXSDTISS() : XMLConfig.xsdLocation;
    const ValidacaoTISS validacao =
        validaMensagemTISS(XMLConfig.fileName, pasta, TXMLConfig::getVersaoXSD(XMLConfig.versionXSD), XMLConfig.schemaLocation);
    const bool esquemaValido = validacao.relatorio == QLatin1String("ok");
    // Passing the schema is not enough: a value refused while writing also makes the message
    // invalid, even when the report is "ok".
    XMLisValid_ = esquemaValido && !valoresRecusados_;
    // The guides a batch refused stay listed before the schema's report.
    if (!esquemaValido)
        erros_ += validacao.relatorio.split(QStringLiteral("\n\r"));
    errosLegiveis_ += validacao.legiveis;
    if (!XMLisValid_) {
        // The raw schema report is added to a copy, after a blank line, so errosLegiveis_ keeps
        // only the readable messages.
        QStringList relatorio = errosLegiveis_;
        if (!esquemaValido)
            relatorio << QString() << validacao.relatorio;
        mostraValidacao(QStringLiteral("TISS"), relatorio.join(QStringLiteral("\n")));
        // The return after discarding keeps an invalid message from being registered as sent or
        // given its final name.
        descartaInvalida(avisoDeEsquema(QStringLiteral("A mensagem TISS não foi gravada")));
        return;
    }
    registraLoteEnviado();
    // Only a valid message takes its final name.
    if (nomeGerado_)
        renomeiaGerado();
    mostraValidacao(QStringLiteral("TISS"), validacao.relatorio);
}

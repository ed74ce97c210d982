/*
 * Runs one TISS web service exchange for the attendance open in the record form. Construction
 * checks the required registration data, shows the message panel, configures the form's shared
 * TISS component and reserves the request file. The caller then fills the header and a body, calls
 * envia(), and may store the saved reply with guardaResposta(), which relies on the path envia()
 * set. Destruction removes the request file and hides the panel. The component outlives the
 * operation, so settings are assigned again each time.
 */
#include "billing/tiss/xTissOperacaoCPS.h"

#include "billing/tiss/xTissErros.h"
#include "billing/tiss/xTissPasta.h"
#include "billing/tiss/xTissRotinas.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xRegistroAtendimento.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>

namespace {
namespace WS_UNIDADE {

db::DataSet& conjunto(const char* nome)
{
    const QString n = QString::fromLatin1(nome);
    if (n == QLatin1String("CPS1"))
        return *Dados->CPS1;
    if (n == QLatin1String("Convenio"))
        return *Dados->Convenio;
    if (n == QLatin1String("Empresas"))
        return *Dados->Empresas;
    // Any name other than the three above gives the patient dataset, so a misspelt name does not
    // fail but reads from there.
    return *Dados->Paciente;
}

// A reply written in the encoding its declaration names (UTF-8 when it names none).
QByteArray bytesDaResposta(const QString& texto)
{
    static const QRegularExpression declaracao(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"),
                                               QRegularExpression::CaseInsensitiveOption);
    // The match is anchored at the start, so an encoding mentioned later in the reply is ignored.
    // A declaration with encoding="ISO-8859-1" captures ISO-8859-1, which encodingUTF8() then
    // judges.
    const QRegularExpressionMatch m = declaracao.match(texto);
    return bytesTISS(texto, !m.hasMatch() || encodingUTF8(m.captured(1)));
}

}  // namespace WS_UNIDADE
}  // namespace

// Finds the component by object name among the form's direct children and creates it on first use.
// The form is its Qt parent and deletes it, so callers must not.
DEzuvUDU& TissANS(RegistroAtendimento& cadastro)
{
    if (auto* tiss = cadastro.findChild<DEzuvUDU*>(QStringLiteral("TissANS"), Qt::FindDirectChildrenOnly))
        return *tiss;
    auto* tiss = new DEzuvUDU(&cadastro);
    tiss->setObjectName(QStringLiteral("TissANS"));
    return *tiss;
}

void PosicionaConvenioDoAtendimento()
{
    db::DataSet& convenio = *Dados->Convenio;
    const QVariant plano = Dados->CPS1->field(QStringLiteral("CONVENIO")).value();
    // Reached when the dataset is closed or stands on another row; the closed case is tested first
    // so that no field is read from it. A row that already matches is left where it is.
    if (!convenio.active() || convenio.field(QStringLiteral("CONVENIO")).asString() != plano.toString())
        convenio.locate(QStringLiteral("CONVENIO"), plano);
}

QString NumeroGuiaPrestadorCPS(int codigocps)
{
    // The year is joined to the code without a separator or padding: code 57 gives the current
    // year followed by 57. The year is read at the call, so keep the result if the same number is
    // needed later.
    return QString::number(QDate::currentDate().year()) + QString::number(codigocps);
}

QString OperacaoTISSCPS::texto(const char* dataset, const char* coluna)
{
    db::DataSet& ds = WS_UNIDADE::conjunto(dataset);
    // A closed dataset reads as empty text, which makes the constructor's check report its value
    // as missing.
    return ds.active() ? ds.field(QString::fromLatin1(coluna)).asString().trimmed() : QString();
}

OperacaoTISSCPS::OperacaoTISSCPS(RegistroAtendimento& cadastro, Definicao definicao)
    : tiss(TissANS(cadastro)), cadastro_(cadastro), definicao_(std::move(definicao))
{
    // Must come first: the values below are read from the row the insurance dataset stands on.
    PosicionaConvenioDoAtendimento();
    const std::pair<QString, QString> exigidos[] = {
        {texto("Convenio", "USUARIOPRESTADOR"),
         QStringLiteral("Favor preencher o codigo \"Login Prestador\", no cadastro do convênio")},
        {texto("Convenio", "SENHAPRESTADOR"),
         QStringLiteral("Favor preencher o codigo \"Senha Prestador\", no cadastro do convênio")},
        {texto("Convenio", "CODCRED"), QStringLiteral("Favor preencher \"Cod. de Credenciado\", no cadastro de convênio")},
        {texto("Empresas", "CNES"), QStringLiteral("Favor preencher \"Código CNES\", no cadastro de empresas")},
        {texto("Convenio", definicao_.colunaEndereco), definicao_.mensagemEndereco},
        {texto("CPS1", "MATRICULA"),
         QStringLiteral("Impossivel consultar elegibilidade do Paciente sem definição da matricula no atendimento")},
    };
    // Goes in list order and reports just the first gap. Abort leaves before the panel is shown or
    // the component is touched, so there is nothing to undo.
    for (const auto& [valor, mensagem] : exigidos)
        if (valor.isEmpty()) {
            ui::Dialogs::information(mensagem);
            throw db::Abort();
        }
    Dados->FixaPaciente(Dados->CPS1->field(QStringLiteral("CODIGOPAC")).asString());

    if (!definicao_.legenda.isEmpty())
        cadastro_.PanelMensagem->setText(definicao_.legenda);
    cadastro_.PanelMensagem->show();
    // repaint() draws at once instead of waiting for the event loop, so the message appears before
    // the work that follows.
    cadastro_.PanelMensagem->repaint();

    TXMLConfig& x = tiss.XMLConfig;
    x.encoding = definicao_.encoding;
    x.versionXML = QStringLiteral("1.0");
    // Every TISS version of the component (3.02.00 to 3.05.00, the request's 3.03.02
    // among them) defines senhaPrestador as the MD5 digest of the provider's password, its
    // 32 hexadecimal digits: the password itself is neither written nor sent.
    x.senhaPrestadorMD5 = true;
    x.versionXSD = v3_03_02;
    x.setValidate(false);
    x.validateShowForm = false;
    TwebserviceConfig& w = tiss.webserviceConfig;
    // Proxy and credentials may remain from an earlier use of the component; they are cleared so
    // this operation does not inherit them.
    w.proxy.clear();
    w.usuario.clear();
    w.senha.clear();
    w.urlConsumo = texto("Convenio", definicao_.colunaEndereco);
    w.checaInternet = true;
    w.timeOut = 12000;
    w.SOAPVersion = v1_1;
    w.SOAPAction.clear();
    w.SOAPAgent = QStringLiteral("Mozilla");
    w.SOAPUTF8 = definicao_.SOAPUTF8;
    w.SOAPGZIP = true;
    try {
        // A destructor does not run when its constructor throws, so the handler has to hide the
        // panel itself before passing the error on.
        x.fileName = arquivoPrivadoTISS(definicao_.arquivoPedido);
    } catch (...) {
        escondePainel();
        throw;
    }
}

OperacaoTISSCPS::~OperacaoTISSCPS()
{
    // Also covers an operation abandoned before envia(). After envia() the file is already gone
    // and remove() just returns false.
    if (!tiss.XMLConfig.fileName.isEmpty())
        QFile::remove(tiss.XMLConfig.fileName);
    cadastro_.PanelMensagem->hide();
}

void OperacaoTISSCPS::escondePainel(const QString& legenda)
{
    // An empty legend keeps the present text.
    if (!legenda.isEmpty())
        cadastro_.PanelMensagem->setText(legenda);
    cadastro_.PanelMensagem->hide();
}

QString OperacaoTISSCPS::nomePaciente() const
{
    return texto("Paciente", "A_NOME");
}

void OperacaoTISSCPS::preencheCabecalho(Tdm_tipoTransacao tipo)
{
    TcabecalhoTransacao& c = tiss.webserviceTISS.cabecalho;
    // The clock is read once so that the sequence number, date and time agree. The sequence has
    // twelve digits, day, month, two-digit year and time: at 14:07:09 it ends in 140709.
    const QDateTime agora = QDateTime::currentDateTime();
    c.identificacaoTransacao.tipoTransacao = tipo;
    c.identificacaoTransacao.sequencialTransacao = agora.toString(QStringLiteral("ddMMyyhhmmss"));
    c.identificacaoTransacao.dataRegistroTransacao = agora.date();
    c.identificacaoTransacao.horaRegistroTransacao = agora.time();
    // Cleared because the header belongs to the reused component and could still hold an earlier
    // value.
    c.falhaNegocio.clear();
    c.origem.registroANS = texto("Empresas", "CNES");
    c.origem.identificacaoPrestador = texto("Convenio", "CODCRED");
    c.destino.identificacaoPrestador.clear();
    c.destino.registroANS = texto("Convenio", "ANS");
    c.loginSenhaPrestador.loginPrestador = texto("Convenio", "USUARIOPRESTADOR");
    c.loginSenhaPrestador.senhaPrestador = texto("Convenio", "SENHAPRESTADOR");
}

RespostaTISS OperacaoTISSCPS::envia()
{
    QStringList linhas;
    try {
        // Assigned before the reply is saved: if the call itself throws ErroTISS the list stays
        // empty, but if only the file fails the lines received are still returned, after the error
        // dialog.
        linhas = tiss.WSConsomeWebservice(tiss.XMLConfig.fileName);
        const QString pasta = pastaRespostasTISS(definicao_.pastaResposta);
        caminhoResposta_ = QDir(pasta).filePath(definicao_.arquivoResposta);
        QFile arquivo(caminhoResposta_);
        QString texto;
        for (const QString& linha : linhas)
            texto += linha + QStringLiteral("\r\n");
        const QByteArray bytes = WS_UNIDADE::bytesDaResposta(texto);
        // A short write counts as a failure, like a file that cannot be opened.
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(bytes) != bytes.size())
            throw ErroTISS(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminhoResposta_, arquivo.errorString()));
    } catch (const ErroTISS& e) {
        ui::Dialogs::error(QStringLiteral("ERRO: ") + e.message());
    }
    // The request is removed whether the exchange succeeded or ended in ErroTISS; for other
    // exceptions the destructor does it.
    QFile::remove(tiss.XMLConfig.fileName);
    return RespostaTISS(linhas);
}

void OperacaoTISSCPS::guardaResposta(const QString& nome, const QString& descricao)
{
    cadastro_.AbreImagensCPS();
    // The image record is tied to the attendance's code, so it is not added while the attendance
    // is still being inserted.
    if (Dados->CPS1->state() == db::State::Insert)
        throw db::Abort();   // the bank refused with its own message
    BancoImagensQuadro& banco = *cadastro_.BancoImagens;
    db::DataSet& imag = *banco.Imag;
    imag.append();
    imag.field(QStringLiteral("NOME")).setValue(nome);
    imag.field(QStringLiteral("DESCRICAO")).setValue(descricao);
    // Links the image to its attendance: code 57 gives "cps57".
    imag.field(QStringLiteral("TIPO")).setValue(QStringLiteral("cps") + Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asString());
    imag.field(QStringLiteral("ARQUIVO")).setValue(caminhoResposta_);
    imag.field(QStringLiteral("EXTENSAO")).setValue(QStringLiteral("XML"));
    imag.post();
    imag.edit();
    // The bank's insert leaves the file's path out; its update writes it.
    imag.field(QStringLiteral("ARQUIVO")).setValue(caminhoResposta_);
    banco.CarregaFoto(caminhoResposta_);
}

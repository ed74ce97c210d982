// "Prontuário Formato RO Vadara": the attendance's whole record joined into one print job,
// shown to the user (the prints record who signed which page), exported to PDF, encoded
// and posted with its signatures to the document-custody service. The working files live
// in a private temporary folder; only the package as posted is kept, owner-only, with the
// e-signature client's kept copies.
#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "core/xParametros.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xServicoAssinatura.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/net/Http.h"
#include "platform/net/NetError.h"
#include "platform/report/CompositeReport.h"
#include "platform/util/ArquivoPrivado.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/xPacoteCustodia.h"
#include "tools/xAssinaDocumento.h"
#include "tools/xServicoProntuarioDigital.h"

namespace {
namespace WS_UNIDADE {

// A flag of the run set while `passo` lives, cleared on every way out.
class FlagDaCustodia {
public:
    explicit FlagDaCustodia(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagDaCustodia() { flag_ = false; }
    FlagDaCustodia(const FlagDaCustodia&) = delete;
    FlagDaCustodia& operator=(const FlagDaCustodia&) = delete;

private:
    bool& flag_;
};

QString tokenDaCustodia()
{
    if (ServicoDeAssinatura().BuscaTokenProntuario)
        return ServicoDeAssinatura().BuscaTokenProntuario();
    return BuscaTokenProntuario();
}

QString primeiroCNPJ()
{
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(QStringLiteral("SELECT FIRST 1 CNPJ FROM EMPRESAS ORDER BY CODIGO"));
    st.execute();
    return st.next() ? st.value(0).toString().trimmed() : QString();
}

QList<AssinaturaPagina> assinaturasDoProntuario(int codigocps)
{
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(QStringLiteral("SELECT CPF, PAGINA FROM ASSINATURAS WHERE PRONTUARIO = :PRONTUARIO ORDER BY ID"));
    st.param(QStringLiteral("PRONTUARIO")).setValue(codigocps);
    st.execute();
    QList<AssinaturaPagina> r;
    while (st.next())
        r << AssinaturaPagina{st.value(0).toString().trimmed(), st.value(1).toInt()};
    return r;
}

// The Base64 file's lines, each trimmed, as one line.
QString base64EmUmaLinha(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("o arquivo codificado do prontuário não pôde ser lido");
    QString r;
    for (const QByteArray& linha : f.readAll().split('\n'))
        r += QString::fromLatin1(linha.trimmed());
    return r;
}

// The patient's whole record: for the user alone from its creation.
void gravaCustodia(const QString& caminho, const QByteArray& conteudo)
{
    if (!util::CriaArquivoPrivado(caminho, conteudo).isEmpty())
        throw std::runtime_error("o pacote do prontuário não pôde ser gravado");
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPS::PronturioConfia1Click()
{
    namespace u = WS_UNIDADE;
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    if (!cps.active() || cps.isEmpty())
        return;
    // 1. Without a token the service is not in use. The token travels only to a verified peer.
    const QString token = u::tokenDaCustodia();
    if (token.isEmpty() || token == QLatin1String("Erro"))
        return;
    const QString endereco = agenda::Parametro(QStringLiteral("WEBSERVICEPD")).trimmed();
    if (QUrl(endereco).scheme() != QLatin1String("https")) {
        ui::Dialogs::information(QStringLiteral("O endereço do serviço de assinatura (WEBSERVICEPD) precisa usar https."));
        return;
    }
    const int n = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    memRequisicaoNS.clear();
    report::CompositeReport RelatorioNS;
    RelatorioNS.onAddReports = [this](report::CompositeReport& pacote) {
        pacote.clear();
        if (Ganchos_CadCPS().RelatorioNSAddReports)
            Ganchos_CadCPS().RelatorioNSAddReports(*this, pacote);
    };
    {
        u::FlagDaCustodia pacote(prontuariototal);
        CabecalhoCustodia cabecalho;
        cabecalho.codigocps = n;
        cabecalho.cnpj = u::primeiroCNPJ();
        cabecalho.admissao = cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date();
        if (!cps.field(QStringLiteral("DATASAIDA")).isNull())
            cabecalho.alta = cps.field(QStringLiteral("DATASAIDA")).asDateTime().date();
        // 3. The prints record their signers while the user pages through the record.
        {
            u::FlagDaCustodia assinaturas(d.ProntuarioDigitalNS);
            RelatorioNS.preview();
        }
        // 4. Read after the preview, so that the signatures just recorded are in.
        const QList<AssinaturaPagina> partes = u::assinaturasDoProntuario(n);
        for (const AssinaturaPagina& p : partes)
            memRequisicaoNS << p.cpf + QStringLiteral(";") + QString::number(p.pagina);
        QTemporaryDir temporaria;
        if (!temporaria.isValid())
            throw std::runtime_error("a pasta temporária do prontuário não pôde ser criada");
        const QString nome = QStringLiteral("prontuario_") + QString::number(n);
        const QString pdf = temporaria.filePath(nome + QStringLiteral(".pdf"));
        const QString txt = temporaria.filePath(nome + QStringLiteral(".txt"));
        RelatorioNS.exportPdf(pdf);
        CodificaArquivoBase64(pdf, txt);
        const QByteArray enviado = PacoteCustodia(cabecalho, partes, u::base64EmUmaLinha(txt));
        // 6. The package as posted is kept; the working files go with the temporary folder.
        u::gravaCustodia(QDir(PastaAssinaturas()).filePath(QStringLiteral("prontuario-") + QString::number(n) +
                                                           QStringLiteral(".json")),
                         enviado);
        net::HttpRequest pedido;
        pedido.method = net::HttpMethod::Post;
        pedido.url = endereco;
        pedido.contentType = "application/json";
        pedido.body = enviado;
        pedido.userAgent = "Mozilla/3.0 (compatible; Indy Library)";
        pedido.followRedirects = true;
        pedido.headers = {{"Accept", "application/json"},
                          {"Content-Encoding", "utf-8"},
                          {"Authorization", "Bearer " + token.toUtf8()}};
        bool aceito = false;
        try {
            aceito = net::send(pedido).ok();
        } catch (const net::NetError&) {
            aceito = false;
        }
        if (!aceito)
            ui::Dialogs::information(QStringLiteral("Atenção ocorreu um na consulta - Zizaza"));
    }
    memRequisicaoNS.clear();
}

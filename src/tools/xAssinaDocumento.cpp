/*
 * Takes a clinical document through signing and keeps the returned hash in the document's own row.
 * AssinaDocumento checks identity and earlier signature, gets a token, builds the envelope, keeps
 * a copy, sends it and stores the hash. EnviaAssinaturaSilenciosa asks for the token first and
 * leaves quietly without one. The copy is written before the sending, so a copy that can't be
 * saved stops the exchange. Both catch standard exceptions and show them in a dialog instead of
 * passing them on.
 */
#include "tools/xAssinaDocumento.h"

#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/util/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "tools/xBrowseAssinatura.h"
#include "tools/xPacoteAssinatura.h"
#include "tools/xServicoProntuarioDigital.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <stdexcept>

namespace {
namespace WS_UNIDADE {

const QString kSemIdentidade = QStringLiteral("Necessário CPF do paciente e ou Matricula do Paciente");
const QString kJaAssinado = QStringLiteral("Prontuário já foi assinado digitalmente anteriormente");
const QString kErro = QStringLiteral("Atenção ocorreu um na consulta - ");

struct LinhaAssinada {
    const char* tabela;
    const char* chave;
};

// The row whose HASH a kind keeps (fixed names, never from outside input).
std::optional<LinhaAssinada> linhaDe(TipoDocumentoAssinatura tipo)
{
    switch (tipo) {
    case TipoDocumentoAssinatura::Atendimento: return LinhaAssinada{"CPS1", "CODIGOCPS"};
    case TipoDocumentoAssinatura::Evolucao: return LinhaAssinada{"EVOLUCAOENF", "EVOLUCAO"};
    case TipoDocumentoAssinatura::Alta: return LinhaAssinada{"ALTA", "CODIGO"};
    // With no row to look at, HashGravado returns empty and guardaHash does nothing, so this kind
    // never counts as already signed.
    case TipoDocumentoAssinatura::ClassificacaoRisco: return std::nullopt;
    }
    return std::nullopt;
}

db::Database& bancoPrincipal()
{
    if (!Dados || !Dados->conexoes().Fatura)
        throw std::runtime_error("O banco de dados principal não está disponível.");
    return *Dados->conexoes().Fatura;
}

bool semIdentidade(const DocumentoAssinatura& d)
{
    // One of the two identifiers is enough, and blanks count as empty: a CPF of spaces with a
    // filled matrícula passes. The risk classification needs neither.
    return d.tipo != TipoDocumentoAssinatura::ClassificacaoRisco && d.cpfPaciente.trimmed().isEmpty() &&
           d.matriculaPaciente.trimmed().isEmpty();
}

void guardaHash(const DocumentoAssinatura& d, const QString& hash)
{
    const auto linha = linhaDe(d.tipo);
    if (!linha)
        return;
    // Table and column names can't be bound as parameters, so they come from the fixed pairs,
    // while the hash and the key are bound. An Evolucao runs UPDATE EVOLUCAOENF SET HASH = :HASH
    // WHERE EVOLUCAO = :CHAVE.
    Dados->ExecutaSQL(QStringLiteral("UPDATE %1 SET HASH = :HASH WHERE %2 = :CHAVE")
                          .arg(QLatin1String(linha->tabela), QLatin1String(linha->chave)),
                      {{QStringLiteral("HASH"), hash}, {QStringLiteral("CHAVE"), ChaveNumericaAssinatura(d)}});
}

QString mensagemDe(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

}  // namespace WS_UNIDADE
}  // namespace

QString PastaAssinaturas()
{
    QString pasta = IniConfig ? IniConfig->readString(QStringLiteral("assinatura"), QStringLiteral("pasta")).trimmed()
                              : QString();
    if (pasta.isEmpty())
        pasta = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                    .filePath(QStringLiteral("PRONTUARIO"));
    if (!QDir(pasta).exists()) {
        if (!QDir().mkpath(pasta))
            throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta).toStdString());
        // Only a folder made here gets this mode; one that already exists keeps the permissions it
        // has.
        QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return pasta;
}

void GuardaCopiaPacote(const DocumentoAssinatura& documento, const QByteArray& pacote)
{
    const QString caminho = QDir(PastaAssinaturas()).filePath(NomeCopiaPacote(documento));
    const QFile::Permissions dono = QFile::ReadOwner | QFile::WriteOwner;
    QFile arquivo(caminho);
    // The mode given to open counts only when the file is created, so setPermissions repeats it
    // for an existing copy, before the content is written. The size check and the flush catch a
    // partial write, such as on a full disk.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate, dono) || !arquivo.setPermissions(dono) ||
        arquivo.write(pacote) != pacote.size() || !arquivo.flush())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho).toStdString());
}

QString HashGravado(const DocumentoAssinatura& documento)
{
    using namespace WS_UNIDADE;
    const auto linha = linhaDe(documento.tipo);
    if (!linha)
        return {};
    // Reads in the shared transaction. A NULL hash or a missing row gives an empty text, which the
    // callers take as unsigned.
    return db::scalar(bancoPrincipal(),
                      QStringLiteral("SELECT HASH FROM %1 WHERE %2 = :CHAVE")
                          .arg(QLatin1String(linha->tabela), QLatin1String(linha->chave)),
                      {{QStringLiteral("CHAVE"), ChaveNumericaAssinatura(documento)}},
                      Dados->conexoes().TransFatura)
        .toString()
        .trimmed();
}

QString AssinaDocumento(const DocumentoAssinatura& documento, QWidget* dono)
{
    using namespace WS_UNIDADE;
    try {
        if (semIdentidade(documento)) {
            ui::Dialogs::warning(kSemIdentidade);
            return {};
        }
        if (!HashGravado(documento).isEmpty()) {
            ui::Dialogs::warning(kJaAssinado);
            return {};
        }
        const QString token = BuscaTokenProntuario();
        if (token.isEmpty())
            return {};
        const QByteArray pacote = PacoteAssinaturaJSON(documento);
        GuardaCopiaPacote(documento, pacote);
        // Creates the window now so that it belongs to the calling form, because the sending call
        // below receives no owner. An existing window keeps its first owner.
        TBrowseAssinatura::instancia(dono);
        QString hash;
        EnviaAssinaturaAvancada(pacote, token, false, hash);
        // Without a hash the row is left untouched, so the document still counts as unsigned and
        // can be sent again.
        if (!hash.isEmpty())
            guardaHash(documento, hash);
        return hash;
    } catch (const std::exception& e) {
        ui::Dialogs::error(kErro + mensagemDe(e));
        return {};
    }
}

void EnviaAssinaturaSilenciosa(const DocumentoAssinatura& documento)
{
    using namespace WS_UNIDADE;
    try {
        // The conclusion sends only an unsigned record, and only where the institution
        // has a token: otherwise it goes on without a word.
        const QString token = BuscaTokenProntuario();
        if (token.isEmpty() || !HashGravado(documento).isEmpty())
            return;
        if (semIdentidade(documento)) {
            ui::Dialogs::warning(kSemIdentidade);
            return;
        }
        const QByteArray pacote = PacoteAssinaturaJSON(documento);
        GuardaCopiaPacote(documento, pacote);
        QString hash;
        EnviaAssinaturaAvancada(pacote, token, true, hash);
    } catch (const std::exception& e) {
        ui::Dialogs::error(kErro + mensagemDe(e));
    }
}

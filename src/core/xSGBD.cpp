/*
 * Builds the eight database connections with their default transactions and sets them up from
 * config.ini and user.ini. The constructor creates every connection, then configures the main
 * database first, because that step settles the cipher flags and the working key that the other
 * databases' paths need. A text key such as "cep" leads through conexao and transacaoDe to the
 * member pointers, so the same loops serve all the databases. A database that has no path or fails
 * its setup is deleted and its pointers become null; without Fatura the program is ended.
 */
#include "core/xSGBD.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"
#include "core/xImputBoxMask.h"

TSGBD* SGBD = nullptr;

namespace {

// One row per connection. `numero` becomes the tag and the index into vBancoAtivo, so it must stay
// unique and within that array; `chave` must match a branch of both conexao and transacaoDe.
struct DefinicaoBanco {
    const char* componente;
    int numero;
    const char* chave;   // path key of [sgbd]
    int dialeto;
};

const DefinicaoBanco definicoes[] = {
    {"Fatura", 1, "fatura", 3},   {"Almoxa", 2, "almoxa", 3},         {"Patrim", 3, "patrim", 1},
    {"CEP", 4, "cep", 3},         {"Imagens", 5, "imagens", 3},       {"Financeiro", 6, "financeiro", 3},
    {"Contabil", 7, "contabil", 3}, {"Pacsdb", 8, "pacsdb", 3},
};

// The databases that share the credentials of config.ini, and those that follow
// user.ini's statement tracing.
const QStringList comCredenciais = {"fatura", "almoxa", "patrim", "financeiro", "imagens", "cep", "contabil"};
const QStringList comRastreamento = {"fatura", "almoxa", "patrim", "financeiro", "imagens", "cep"};
// The other databases, in the order they are configured.
const QStringList secundarios = {"almoxa", "patrim", "imagens", "financeiro", "contabil", "cep", "pacsdb"};

// Thrown for a setting that cannot be used. DataModuleCreate catches it and discards the database
// concerned; the user sees the general message, not this text.
class ErroConfiguracao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace

TSGBD::TSGBD(Opcoes opcoes, QObject* parent) : QObject(parent), opcoes_(std::move(opcoes))
{
    // The handler captures `this`, so the destructor has to take it out again, and
    // controleInstalado_ keeps an instance that installed none from removing another's.
    if (opcoes_.instalaControleDeErro) {
        ui::Application::setExceptionHandler([this](std::exception_ptr erro) { ControleDeErroException(nullptr, erro); });
        controleInstalado_ = true;
    }
    criaConexoes();
    DataModuleCreate();
}

TSGBD::~TSGBD()
{
    if (controleInstalado_)
        ui::Application::setExceptionHandler({});
    if (SGBD == this)
        SGBD = nullptr;
}

// Returns a reference to the member pointer itself, so that criaConexoes can fill it and descarta
// can null it. An unknown key gets a shared spare pointer, set back to null on each such call so
// that nothing written through it earlier is seen.
db::Database*& TSGBD::conexao(const QString& chave)
{
    static db::Database* nenhum;
    if (chave == "fatura") return Fatura;
    if (chave == "almoxa") return Almoxa;
    if (chave == "patrim") return Patrim;
    if (chave == "cep") return CEP;
    if (chave == "imagens") return Imagens;
    if (chave == "financeiro") return Financeiro;
    if (chave == "contabil") return Contabil;
    if (chave == "pacsdb") return Pacsdb;
    nenhum = nullptr;
    return nenhum;
}

db::Transaction*& TSGBD::transacaoDe(const QString& chave)
{
    static db::Transaction* nenhuma;
    if (chave == "fatura") return TransFatura;
    if (chave == "almoxa") return TransAlmoxa;
    if (chave == "patrim") return TransPatrim;
    if (chave == "cep") return TransCEP;
    if (chave == "imagens") return TransImagens;
    if (chave == "financeiro") return TransFinanceiro;
    if (chave == "contabil") return TransContabil;
    if (chave == "pacsdb") return TransPacsdb;
    nenhuma = nullptr;
    return nenhuma;
}

db::Database* TSGBD::Banco(int numero) const
{
    // Discarded databases are skipped, so their numbers give null just as an unknown number does.
    for (db::Database* banco : Bancos())
        if (banco && banco->tag == numero)
            return banco;
    return nullptr;
}

bool TSGBD::RastreiaComandos(const db::Database* banco) const
{
    return banco && rastreados_.contains(banco);
}

void TSGBD::criaConexoes()
{
    for (const DefinicaoBanco& d : definicoes) {
        auto* banco = new db::Database(QString::fromLatin1(d.componente), this);
        banco->tag = d.numero;
        banco->setSqlDialect(d.dialeto);
        const int numero = d.numero;
        // The number is captured by value because `d` is gone once the loop ends; the signal then
        // keeps vBancoAtivo in step with the connection, e.g. element 4 for CEP.
        connect(banco, &db::Database::connectedChanged, this,
                [this, numero](bool conectado) { vBancoAtivo[numero] = conectado; });
        conexao(QString::fromLatin1(d.chave)) = banco;
        transacaoDe(QString::fromLatin1(d.chave)) = &banco->defaultTransaction();
    }
    // The PACS database never takes the credentials of config.ini.
    if (!opcoes_.segredos.usuarioPacs.isEmpty()) {
        Pacsdb->setUser(opcoes_.segredos.usuarioPacs);
        Pacsdb->setPassword(opcoes_.segredos.senhaPacs);
    }
}

void TSGBD::descarta(db::Database*& banco, db::Transaction*& transacao)
{
    // The transaction is the connection's own default one, so its pointer must not outlive the
    // delete. The exchange nulls the member before the destructor runs; a pointer that is already
    // null does no harm.
    transacao = nullptr;
    delete std::exchange(banco, nullptr);
}

void TSGBD::DataModuleCreate()
{
    vContTabelaAtiva = 0;

    const QString arquivoConfig = QDir(opcoes_.pastaPrograma).filePath("config.ini");
    if (QFileInfo::exists(arquivoConfig)) {
        util::IniFile xConfig(arquivoConfig);
        xUserIni = std::make_unique<util::IniFile>(QDir(opcoes_.pastaPrograma).filePath("user.ini"));

        try {
            // Must run before the loop over the other databases: it sets criptoCaminhos_ and
            // chaveTrabalho_, which configuraBanco reads.
            configuraPrincipal(xConfig, *xUserIni);
        } catch (...) {
            descarta(Fatura, TransFatura);
            ui::Dialogs::information(QStringLiteral("Não foi possivel a abertura do banco de dados: fatura"));
        }
        // Reached in two ways: an exception above, or configuraPrincipal discarding Fatura itself
        // after showing its own message about the empty path.
        if (!Fatura) {
            // Every form needs the main database: without it the program cannot go on.
            falhaBancoPrincipal_ = true;
            ui::Application::terminate();
            return;
        }

        // Each database has its own try, so one bad entry costs only that database and the rest
        // are still configured.
        for (const QString& chave : secundarios) {
            try {
                configuraBanco(xConfig, chave);
            } catch (...) {
                descarta(conexao(chave), transacaoDe(chave));
                ui::Dialogs::information(chave == "cep"
                                             ? QStringLiteral("Nenhum Banco de CEP foi encontrado")
                                             : QStringLiteral("Não foi possivel a abertura do banco de dados: ") + chave);
            }
        }
    }
    ErroFinal = false;
}

void TSGBD::configuraPrincipal(util::IniFile& config, const util::IniFile& userIni)
{
    if (!QFileInfo(config.path()).isReadable())
        throw ErroConfiguracao("config.ini ilegível");

    const QString cripto = config.readString("sgbd", "cripto");
    cripto_ = cripto == "S" || cripto == "T";
    criptoCaminhos_ = cripto == "T";

    const QString usuarioLido = config.readString("sgbd", "usuario");
    if (!usuarioLido.isEmpty()) {
        QString usuario = usuarioLido;
        QString senha = config.readString("sgbd", "senha");
        if (cripto_) {
            chaveTrabalho_ = chaveDeTrabalho(config);
            usuario = DecifraTexto(usuario, chaveTrabalho_);
            senha = DecifraTexto(senha, chaveTrabalho_);
            const SegredosInstalacao& s = opcoes_.segredos;
            // With this working key the deciphered password is not yet the real one: three of its
            // characters come from the installation's letters. RemontaSenha indexes all three,
            // hence the size check first.
            if (!s.fraseComparacao.isEmpty() && chaveTrabalho_ == s.fraseComparacao) {
                if (s.letras.size() != 3)
                    throw ErroConfiguracao("letras da senha ausentes");
                senha = RemontaSenha(senha, s.letras);
            }
        }
        // The pointers are used without a null test, which holds because no connection is
        // discarded before this point.
        for (const QString& chave : comCredenciais) {
            conexao(chave)->setUser(usuario);
            conexao(chave)->setPassword(senha);
        }
        senhaRelatorios_ = config.readString("sgbd", "senharelatorio");
        if (cripto_ && !senhaRelatorios_.isEmpty())
            senhaRelatorios_ = DecifraTexto(senhaRelatorios_, chaveTrabalho_);
    }

    if (userIni.readString("sgbd", "traceflag") == "1")
        for (const QString& chave : comRastreamento)
            rastreados_.append(conexao(chave));

    const QString caminho = config.readString("sgbd", "fatura");
    if (caminho.isEmpty()) {
        descarta(Fatura, TransFatura);
        ui::Dialogs::error(QStringLiteral(
            "O banco de dados principal não está configurado\r"
            "Informe o caminho do banco na chave fatura da seção [sgbd] do arquivo config.ini\r"
            "O sistema não pode ser iniciado\r"
            "Entre em contato com o T.I. (CPD)"));
        return;
    }
    Fatura->setDatabaseName(criptoCaminhos_ ? DecifraTexto(caminho, chaveTrabalho_) : caminho);
}

QString TSGBD::RemontaSenha(const QString& decifrada, const QString& letras)
{
    // The letters take positions 0, 3 and 11 and the rest is kept up to position 18. With letters
    // "XYZ", "0123456789ABCDEFGHI" gives "X12Y456789AZCDEFGHI".
    return letras.at(0) + decifrada.mid(1, 2) + letras.at(1) + decifrada.mid(4, 7) + letras.at(2) + decifrada.mid(12, 7);
}

// The key comes from config.ini, itself enciphered with the master key, or else is asked for
// through pedeChave or, when that is not set, the key box.
QString TSGBD::chaveDeTrabalho(const util::IniFile& config)
{
    const QString chave = config.readString("sgbd", "chave");
    if (!chave.isEmpty()) {
        if (opcoes_.segredos.chaveMestra.isEmpty())
            throw ErroConfiguracao("chave mestra da instalação ausente");
        return DecifraTexto(chave, opcoes_.segredos.chaveMestra);
    }
    return opcoes_.pedeChave ? opcoes_.pedeChave() : TImputBoxMask::PedeChave();
}

void TSGBD::configuraBanco(const util::IniFile& config, const QString& chave)
{
    db::Database*& banco = conexao(chave);
    const QString caminho = config.readString("sgbd", chave);
    if (caminho.isEmpty()) {
        descarta(banco, transacaoDe(chave));
        return;
    }
    // Only these two may override the dialect given in `definicoes`; a value that is not a whole
    // number throws, and the database is discarded.
    if ((chave == "almoxa" || chave == "pacsdb") && config.valueExists("SQLDialect", chave)) {
        bool ok = false;
        const int dialeto = config.readString("SQLDialect", chave).toInt(&ok);
        if (!ok)
            throw ErroConfiguracao("dialeto SQL inválido");
        banco->setSqlDialect(dialeto);
    }
    if (chave == "financeiro" || chave == "contabil")
        banco->disconnect();
    // The path of pacsdb is read as plain text even when the other paths are enciphered.
    const bool decifra = criptoCaminhos_ && chave != "pacsdb";
    banco->setDatabaseName(decifra ? DecifraTexto(caminho, chaveTrabalho_) : caminho);
}

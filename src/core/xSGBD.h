// The database-connections data module: one connection and one transaction for each
// of the eight databases, configured from config.ini beside the program (optionally
// enciphered), the per-database "connected" flags, and the program's central error
// handler, which every exception escaping an event handler reaches.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "core/xSegredosInstalacao.h"

namespace db {
class Database;
class EngineError;
class Transaction;
}  // namespace db

namespace util {
class IniFile;
}

class TSGBD : public QObject {
    Q_OBJECT
public:
    struct Opcoes {
        QString pastaPrograma;                 // where config.ini and user.ini lie
        SegredosInstalacao segredos;
        std::function<QString()> pedeChave;    // the key box; TImputBoxMask when empty
        bool instalaControleDeErro = true;     // the program's handler of escaping exceptions
    };

    explicit TSGBD(Opcoes opcoes, QObject* parent = nullptr);
    ~TSGBD() override;

    // The connections; a database without a path in config.ini is discarded and its
    // pointer is null for the whole run: users of all but Fatura test it first.
    db::Database* Fatura = nullptr;
    db::Database* Almoxa = nullptr;
    db::Database* Patrim = nullptr;
    db::Database* CEP = nullptr;
    db::Database* Imagens = nullptr;
    db::Database* Financeiro = nullptr;
    db::Database* Contabil = nullptr;
    db::Database* Pacsdb = nullptr;
    // Each connection's own (default) transaction; null with its connection.
    db::Transaction* TransFatura = nullptr;
    db::Transaction* TransAlmoxa = nullptr;
    db::Transaction* TransPatrim = nullptr;
    db::Transaction* TransCEP = nullptr;
    db::Transaction* TransImagens = nullptr;
    db::Transaction* TransFinanceiro = nullptr;
    db::Transaction* TransContabil = nullptr;
    db::Transaction* TransPacsdb = nullptr;

    // Element n is true while database number n (its tag, 1..12) is attached.
    std::array<bool, 13> vBancoAtivo{};
    // Open tables shown by the about box; nothing adds entries.
    int vContTabelaAtiva = 0;
    QStringList vNomeTabelaAtiva;
    QList<bool> vStatTabelaAtiva;

    // True once the error handler ended the program; the main window then closes
    // without its question and without the logout record.
    bool ErroFinal = false;

    // The main database could not be configured: the program ends without going on.
    bool FalhaBancoPrincipal() const { return falhaBancoPrincipal_; }
    // The password of the reports' user on a server (config.ini [sgbd] senharelatorio,
    // enciphered like senha); empty on the embedded engine.
    const QString& SenhaRelatorios() const { return senhaRelatorios_; }
    // Statement tracing asked for by user.ini for this connection.
    bool RastreiaComandos(const db::Database* banco) const;

    // The connection of a database number (1..8), null when discarded.
    db::Database* Banco(int numero) const;
    // Every database connection, null where discarded.
    std::array<db::Database*, 8> Bancos() const { return {Fatura, Almoxa, Patrim, CEP, Imagens, Financeiro, Contabil, Pacsdb}; }

    // Deciphers one config.ini value with the installation's base and offset.
    QString DecifraTexto(const QString& texto, const QString& chave) const;
    static QString DecifraTexto(const QString& texto, const QString& chave, int base, int deslocamento);
    // The password rebuilt from three slices of the deciphered one, each after one of
    // the installation's three letters (when the working key is the comparison phrase).
    static QString RemontaSenha(const QString& decifrada, const QString& letras);

    // The application's exception event and the translation of an engine error.
    void ControleDeErroException(QObject* sender, std::exception_ptr erro);
    void TrataErroBanco(const db::EngineError& erro);
    // The databases whose server stopped answering are attached again.
    void ReconectaPerdidos();
    // An attached database whose server no longer answers.
    bool BancoSemResposta();

private:
    void DataModuleCreate();
    void criaConexoes();
    void configuraPrincipal(util::IniFile& config, const util::IniFile& userIni);
    void configuraBanco(const util::IniFile& config, const QString& chave);
    QString chaveDeTrabalho(const util::IniFile& config);
    void descarta(db::Database*& banco, db::Transaction*& transacao);
    db::Database*& conexao(const QString& chave);
    db::Transaction*& transacaoDe(const QString& chave);
    void MostraDonoDaTrava(const db::EngineError& erro);

    Opcoes opcoes_;
    std::unique_ptr<util::IniFile> xUserIni;
    QString chaveTrabalho_;
    QString senhaRelatorios_;
    bool cripto_ = false;           // credentials enciphered ("S" or "T")
    bool criptoCaminhos_ = false;   // paths enciphered too ("T")
    bool falhaBancoPrincipal_ = false;
    QList<const db::Database*> rastreados_;
    bool controleInstalado_ = false;
};

// The process-wide instance, created first at start-up.
extern TSGBD* SGBD;
